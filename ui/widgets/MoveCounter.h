#pragma once

#include <QLineEdit>
#include <functional>

namespace dlazko {

class Game;

// "Počet tahů": the moves of the game, shown in a field that takes no focus
// and no typing. Its tooltip is asked for when it is about to show.
class MoveCounter : public QLineEdit {
    Q_OBJECT
public:
    explicit MoveCounter(QWidget* parent = nullptr);

    // Nothing until moves are counted, then the count; after a win the count
    // as the score table writes it.
    void showMoves(const Game& game);
    void setToolTipSource(std::function<QString()> source) { toolTipSource_ = std::move(source); }
    // Where the character at offset is drawn, in the field's pixels; null
    // beyond the text.
    QRect characterRect(int offset) const;

protected:
    bool event(QEvent* event) override;

private:
    std::function<QString()> toolTipSource_;
};

}  // namespace dlazko
