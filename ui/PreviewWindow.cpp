#include "PreviewWindow.h"

#include "Accessibility.h"
#include "CaptionOnlyFrame.h"
#include "Look.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QWindow>

namespace dlazko {

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAccessibleRole(this, QAccessible::Window);
    // The player cannot close it from its frame.
    new CaptionOnlyFrame(*this);
    setWindowTitle(QStringLiteral("Obrázek"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    // On X11 the window manager is told that no user action asked for the
    // window, so it leaves the keyboard where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(150, 155);
    move(PreviewDesignPlace);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setScaledContents(true);
    picture_->setGeometry(rect());
}

void PreviewWindow::showPicture(const QImage& picture)
{
    picture_->setPixmap(QPixmap::fromImage(picture));
}

bool PreviewWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && activationToReturn_) {
        activationToReturn_ = false;
        emit activationTaken();
    }
    return QWidget::event(event);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    activationToReturn_ = !showsWithoutActivating() && QApplication::activeWindow() != nullptr;
    // A compositor's minimise button sets the state on the window handle;
    // on Wayland the widget never hears of it, as no compositor reports
    // minimising back.
    connect(windowHandle(), &QWindow::windowStateChanged, this, &PreviewWindow::followWindowState,
            Qt::UniqueConnection);
}

void PreviewWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    activationToReturn_ = false;
}

void PreviewWindow::followWindowState(Qt::WindowState state)
{
    if (state != Qt::WindowMinimized || !isVisible())
        return;
    // Shown again by the check mark, it shows whole, not minimised. The state
    // is cleared while the window still shows: cleared on a hidden window,
    // X11 maps the window again, unchecked.
    windowHandle()->setWindowStates(windowHandle()->windowStates() & ~Qt::WindowMinimized);
    emit minimised();
}

void PreviewWindow::resizeEvent(QResizeEvent*)
{
    picture_->setGeometry(rect());
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // Its visibility follows the "show the whole picture" check mark, so a
    // close request from the window system is refused. Nothing in the game
    // closes it, and a compositor's request on Wayland does not arrive
    // marked as spontaneous, so every request is refused.
    event->ignore();
}

}  // namespace dlazko
