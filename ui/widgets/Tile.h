#pragma once

#include <QFrame>

namespace dlazko {

class ClickableImage;

// One cell-sized panel of the board whose image shows its part of the
// picture. For a screen reader it is one button
// whose name says where the tile stands and belongs; pressing it is a click.
// It takes the focus from Tab, and Space or Enter press it; while the
// focus it has came from Tab or Shift+Tab, the style's focus frame marks it.
class Tile : public QFrame {
    Q_OBJECT
public:
    // The first name is told to no one: telling Qt's accessibility of a
    // name starts its screen-reader bridge, which the start-up leaves for
    // after the main window is on the screen, as a bare window does.
    explicit Tile(const QString& name, QWidget* parent = nullptr);

    ClickableImage* image() const { return image_; }

    // What a screen reader is told of the tile; a name change is announced
    // to it. The gap has no press and stays in the screen reader's view
    // while the panel itself is hidden.
    void describe(const QString& name, bool gap);
    const QString& name() const { return name_; }
    bool isGap() const { return gap_; }

    // What a click on the tile's image does: a screen reader's press.
    void press() { emit clicked(); }

    // Whether the focus frame shows: the tile has the focus, and the player
    // gave it with the keyboard. The program's own setFocus and a click
    // show none, so the board looks at start-up as it always did.
    bool showsFocusFrame() const { return keyboardFocus_ && hasFocus(); }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ClickableImage* image_;
    QString name_;
    bool gap_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace dlazko
