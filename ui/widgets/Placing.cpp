/*
 * Answers Return and keypad Enter by clicking the given button.
 */
#include "Placing.h"

#include <QKeyEvent>
#include <QPushButton>

namespace dlazko {

bool pressDefaultButton(const QKeyEvent* event, QPushButton* button)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // A disabled button ignores click(), yet the key still counts as Enter.
    button->click();
    return true;
}

}  // namespace dlazko
