#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace dlazko {

// The preview: the whole picture stretched to the window's size. Its frame
// offers no way to close it; the main window shows and hides it.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void showPicture(const QPixmap& picture);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* picture_;
};

}  // namespace dlazko
