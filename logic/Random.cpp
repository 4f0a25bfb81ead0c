#include "Random.h"

#include <chrono>

namespace dlazko {

void ClockRandom::seedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(ticks));
}

int ClockRandom::draw0to99()
{
    return std::uniform_int_distribution<int>(0, 99)(engine_);
}

}  // namespace dlazko
