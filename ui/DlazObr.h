#pragma once

#include <QWidget>

class QLabel;

namespace dlazko {

// The preview: the whole picture stretched to the window's size.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Image1;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace dlazko
