#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace dlazko {

// The about box: the game's name, version and makers. Not modal; it is
// centred on the screen each time it is shown.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Credits;
    QLabel* Comments;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* OKButton;

public slots:
    void OKButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool labelsSized_ = false;
};

}  // namespace dlazko
