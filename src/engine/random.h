// Random numbers that a seed fixes on every machine.
#pragma once

#include <cstdint>

namespace tolvane {

struct Random {
    std::uint64_t state = 0; ///< Any seed will do.
};

/// A real from 0 up to `limit`, evenly spread.
double random_real(Random& random, double limit = 1);

/// A whole number from `low` to `high`, both included, each with the same chance.
int random_int(Random& random, int low, int high);

} // namespace tolvane
