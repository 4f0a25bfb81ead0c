#pragma once

#include <QWidget>
#include <functional>

namespace dlazko {

class Game;

// "Počet tahů": the moves of the game, shown in a field that takes no focus
// and no typing. Its tooltip is asked for when it is about to show. It is
// drawn as a read-only line edit draws itself; a line edit would lay its
// text out in the application's font before taking on its own, and so load
// a font file that nothing shows.
class MoveCounter : public QWidget {
    Q_OBJECT
public:
    explicit MoveCounter(QWidget* parent = nullptr);

    // Nothing until moves are counted, then the count; after a win the count
    // as the score table writes it.
    void showMoves(const Game& game);
    const QString& text() const { return text_; }
    void setToolTipSource(std::function<QString()> source) { toolTipSource_ = std::move(source); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::function<QString()> toolTipSource_;
};

}  // namespace dlazko
