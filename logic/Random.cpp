/*
 * Turns one seed into a repeatable run of draws.
 */
#include "Random.h"

namespace dlazko {

SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {}

int SeededRandom::draw0to99()
{
    // Only engine_ carries state between draws.
    return std::uniform_int_distribution<int>(0, 99)(engine_);
}

}  // namespace dlazko
