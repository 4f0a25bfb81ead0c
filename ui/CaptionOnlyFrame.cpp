#include "CaptionOnlyFrame.h"

#include "XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

namespace dlazko {

namespace {
// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr std::uint32_t HintsFunctions = 1;
constexpr std::uint32_t HintsDecorations = 2;
constexpr std::uint32_t FunctionResize = 2;
constexpr std::uint32_t FunctionMove = 4;
constexpr std::uint32_t DecorationBorder = 2;
constexpr std::uint32_t DecorationResizeHandles = 4;
constexpr std::uint32_t DecorationTitle = 8;
}  // namespace

CaptionOnlyFrame::CaptionOnlyFrame(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

bool CaptionOnlyFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Sent once Qt has made the native window and written its own hints,
    // before the window is mapped.
    if (watched == &window_ && event->type() == QEvent::WinIdChange && window_.internalWinId())
        writeHints();
    return QObject::eventFilter(watched, event);
}

void CaptionOnlyFrame::writeHints()
{
    // The offscreen platform offers the X11 interface too, without a
    // connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const std::uint32_t atom = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    const std::uint32_t hints[5] = {HintsFunctions | HintsDecorations, FunctionMove | FunctionResize,
                                    DecorationBorder | DecorationResizeHandles | DecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_.internalWinId()), atom,
                        atom, 32, 5, hints);
    xcb_flush(connection);
}

}  // namespace dlazko
