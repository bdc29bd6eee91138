/*
 * Numeric fields are assembled in `unsigned_bytes` from what `bytes` hands over, and `bytes` alone
 * checks the length and moves forward.
 */
#include "core/wire/reader.h"

#include <bit>

namespace tolvane::wire {

double Reader::f32() {
    return std::bit_cast<float>(u32());
}

double Reader::f64() {
    return std::bit_cast<double>(unsigned_bytes(8));
}

std::uint64_t Reader::unsigned_bytes(std::size_t count) {
    std::uint64_t number = 0;
    int shift = 0;
    for (const std::uint64_t byte : bytes(count)) {
        // The loop variable is 64 bits wide, so shifts up to 56 lose nothing.
        number |= byte << shift;
        shift += 8;
    }
    return number;
}

ByteSpan Reader::bytes(std::size_t count) {
    if (count > rest.size()) {
        fail();
        return {};
    }
    const ByteSpan taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

void Reader::fail() {
    has_failed = true;
    // Emptying the rest makes later fields fail too, even ones short enough to have fitted.
    rest = {};
}

} // namespace tolvane::wire
