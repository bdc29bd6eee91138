#include "engine/random.h"

namespace tolvane {
namespace {

// SplitMix64. The standard library's distributions differ between vendors, which would make a
// seeded test pass on one machine and fail on the next.
std::uint64_t next_bits(Random& random) {
    std::uint64_t bits = random.state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

} // namespace

double random_real(Random& random, double limit) {
    return static_cast<double>(next_bits(random) >> 11) * 0x1p-53 * limit;
}

int random_int(Random& random, int low, int high) {
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next_bits(random) % choices));
}

} // namespace tolvane
