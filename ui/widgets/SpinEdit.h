#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace dlazko {

// A numeric field with up and down buttons and limits. Unlike QSpinBox it
// keeps whatever was typed (such as "0" or "-5") until focus moves to another
// control of its own window; only then is the text brought into the limits.
// Its window merely losing activation changes nothing. It reports only what
// the player does (typing, stepping, and the text brought into the limits
// when the player leaves it), as the number typed, never a text or value set
// from outside.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

    QString text() const;

    // The text as a signed 32-bit decimal number, beyond the limits as
    // typed; the minimum when the text is no such number, which is what the
    // field shows once the player leaves it.
    int typedNumber() const;
    // The typed number within the limits.
    int value() const;
    void setValue(int value);

    // The label beside the field: it names the field that takes the typing
    // for a screen reader, as a label names a plain field it is the buddy of.
    void setLabel(QLabel* label);

signals:
    void edited(int typedNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int clamp(int value) const;
    void step(int delta);
    // The player's change that sets a value; reported when the text changes.
    void change(int value);

    int minimum_;
    int maximum_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace dlazko
