#include "GameWindows.h"
#include "Translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dlazko"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The run ends when the main window closes (GameWindows::run), not when
    // the last window does.
    QApplication::setQuitOnLastWindowClosed(false);
    dlazko::installCzechQtTranslation(app);

    dlazko::GameWindows windows;
    return windows.run();
}
