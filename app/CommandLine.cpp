#include "CommandLine.h"

#include "Translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace dlazko {

namespace {
constexpr int RefusedExitCode = 2;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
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
        print(stdout, parser.helpText());
        commandLine.exitCode = 0;
    } else {
        print(stdout, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
        commandLine.exitCode = 0;
    }
    return commandLine;
}

}  // namespace dlazko
