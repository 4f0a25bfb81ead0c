#pragma once

#include <random>

namespace dlazko {

// Source of the shuffle's random steps, handed to the shuffle so tests can script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual int draw0to99() = 0;   // uniform, 0..99 inclusive
};

class ClockRandom : public RandomSource {
public:
    void seedFromClock() override;
    int draw0to99() override;

private:
    std::mt19937 engine_;
};

}  // namespace dlazko
