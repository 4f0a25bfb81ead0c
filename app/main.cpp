#include "CommandLine.h"
#include "DataFolder.h"
#include "ErrorDialog.h"
#include "Failure.h"
#include "GameWindows.h"
#include "Translation.h"

#include <QApplication>
#include <QDir>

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

    dlazko::GameWindows windows;
    return windows.run();
}
