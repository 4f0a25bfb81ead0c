#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTextEdit;

namespace dlazko {

class BackgroundSquare;
class ClickableImage;
class GameSession;
class HintMark;
struct ColourChooser;
struct PictureChooser;

// The main window: the board, the move counter, the in-place indicators, the
// high-score list and the main menu. It forwards the player's input to the
// session and draws the session's state after every handler.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(GameSession& session, PictureChooser& pictureChooser, ColourChooser& colourChooser,
               QWidget* parent = nullptr);

    QAction* shuffleAction() const { return shuffleAction_; }
    QAction* giveUpAction() const { return giveUpAction_; }
    QAction* exitAction() const { return exitAction_; }
    QAction* colourAction() const { return colourAction_; }
    QAction* pictureAction() const { return pictureAction_; }
    QAction* soundAction() const { return soundAction_; }
    QAction* previewAction() const { return previewAction_; }
    QAction* setupAction() const { return setupAction_; }
    QAction* instructionsAction() const { return instructionsAction_; }
    QAction* hintAction() const { return hintAction_; }
    QAction* aboutAction() const { return aboutAction_; }

signals:
    void exitRequested();
    void setupRequested();
    void instructionsRequested();
    void aboutRequested();
    void closed();

protected:
    bool event(QEvent* event) override;
    // The counter's tooltip is worked out when it is about to show.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBoard(QWidget* client);
    void buildSideColumn(QWidget* client);
    void buildMenu();
    // Draws the board from the session's state: tiles, counter, indicators, bar.
    void showBoard();
    // Lays the tiles out from the board, seam pixels apart, and sizes the
    // background square to them; tile 9 shows only when no game is played.
    void layOutTiles(int seam);
    // The start-up's layout: the square framing the board evenly, the side
    // column beside it, each image showing its own part of the picture.
    void frameBoard();
    void showScores();
    void showPicture(const QPixmap& picture);
    void choosePicture();
    void chooseColour();
    // During a game the shortest way from the board, after a win the
    // shortest way from the shuffled position; otherwise nothing.
    QString counterToolTip() const;

    GameSession& session_;
    PictureChooser& pictureChooser_;
    ColourChooser& colourChooser_;

    BackgroundSquare* backgroundSquare_;
    QFrame* topLine_;
    QLabel* movesLabel_;
    QLabel* scoresLabel_;
    QProgressBar* progressBar_;
    std::array<QFrame*, 9> tiles_;
    std::array<ClickableImage*, 9> tileImages_;
    QLineEdit* moveCounter_;
    QListWidget* scoreList_;
    std::array<QCheckBox*, 9> indicators_;
    QTextEdit* rankNumbers_;
    HintMark* hintMark_;

    QAction* shuffleAction_;
    QAction* giveUpAction_;
    QAction* exitAction_;
    QAction* colourAction_;
    QAction* pictureAction_;
    QAction* soundAction_;
    QAction* previewAction_;
    QAction* setupAction_;
    QAction* instructionsAction_;
    QAction* hintAction_;
    QAction* aboutAction_;

    // Set while the activation that closing a failed start-up's error dialog
    // hands back is still due; that activation must not start it again.
    bool handBackDue_ = false;
};

}  // namespace dlazko
