#include "SetupWindow.h"

#include "Accessibility.h"
#include "CaptionOnlyFrame.h"
#include "Choosers.h"
#include "Constants.h"
#include "ClickableImage.h"
#include "GameSettings.h"
#include "Look.h"
#include "Picture.h"
#include "Placing.h"
#include "SpinEdit.h"
#include "TextField.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace dlazko {

SetupWindow::SetupWindow(PictureChooser& pictureChooser, ColourChooser& colourChooser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pictureChooser_(pictureChooser), colourChooser_(colourChooser)
{
    setAccessibleRole(this, QAccessible::Dialog);
    // It is left only through its two buttons.
    new CaptionOnlyFrame(*this);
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
    auto clickable = [this](const QString& name, const QRect& geometry) {
        auto* image = placed(new ClickableImage(this), name, geometry);
        image->setCursor(Qt::PointingHandCursor);
        return image;
    };
    auto checkBox = [this](const QString& caption, const QString& name, const QRect& geometry) {
        auto* box = placed(new QCheckBox(caption, this), name, geometry);
        box->setChecked(true);
        return box;
    };

    QLabel* pictureLabel = label(QStringLiteral("Obrázek:"), 6, 8);
    pictureIcon_ = clickable(QStringLiteral("pictureIcon"), QRect(8, 24, 32, 32));
    pictureIcon_->setPixmap(resourcePicture(QStringLiteral(":/assets/setup-picture.png"), "png"));
    pictureIcon_->setToolTip(QStringLiteral("Nastaví obrázek, který budete skládat"));
    picturePath_ =
        placed(new TextField(BuiltinPicturePath, this), QStringLiteral("picturePath"), QRect(48, 28, 169, 24));
    picturePath_->setReadOnly(true);
    // A label names its field for a screen reader.
    pictureLabel->setBuddy(picturePath_);
    label(QStringLiteral("Brava pozadí:"), 176, 8);
    colourIcon_ = clickable(QStringLiteral("colourIcon"), QRect(224, 24, 32, 32));
    colourIcon_->setPixmap(resourcePicture(QStringLiteral(":/assets/setup-color.png"), "png"));
    colourIcon_->setToolTip(QStringLiteral("Nastaví barvu pozadí dlazko"));
    colourPanel_ = clickable(QStringLiteral("colourPanel"), QRect(228, 64, 25, 25));
    colourPanel_->unsetCursor();
    colourPanel_->setFrameShape(QFrame::Panel);
    colourPanel_->setFrameShadow(QFrame::Raised);
    colourPanel_->setAutoFillBackground(true);
    showBackgroundColour(0);
    QLabel* shuffleLabel = label(QStringLiteral("Kolikrát míchat:"), 85, 64);
    shuffleCount_ = placed(new SpinEdit(MinShuffleCount, MaxShuffleCount, DefaultShuffleCount, this), QStringLiteral("shuffleCount"), QRect(85, 81, 89, 26));
    shuffleCount_->setLabel(shuffleLabel);
    soundBox_ = checkBox(QStringLiteral("Zvuk"), QStringLiteral("soundBox"), QRect(8, 77, 57, 17));
    previewBox_ = checkBox(QStringLiteral("Obrázek"), QStringLiteral("previewBox"), QRect(8, 96, 73, 17));
    QLabel* nameLabel = label(QStringLiteral("Jméno hráče:"), 88, 118);
    playerName_ = placed(new TextField(DefaultPlayerName, this), QStringLiteral("playerName"), QRect(54, 136, 153, 24));
    nameLabel->setBuddy(playerName_);
    okButton_ = placed(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("okButton"), QRect(16, 176, 75, 25));
    okButton_->setDefault(true);
    cancelButton_ = placed(new QPushButton(QStringLiteral("Storno"), this), QStringLiteral("cancelButton"),
                           QRect(168, 176, 75, 25));
    // Enter on a focused "Storno" presses it rather than the default button.
    cancelButton_->setAutoDefault(true);

    QWidget::setTabOrder(shuffleCount_, okButton_);
    QWidget::setTabOrder(okButton_, cancelButton_);
    QWidget::setTabOrder(cancelButton_, colourPanel_);
    QWidget::setTabOrder(colourPanel_, picturePath_);
    QWidget::setTabOrder(picturePath_, playerName_);
    QWidget::setTabOrder(playerName_, soundBox_);
    QWidget::setTabOrder(soundBox_, previewBox_);
    // The first control in the tab order has the focus when the window opens.
    shuffleCount_->setFocus();

    connect(okButton_, &QPushButton::clicked, this, &SetupWindow::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &SetupWindow::cancel);
    connect(pictureIcon_, &ClickableImage::clicked, this, &SetupWindow::choosePicture);
    connect(colourIcon_, &ClickableImage::clicked, this, &SetupWindow::chooseColour);
    connect(colourPanel_, &ClickableImage::clicked, this, &SetupWindow::chooseColour);
    connect(playerName_, &QLineEdit::textEdited, this, [this](const QString& name) {
        const QScopedValueRollback reporting(reportingEdit_, true);
        emit playerNameEdited(name);
    });
    connect(shuffleCount_, &SpinEdit::edited, this, [this](int count) {
        const QScopedValueRollback reporting(reportingEdit_, true);
        emit shuffleCountEdited(count);
    });
}

void SetupWindow::open(bool sound, bool previewShown)
{
    showOptions(sound, previewShown);
    show();
}

void SetupWindow::showOptions(bool sound, bool previewShown)
{
    soundBox_->setChecked(sound);
    previewBox_->setChecked(previewShown);
}

void SetupWindow::confirm()
{
    emit confirmed(soundBox_->isChecked(), previewBox_->isChecked());
    hide();
}

void SetupWindow::cancel()
{
    emit cancelled();
}

void SetupWindow::choosePicture()
{
    if (pictureChooser_.choose(this))
        emit pictureChosen(pictureChooser_.fileName);
}

void SetupWindow::chooseColour()
{
    if (colourChooser_.choose(this))
        emit colourChosen(colourChooser_.colour);
}

void SetupWindow::showPicturePath(const QString& path)
{
    picturePath_->setText(path);
}

void SetupWindow::showPlayerName(const QString& name)
{
    if (!reportingEdit_ || name != playerName_->text())
        playerName_->setText(name);
}

void SetupWindow::showShuffleCount(int count)
{
    // The session keeps a typed count as it stands.
    if (!reportingEdit_)
        shuffleCount_->setValue(count);
}

void SetupWindow::showBackgroundColour(std::int32_t colour)
{
    QPalette palette = colourPanel_->palette();
    palette.setColor(QPalette::Window, colourFromValue<QColor>(colour));
    colourPanel_->setPalette(palette);
}

void SetupWindow::disableSound()
{
    soundBox_->setEnabled(false);
}

void SetupWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is not bound to anything.
    if (!pressDefaultButton(event, okButton_))
        QWidget::keyPressEvent(event);
}

void SetupWindow::closeEvent(QCloseEvent* event)
{
    // The frame has no close button: a close request from the window system
    // is refused, so the window is left only through "OK" and "Storno".
    // Nothing in the game closes it, and a compositor's request on Wayland
    // does not arrive marked as spontaneous, so every request is refused.
    event->ignore();
}

}  // namespace dlazko
