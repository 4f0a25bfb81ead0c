#include "BackgroundSquare.h"

#include <QPainter>

namespace dlazko {

void BackgroundSquare::setBrushColour(const QColor& colour)
{
    brush_ = colour;
    update();
}

void BackgroundSquare::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brush_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace dlazko
