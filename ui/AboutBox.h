#pragma once

#include <QDialog>

namespace dlazko {

// The about box: the game's name, version and makers. Not modal; it is
// centred on the screen each time it is shown.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace dlazko
