#pragma once

#include "AboutBox.h"
#include "BlockedWindowClose.h"
#include "Choosers.h"
#include "GameSession.h"
#include "InstructionsWindow.h"
#include "MainWindow.h"
#include "PreviewWindow.h"
#include "SetupWindow.h"
#include "WindowPlacement.h"

#include <QStringList>
#include <memory>

namespace dlazko {

// The game's session and its five windows, alive for the whole run, and the
// one place where they are wired together; the first window is the main
// window. The setup window, the instructions and the about box, which no
// start shows, are made when first asked for, so that the start pays nothing
// for them.
class GameWindows {
public:
    // Without a sound player or a random source the session uses the real ones.
    explicit GameWindows(SoundPlayer* sound = nullptr, RandomSource* random = nullptr);

    // Shows the main window and runs the application until the main window
    // closes, which ends the run whatever other windows or dialogs are open
    // then; returns the event loop's code.
    int run();

    GameSession session;
    PictureChooser pictureChooser;
    ColourChooser colourChooser;
    MainWindow mainWindow;
    PreviewWindow previewWindow;

    SetupWindow& setupWindow();
    AboutBox& aboutBox();
    InstructionsWindow& instructionsWindow();

private:
    BlockedWindowClose mainWindowClose{mainWindow};
    WindowPlacer mainWindowPlacer{mainWindow, MainWindowDesignPlace, windowPositionsKnown()};
    WindowPlacer previewPlacer{previewWindow, PreviewDesignPlace, windowPositionsKnown()};

    void placeWindows(const WindowPlaces& places);
    void exitGame();

    // The text the instructions window shows when it is made.
    QStringList instructions_ = InstructionsWindow::builtinInstructions();
    std::unique_ptr<SetupWindow> setupWindow_;
    std::unique_ptr<AboutBox> aboutBox_;
    std::unique_ptr<InstructionsWindow> instructionsWindow_;
};

}  // namespace dlazko
