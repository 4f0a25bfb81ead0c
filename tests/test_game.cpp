// The rules on their own, as plain state.
#include "BoardText.h"
#include "Game.h"
#include "ScriptedRandom.h"

#include <QtTest>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dlazko;

// Slide travels through a test table as a QVariant, in addColumn<Slide> and QFETCH, so the type is
// registered here. The macro specialises a Qt template and has to stand at global scope, outside
// the dlazko namespace.
Q_DECLARE_METATYPE(dlazko::Slide)
using testing::gapInCell;
using testing::layBoard;
using testing::ScriptedRandom;

namespace {

// Cycles through every r, so a long walk takes the gap all over the board.
struct CyclingRandom : RandomSource {
    // Counts the draws already made, and so also tells a test afterwards how many steps a shuffle
    // took.
    long long drawn = 0;
    // 37 and 100 share no factor, so 100 draws in a row give each value from 0 to 99 once: 11, 48,
    // 85, 22 and so on.
    int draw0to99() override { return static_cast<int>((drawn++ * 37 + 11) % 100); }
};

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
    void pushPicksTileOnFarSideOfGap_data();
    void pushPicksTileOnFarSideOfGap();
    void shuffleTablePicksNeighbourByGapAndR_data();
    void shuffleTablePicksNeighbourByGapAndR();
    void shuffleMakesExactlyNMovesSilently();
    void shuffleOfNoStepsLeavesSolvedSeamedActiveBoard_data();
    void shuffleOfNoStepsLeavesSolvedSeamedActiveBoard();
    void shuffleDuringGameStartsFromSolvedBoard();
    void hugeShuffleCountWalksCappedStepsOfSameParity_data();
    void hugeShuffleCountWalksCappedStepsOfSameParity();
    void indicatorsFollowBoard();
    void giveUpShowsWholePictureAndLocks();
    void winEndsGameUntilNextShuffle_data();
    void winEndsGameUntilNextShuffle();
    void noStepShuffleWonByTileThatCannotMove();
    void completeBoardOutsideGameWinsNothing();
};

// Cells count from 1 along the rows, while the table is indexed column first: column 2 in row 3 is
// (3 - 1) * 3 + 2 = 8. Swapped indices would give 6.
void GameTest::cellNumberTable()
{
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(CellNumber[col][row], (row - 1) * 3 + col);
}

// Every tile in every cell against every gap position: only an orthogonal
// neighbour of the gap slides into it.
void GameTest::moveFromEveryCellTowardsEveryGap()
{
    for (int gap = 1; gap <= 9; ++gap) {
        for (int tile = 1; tile <= 8; ++tile) {
            Game game;
            layBoard(game, gapInCell(gap));
            game.moveLock = false;  // as between two shuffle steps
            game.moveCount = 5;
            const int from = game.cellOf(tile);
            const int dc = game.gapColumn - game.tileColumn[tile];
            const int dr = game.gapRow - game.tileRow[tile];
            const bool neighbour = std::abs(dc) + std::abs(dr) == 1;

            const MoveOutcome outcome = game.tryMove(tile);

            const QString where = QStringLiteral("gap %1 tile %2 in cell %3").arg(gap).arg(tile).arg(from);
            if (neighbour) {
                QVERIFY2(outcome == MoveOutcome::Moved, qPrintable(where));
                QCOMPARE(game.cellOf(tile), gap);
                QCOMPARE(CellNumber[game.gapColumn][game.gapRow], from);
                QCOMPARE(game.moveCount, 6);
                QCOMPARE(game.moveLock, true);
                QVERIFY(game.counting());
            } else {
                QVERIFY2(outcome == MoveOutcome::Stayed, qPrintable(where));
                QCOMPARE(game.cellOf(tile), from);
                QCOMPARE(game.moveCount, 5);
                QCOMPARE(game.moveLock, false);
                QVERIFY(game.counting());
            }
        }
    }
}

