#include "GameWindows.h"

#include "ErrorDialog.h"
#include "Look.h"

#include <QApplication>

namespace dlazko {

GameWindows::GameWindows(SoundPlayer* sound, RandomSource* random)
    : session(sound, random), mainWindow(session, pictureChooser, colourChooser)
{
    GameSession* s = &session;
    QObject::connect(s, &GameSession::error, &mainWindow, &showError);
    QObject::connect(s, &GameSession::notice, &mainWindow, &showNotice);
    QObject::connect(s, &GameSession::windowsPlaced, &mainWindow,
                     [this](const WindowPlaces& places) { placeWindows(places); });
    QObject::connect(&mainWindow, &MainWindow::exitRequested, &mainWindow, [this] { exitGame(); });

    QObject::connect(s, &GameSession::pictureChanged, &previewWindow, &PreviewWindow::showPicture);
    QObject::connect(s, &GameSession::previewChanged, &previewWindow, &QWidget::setVisible);
    QObject::connect(&previewWindow, &PreviewWindow::minimised, s, [s] { s->setPreview(false); });
    // Once the preview's activation has been handled: asked for from within
    // it, the main window's activation was seen to go back to the preview
    // at once (sway).
    QObject::connect(&previewWindow, &PreviewWindow::activationTaken, &mainWindow, &MainWindow::takeBackActivation,
                     Qt::QueuedConnection);
    QObject::connect(s, &GameSession::instructionsRead, &mainWindow, [this](const QStringList& lines) {
        instructions_ = lines;
        if (instructionsWindow_)
            instructionsWindow_->showInstructions(lines);
    });
    QObject::connect(&mainWindow, &MainWindow::instructionsRequested, &mainWindow, [this] { instructionsWindow().show(); });
    QObject::connect(&mainWindow, &MainWindow::aboutRequested, &mainWindow, [this] { aboutBox().show(); });

    QObject::connect(&mainWindow, &MainWindow::setupRequested, &mainWindow, [this] {
        session.takeSetupSnapshot();
        setupWindow().open(session.sound(), session.preview());
    });

    previewWindow.show();
}

int GameWindows::run()
{
    // QApplication::quit() would first close every window, and one that
    // refuses (the preview, a modal dialog) or only hides (the instructions,
    // the about box) cancels it; exit() ends every running event loop.
    const QMetaObject::Connection ending =
        QObject::connect(&mainWindow, &MainWindow::closed, qApp, [] { QCoreApplication::exit(0); });
    mainWindow.show();
    const int code = QApplication::exec();
    QObject::disconnect(ending);
    return code;
}

SetupWindow& GameWindows::setupWindow()
{
    if (setupWindow_)
        return *setupWindow_;
    setupWindow_ = std::make_unique<SetupWindow>(pictureChooser, colourChooser);
    SetupWindow* w = setupWindow_.get();
    keepWhole(*w);
    GameSession* s = &session;
    // It starts from the session's settings and follows them from then on.
    w->showPicturePath(session.picturePath());
    w->showPlayerName(session.playerName());
    w->showShuffleCount(session.shuffleCount());
    w->showBackgroundColour(session.backgroundColour());
    if (!session.soundAvailable())
        w->disableSound();
    QObject::connect(s, &GameSession::picturePathChanged, w, &SetupWindow::showPicturePath);
    QObject::connect(s, &GameSession::playerNameChanged, w, &SetupWindow::showPlayerName);
    QObject::connect(s, &GameSession::shuffleCountChanged, w, &SetupWindow::showShuffleCount);
    QObject::connect(s, &GameSession::backgroundColourChanged, w, &SetupWindow::showBackgroundColour);
    QObject::connect(s, &GameSession::soundUnavailable, w, &SetupWindow::disableSound);
    QObject::connect(w, &SetupWindow::playerNameEdited, s, &GameSession::setPlayerName);
    QObject::connect(w, &SetupWindow::shuffleCountEdited, s, &GameSession::setShuffleCount);
    QObject::connect(w, &SetupWindow::pictureChosen, s, &GameSession::choosePicture);
    QObject::connect(w, &SetupWindow::colourChosen, s,
                     [s](const QColor& colour) { s->setBackgroundColour(colourValue(colour)); });
    QObject::connect(w, &SetupWindow::confirmed, s, [s](bool sound, bool preview) {
        s->setSound(sound);
        s->setPreview(preview);
    });
    QObject::connect(w, &SetupWindow::cancelled, s, [this, w] {
        const SetupSnapshot& snapshot = session.setupSnapshot();
        w->showOptions(snapshot.sound, session.preview());
        // The picture dialog offers the remembered file next time.
        pictureChooser.fileName = snapshot.picturePath;
        if (session.restoreSetupSnapshot())
            w->hide();
    });
    return *w;
}

AboutBox& GameWindows::aboutBox()
{
    if (!aboutBox_)
        aboutBox_ = std::make_unique<AboutBox>();
    return *aboutBox_;
}

InstructionsWindow& GameWindows::instructionsWindow()
{
    if (!instructionsWindow_) {
        instructionsWindow_ = std::make_unique<InstructionsWindow>();
        keepWhole(*instructionsWindow_);
        instructionsWindow_->showInstructions(instructions_);
    }
    return *instructionsWindow_;
}

void GameWindows::placeWindows(const WindowPlaces& places)
{
    mainWindowPlacer.place(places.mainLeft, places.mainTop);
    previewPlacer.place(places.previewLeft, places.previewTop);
}

void GameWindows::exitGame()
{
    if (session.saveSettings(mainWindowPlacer.current(), previewPlacer.current()))
        mainWindow.close();
}

}  // namespace dlazko
