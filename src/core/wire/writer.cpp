/*
 * Sends floating-point numbers as their bit patterns through the same byte loop as integers, and
 * removes bytes from the buffer.
 */
#include "core/wire/writer.h"

#include <bit>
#include <cmath>
#include <limits>

namespace tolvane::wire {

Writer& Writer::f32(double number) {
    // Casting a double beyond a float's range is undefined, so it becomes an infinity first. NaN
    // fails this test and passes through.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        number = std::copysign(std::numeric_limits<double>::infinity(), number);
    }
    return u32(std::bit_cast<std::uint32_t>(static_cast<float>(number)));
}

Writer& Writer::f64(double number) {
    return unsigned_bytes(std::bit_cast<std::uint64_t>(number), 8);
}

Writer& Writer::bytes(ByteSpan more) {
    buffer.insert(buffer.end(), more.begin(), more.end());
    return *this;
}

void Writer::clear() {
    buffer.clear();
    has_failed = false;
}

void Writer::erase(std::size_t from, std::size_t count) {
    const auto first = buffer.begin() + static_cast<std::ptrdiff_t>(from);
    buffer.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

} // namespace tolvane::wire
