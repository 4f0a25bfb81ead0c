// The main window during a shuffle: its steps are not drawn one by one, so
// the window must still end showing exactly where the board ended.
#include "Geometry.h"
#include "Random.h"
#include "WindowsFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <cstdlib>

using namespace dlazko;

class ShuffleViewTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsWhereTheShuffleEnded_data();
    void windowShowsWhereTheShuffleEnded();
};

void ShuffleViewTest::windowShowsWhereTheShuffleEnded_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("clicksBefore");
    QTest::newRow("one step") << "1" << 1u << 0;
    QTest::newRow("37 steps") << "37" << 2u << 0;
    QTest::newRow("10000 steps") << "10000" << 3u << 0;
    // Panels moved by clicks before: the shuffle lays them out again first.
    QTest::newRow("after a game of clicks") << "500" << 4u << 40;
}

void ShuffleViewTest::windowShowsWhereTheShuffleEnded()
{
    QFETCH(QString, steps);
    QFETCH(unsigned, seed);
    QFETCH(int, clicksBefore);
    WindowsFixture game(WindowsFixture::Start::Later);
    SeededRandom random(seed);
    game.createWindows(nullptr, &random);
    QVERIFY(game.session().startUp());
    game.mainWindow().show();

    if (clicksBefore > 0) {
        game.shuffle(QStringLiteral("100"));
        std::mt19937 clicks(seed);
        for (int i = 0; i < clicksBefore; ++i)
            game.session().clickTile(std::uniform_int_distribution<int>(1, 8)(clicks));
    }
    game.shuffle(steps);

    const Game& board = game.session().game();
    QCOMPARE(game.moveCounter()->text(), QStringLiteral("0"));
    QVERIFY(game.tile(9)->isHidden());
    int inPlace = 0;
    for (int n = 1; n <= TileCount; ++n) {
        const bool home = n == 9 ? CellNumber[board.gapColumn][board.gapRow] == 9
                                 : CellNumber[board.tileColumn[n]][board.tileRow[n]] == n;
        inPlace += home;
        QVERIFY2(game.indicator(n)->isChecked() == home, qPrintable(QStringLiteral("indicator %1").arg(n)));
        if (n < 9) {
            const QPoint cell(BoardOrigin + (TileSize + PlaySeam) * (board.tileColumn[n] - 1),
                              BoardOrigin + (TileSize + PlaySeam) * (board.tileRow[n] - 1));
            QCOMPARE(game.tile(n)->pos(), cell);
        }
    }
    QCOMPARE(game.progressBar()->value(), inPlace);

    // After the shuffle every click is shown at once again.
    // The lowest tile beside the gap; with these seeds its move finishes nothing.
    int tile = 0;
    for (int t = 8; t >= 1; --t) {
        if (std::abs(board.tileColumn[t] - board.gapColumn) + std::abs(board.tileRow[t] - board.gapRow) == 1)
            tile = t;
    }
    QVERIFY(tile != 0);
    const QPoint before = game.tile(tile)->pos();
    game.session().clickTile(tile);
    QCOMPARE(game.moveCounter()->text(), QStringLiteral("1"));
    QCOMPARE((game.tile(tile)->pos() - before).manhattanLength(), (TileSize + PlaySeam));
    QVERIFY(game.errors.isEmpty());
}

QTEST_MAIN(ShuffleViewTest)
#include "test_shuffle_view.moc"
