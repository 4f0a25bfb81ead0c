// The main window during a shuffle: its steps are not drawn one by one, so
// the window must still end showing exactly where the board ended.
#include "WindowsFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <cstdlib>
#include <random>

using namespace dlazko;

namespace {

// A reproducible random walk.
struct SeededRandom : RandomSource {
    explicit SeededRandom(unsigned seed) : engine(seed) {}
    void seedFromClock() override {}
    int draw0to99() override { return std::uniform_int_distribution<int>(0, 99)(engine); }
    std::mt19937 engine;
};

}  // namespace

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
    WindowsFixture game;
    TForm1& form = game.form1();
    QVERIFY(form.CheckBox11->isChecked());
    form.show();
    SeededRandom random(seed);
    form.setRandomSource(&random);

    if (clicksBefore > 0) {
        game.shuffle(QStringLiteral("100"));
        std::mt19937 clicks(seed);
        for (int i = 0; i < clicksBefore; ++i)
            form.ImageClick(std::uniform_int_distribution<int>(1, 8)(clicks));
    }
    game.shuffle(steps);

    const Game& board = form.game();
    QCOMPARE(form.Edit1->text(), QStringLiteral("0"));
    QVERIFY(form.Pan(9)->isHidden());
    int inPlace = 0;
    for (int n = 1; n <= TileCount; ++n) {
        const bool home = n == 9 ? CellNumber[board.GapCol][board.GapRow] == 9
                                 : CellNumber[board.TileCol[n]][board.TileRow[n]] == n;
        inPlace += home;
        QVERIFY2(form.indicators_[n - 1]->isChecked() == home, qPrintable(QStringLiteral("indicator %1").arg(n)));
        if (n < 9) {
            const QPoint cell(BoardOrigin + TileStep * (board.TileCol[n] - 1),
                              BoardOrigin + TileStep * (board.TileRow[n] - 1));
            QCOMPARE(form.Pan(n)->pos(), cell);
        }
    }
    QCOMPARE(form.Gauge1->value(), inPlace);

    // After the shuffle every click is shown at once again.
    // The lowest tile beside the gap; with these seeds its move finishes nothing.
    int tile = 0;
    for (int t = 8; t >= 1; --t) {
        if (std::abs(board.TileCol[t] - board.GapCol) + std::abs(board.TileRow[t] - board.GapRow) == 1)
            tile = t;
    }
    QVERIFY(tile != 0);
    const QPoint before = form.Pan(tile)->pos();
    form.ImageClick(tile);
    QCOMPARE(form.Edit1->text(), QStringLiteral("1"));
    QCOMPARE((form.Pan(tile)->pos() - before).manhattanLength(), TileStep);
    QVERIFY(game.errors.isEmpty());
}

QTEST_MAIN(ShuffleViewTest)
#include "test_shuffle_view.moc"
