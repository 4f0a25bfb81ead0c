#include "HintMark.h"

#include <QPainter>

namespace dlazko {

namespace {
constexpr int ShownMilliseconds = 1000;
constexpr int BandWidth = 8;  // black, yellow and black again
}  // namespace

HintMark::HintMark(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(ShownMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void HintMark::showOn(QWidget* tile)
{
    setParent(tile);
    setGeometry(tile->rect());
    raise();
    show();
    timer_.start();
}

void HintMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the line: the black band covers the outer
    // BandWidth pixels, the yellow one its middle half.
    const QRect middle = rect().adjusted(BandWidth / 2, BandWidth / 2, -BandWidth / 2, -BandWidth / 2);
    painter.setPen(QPen(Qt::black, BandWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(middle);
    painter.setPen(QPen(Qt::yellow, BandWidth / 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(middle);
}

}  // namespace dlazko