void GameTest::lockedMoveDoesNothingAtAll()
{
    Game game;
    layBoard(game, "123405678");
    game.gameActive = true;
    game.moveLock = true;
    QVERIFY(game.tryMove(2) == MoveOutcome::Locked);
    QVERIFY(!game.counting());
    QCOMPARE(game.gapColumn, 2);
    QCOMPARE(game.gapRow, 2);

    // The lock lets one attempt move at most one tile.
    game.moveLock = false;
    QVERIFY(game.tryMove(2) == MoveOutcome::Moved);
    QVERIFY(game.tryMove(2) == MoveOutcome::Locked);
    QCOMPARE(game.moveCount, 1);
    QCOMPARE(game.cellOf(2), 5);
}

void GameTest::moveThatMovesNothingStillRewritesCounterAndChecks()
{
    Game game;
    layBoard(game, "012345678");
    game.gameActive = true;
    game.moveCount = 3;
    QVERIFY(game.click(8) == MoveOutcome::Stayed);  // in cell 9, far from the gap
    QVERIFY(game.click(4) == MoveOutcome::Stayed);  // in cell 5, diagonal to the gap
    // Two refused clicks still turn the counter display on, but the count stays at 3 and the lock
    // stays open.
    QVERIFY(game.counting());
    QCOMPARE(game.moveCount, 3);
    QVERIFY(!game.moveLock);
}

void GameTest::clickOutsideGameChangesNothing()
{
    Game game;
    game.startUp();
    // The loop goes one past the last tile, 8, so number 9 has to be turned away like the others.
    // No game is active after startUp, and that alone makes each click come back as Locked.
    for (int n = 1; n <= 9; ++n)
        QVERIFY(game.click(n) == MoveOutcome::Locked);
    QVERIFY(!game.counting());
    QCOMPARE(game.gapColumn, 3);
    QCOMPARE(game.gapRow, 3);
    QVERIFY(game.stage() == Stage::Ready);
}

void GameTest::tileMovedRightAndBackStandsWhereItWas()
{
    Game game;
    layBoard(game, "123456780");
    game.gameActive = true;
    game.click(8);  // cell 8 moves right into the gap
    QCOMPARE(game.cellOf(8), 9);
    game.click(8);  // and back left
    QCOMPARE(game.cellOf(8), 8);
    QCOMPARE(game.moveCount, 2);
}

// The direction is the way the tile travels, so the tile comes from the opposite side of the gap.
// With the gap in cell 5, Left takes the tile from cell 6, which is tile 5, since tiles beyond the
// gap stand one cell further on. A 0 means the board ends on that side and there is nothing to
// push.
void GameTest::pushPicksTileOnFarSideOfGap_data()
{
    QTest::addColumn<int>("gapCell");
    QTest::addColumn<Slide>("direction");
    QTest::addColumn<int>("tile");
    // gapInCell puts tiles 1..8 into the cells other than the gap, in order.
    QTest::newRow("centre, left") << 5 << Slide::Left << 5;
    QTest::newRow("centre, right") << 5 << Slide::Right << 4;
    QTest::newRow("centre, up") << 5 << Slide::Up << 7;
    QTest::newRow("centre, down") << 5 << Slide::Down << 2;
    QTest::newRow("top left, left") << 1 << Slide::Left << 1;
    QTest::newRow("top left, up") << 1 << Slide::Up << 3;
    QTest::newRow("top left, right") << 1 << Slide::Right << 0;
    QTest::newRow("top left, down") << 1 << Slide::Down << 0;
    QTest::newRow("bottom right, right") << 9 << Slide::Right << 8;
    QTest::newRow("bottom right, down") << 9 << Slide::Down << 6;
    QTest::newRow("bottom right, left") << 9 << Slide::Left << 0;
    QTest::newRow("bottom right, up") << 9 << Slide::Up << 0;
    QTest::newRow("middle right, up") << 6 << Slide::Up << 8;
}

void GameTest::pushPicksTileOnFarSideOfGap()
{
    QFETCH(int, gapCell);
    QFETCH(Slide, direction);
    QFETCH(int, tile);
    Game game;
    layBoard(game, gapInCell(gapCell));
    QCOMPARE(tileToSlide(game, direction), tile);
}

