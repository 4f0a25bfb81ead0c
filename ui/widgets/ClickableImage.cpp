#include "ClickableImage.h"

#include <QMouseEvent>

namespace dlazko {

void ClickableImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a left press and release over the same widget, as on a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

}  // namespace dlazko
