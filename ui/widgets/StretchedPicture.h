#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace dlazko {

// A picture stretched smoothly over the whole widget. Only the stretched
// copy is kept beside the picture it is shown from, which the board shares.
class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent = nullptr);

    void showPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    // The picture at the widget's size in device pixels, made when first painted.
    QPixmap stretched_;
};

}  // namespace dlazko
