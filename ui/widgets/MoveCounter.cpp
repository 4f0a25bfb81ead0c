#include "MoveCounter.h"

#include "Look.h"
#include "Game.h"
#include "ScoreFile.h"

#include <QEvent>

namespace dlazko {

MoveCounter::MoveCounter(QWidget* parent) : QLineEdit(parent)
{
    setEnabled(false);
    setReadOnly(true);
    setFont(designFont(18, true));
    // Disabled so that it takes no focus and no typing, but it is the score:
    // its digits keep the normal text colour instead of the disabled grey.
    QPalette counterPalette = palette();
    counterPalette.setColor(QPalette::Disabled, QPalette::Text, counterPalette.color(QPalette::Active, QPalette::Text));
    setPalette(counterPalette);
}

void MoveCounter::showMoves(const Game& game)
{
    if (!game.counting())
        setText(QString());
    else if (game.won())
        setText(paddedMoveCount(game.moveCount));
    else
        setText(QString::number(game.moveCount));
}

bool MoveCounter::event(QEvent* event)
{
    // The field's own handling then shows the text, or nothing when it is empty.
    if (event->type() == QEvent::ToolTip && toolTipSource_)
        setToolTip(toolTipSource_());
    return QLineEdit::event(event);
}

}  // namespace dlazko
