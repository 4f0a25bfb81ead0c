#pragma once

#include <cstdint>
#include <random>

namespace dlazko {

// Source of the shuffle's random steps, handed to the shuffle so tests can script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int draw0to99() = 0;   // uniform, 0..99 inclusive
};

// The game's source: the same seed gives the same walks.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed);
    int draw0to99() override;

private:
    std::mt19937 engine_;
};

}  // namespace dlazko
