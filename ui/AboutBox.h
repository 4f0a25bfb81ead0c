#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace dlazko {

// The about box: the game's name, version and makers. Not modal; it is
// centred on the screen each time it is shown.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

private:
    QFrame* frame_;
    QLabel* programIcon_;
    QLabel* productName_;
    QLabel* version_;
    QLabel* credits_;
    QLabel* comments_;
    QLabel* web_;
    QLabel* mail_;
    QPushButton* okButton_;
    bool labelsSized_ = false;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace dlazko
