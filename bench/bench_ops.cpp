// Times two handlers of the real main window on Qt's offscreen platform:
// a shuffle of 10,000 steps, and recording a result into a full table of 14
// lines (file written, list reloaded). Each time includes the window's repaint
// that follows. Prints "shuffle MEDIAN-MS" and "record MEDIAN-MS".
// Usage: bench_ops [RUNS]   (11 by default)
#include "GameWindows.h"

#include "CodePage.h"
#include "DataFolder.h"
#include "ErrorDialog.h"
#include "SafeSave.h"
#include "ScoreFile.h"
#include "TextLines.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace dlazko;

namespace {

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "bench_ops: no temporary folder\n");
        return 1;
    }
    QStringList errors;
    setErrorSink([&](const QString& text) { errors << text; });

    // A full table: the eleven default entries and three more.
    QStringList table = defaultScoreLines();
    table << QStringLiteral("0030 - Hráč") << QStringLiteral("0040 - Hráč") << QStringLiteral("0060 - Hráč");
    saveFileSafely(fullPathInCurrentDirectory(ScoreFileName), encodeWindows1250(joinTextLines(table)));

    GameWindows windows;
    GameSession& session = windows.session;
    windows.mainWindow.show();
    session.startUp();
    QCoreApplication::processEvents();
    if (!session.hasStartedUp() || session.scores().items().size() != ScoreTableSize) {
        std::fprintf(stderr, "bench_ops: the start-up did not complete\n");
        return 1;
    }

    session.settings().setShuffleCount(10000);
    const double shuffle = medianMs(runs, [&] { windows.mainWindow.shuffleAction()->trigger(); });
    const double record = medianMs(runs, [&] { session.scores().record("0025 - Hráč"); });

    if (!errors.isEmpty() || session.scores().items().size() != ScoreTableSize) {
        std::fprintf(stderr, "bench_ops: %s\n", qPrintable(errors.join(u'\n')));
        return 1;
    }
    std::printf("shuffle %.2f\nrecord %.2f\n", shuffle, record);
    return 0;
}
