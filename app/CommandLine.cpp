#include "CommandLine.h"

#include "Translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dlazko {

namespace {
constexpr int RefusedExitCode = 2;
constexpr int UnwrittenExitCode = 1;

// Writes the text and flushes it, so that a full disk or a closed pipe is
// seen here rather than lost at the exit; false when it was not written.
bool print(std::FILE* stream, const QString& text)
{
    return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

// The help or the version, printed on standard output: the run ends with 0
// when it was written, with 1 (and the reason on standard error) when not.
int printRequested(const QString& text)
{
    if (print(stdout, text))
        return 0;
    const int error = errno;
    print(stderr, QStringLiteral("Výstup nelze zapsat: %1\n").arg(QString::fromLocal8Bit(std::strerror(error))));
    return UnwrittenExitCode;
}
}  // namespace

CommandLine readCommandLine(int argc, char* argv[])
{
    CommandLine commandLine;
    // The normal start gives no option, or the one of the menu entry, and
    // pays only for this parse.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tahovnice: logická hra, posouvací obrázek 3×3."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Vypíše tuto nápovědu."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Vypíše verzi programu."));
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("Hraje v datové složce hráče ($XDG_DATA_HOME/dlazko, jinak ~/.local/share/dlazko): "
                       "založí ji, doplní do ní ukázkové zvuky a ukládá do ní výsledky a nastavení. "
                       "Bez této volby hra ukládá své soubory do aktuální složky."));
    parser.addOptions({help, version, dataFolder});

    const bool parsed = parser.parse(arguments);
    const bool refused = !parsed || !parser.positionalArguments().isEmpty();
    if (!refused && !parser.isSet(help) && !parser.isSet(version)) {
        commandLine.dataFolder = parser.isSet(dataFolder);
        return commandLine;
    }

    // The usage names the program as it was started and speaks Czech like
    // the rest of the game: both need an application, one without windows.
    QCoreApplication application(argc, argv);
    installCzechQtTranslation(application);
    if (refused) {
        // Again, for the error in Czech.
        parser.parse(arguments);
        const QString error = parsed ? QStringLiteral("Neznámý argument: %1").arg(parser.positionalArguments().join(u' '))
                                     : parser.errorText();
        print(stderr, error + u'\n' + parser.helpText());
        commandLine.exitCode = RefusedExitCode;
    } else if (parser.isSet(help)) {
        commandLine.exitCode = printRequested(parser.helpText());
    } else {
        commandLine.exitCode =
            printRequested(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
    }
    return commandLine;
}

}  // namespace dlazko
