// The exact solver, checked against a plain breadth-first search over board
// texts that this test runs itself.
#include "BoardText.h"
#include "Game.h"
#include "Solver.h"

#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

using namespace dlazko;
using testing::layBoard;

namespace {

// A board as text: the tile in each cell in reading order, '0' for the gap.
const std::string SolvedText = "123456780";

// Inverts the placement: placement[piece] is the cell, 1 to 9, of tiles 1 to 8 and of the gap as
// piece 9; entry 0 is unused. With tile 8 in cell 9 and the gap in cell 8 the text is "123456708".
// A cell outside 1 to 9 makes at() throw, and a cell that no piece fills keeps its '?'.
std::string textOf(const Placement& placement)
{
    std::string text(9, '?');
    for (int piece = 1; piece <= 9; ++piece)
        text.at(placement[piece] - 1) = piece == 9 ? '0' : static_cast<char>('0' + piece);
    return text;
}

// Every position the moves reach from the solved board, with its distance.
std::unordered_map<std::string, int> plainSearch()
{
    // The map also marks which boards have been seen. Boards leave the queue in order of distance,
    // so the first distance stored for a board is its shortest.
    std::unordered_map<std::string, int> distance{{SolvedText, 0}};
    std::deque<std::string> queue{SolvedText};
    while (!queue.empty()) {
        const std::string board = queue.front();
        queue.pop_front();
        const int gap = static_cast<int>(board.find('0'));
        for (const int step : {-3, -1, 1, 3}) {
            const int from = gap + step;
            // A sideways step must stay in its row: from cell 2 a step of 1 gives cell 3, which
            // starts the next row. Steps of 3 need only the range check.
            if (from < 0 || from > 8 || (std::abs(step) == 1 && from / 3 != gap / 3))
                continue;
            std::string next = board;
            std::swap(next[gap], next[from]);
            // emplace() leaves a known board as it is and returns false, so each board is queued
            // once and the search ends.
            if (distance.emplace(next, distance.at(board) + 1).second)
                queue.push_back(next);
        }
    }
    return distance;
}

// One move by the game's own rule; false when the tile did not move.
bool slide(Game& game, int tile)
{
    // The gap's place is copied first because a move changes it. The tile has moved exactly if it
    // now stands there.
    const int gapCol = game.gapColumn;
    const int gapRow = game.gapRow;
    // Cleared before each try, so that a lock left by an earlier move is not in force.
    game.moveLock = false;
    game.tryMove(tile);
    return game.tileColumn[tile] == gapCol && game.tileRow[tile] == gapRow;
}

}  // namespace

// Lets a Placement travel through the test table's QVariant columns; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(dlazko::Placement)

class SolverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void solvedAndOneMoveAway_data();
    void solvedAndOneMoveAway();
    void positionsReachedByMoves_data();
    void positionsReachedByMoves();
    void twoHardestPositionsNeed31Moves();
    void agreesWithPlainSearchOnEveryPosition();
    void refusesWhatNoMovesReach_data();
    void refusesWhatNoMovesReach();
    void boardNeverLaidOutIsRefused();

private:
    // Follows the solver's first moves through the game's rules: each must
    // move, shorten the solution by exactly one, and length moves end solved.
    void followFirstMoves(Game& game, int length);

    // Filled once before the first test and only read after that, as the reference the solver is
    // measured against.
    std::unordered_map<std::string, int> distance_;
};

void SolverTest::initTestCase()
{
    distance_ = plainSearch();
    // Half of the 9! = 362880 arrangements can be reached by moves, which gives 181440.
    QCOMPARE(distance_.size(), std::size_t(181440));
}

void SolverTest::followFirstMoves(Game& game, int length)
{
    // The solver is asked afresh before each move. For a length of 2 it must answer 2, then 1, and
    // the separate search must agree after each slide. A failed check returns only from this
    // helper; the caller goes on.
    for (int left = length; left > 0; --left) {
        const std::optional<Solution> solution = shortestSolution(game);
        QVERIFY(solution);
        QCOMPARE(solution->length, left);
        QVERIFY2(slide(game, solution->firstTile), qPrintable(QString::number(solution->firstTile)));
        QCOMPARE(distance_.at(textOf(placementOf(game))), left - 1);
    }
    QCOMPARE(textOf(placementOf(game)), SolvedText);
    const std::optional<Solution> solved = shortestSolution(game);
    QVERIFY(solved);
    QCOMPARE(solved->length, 0);
    // On the solved board there is no tile to move, which the solution shows as first tile 0.
    QCOMPARE(solved->firstTile, 0);
}

void SolverTest::solvedAndOneMoveAway_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("firstTile");
    QTest::newRow("solved") << "123456780" << 0 << 0;
    QTest::newRow("tile 8 out to the right") << "123456708" << 1 << 8;
    // The gap is in cell 6 and tile 6 below it in cell 9, so the one move needed takes tile 6 up.
    QTest::newRow("tile 6 out downwards") << "123450786" << 1 << 6;
}

void SolverTest::solvedAndOneMoveAway()
{
    QFETCH(QString, board);
    QFETCH(int, length);
    QFETCH(int, firstTile);
    Game game;
    layBoard(game, board.toStdString());
    const std::optional<Solution> solution = shortestSolution(game);
    QVERIFY(solution);
    QCOMPARE(solution->length, length);
    QCOMPARE(solution->firstTile, firstTile);
}

