#pragma once

#include <string>

namespace dlazko {

// What the rules need from the window that shows the board. The main window
// implements it; tests fake it. Panels are numbered 1..9 like the tiles.
class BoardView {
public:
    virtual ~BoardView() = default;

    virtual void placeFirstPanelAtOrigin() = 0;               // Panel1 to (BoardOrigin, BoardOrigin)
    virtual void movePanel(int panel, int dx, int dy) = 0;
    virtual void setPanelVisible(int panel, bool visible) = 0;
    virtual void arrangePanels(int seam) = 0;                  // lay panels 2..9 out around Panel1
    virtual void setCounterText(const std::string& text) = 0;
    virtual void setIndicator(int cell, bool inPlace) = 0;
    virtual void setProgress(int cellsInPlace) = 0;

    // State the window keeps in its controls.
    virtual bool soundEnabled() const = 0;
    virtual std::string playerName() const = 0;
    virtual std::string shuffleCountText() const = 0;

    // Each may throw std::exception; the message is what the error dialog shows.
    virtual void playMoveSound() = 0;
    virtual void playFinishSound() = 0;
    virtual void recordResult(const std::string& entry) = 0;

    // Shows an error without ending the running handler.
    virtual void reportError(const std::string& message) = 0;
};

}  // namespace dlazko
