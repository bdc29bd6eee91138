// Writing little-endian fields into a buffer that grows and is used again.
#pragma once

#include "core/wire/reader.h"

#include <utility>
#include <vector>

namespace tolvane::wire {

/// A text that does not fit its length field fails the writer until it is cleared, so a request is
/// written whole and checked once.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::size_t capacity) { buffer.reserve(capacity); }

    Writer& u8(std::uint8_t number) { return unsigned_bytes(number, 1); }
    Writer& u16(std::uint16_t number) { return unsigned_bytes(number, 2); }
    Writer& u32(std::uint32_t number) { return unsigned_bytes(number, 4); }
    Writer& s32(std::int32_t number) { return u32(static_cast<std::uint32_t>(number)); }
    /// Two u32 halves, the low one first: the form of a player id.
    Writer& s64(std::int64_t number) {
        return unsigned_bytes(static_cast<std::uint64_t>(number), 8);
    }
    /// A number beyond the range of a float becomes an infinity.
    Writer& f32(double number);
    Writer& f64(double number);

    /// The low `count` bytes of `number`, at most eight, the least significant first.
    Writer& unsigned_bytes(std::uint64_t number, std::size_t count) {
        // Inline, since a service writes a few of these for every player in every login.
        for (; count > 0; --count, number >>= 8) {
            buffer.push_back(static_cast<std::uint8_t>(number));
        }
        return *this;
    }
    /// `more` must not lie in this writer.
    Writer& bytes(ByteSpan more);

    ByteSpan written() const { return buffer; }
    std::size_t size() const { return buffer.size(); }
    std::size_t capacity() const { return buffer.capacity(); }
    bool failed() const { return has_failed; }
    void fail() { has_failed = true; }

    /// Starts again, keeping the memory.
    void clear();
    /// Hands over the bytes written, with their memory, and starts again empty.
    std::vector<std::uint8_t> take() {
        has_failed = false;
        return std::exchange(buffer, {});
    }
    /// Drops the first `count` bytes, which have been sent.
    void drop_front(std::size_t count) { erase(0, count); }
    /// Drops `count` bytes from `from` on; those after them move up.
    void erase(std::size_t from, std::size_t count);

private:
    std::vector<std::uint8_t> buffer;
    bool has_failed = false;
};

} // namespace tolvane::wire
