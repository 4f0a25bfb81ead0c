#pragma once

#include <QTimer>
#include <QWidget>

namespace dlazko {

// A frame over one tile, black and yellow so that it stands out on any
// picture; it hides itself after about a second. Clicks pass through it to
// the tile.
class HintMark : public QWidget {
    Q_OBJECT
public:
    explicit HintMark(QWidget* parent = nullptr);

    // Covers the tile, above its picture, and starts the second again.
    void showOn(QWidget* tile);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
};

}  // namespace dlazko
