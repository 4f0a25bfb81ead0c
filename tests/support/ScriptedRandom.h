#pragma once

// A random source that draws the values a test gives it, then 0, and counts
// how many values it drew.
#include "Random.h"

#include <deque>

namespace dlazko::testing {

struct ScriptedRandom : RandomSource {
    std::deque<int> values;
    int draws = 0;
    int draw0to99() override
    {
        ++draws;
        if (values.empty())
            return 0;
        const int value = values.front();
        values.pop_front();
        return value;
    }
};

}  // namespace dlazko::testing
