#include "StretchedPicture.h"

#include "Accessibility.h"
#include "Picture.h"

#include <QPainter>
#include <QStyle>

namespace dlazko {

StretchedPicture::StretchedPicture(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Graphic);
}

void StretchedPicture::showPicture(const QImage& picture)
{
    picture_ = picture;
    stretched_ = QPixmap();
    update();
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    const qreal ratio = devicePixelRatio();
    const QSize size = this->size() * ratio;
    if (stretched_.size() != size) {
        stretched_ = QPixmap::fromImage(smoothlyScaled(picture_, size, Qt::IgnoreAspectRatio));
        stretched_.setDevicePixelRatio(ratio);
    }
    // Placed as a label places its pixmap, to the same device pixels at any scale.
    QPainter painter(this);
    style()->drawItemPixmap(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, stretched_);
}

}  // namespace dlazko
