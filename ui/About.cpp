#include "About.h"

#include "Design.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace dlazko {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(programIcon());
    setFont(designFont(14));
    setFixedSize(368, 262);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(10, 10, 346, 198);
    // A lowered outer and a raised inner bevel: an etched frame.
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Sunken);

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, Panel1);
        l->move(x, y);
        return l;
    };

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(10, 18, 32, 32);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(programIcon().pixmap(32, 32));

    ProductName = label(QStringLiteral("Tahovnice"), 52, 10);
    QFont titleFont(QStringLiteral("Times New Roman CE"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    ProductName->setFont(titleFont);

    Version = label(QStringLiteral("Verze 1.0"), 52, 40);
    QFont versionFont = designFont(13);
    versionFont.setItalic(true);
    Version->setFont(versionFont);

    Credits = label(QStringLiteral("Vytvořil tým Tahovnice"), 10, 82);
    Credits->setFont(designFont(14, true));

    Label1 = label(QStringLiteral("https://example.org/tahovnice"), 8, 104);
    Label1->setToolTip(QStringLiteral("Web"));
    Label1->setFont(designFont(12));
    Label2 = label(QStringLiteral("tahovnice@example.org"), 8, 120);
    Label2->setToolTip(QStringLiteral("E-mail"));
    Label2->setFont(designFont(12));

    Comments = new QLabel(QStringLiteral("Tahovnice (Dlazko) - je hra procvičující logiku a zdravý rozum"), Panel1);
    Comments->setGeometry(8, 152, 324, 32);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(137, 222, 92, 30);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::setVisible(bool visible)
{
    // The labels take the size of their texts when the box is first shown:
    // measuring them loads fonts that no other window uses, and a box that
    // is never opened need not pay for that at start-up.
    if (visible && !labelsSized_) {
        for (QLabel* l : {ProductName, Version, Credits, Label1, Label2})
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

void TAboutBox::OKButtonClick()
{
    hide();
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    // Closing from the frame only hides the box, as "OK" does.
    event->ignore();
    hide();
}

}  // namespace dlazko
