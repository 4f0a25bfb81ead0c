// The rules on their own: a recording fake stands in for the main window.
#include "Game.h"

#include <QtTest>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dlazko;

namespace {

struct FakeView : BoardView {
    std::vector<std::string> calls;
    bool sound = false;
    std::string name = "TOLVAN";
    std::string countText = "100";
    std::string moveSoundError;
    std::string finishSoundError;

    void log(std::string s) { calls.push_back(std::move(s)); }
    void placeFirstPanelAtOrigin() override { log("origin"); }
    void movePanel(int p, int dx, int dy) override
    {
        log("move " + std::to_string(p) + " " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void setPanelVisible(int p, bool v) override { log("visible " + std::to_string(p) + " " + (v ? "1" : "0")); }
    void arrangePanels(int seam) override { log("arrange " + std::to_string(seam)); }
    void setCounterText(const std::string& t) override { log("counter " + t); }
    void setIndicator(int c, bool in) override { log("indicator " + std::to_string(c) + (in ? " 1" : " 0")); }
    void setProgress(int n) override { log("progress " + std::to_string(n)); }
    bool soundEnabled() const override { return sound; }
    std::string playerName() const override { return name; }
    std::string shuffleCountText() const override { return countText; }
    void playMoveSound() override
    {
        log("moveSound");
        if (!moveSoundError.empty())
            throw std::runtime_error(moveSoundError);
    }
    void playFinishSound() override
    {
        log("finishSound");
        if (!finishSoundError.empty())
            throw std::runtime_error(finishSoundError);
    }
    void recordResult(const std::string& e) override { log("record " + e); }
    void reportError(const std::string& m) override { log("error " + m); }

    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
    bool has(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

struct ScriptedRandom : RandomSource {
    std::deque<int> values;
    int seeded = 0;
    void seedFromClock() override { ++seeded; }
    int draw0to99() override
    {
        if (values.empty())
            return 0;
        const int v = values.front();
        values.pop_front();
        return v;
    }
};

// For walks of a million steps: counts the panel moves and keeps nothing else.
struct CountingView : BoardView {
    std::string countText;
    int panelMoves = 0;

    void placeFirstPanelAtOrigin() override {}
    void movePanel(int, int, int) override { ++panelMoves; }
    void setPanelVisible(int, bool) override {}
    void arrangePanels(int) override {}
    void setCounterText(const std::string&) override {}
    void setIndicator(int, bool) override {}
    void setProgress(int) override {}
    bool soundEnabled() const override { return false; }
    std::string playerName() const override { return "TOLVAN"; }
    std::string shuffleCountText() const override { return countText; }
    void playMoveSound() override {}
    void playFinishSound() override {}
    void recordResult(const std::string&) override {}
    void reportError(const std::string&) override {}
};

// Cycles through every r, so a long walk takes the gap all over the board.
struct CyclingRandom : RandomSource {
    long long drawn = 0;
    void seedFromClock() override {}
    int draw0to99() override { return static_cast<int>((drawn++ * 37 + 11) % 100); }
};

// Puts the gap in cell gapCell and tiles 1..8 into the other cells in order.
void layBoard(Game& game, int gapCell)
{
    game.reset();
    int tile = 1;
    for (int cell = 1; cell <= 9; ++cell) {
        const int col = (cell - 1) % 3 + 1;
        const int row = (cell - 1) / 3 + 1;
        if (cell == gapCell) {
            game.GapCol = col;
            game.GapRow = row;
        } else {
            game.TileCol[tile] = static_cast<std::uint8_t>(col);
            game.TileRow[tile] = static_cast<std::uint8_t>(row);
            ++tile;
        }
    }
}

int cellOf(const Game& game, int tile)
{
    return CellNumber[game.TileCol[tile]][game.TileRow[tile]];
}

}  // namespace

class GameTest : public QObject {
    Q_OBJECT
private slots:
    void cellNumberTable();
    void moveFromEveryCellTowardsEveryGap();
    void lockedMoveDoesNothingAtAll();
    void moveThatMovesNothingStillRewritesCounterAndChecks();
    void clickOutsideGameChangesNothing();
    void tileMovedRightAndBackStandsWhereItWas();
    void shuffleTablePicksNeighbourByGapAndR_data();
    void shuffleTablePicksNeighbourByGapAndR();
    void shuffleMakesExactlyNMovesSilently();
    void shuffleOfNoStepsLeavesSolvedSeamedActiveBoard_data();
    void shuffleOfNoStepsLeavesSolvedSeamedActiveBoard();
    void shuffleDuringGameStartsFromSolvedBoard();
    void hugeShuffleCountWalksCappedStepsOfSameParity_data();
    void hugeShuffleCountWalksCappedStepsOfSameParity();
    void shuffleCountFromText_data();
    void shuffleCountFromText();
    void indicatorsFollowBoard();
    void assembleShowsWholePictureAndLocks();
};

void GameTest::cellNumberTable()
{
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(CellNumber[col][row], (row - 1) * 3 + col);
}

// Every tile in every cell against every gap position: only an orthogonal
// neighbour of the gap slides, by 102 pixels towards it.
void GameTest::moveFromEveryCellTowardsEveryGap()
{
    for (int gap = 1; gap <= 9; ++gap) {
        for (int tile = 1; tile <= 8; ++tile) {
            FakeView view;
            Game game(view);
            layBoard(game, gap);
            game.MoveLock = 0;  // as between two shuffle steps: no sound, no win
            game.MoveCount = 5;
            const int from = cellOf(game, tile);
            const int dc = game.GapCol - game.TileCol[tile];
            const int dr = game.GapRow - game.TileRow[tile];
            const bool neighbour = std::abs(dc) + std::abs(dr) == 1;

            game.Posun(Game::Pan(tile), tile);

            const QString where = QStringLiteral("gap %1 tile %2 in cell %3").arg(gap).arg(tile).arg(from);
            if (neighbour) {
                QVERIFY2(view.has("move " + std::to_string(tile) + " " + std::to_string(dc * TileStep) + " "
                                  + std::to_string(dr * TileStep)),
                         qPrintable(where));
                QCOMPARE(cellOf(game, tile), gap);
                QCOMPARE(CellNumber[game.GapCol][game.GapRow], from);
                QCOMPARE(game.MoveCount, 6);
                QCOMPARE(game.MoveLock, 1);
                QVERIFY(view.has("counter 6"));
            } else {
                QVERIFY2(view.count("move ") == 0, qPrintable(where));
                QCOMPARE(cellOf(game, tile), from);
                QCOMPARE(game.MoveCount, 5);
                QCOMPARE(game.MoveLock, 0);
                QVERIFY(view.has("counter 5"));
            }
            QCOMPARE(view.count("indicator "), 9);
        }
    }
}

void GameTest::lockedMoveDoesNothingAtAll()
{
    FakeView view;
    Game game(view);
    layBoard(game, 5);
    game.GameActive = 1;
    game.MoveLock = 1;
    game.Posun(Game::Pan(2), 2);
    QVERIFY(view.calls.empty());
    QCOMPARE(game.GapCol, 2);
    QCOMPARE(game.GapRow, 2);

    // The lock lets one attempt move at most one tile.
    game.MoveLock = 0;
    game.Posun(Game::Pan(2), 2);
    game.Posun(Game::Pan(2), 2);
    QCOMPARE(view.count("move "), 1);
}

void GameTest::moveThatMovesNothingStillRewritesCounterAndChecks()
{
    FakeView view;
    view.sound = true;
    Game game(view);
    layBoard(game, 1);
    game.GameActive = 1;
    game.MoveCount = 3;
    game.tileClicked(8);  // in cell 9, far from the gap
    game.tileClicked(4);  // in cell 5, diagonal to the gap
    QCOMPARE(view.calls.at(0), std::string("counter 3"));
    QCOMPARE(view.calls.at(1), std::string("indicator 1 0"));
    QCOMPARE(view.count("counter 3"), 2);
    QCOMPARE(view.count("progress "), 2);
    QCOMPARE(view.count("move"), 0);  // neither a panel move nor a move sound
}

void GameTest::clickOutsideGameChangesNothing()
{
    FakeView view;
    Game game(view);
    game.startUp();
    for (int n = 1; n <= 9; ++n)
        game.tileClicked(n);
    QCOMPARE(view.calls, std::vector<std::string>{"origin"});
}

void GameTest::tileMovedRightAndBackStandsWhereItWas()
{
    FakeView view;
    Game game(view);
    layBoard(game, 9);
    game.GameActive = 1;
    game.tileClicked(8);  // cell 8 moves right into the gap
    game.tileClicked(8);  // and back left
    QCOMPARE(view.count("move 8 102 0"), 1);
    QCOMPARE(view.count("move 8 -102 0"), 1);
    QCOMPARE(cellOf(game, 8), 8);
    QCOMPARE(game.MoveCount, 2);
}

void GameTest::shuffleTablePicksNeighbourByGapAndR_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("picks");  // the cell picked for r at each column boundary

    // r values: 0, 24 | 25, 33 | 34, 49 | 50, 66 | 67, 74 | 75, 99
    QTest::newRow("top left") << 1 << "2 2 2 2 2 2 4 4 4 4 4 4";
    QTest::newRow("top middle") << 2 << "3 3 3 3 1 1 1 1 5 5 5 5";
    QTest::newRow("top right") << 3 << "2 2 2 2 2 2 6 6 6 6 6 6";
    QTest::newRow("middle left") << 4 << "5 5 5 5 7 7 7 7 1 1 1 1";
    QTest::newRow("centre") << 5 << "6 6 4 4 4 4 8 8 8 8 2 2";
    QTest::newRow("middle right") << 6 << "5 5 5 5 9 9 9 9 3 3 3 3";
    QTest::newRow("bottom left") << 7 << "8 8 8 8 8 8 4 4 4 4 4 4";
    QTest::newRow("bottom middle") << 8 << "9 9 9 9 7 7 7 7 5 5 5 5";
    QTest::newRow("bottom right") << 9 << "8 8 8 8 8 8 6 6 6 6 6 6";
}

void GameTest::shuffleTablePicksNeighbourByGapAndR()
{
    QFETCH(int, gap);
    QFETCH(QString, picks);
    const int rs[12] = {0, 24, 25, 33, 34, 49, 50, 66, 67, 74, 75, 99};
    const QStringList expected = picks.split(' ');
    for (int i = 0; i < 12; ++i) {
        FakeView view;
        Game game(view);
        layBoard(game, gap);
        game.MoveLock = 0;
        game.shuffleStep(rs[i]);
        // The gap now stands where the picked tile stood.
        QVERIFY2(CellNumber[game.GapCol][game.GapRow] == expected[i].toInt(),
                 qPrintable(QStringLiteral("r = %1").arg(rs[i])));
        QCOMPARE(view.count("move "), 1);
        QCOMPARE(game.MoveLock, 0);
    }
}

void GameTest::shuffleMakesExactlyNMovesSilently()
{
    FakeView view;
    view.sound = true;
    view.countText = "100";
    ScriptedRandom random;
    for (int i = 0; i < 100; ++i)
        random.values.push_back((i * 37 + 11) % 100);
    Game game(view);
    game.shuffle(random);

    QCOMPARE(random.seeded, 1);
    QCOMPARE(view.count("move "), 100);
    QCOMPARE(view.count("moveSound"), 0);
    QCOMPARE(view.count("record"), 0);
    QCOMPARE(view.calls.back(), std::string("counter 0"));
    QCOMPARE(game.MoveCount, 0);
    QCOMPARE(game.GameActive, 1);
    QCOMPARE(game.MoveLock, 0);
    // Tiles and gap still fill the nine cells exactly once.
    std::vector<int> cells;
    for (int t = 1; t <= 8; ++t)
        cells.push_back(cellOf(game, t));
    cells.push_back(CellNumber[game.GapCol][game.GapRow]);
    std::sort(cells.begin(), cells.end());
    QCOMPARE(cells, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void GameTest::shuffleOfNoStepsLeavesSolvedSeamedActiveBoard_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
}

void GameTest::shuffleOfNoStepsLeavesSolvedSeamedActiveBoard()
{
    QFETCH(QString, count);
    FakeView view;
    view.countText = count.toStdString();
    ScriptedRandom random;
    Game game(view);
    game.shuffle(random);
    const std::vector<std::string> expected = {"origin", "arrange 2", "visible 9 0", "counter 0"};
    QCOMPARE(view.calls, expected);
    QCOMPARE(game.GameActive, 1);
    QCOMPARE(game.MoveLock, 0);
    for (int t = 1; t <= 8; ++t)
        QCOMPARE(cellOf(game, t), t);
}

void GameTest::shuffleDuringGameStartsFromSolvedBoard()
{
    FakeView view;
    view.countText = "1";
    ScriptedRandom random;
    random.values = {0, 0};  // gap in cell 9 picks its left neighbour
    Game game(view);
    layBoard(game, 1);
    game.GameActive = 1;
    game.MoveCount = 17;
    game.shuffle(random);
    // From the solved board one step moves tile 8 right into cell 9.
    QCOMPARE(cellOf(game, 8), 9);
    QCOMPARE(CellNumber[game.GapCol][game.GapRow], 8);
    QCOMPARE(game.MoveCount, 0);
    QVERIFY(view.has("move 8 102 0"));
}

void GameTest::hugeShuffleCountWalksCappedStepsOfSameParity_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("oddSteps");
    QTest::newRow("largest") << "2147483647" << 1000001 << true;
    QTest::newRow("largest even") << "2147483646" << 1000000 << false;
    QTest::newRow("even above the cap") << "1000002" << 1000000 << false;
    QTest::newRow("odd below the cap") << "999999" << 999999 << true;
}

void GameTest::hugeShuffleCountWalksCappedStepsOfSameParity()
{
    QFETCH(QString, count);
    QFETCH(int, steps);
    QFETCH(bool, oddSteps);
    CountingView view;
    view.countText = count.toStdString();
    CyclingRandom random;
    Game game(view);
    game.shuffle(random);

    QCOMPARE(random.drawn, static_cast<long long>(steps));
    QCOMPARE(view.panelMoves, steps);
    QCOMPARE(game.GameActive, 1);
    // From cell 9 the gap reaches cells 2, 4, 6 and 8 only in an odd number of steps.
    const int gapCell = CellNumber[game.GapCol][game.GapRow];
    const std::vector<int> oddCells = {2, 4, 6, 8};
    QCOMPARE(std::find(oddCells.begin(), oddCells.end(), gapCell) != oddCells.end(), oddSteps);
}

void GameTest::shuffleCountFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");
    QTest::newRow("empty") << "" << 100;
    QTest::newRow("plain") << "250" << 250;
    QTest::newRow("leading blanks") << " 42" << 42;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("minus sign") << "-5" << -5;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("trailing letter") << "12a" << 100;
    QTest::newRow("trailing blank") << "12 " << 100;
    QTest::newRow("two signs") << "+-3" << 100;
    QTest::newRow("sign alone") << "-" << 100;
    QTest::newRow("above 32 bits") << "99999999999" << 100;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << -2147483647 - 1;
    QTest::newRow("just above") << "2147483648" << 100;
}

void GameTest::shuffleCountFromText()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    QCOMPARE(parseShuffleCount(text.toStdString()), steps);
}

void GameTest::indicatorsFollowBoard()
{
    FakeView view;
    Game game(view);
    layBoard(game, 5);  // tiles 5..8 stand one cell further on than home
    game.Test();
    const std::vector<std::string> expected = {
        "indicator 1 1", "indicator 2 1", "indicator 3 1", "indicator 4 1", "indicator 5 0",
        "indicator 6 0", "indicator 7 0", "indicator 8 0", "indicator 9 0", "progress 4"};
    QCOMPARE(view.calls, expected);
}

void GameTest::assembleShowsWholePictureAndLocks()
{
    FakeView view;
    Game game(view);
    layBoard(game, 4);
    game.GameActive = 1;
    game.MoveCount = 9;
    game.assemble();
    const std::vector<std::string> expected = {"origin", "arrange 0", "visible 9 1"};
    QCOMPARE(view.calls, expected);
    QCOMPARE(game.GameActive, 0);
    QCOMPARE(game.MoveLock, 1);
    QCOMPARE(game.GapCol, 1);  // the model is not reset
    game.tileClicked(1);
    QCOMPARE(view.calls.size(), expected.size());
}

QTEST_APPLESS_MAIN(GameTest)
#include "test_game.moc"
