#include "AboutBox.h"

#include "Look.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace dlazko {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(programIcon());
    setFont(designFont(14));
    setFixedSize(368, 262);

    auto* frame = new QFrame(this);
    frame->setGeometry(10, 10, 346, 198);
    // A lowered outer and a raised inner bevel: an etched frame.
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);

    // The box is made when first shown, so sizing the labels to their texts
    // here loads their fonts only then.
    auto label = [frame](const QString& text, int x, int y, const QFont& font) {
        auto* l = new QLabel(text, frame);
        l->move(x, y);
        l->setFont(font);
        l->adjustSize();
        return l;
    };

    auto* icon = new QLabel(frame);
    icon->setGeometry(10, 18, 32, 32);
    icon->setScaledContents(true);
    icon->setPixmap(programIcon().pixmap(32, 32));

    QFont titleFont(QStringLiteral("Times New Roman CE"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    label(QStringLiteral("Tahovnice"), 52, 10, titleFont);
    QFont versionFont = designFont(13);
    versionFont.setItalic(true);
    label(QStringLiteral("Verze 1.0"), 52, 40, versionFont);
    label(QStringLiteral("Vytvořil tým Tahovnice"), 10, 82, designFont(14, true));
    label(QStringLiteral("https://example.org/tahovnice"), 8, 104, designFont(12))->setToolTip(QStringLiteral("Web"));
    label(QStringLiteral("tahovnice@example.org"), 8, 120, designFont(12))->setToolTip(QStringLiteral("E-mail"));

    auto* comments = new QLabel(QStringLiteral("Tahovnice (Dlazko) - je hra procvičující logiku a zdravý rozum"), frame);
    comments->setGeometry(8, 152, 324, 32);
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(137, 222, 92, 30);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void AboutBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    QDialog::setVisible(visible);
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    // Closing from the frame only hides the box, as "OK" does.
    event->ignore();
    hide();
}

}  // namespace dlazko
