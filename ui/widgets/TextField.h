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

    // Where the character at the offset is shown, in the field's coordinates;
    // a null rectangle past the text.
    QRect characterRect(int offset) const;
};

}  // namespace dlazko
