// Random numbers that a seed fixes on every machine.
#pragma once

#include <cstdint>
#include <iterator>

namespace tolvane {

struct Random {
    std::uint64_t state = 0; ///< Any seed will do.
};

/// A real from 0 up to `limit`, evenly spread.
double random_real(Random& random, double limit = 1);

/// A whole number from `low` to `high`, both included, each with the same chance.
int random_int(Random& random, int low, int high);

/// One of `entries`, which must not be empty, each with the same chance.
template <class Entries>
const auto& random_pick(Random& random, const Entries& entries) {
    return entries[random_int(random, 0, static_cast<int>(std::size(entries)) - 1)];
}

} // namespace tolvane
