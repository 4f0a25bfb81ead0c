#pragma once

#include "Constants.h"

#include <QMainWindow>
#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;

namespace dlazko {

class BoardView;
class CellsInPlaceBar;
class GameSession;
class MoveCounter;
class ScoreTable;
struct ColourChooser;
struct PictureChooser;

// The main window: it lays out the board view, the move counter, the
// in-place indicators and the score table, builds the main menu and wires
// them to the session, whose state it shows after every handler.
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

    // Becomes the active window again after another of the game's windows
    // took the activation as it showed; that is no return of the player's.
    void takeBackActivation();

signals:
    void exitRequested();
    void setupRequested();
    void instructionsRequested();
    void aboutRequested();
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSideColumn(QWidget* client);
    void buildMenu();
    // Draws the board from the session's state: tiles, counter, indicators, bar.
    void showBoard();
    // The start-up's layout: the side column beside the framed board.
    void placeSideColumn();
    void showPicture(const QImage& picture);
    void choosePicture();
    void chooseColour();
    // During a game the shortest way from the board, after a win the
    // shortest way from the shuffled position; otherwise nothing.
    QString counterToolTip() const;

    GameSession& session_;
    PictureChooser& pictureChooser_;
    ColourChooser& colourChooser_;

    BoardView* boardView_;
    QFrame* topLine_;
    QLabel* movesLabel_;
    QLabel* scoresLabel_;
    CellsInPlaceBar* progressBar_;
    MoveCounter* moveCounter_;
    ScoreTable* scoreTable_;
    std::array<QCheckBox*, TileCount> indicators_;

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

    // Set while an activation handed back (by closing a failed start-up's
    // error dialog, or from a window that took it) is still due; that
    // activation must not start the start-up again.
    bool handBackDue_ = false;
};

}  // namespace dlazko
