#include "PreviewWindow.h"

#include "Accessibility.h"
#include "Look.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>

namespace dlazko {

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Obrázek"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(150, 155);
    move(PreviewDesignPlace);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setScaledContents(true);
    picture_->setGeometry(rect());
}

void PreviewWindow::showPicture(const QPixmap& picture)
{
    picture_->setPixmap(picture);
}

void PreviewWindow::resizeEvent(QResizeEvent*)
{
    picture_->setGeometry(rect());
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // Its visibility follows the "show the whole picture" check mark, so a
    // close request from the window system is refused.
    if (event->spontaneous())
        event->ignore();
}

}  // namespace dlazko
