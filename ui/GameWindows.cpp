#include "GameWindows.h"

#include "ErrorDialog.h"

#include <QApplication>

namespace dlazko {

GameWindows::GameWindows(SoundPlayer* sound, RandomSource* random)
    : session(sound, random), mainWindow(session, pictureChooser, colourChooser)
{
    GameSession* s = &session;
    GameSettings* settings = &session.settings();
    QObject::connect(s, &GameSession::error, &mainWindow, &showError);
    QObject::connect(s, &GameSession::notice, &mainWindow, &showNotice);
    QObject::connect(settings, &GameSettings::windowsPlaced, &mainWindow,
                     [this](const WindowPlaces& places) { placeWindows(places); });
    QObject::connect(&mainWindow, &MainWindow::exitRequested, &mainWindow, [this] { exitGame(); });
    // However the main window closes, results still waiting get their last
    // try, and their loss is told, before run() ends the event loop.
    QObject::connect(&mainWindow, &MainWindow::closed, s, &GameSession::endRun);

    QObject::connect(settings, &GameSettings::pictureChanged, &previewWindow, &PreviewWindow::showPicture);
    QObject::connect(settings, &GameSettings::previewChanged, &previewWindow, &QWidget::setVisible);
    QObject::connect(&previewWindow, &PreviewWindow::minimised, settings, [settings] { settings->setPreview(false); });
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
        session.settings().takeSnapshot();
        setupWindow().open(session.settings().sound(), session.settings().preview());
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
    // Without this a second run() would add another connection to the one left behind.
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
    GameSettings* settings = &session.settings();
    // It starts from the session's settings and follows them from then on.
    w->showPicturePath(settings->picturePath());
    w->showPlayerName(settings->playerName());
    w->showShuffleCount(settings->shuffleCount());
    w->showBackgroundColour(settings->backgroundColour());
    if (!session.soundAvailable())
        w->disableSound();
    QObject::connect(settings, &GameSettings::picturePathChanged, w, &SetupWindow::showPicturePath);
    QObject::connect(settings, &GameSettings::playerNameChanged, w, &SetupWindow::showPlayerName);
    QObject::connect(settings, &GameSettings::shuffleCountChanged, w, &SetupWindow::showShuffleCount);
    QObject::connect(settings, &GameSettings::backgroundColourChanged, w, &SetupWindow::showBackgroundColour);
    QObject::connect(s, &GameSession::soundUnavailable, w, &SetupWindow::disableSound);
    QObject::connect(w, &SetupWindow::playerNameEdited, settings, &GameSettings::setPlayerName);
    QObject::connect(w, &SetupWindow::shuffleCountEdited, settings, &GameSettings::setShuffleCount);
    QObject::connect(w, &SetupWindow::pictureChosen, s, &GameSession::choosePicture);
    QObject::connect(w, &SetupWindow::colourChosen, settings,
                     [settings](const QColor& colour) { settings->setBackgroundColour(colourValue(colour)); });
    QObject::connect(w, &SetupWindow::confirmed, settings, [settings](bool sound, bool preview) {
        settings->setSound(sound);
        settings->setPreview(preview);
    });
    QObject::connect(w, &SetupWindow::cancelled, s, [this, w] {
        const SetupSnapshot& snapshot = session.settings().snapshot();
        w->showOptions(snapshot.sound, session.settings().preview());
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

// The main window is closed only when saveSettings returns true, so a false result keeps the game
// running.
void GameWindows::exitGame()
{
    if (session.saveSettings(mainWindowPlacer.current(), previewPlacer.current()))
        mainWindow.close();
}

}  // namespace dlazko
