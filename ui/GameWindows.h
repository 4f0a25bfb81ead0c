#pragma once

#include "AboutBox.h"
#include "BlockedWindowClose.h"
#include "Choosers.h"
#include "GameSession.h"
#include "InstructionsWindow.h"
#include "MainWindow.h"
#include "PreviewWindow.h"
#include "SetupWindow.h"

namespace dlazko {

// The game's session and its five windows, created in this order and alive
// for the whole run, and the one place where they are wired together; the
// first window is the main window.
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
    SetupWindow setupWindow;
    AboutBox aboutBox;
    InstructionsWindow instructionsWindow;
    PreviewWindow previewWindow;

private:
    BlockedWindowClose mainWindowClose{mainWindow};

    void placeWindows(const WindowPlaces& places);
    void exitGame();
};

}  // namespace dlazko
