#include "TileImage.h"

#include "Geometry.h"

#include <QPainter>

namespace dlazko {

void TileImage::showPart(const QImage& picture, const QPoint& origin)
{
    picture_ = picture;
    origin_ = origin;
    update();
}

void TileImage::paintEvent(QPaintEvent*)
{
    // Only the part is drawn, so no pixel beyond it shows when the tile is scaled.
    const QRect part = QRect(origin_, QSize(TileSize, TileSize)) & picture_.rect();
    if (part.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(), picture_, part);
}

}  // namespace dlazko