void SolverTest::positionsReachedByMoves_data()
{
    QTest::addColumn<QString>("moves");  // tiles slid into the gap, from the solved board
    QTest::addColumn<int>("length");
    QTest::newRow("out and back") << "8 8" << 0;
    QTest::newRow("two moves") << "8 5" << 2;
    QTest::newRow("once round a 2x2 block") << "8 5 6 8" << 4;
    // Three tiles going round four cells are home after 12 moves, so 8 moves one way leave the
    // same board as 4 the other way.
    QTest::newRow("twice round is once back") << "8 5 6 8 5 6 8 5" << 4;
    QTest::newRow("three times round is home") << "8 5 6 8 5 6 8 5 6 8 5 6" << 0;
    QTest::newRow("round the edge") << "6 3 2 1 4 7 8 6" << 8;
    QTest::newRow("twelve") << "8 5 4 1 2 4 6 8 5 6 1 2" << 12;
    QTest::newRow("sixteen") << "6 3 2 1 4 5 8 6 3 2 1 4 5 7 6 3" << 16;
    // Each move takes the gap to a cell of the other colour, as on a chessboard, so the shortest
    // length is even whenever the number of moves made is even: 60 moves here, 26 needed.
    QTest::newRow("sixty to 26")
        << "8 5 4 1 2 3 6 4 5 7 1 2 3 5 2 3 5 2 3 5 2 6 4 3 6 2 5 1 7 6 "
           "3 4 2 5 1 3 4 2 5 1 3 7 6 8 2 4 7 6 8 7 4 5 1 4 7 2 5 7 6 3"
        << 26;
    QTest::newRow("sixty to 28")
        << "6 3 2 1 4 7 8 5 7 8 5 7 3 2 1 3 2 6 7 2 8 5 2 8 3 4 5 3 4 1 "
           "6 4 1 5 3 2 8 1 5 6 4 7 1 8 2 3 6 5 7 1 8 2 3 6 5 7 2 8 1 4"
        << 28;
}

void SolverTest::positionsReachedByMoves()
{
    QFETCH(QString, moves);
    QFETCH(int, length);
    Game game;
    game.reset();
    for (const QString& tile : moves.split(u' '))
        QVERIFY2(slide(game, tile.toInt()), qPrintable(tile));
    // The expected length is first checked against the plain search, so a wrong table row is told
    // apart from a wrong solver.
    QCOMPARE(distance_.at(textOf(placementOf(game))), length);
    followFirstMoves(game, length);
}

void SolverTest::twoHardestPositionsNeed31Moves()
{
    std::vector<std::string> farthest;
    for (const auto& [board, distance] : distance_) {
        QVERIFY(distance <= 31);
        if (distance == 31)
            farthest.push_back(board);
    }
    // An unordered map yields its boards in no fixed order, so they are sorted before the
    // comparison.
    std::sort(farthest.begin(), farthest.end());
    const std::vector<std::string> hardest{"647850321", "867254301"};
    QCOMPARE(farthest, hardest);

    for (const std::string& board : hardest) {
            Game game;
        layBoard(game, board);
        followFirstMoves(game, 31);
    }
}

void SolverTest::agreesWithPlainSearchOnEveryPosition()
{
    const Solver solver;
    for (const auto& [board, distance] : distance_) {
        Placement placement{};
        for (int cell = 1; cell <= 9; ++cell) {
            const int tile = board[cell - 1] - '0';
            // The reverse of textOf(): '0' becomes piece 9, so "123456708" gives placement[9] = 8
            // and placement[8] = 9.
            placement[tile == 0 ? 9 : tile] = cell;
        }
        const std::optional<Solution> solution = solver.solve(placement);
        QVERIFY2(solution, board.c_str());
        QVERIFY2(solution->length == distance, board.c_str());
        // The solved board has no first move to check.
        if (distance == 0)
            continue;
        // The first tile stands beside the gap, and the move leaves a
        // position one move closer.
        const int tile = solution->firstTile;
        QVERIFY2(tile >= 1 && tile <= 8, board.c_str());
        std::string next = board;
        // Swapping the tile with the gap in the text makes the move; the placement still describes
        // the board before it.
        std::swap(next[placement[tile] - 1], next[placement[9] - 1]);
        const auto moved = distance_.find(next);
        QVERIFY2(moved != distance_.end() && moved->second == distance - 1, board.c_str());
    }
}

void SolverTest::refusesWhatNoMovesReach_data()
{
    QTest::addColumn<Placement>("placement");  // cells of tiles 1..8 and of the gap
    QTest::newRow("tiles 1 and 2 swapped") << Placement{0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
    // This is the hardest board "867254301" with tiles 7 and 8 exchanged, "768254301". One
    // exchange of two tiles with the gap left in place always leads to the half that moves cannot
    // reach.
    QTest::newRow("hardest with 7 and 8 swapped") << Placement{0, 9, 4, 7, 6, 5, 2, 1, 3, 8};
    // From here on the rows are no boards at all: two pieces share a cell, or a cell lies just
    // outside 1 to 9.
    QTest::newRow("two tiles in one cell") << Placement{0, 1, 1, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("tile on the gap") << Placement{0, 1, 2, 3, 4, 5, 6, 7, 9, 9};
    QTest::newRow("cell 0") << Placement{0, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("cell 10") << Placement{0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
}

void SolverTest::refusesWhatNoMovesReach()
{
    QFETCH(Placement, placement);
    QVERIFY(!sharedSolver().solve(placement));
}

void SolverTest::boardNeverLaidOutIsRefused()
{
    Game game;
    // Neither reset() nor layBoard() has run, and such a game must give no solution, not one of
    // length 0.
    QVERIFY(!shortestSolution(game));
}

// Runs without an application object, so these tests cannot use widgets or an event loop.
QTEST_APPLESS_MAIN(SolverTest)
#include "test_solver.moc"
