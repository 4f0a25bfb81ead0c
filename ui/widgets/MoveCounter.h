#pragma once

#include "TextField.h"
#include <functional>

namespace dlazko {

class Game;

// "Počet tahů": the moves of the game, shown in a read-only field that takes
// no focus, no typing and no selection. Its tooltip is asked for when it is
// about to show.
class MoveCounter : public TextField {
    Q_OBJECT
public:
    explicit MoveCounter(QWidget* parent = nullptr);

    // Nothing until moves are counted, then the count; after a win the count
    // as the score table writes it.
    void showMoves(const Game& game);
    void setToolTipSource(std::function<QString()> source) { toolTipSource_ = std::move(source); }

protected:
    bool event(QEvent* event) override;

private:
    std::function<QString()> toolTipSource_;
};

}  // namespace dlazko
