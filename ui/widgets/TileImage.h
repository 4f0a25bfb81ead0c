#pragma once

#include "ClickableImage.h"

#include <QImage>
#include <QPoint>

namespace dlazko {

// A tile's image: the tile-sized part of the picture from its origin on,
// drawn from the picture itself, so that the nine tiles share the picture
// instead of each keeping a copy of its part. Where the picture ends sooner
// the part is smaller, and the board's background shows beyond it.
class TileImage : public ClickableImage {
public:
    using ClickableImage::ClickableImage;

    void showPart(const QImage& picture, const QPoint& origin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QPoint origin_;
};

}  // namespace dlazko
