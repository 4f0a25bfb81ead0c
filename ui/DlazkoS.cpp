/*
 * Builds the setup window and moves its values to and from the main window. Clicks on the icons
 * and the colour panel arrive through eventFilter, those on the two buttons through signals. A
 * picture or colour takes effect as soon as it is picked, while sound and preview wait for "OK",
 * so "Storno" writes the snapshot back to the main window as well as to the controls here. The
 * handlers work through form1_ and form4_, so attachWindows must run before the first click.
 */
#include "DlazkoS.h"

#include "Design.h"
#include "Dlazko1.h"
#include "DlazObr.h"
#include "ErrorDialog.h"
#include "Picture.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace dlazko {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Setup"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(260, 216);
    move(219, 290);

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    // A QLabel has no clicked signal, so the icon gets this window as its event filter, and
    // eventFilter turns its mouse events into clicks.
    auto iconButton = [this](const QString& icon, const QString& hint, int x, int y) {
        auto* image = new QLabel(this);
        image->setGeometry(x, y, 32, 32);
        image->setPixmap(resourcePicture(icon, "png"));
        image->setToolTip(hint);
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
        return image;
    };

    Label3 = label(QStringLiteral("Obrázek:"), 6, 8);
    Image2 = iconButton(QStringLiteral(":/assets/setup-picture.png"),
                        QStringLiteral("Nastaví obrázek, který budete skládat"), 8, 24);
    Edit1 = new QLineEdit(BuiltinPicturePath, this);
    Edit1->setGeometry(48, 28, 169, 24);
    Edit1->setReadOnly(true);
    Label2 = label(QStringLiteral("Brava pozadí:"), 176, 8);
    Image1 = iconButton(QStringLiteral(":/assets/setup-color.png"), QStringLiteral("Nastaví barvu pozadí dlazko"),
                        224, 24);
    Panel1 = new QFrame(this);
    Panel1->setGeometry(228, 64, 25, 25);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    // Without this a child QFrame leaves its background to the parent, and the colour that
    // setPanelColor puts in the palette would not be painted.
    Panel1->setAutoFillBackground(true);
    Panel1->installEventFilter(this);
    setPanelColor(Qt::black);
    Label1 = label(QStringLiteral("Kolikrát míchat:"), 85, 64);
    SpinEdit1 = new SpinEdit(100, 10000, 100, this);
    SpinEdit1->setGeometry(85, 81, 89, 26);
    CheckBox1 = new QCheckBox(QStringLiteral("Zvuk"), this);
    CheckBox1->setGeometry(8, 77, 57, 17);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Obrázek"), this);
    CheckBox2->setGeometry(8, 96, 73, 17);
    CheckBox2->setChecked(true);
    Label4 = label(QStringLiteral("Jméno hráče:"), 88, 118);
    Edit2 = new QLineEdit(QStringLiteral("TOLVAN"), this);
    Edit2->setGeometry(54, 136, 153, 24);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(16, 176, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Storno"), this);
    Button2->setGeometry(168, 176, 75, 25);
    // Enter on a focused "Storno" presses it rather than the default button.
    Button2->setAutoDefault(true);

    QWidget::setTabOrder(SpinEdit1, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Panel1);
    QWidget::setTabOrder(Panel1, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, CheckBox1);
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    // The first control in the tab order has the focus when the window opens.
    SpinEdit1->setFocus();

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::attachWindows(TForm1* form1, TForm4* form4)
{
    form1_ = form1;
    form4_ = form4;
}

QColor TForm2::panelColor() const
{
    return Panel1->palette().color(QPalette::Window);
}

// palette() gives a read-only reference, so a copy is changed and set back. panelColor reads the
// colour from there; no field keeps it.
void TForm2::setPanelColor(const QColor& color)
{
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, color);
    Panel1->setPalette(palette);
}

// The path goes into Edit1 only after the load: if loadPictureIntoAllImages throws, the old
// picture and the old path stay on show together.
void TForm2::Image2Click()
{
    guarded([this] {
        if (!form1_->OpenDialog1.Execute(this))
            return;
        const QString path = form1_->OpenDialog1.FileName;
        form1_->loadPictureIntoAllImages(path);
        Edit1->setText(path);
    });
}

void TForm2::Image1Click()
{
    guarded([this] { form1_->chooseBackgroundColor(this); });
}

// Only sound and preview are handed over here. The player's name and the shuffle count stay in
// Edit2 and SpinEdit1, which keep them while the window is hidden.
void TForm2::Button1Click()
{
    guarded([this] {
        form1_->Zvuk1->setChecked(CheckBox1->isChecked());
        form1_->setPreviewShown(CheckBox2->isChecked());
        hide();
    });
}

void TForm2::Button2Click()
{
    guarded([this] {
        // The preview is not in the snapshot. The box is set from whether the preview window is
        // showing now, which ticking the box does not change before "OK".
        CheckBox2->setChecked(form4_->isVisible());
        form1_->Zvuk1->setChecked(form1_->SnapSound);
        CheckBox1->setChecked(form1_->SnapSound);
        Edit2->setText(form1_->SnapPlayerName);
        form1_->setBackColorValue(form1_->SnapBackColor);
        const QString path = form1_->SnapPicturePath;
        Edit1->setText(path);
        form1_->OpenDialog1.FileName = path;
        // An empty path names no file, as at start-up: there is nothing to reload.
        if (path != BuiltinPicturePath && !path.isEmpty())
            form1_->loadPictureIntoAllImages(path);
        SpinEdit1->setValue(form1_->SnapShuffleCount);
        // Reached only if the load did not throw; otherwise the window stays open.
        hide();
    });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // The two icons and the colour panel act as buttons: a click is a left
    // press and release over the same one.
    if (watched == Image2 || watched == Image1 || watched == Panel1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Pressing another button clears pressed_, so left then right cancels the click. The
            // second press of a double click comes as MouseButtonDblClick and does not set it, so
            // a double click counts once.
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? watched : nullptr;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the widget that took the press even when the pointer has
            // left it, hence the rect test: on the 25 x 25 colour panel a release at (30, 10) is
            // no click.
            const bool click = pressed_ == watched && mouse->button() == Qt::LeftButton
                               && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
            pressed_ = nullptr;
            if (click && watched == Image2)
                Image2Click();
            else if (click)
                Image1Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window is a plain QWidget, and it is QDialog that routes Enter to a default button, so that
// is done here for keys the focused control left unhandled.
void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere that does not use it itself presses the default button;
    // Escape is not bound to anything.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Button1->click();
    else
        QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The frame has no close button: a close request from the window system
    // is refused, so the window is left only through "OK" and "Storno".
    if (event->spontaneous())
        event->ignore();
}

}  // namespace dlazko
