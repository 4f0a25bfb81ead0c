#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>

class QWidget;

namespace dlazko {

// Lets the window manager's close button close a window while a modal
// dialog (a colour, picture or error dialog) blocks it. Qt drops a close
// request for a blocked window, so this filter looks for the request among
// the X events before Qt does and closes the window itself. Elsewhere, and
// on other platforms, Qt handles the request.
class BlockedWindowClose : public QAbstractNativeEventFilter {
public:
    explicit BlockedWindowClose(QWidget& window);
    ~BlockedWindowClose() override;
    BlockedWindowClose(const BlockedWindowClose&) = delete;
    BlockedWindowClose& operator=(const BlockedWindowClose&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool isCloseRequest(void* message);

    QWidget& window_;
    // The atoms of the close request, looked up at the first client message.
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t deleteWindowAtom_ = 0;
};

}  // namespace dlazko