// A corner has two neighbours and splits r at 50. An edge cell has three and splits at 34 and 67,
// and the centre has four and splits at 25, 50 and 75. The twelve sample values lie on both sides
// of each of these boundaries, so one row format serves all nine gaps.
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
    // These values must stay in the same order and number as the picks in each table row, since
    // both are read with the same index.
    const int rs[12] = {0, 24, 25, 33, 34, 49, 50, 66, 67, 74, 75, 99};
    const QStringList expected = picks.split(' ');
    for (int i = 0; i < 12; ++i) {
        // A fresh board for each r, because the step moves the gap and the row describes only one
        // gap position.
        Game game;
        layBoard(game, gapInCell(gap));
        game.moveLock = false;
        game.shuffleStep(rs[i]);
        // The gap now stands where the picked tile stood.
        QVERIFY2(CellNumber[game.gapColumn][game.gapRow] == expected[i].toInt(),
                 qPrintable(QStringLiteral("r = %1").arg(rs[i])));
        QCOMPARE(game.moveCount, 1);  // exactly one tile moved
        // Unlike a bare tryMove, shuffleStep leaves the lock open after moving a tile, so that the
        // next step can move one too.
        QCOMPARE(game.moveLock, false);
    }
}

void GameTest::shuffleMakesExactlyNMovesSilently()
{
    ScriptedRandom random;
    for (int i = 0; i < 100; ++i)
        random.values.push_back((i * 37 + 11) % 100);
    random.values.push_back(0);  // one more than the steps need
    Game game;
    game.shuffle(random, 100);

    QCOMPARE(random.values.size(), std::size_t(1));  // one draw per step
    QVERIFY(game.counting());
    QVERIFY(!game.wonSinceShuffle());
    QCOMPARE(game.moveCount, 0);
    QCOMPARE(game.gameActive, true);
    QCOMPARE(game.moveLock, false);
    QVERIFY(game.stage() == Stage::Playing);
    // The in-place answers show the shuffled board.
    for (int t = 1; t <= 8; ++t)
        QCOMPARE(game.inPlace(t), game.cellOf(t) == t);
    // Tiles and gap still fill the nine cells exactly once.
    std::vector<int> cells;
    for (int t = 1; t <= 8; ++t)
        cells.push_back(game.cellOf(t));
    cells.push_back(CellNumber[game.gapColumn][game.gapRow]);
    std::sort(cells.begin(), cells.end());
    QCOMPARE(cells, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void GameTest::shuffleOfNoStepsLeavesSolvedSeamedActiveBoard_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void GameTest::shuffleOfNoStepsLeavesSolvedSeamedActiveBoard()
{
    QFETCH(int, count);
    ScriptedRandom random;
    Game game;
    layBoard(game, "123405678");
    game.checkCompletion();  // cells 5..9 out of place
    game.shuffle(random, count);
    QVERIFY(game.counting());
    QCOMPARE(game.moveCount, 0);
    QCOMPARE(game.gameActive, true);
    QCOMPARE(game.moveLock, false);
    QVERIFY(game.stage() == Stage::Playing);
    for (int t = 1; t <= 8; ++t)
        QCOMPARE(game.cellOf(t), t);
    // No check ran: the answers are those from before the shuffle.
    QCOMPARE(game.cellsInPlace(), 4);
}

void GameTest::shuffleDuringGameStartsFromSolvedBoard()
{
    ScriptedRandom random;
    random.values = {0, 0};  // gap in cell 9 picks its left neighbour
    Game game;
    layBoard(game, "012345678");
    game.gameActive = true;
    game.moveCount = 17;
    game.shuffle(random, 1);
    // From the solved board one step moves tile 8 right into cell 9.
    QCOMPARE(game.cellOf(8), 9);
    QCOMPARE(CellNumber[game.gapColumn][game.gapRow], 8);
    QCOMPARE(game.moveCount, 0);
}

void GameTest::hugeShuffleCountWalksCappedStepsOfSameParity_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("oddSteps");
    QTest::newRow("largest") << 2147483647 << 1000001 << true;
    QTest::newRow("largest even") << 2147483646 << 1000000 << false;
    QTest::newRow("even above the cap") << 1000002 << 1000000 << false;
    QTest::newRow("odd below the cap") << 999999 << 999999 << true;
}

void GameTest::hugeShuffleCountWalksCappedStepsOfSameParity()
{
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(bool, oddSteps);
    CyclingRandom random;
    Game game;
    game.shuffle(random, count);

    // One draw per step, and every step moves one tile (see the table above).
    QCOMPARE(random.drawn, static_cast<long long>(steps));
    QCOMPARE(game.gameActive, 1);
    // From cell 9 the gap reaches cells 2, 4, 6 and 8 only in an odd number of steps.
    const int gapCell = CellNumber[game.gapColumn][game.gapRow];
    const std::vector<int> oddCells = {2, 4, 6, 8};
    QCOMPARE(std::find(oddCells.begin(), oddCells.end(), gapCell) != oddCells.end(), oddSteps);
}

void GameTest::indicatorsFollowBoard()
{
    Game game;
    // Before any check the indicators show their design state: all in place.
    QCOMPARE(game.cellsInPlace(), 9);
    layBoard(game, "123405678");  // tiles 5..8 stand one cell further on than home
    QVERIFY(!game.checkCompletion());
    // Index 0 is a filler, as cells count from 1. Cell 9 is the gap's home, so it is false while
    // the gap stands in cell 5.
    const bool expected[10] = {false, true, true, true, true, false, false, false, false, false};
    for (int cell = 1; cell <= 9; ++cell)
        QCOMPARE(game.inPlace(cell), expected[cell]);
    QCOMPARE(game.cellsInPlace(), 4);
}

void GameTest::giveUpShowsWholePictureAndLocks()
{
    Game game;
    layBoard(game, "123045678");
    game.gameActive = true;
    game.moveCount = 9;
    game.giveUp();
    QVERIFY(game.stage() == Stage::Assembled);
    QCOMPARE(game.gameActive, false);
    QCOMPARE(game.moveLock, true);
    // The gap is still in cell 4, in column 1, whereas a solved board would have it in column 3.
    // Only the stage says Assembled.
    QCOMPARE(game.gapColumn, 1);  // the model is not reset
    // Tile 1 stands directly above the gap and could slide, so it is the ended game that refuses
    // this click.
    QVERIFY(game.click(1) == MoveOutcome::Locked);
    QCOMPARE(game.moveCount, 9);
}

// The row names give the total including the winning move, one more than the value in the row.
void GameTest::winEndsGameUntilNextShuffle_data()
{
    QTest::addColumn<int>("movesBefore");  // moves already counted before the winning click
    QTest::newRow("7 moves") << 6;
    QTest::newRow("12345 moves") << 12344;
}

void GameTest::winEndsGameUntilNextShuffle()
{
    QFETCH(int, movesBefore);
    Game game;
    layBoard(game, "123456708");  // tile 8 in cell 9: one move from whole
    game.gameActive = true;
    game.moveCount = movesBefore;
    QVERIFY(game.click(8) == MoveOutcome::Moved);
    QVERIFY(game.checkCompletion());
    QVERIFY(game.stage() == Stage::Assembled);
    QCOMPARE(game.gameActive, false);
    QCOMPARE(game.moveLock, true);
    QVERIFY(game.wonSinceShuffle());
    QCOMPARE(game.moveCount, movesBefore + 1);
    QCOMPARE(game.cellsInPlace(), 9);
    // After the win clicks change nothing.
    QVERIFY(game.click(8) == MoveOutcome::Locked);
    QCOMPARE(game.moveCount, movesBefore + 1);
    // Giving up afterwards leaves the win shown; the next shuffle ends it.
    game.giveUp();
    QVERIFY(game.wonSinceShuffle());
    ScriptedRandom random;
    game.shuffle(random, 0);
    QVERIFY(!game.wonSinceShuffle());
}

void GameTest::noStepShuffleWonByTileThatCannotMove()
{
    ScriptedRandom random;
    Game game;
    game.startUp();
    game.shuffle(random, 0);
    QVERIFY(game.click(1) == MoveOutcome::Stayed);
    QVERIFY(game.checkCompletion());
    QVERIFY(game.wonSinceShuffle());
    QCOMPARE(game.moveCount, 0);
}

void GameTest::completeBoardOutsideGameWinsNothing()
{
    Game game;
    game.startUp();
    QVERIFY(!game.checkCompletion());
    QCOMPARE(game.cellsInPlace(), 9);
    QVERIFY(game.stage() == Stage::Ready);
    QVERIFY(!game.wonSinceShuffle());
    QVERIFY(!game.counting());
}

// The rules need no event loop or window, so this main creates no application object. The moc file
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(GameTest)
#include "test_game.moc"
