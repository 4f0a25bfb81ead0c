#pragma once

#include <QLabel>

namespace dlazko {

// An image that acts as a button: the tiles, the setup window's icons and
// its colour panel.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace dlazko
