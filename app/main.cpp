#include "GameWindows.h"
#include "Translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dlazko"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Closing the main window ends the game even while other windows show.
    QApplication::setQuitOnLastWindowClosed(false);
    dlazko::installCzechQtTranslation(app);

    dlazko::GameWindows windows;
    QObject::connect(&windows.mainWindow, &dlazko::MainWindow::closed, &app, &QApplication::quit);
    windows.mainWindow.show();
    return app.exec();
}
