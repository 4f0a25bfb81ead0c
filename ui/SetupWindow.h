#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dlazko {

class ClickableImage;
class SpinEdit;
struct ColourChooser;
struct PictureChooser;

// The setup window: picture, background colour, shuffle count, player's
// name, sound and preview. It is left only through "OK" and "Storno";
// "Storno" puts back the snapshot taken when it was opened.
class SetupWindow : public QWidget {
    Q_OBJECT
public:
    SetupWindow(PictureChooser& pictureChooser, ColourChooser& colourChooser, QWidget* parent = nullptr);

    // "Set Up": sets "Zvuk" and "Obrázek" and shows the window; an open
    // window stays where it is, behind others if it is there.
    void open(bool sound, bool previewShown);
    // Sets "Zvuk" and "Obrázek".
    void showOptions(bool sound, bool previewShown);

    void showPicturePath(const QString& path);
    // While a field reports the player's edit, the session's answer to it
    // is shown only where it differs from what was typed (a name made one
    // line), so that the text and its cursor stay as the player left them.
    void showPlayerName(const QString& name);
    void showShuffleCount(int count);
    void showBackgroundColour(std::int32_t colour);
    // No readable move sound: "Zvuk" is greyed for the rest of the run.
    void disableSound();

signals:
    void confirmed(bool sound, bool preview);
    void cancelled();
    void pictureChosen(const QString& path);
    void colourChosen(const QColor& colour);
    void playerNameEdited(const QString& name);
    void shuffleCountEdited(int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();
    void cancel();
    void choosePicture();
    void chooseColour();

    PictureChooser& pictureChooser_;
    ColourChooser& colourChooser_;

    ClickableImage* pictureIcon_;
    QLineEdit* picturePath_;
    ClickableImage* colourIcon_;
    ClickableImage* colourPanel_;
    SpinEdit* shuffleCount_;
    QCheckBox* soundBox_;
    QCheckBox* previewBox_;
    QLineEdit* playerName_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    // Set while a field reports the player's edit.
    bool reportingEdit_ = false;
};

}  // namespace dlazko
