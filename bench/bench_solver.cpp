// Times the exact solver without any window: building its distance table,
// which the program's first question pays once, and the answer (length of a
// shortest solution and its first move) for 1,000 random positions and for
// the two positions that need 31 moves, median and worst over the positions. Prints "build MEDIAN-MS",
// "random MEDIAN-MS WORST-MS" and "hardest MEDIAN-MS WORST-MS".
// Usage: bench_solver [RUNS]   (11 by default)
#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

using namespace dlazko;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each placement's time is the median of RUNS questions, so that a moment
// the machine gives to another program does not count as the solver's; the
// placements' times come back sorted. False when a question got no answer.
bool timeQuestions(const Solver& solver, const std::vector<Placement>& placements, int runs,
                   std::vector<double>& times)
{
    for (const Placement& placement : placements) {
        std::vector<double> tries;
        for (int run = 0; run < runs; ++run) {
            const Clock::time_point start = Clock::now();
            const std::optional<Solution> solution = solver.solve(placement);
            tries.push_back(msSince(start));
            if (!solution)
                return false;
        }
        std::sort(tries.begin(), tries.end());
        times.push_back(tries[tries.size() / 2]);
    }
    std::sort(times.begin(), times.end());
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    std::vector<double> builds;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const Solver built;
        builds.push_back(msSince(start));
    }
    std::sort(builds.begin(), builds.end());
    const Solver solver;

    // Random placements of the tiles and the gap; where the moves cannot
    // reach one, swapping tiles 1 and 2 makes it reachable.
    std::mt19937 random(14);
    std::vector<Placement> randomPlacements;
    for (int i = 0; i < 1000; ++i) {
        Placement placement{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(placement.begin() + 1, placement.end(), random);
        if (!solver.solve(placement))
            std::swap(placement[1], placement[2]);
        randomPlacements.push_back(placement);
    }

    // "867254301" and "647850321" in reading order, 0 for the gap.
    const std::vector<Placement> hardest{
        Placement{0, 9, 4, 7, 6, 5, 2, 3, 1, 8},
        Placement{0, 9, 8, 7, 2, 5, 1, 3, 4, 6},
    };

    std::vector<double> randomTimes;
    std::vector<double> hardestTimes;
    if (!timeQuestions(solver, randomPlacements, runs, randomTimes)
        || !timeQuestions(solver, hardest, runs, hardestTimes)) {
        std::fprintf(stderr, "bench_solver: a position got no answer\n");
        return 1;
    }
    if (solver.solve(hardest[0])->length != 31 || solver.solve(hardest[1])->length != 31) {
        std::fprintf(stderr, "bench_solver: the hardest positions are not 31 moves away\n");
        return 1;
    }
    std::printf("build %.2f\nrandom %.4f %.4f\nhardest %.4f %.4f\n", builds[builds.size() / 2],
                randomTimes[randomTimes.size() / 2], randomTimes.back(), hardestTimes[hardestTimes.size() / 2],
                hardestTimes.back());
    return 0;
}
