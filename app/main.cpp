#include "CommandLine.h"
#include "DataFolder.h"
#include "ErrorDialog.h"
#include "Failure.h"
#include "GameWindows.h"
#include "Translation.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

// AddressSanitizer, as GCC and clang tell it.
#if defined(__SANITIZE_ADDRESS__)
#define DLAZKO_LEAK_CHECK_AT_END
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DLAZKO_LEAK_CHECK_AT_END
#endif
#endif
#ifdef DLAZKO_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt 6.4's Wayland client can deadlock when QApplication shuts it down: the
// main thread waits for one of its event threads, which waits in
// wl_display_read_events for the other to read, and the game never ends
// while its preview stays on the screen. The game's own objects are gone by
// then and its files written, so the process ends here, without that
// shutdown; the compositor drops the windows with the connection.
[[noreturn]] void endWithoutWaylandShutdown(int code)
{
#ifdef DLAZKO_LEAK_CHECK_AT_END
    // The exit's own leak check does not run after _Exit.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Dlazko"));
    QApplication::setApplicationVersion(QStringLiteral(DLAZKO_VERSION));
    const dlazko::CommandLine commandLine = dlazko::readCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;

    QApplication app(argc, argv);
    // The run ends when the main window closes (GameWindows::run), not when
    // the last window does.
    QApplication::setQuitOnLastWindowClosed(false);
    dlazko::installCzechQtTranslation(app);

    if (commandLine.dataFolder) {
        // The sample sounds come with the program, wherever it is installed.
        const QString samples = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral(DLAZKO_SAMPLE_SOUNDS));
        try {
            dlazko::enterDataFolder(dlazko::dataFolderPath(), samples);
        } catch (const dlazko::Failure& error) {
            dlazko::showError(QString::fromStdString(error.what()));
            return 1;
        }
    }

    // The windows are gone before the end, whichever way it comes.
    const int code = [] {
        dlazko::GameWindows windows;
        return windows.run();
    }();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        endWithoutWaylandShutdown(code);
    return code;
}
