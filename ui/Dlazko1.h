#pragma once

#include "BoardView.h"
#include "Dialogs.h"
#include "Game.h"
#include "Random.h"
#include "ScoreFile.h"
#include "SettingsFile.h"
#include "Sound.h"

#include <QMainWindow>
#include <QLabel>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTextEdit;

namespace dlazko {

class TForm2;
class TForm3;
class TForm4;
class TAboutBox;

// The filled rectangle behind the board; its brush colour is the background colour.
class BackgroundShape : public QWidget {
public:
    using QWidget::QWidget;
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::black;
};

// One tile's 300 x 300 picture, shifted inside its panel so the panel shows
// its own 100 x 100 part.
class TileImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The main window: the board, the move counter, the in-place indicators, the
// high-score list and the main menu. It shows the game's state and forwards
// input to the rules.
class TForm1 : public QMainWindow, public BoardView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void attachWindows(TForm2* form2, TAboutBox* aboutBox, TForm3* form3, TForm4* form4);

    // The start-up, run at the window's first activation; CheckBox11 marks
    // that it has run to its end.
    void FormActivate();

    // Panel sizes, the seamless layout, the background square, the side
    // column and the image offsets.
    void boardViewSetUp();

    // Forms MoveSoundPath and FinishSoundPath; without a readable move sound
    // the sound item is unchecked and greyed, with the setup window's
    // "Zvuk", for the rest of the run.
    void setUpSounds();

    // Lays panels 2..9 out in home order around Panel1, seam pixels apart.
    void Serad(int seam);
    QFrame* Pan(int n) const { return panels_[n - 1]; }

    // BoardView
    void placeFirstPanelAtOrigin() override;
    void movePanel(int panel, int dx, int dy) override;
    void setPanelVisible(int panel, bool visible) override;
    void arrangePanels(int seam) override;
    void setCounterText(const std::string& text) override;
    void setIndicator(int cell, bool inPlace) override;
    void setProgress(int cellsInPlace) override;
    bool soundEnabled() const override;
    std::string playerName() const override;
    std::string shuffleCountText() const override;
    void playMoveSound() override;
    void playFinishSound() override;
    void recordResult(const std::string& entry) override;
    void reportError(const std::string& message) override;

    // Loads the picture file into Image1..Image9 and the preview's image;
    // the board's images keep their offsets. The file is decoded once and
    // the ten images share the picture. Throws what the picture loader
    // throws, and then every image keeps its old picture.
    void loadPictureIntoAllImages(const QString& path);

    // The background colour as a 32-bit colour value, kept whole as the
    // settings file gave it; Shape1's brush, mirrored by the setup window's
    // Panel1, shows its low 24 bits.
    std::int32_t backColorValue() const;
    void setBackColorValue(std::int32_t value);

    // Runs ColorDialog1 and, when the player confirms, makes the chosen
    // colour the background colour.
    void chooseBackgroundColor(QWidget* dialogParent);

    // Shows or hides the preview together with Uk's check mark.
    void setPreviewShown(bool shown);

    Game& game() { return game_; }
    const ScoreList& scores() const { return scores_; }

    QString IniPath;
    QString ScorePath;

    void setRandomSource(RandomSource* random) { random_ = random; }

    // Components, named as the game's design names them.
    BackgroundShape* Shape1;
    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* Gauge1;
    std::array<QFrame*, 9> panels_;
    std::array<TileImage*, 9> images_;
    QCheckBox* CheckBox11;
    QLineEdit* Edit1;
    QListWidget* ListBox1;
    std::array<QCheckBox*, 9> indicators_;
    QTextEdit* Memo1;

    QAction* Mich1;
    QAction* Sloz1;
    QAction* Exit1;
    QAction* BP1;
    QAction* Nastobrzek1;
    QAction* Zvuk1;
    QAction* Uk;
    QAction* SetUp1;
    QAction* Help1;
    QAction* About1;

    PictureOpenDialog OpenDialog1;
    ColorChoiceDialog ColorDialog1;

    // The setup snapshot, taken when the setup window is opened and put back by its "Storno".
    QString SnapPlayerName;
    QString SnapPicturePath;
    std::int32_t SnapShuffleCount = 0;
    std::int32_t SnapBackColor = 0;
    bool SnapSound = false;

    MediaPlayer MediaPlayer1;
    // Full paths of "posun.wav" and "Finish.wav" in the working directory.
    QString MoveSoundPath;
    QString FinishSoundPath;

signals:
    void closed();

public slots:
    void Mich1Click();
    void Sloz1Click();
    void Exit1Click();
    void ImageClick(int n);
    void Nastaven1Click();
    void Nastobrzek1Click();
    void BP1Click();
    void UkClick();
    void Help1Click();
    void About1Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the board's view calls changed while they were being deferred.
    struct DeferredUpdates {
        std::array<QPoint, 9> panelMoves;  // QPoint starts at (0, 0)
        std::optional<std::string> counterText;
        std::array<std::optional<bool>, 9> indicators;
        std::optional<int> progress;
    };

    void buildMenu();
    void showScores();
    // Hands what was deferred to the widgets; deferring goes on.
    void applyDeferredUpdates();
    void applySettings(const SettingsReading& reading);
    Settings currentSettings() const;

    Game game_{*this};
    ScoreList scores_;
    std::int32_t backColorValue_ = 0;
    // Set while a shuffle runs: its thousands of steps only change these
    // values, and the widgets show where they end. Qt repaints a progress bar
    // at once on every change, which alone made a 10,000-step shuffle take
    // a tenth of a second.
    std::optional<DeferredUpdates> deferred_;
    ClockRandom clockRandom_;
    RandomSource* random_ = &clockRandom_;

    // Set while the activation that closing a failed start-up's error dialog
    // brings is still due; that activation must not start it again.
    bool activationFromErrorDialog_ = false;

    TForm2* form2_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
};

}  // namespace dlazko
