#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace dlazko {

// The preview: the whole picture stretched to the window's size. Its frame
// offers no way to close it; the main window shows and hides it. It never
// keeps the keyboard: it shows without becoming the active window.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void showPicture(const QImage& picture);

signals:
    // The window system minimised the preview (a compositor's frame offers
    // that button): it shows the picture no more.
    void minimised();
    // The compositor made the preview active as it showed it, away from the
    // window the player was in, which should have it back.
    void activationTaken();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followWindowState(Qt::WindowState state);

    QLabel* picture_;
    // Set from a show while another window is active until the preview's
    // next activation, where the compositor activates every window it maps.
    bool activationToReturn_ = false;
};

}  // namespace dlazko
