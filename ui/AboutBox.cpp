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

    frame_ = new QFrame(this);
    frame_->setGeometry(10, 10, 346, 198);
    // A lowered outer and a raised inner bevel: an etched frame.
    frame_->setFrameShape(QFrame::Box);
    frame_->setFrameShadow(QFrame::Sunken);

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, frame_);
        l->move(x, y);
        return l;
    };

    programIcon_ = new QLabel(frame_);
    programIcon_->setGeometry(10, 18, 32, 32);
    programIcon_->setScaledContents(true);
    programIcon_->setPixmap(programIcon().pixmap(32, 32));

    productName_ = label(QStringLiteral("Tahovnice"), 52, 10);
    QFont titleFont(QStringLiteral("Times New Roman CE"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    productName_->setFont(titleFont);

    version_ = label(QStringLiteral("Verze 1.0"), 52, 40);
    QFont versionFont = designFont(13);
    versionFont.setItalic(true);
    version_->setFont(versionFont);

    credits_ = label(QStringLiteral("Vytvořil tým Tahovnice"), 10, 82);
    credits_->setFont(designFont(14, true));

    web_ = label(QStringLiteral("https://example.org/tahovnice"), 8, 104);
    web_->setToolTip(QStringLiteral("Web"));
    web_->setFont(designFont(12));
    mail_ = label(QStringLiteral("tahovnice@example.org"), 8, 120);
    mail_->setToolTip(QStringLiteral("E-mail"));
    mail_->setFont(designFont(12));

    comments_ = new QLabel(QStringLiteral("Tahovnice (Dlazko) - je hra procvičující logiku a zdravý rozum"), frame_);
    comments_->setGeometry(8, 152, 324, 32);
    comments_->setWordWrap(true);
    comments_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(137, 222, 92, 30);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);
}

void AboutBox::setVisible(bool visible)
{
    // The labels take the size of their texts when the box is first shown:
    // measuring them loads fonts that no other window uses, and a box that
    // is never opened need not pay for that at start-up.
    if (visible && !labelsSized_) {
        for (QLabel* l : {productName_, version_, credits_, web_, mail_})
            l->adjustSize();
        labelsSized_ = true;
    }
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
