#include "MoveCounter.h"

#include "Look.h"
#include "Game.h"
#include "ScoreFile.h"

#include <QEvent>

namespace dlazko {

MoveCounter::MoveCounter(QWidget* parent) : TextField(QString(), parent)
{
    // Read-only and without a focus policy it takes no typing, and a screen
    // reader hears a read-only text that is not told it could take the focus.
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    // It looks as the disabled field it is designed as, its digits in the
    // normal text colour, in their big bold face from the start.
    QPalette look = palette();
    const QColor digits = look.color(QPalette::Active, QPalette::Text);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        look.setBrush(QPalette::ColorRole(role), look.brush(QPalette::Disabled, QPalette::ColorRole(role)));
    look.setColor(QPalette::Text, digits);
    setPalette(look);
    setFont(designFont(18, true));
}

void MoveCounter::showMoves(const Game& game)
{
    QString count;
    if (game.counting())
        count = game.wonSinceShuffle() ? paddedMoveCount(game.moveCount) : QString::number(game.moveCount);
    // Setting the text tells a screen reader that it changed, even where it
    // is the same, as after a click that moves nothing.
    if (count != text())
        setText(count);
}

bool MoveCounter::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The field's own handling then shows the text, or nothing when it is empty.
        if (toolTipSource_)
            setToolTip(toolTipSource_());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // As on a disabled field, the mouse selects nothing: its events go
        // on to the window.
        return false;
    default:
        break;
    }
    return TextField::event(event);
}

}  // namespace dlazko
