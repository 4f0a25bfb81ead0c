#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dlazko {

class SpinEdit;

// The setup window: picture, background colour, shuffle count, player's
// name, sound and preview.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label3;
    QLabel* Image2;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Image1;
    QFrame* Panel1;
    QLabel* Label1;
    SpinEdit* SpinEdit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QLabel* Label4;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace dlazko
