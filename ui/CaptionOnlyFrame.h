#pragma once

#include <QObject>

class QWidget;

namespace dlazko {

// Asks an X11 window manager to frame the window with a border and a title
// bar that shows only the caption: no system menu, no minimise, maximise
// or close button, and only moving and resizing. For flags that ask for
// that (Qt::CustomizeWindowHint with Qt::WindowTitleHint and no button),
// Qt's own _MOTIF_WM_HINTS name the functions alone and leave the
// decorations to the window manager, which then draws its usual menu and
// buttons; this writes the decorations too, each time Qt makes the native
// window. Elsewhere it does nothing.
class CaptionOnlyFrame : public QObject {
public:
    explicit CaptionOnlyFrame(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeHints();

    QWidget& window_;
};

}  // namespace dlazko
