/*
 * Builds expected and incoming wire messages byte by byte. Each value becomes a `Field` holding
 * its finished bytes, `bytes_of` joins the fields, and `framed` puts the length in front.
 */
#include "support/peer/bytes.h"

#include <bit>

namespace tolvane {
namespace {

Bytes little_endian(std::uint64_t number, int count) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        // Lowest byte first, so 0x0102 in two bytes becomes 02 01. The cast drops all but the low
        // eight bits.
        bytes.push_back(static_cast<std::uint8_t>(number >> 8 * i));
    }
    return bytes;
}

} // namespace

// The length counts bytes, not characters, and has to fit in 16 bits.
Field::Field(const std::string& text)
    : bytes(bytes_of({u16(static_cast<std::uint16_t>(text.size())), chars(text)})) {}

Bytes bytes_of(Fields fields) {
    Bytes bytes;
    for (const Field& field : fields) {
        bytes.insert(bytes.end(), field.bytes.begin(), field.bytes.end());
    }
    return bytes;
}

Bytes framed(Fields message) {
    const Bytes body = bytes_of(message);
    Bytes prefix;
    std::size_t length = body.size();
    for (; length >= 128; length /= 128) {
        // Seven bits of the length go in each byte, lowest first, and an odd byte says that
        // another follows. A body of 300 bytes gives 44 * 2 + 1 = 89, then 2 * 2 = 4.
        prefix.push_back(static_cast<std::uint8_t>(length % 128 * 2 + 1));
    }
    return bytes_of({prefix, static_cast<int>(length * 2), body});
}

Bytes u16(std::uint16_t number) {
    return little_endian(number, 2);
}

Bytes u32(std::uint32_t number) {
    return little_endian(number, 4);
}

Bytes s32(std::int32_t number) {
    // The cast keeps the bit pattern, so -1 becomes four bytes of FF.
    return u32(static_cast<std::uint32_t>(number));
}

Bytes s64(std::int64_t number) {
    return little_endian(static_cast<std::uint64_t>(number), 8);
}

Bytes f32(float number) {
    return u32(std::bit_cast<std::uint32_t>(number));
}

Bytes f64(double number) {
    return s64(std::bit_cast<std::int64_t>(number));
}

Bytes chars(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes bytes_in(const wire::Writer& writer) {
    return Bytes(writer.written().begin(), writer.written().end());
}

Bytes record(const std::string& name, double number) {
    return bytes_of({1, name, f64(number)});
}

Bytes record(const std::string& name, const std::string& text) {
    return bytes_of({0, name, text});
}

} // namespace tolvane
