#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace dlazko {

// The instructions window.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QTextEdit* Memo1;
    QPushButton* Button1;
};

}  // namespace dlazko
