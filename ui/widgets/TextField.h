#pragma once

#include <QLineEdit>

namespace dlazko {

// A one-line text field, as QLineEdit, told to a screen reader through the
// game's own text interface (Accessibility.h): with Qt 6.4's, a screen
// reader loses a field's last character, and asking for the word at the end
// of the text hangs the game.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(const QString& text = QString(), QWidget* parent = nullptr);
};

// Gives the line edits of a window made by Qt, such as its file and colour
// dialogs, the same text interface, in place of the one Qt made for them.
// Those inside spin boxes are left alone: a spin box reads its field through
// an interface of its own, which Qt does not let the game replace.
void useTextFieldInterface(QWidget& window);

}  // namespace dlazko
