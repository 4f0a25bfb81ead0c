#pragma once

#include <QDialog>

class QPushButton;

namespace dlazko {

// The about box: the game's name and version.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* OKButton;
};

}  // namespace dlazko
