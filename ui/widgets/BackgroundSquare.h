#pragma once

#include <QColor>
#include <QWidget>

namespace dlazko {

// The filled rectangle behind the board; its brush colour is the background colour.
class BackgroundSquare : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setBrushColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::black;
};

}  // namespace dlazko
