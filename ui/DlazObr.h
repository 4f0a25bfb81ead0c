#pragma once

#include <QWidget>

class QLabel;

namespace dlazko {

// The preview: the whole picture stretched to the window's size. Its frame
// offers no way to close it; the main window shows and hides it.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Loads the picture file into Image1; throws what the picture loader throws.
    void loadPicture(const QString& path);

    QLabel* Image1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace dlazko
