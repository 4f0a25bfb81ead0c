#include "BlockedWindowClose.h"

#include "XcbAtom.h"

#include <QApplication>
#include <QWidget>

namespace dlazko {

BlockedWindowClose::BlockedWindowClose(QWidget& window) : window_(window)
{
    qApp->installNativeEventFilter(this);
}

BlockedWindowClose::~BlockedWindowClose()
{
    qApp->removeNativeEventFilter(this);
}

bool BlockedWindowClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !QApplication::activeModalWidget() || !isCloseRequest(message))
        return false;
    window_.close();
    return true;
}

bool BlockedWindowClose::isCloseRequest(void* message)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->window != window_.winId() || client->format != 32)
        return false;
    if (protocolsAtom_ == 0) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return false;
        protocolsAtom_ = atomNamed(x11->connection(), "WM_PROTOCOLS");
        deleteWindowAtom_ = atomNamed(x11->connection(), "WM_DELETE_WINDOW");
    }
    return client->type == protocolsAtom_ && client->data.data32[0] == deleteWindowAtom_;
}

}  // namespace dlazko
