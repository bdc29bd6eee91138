// Reading little-endian fields from bytes that may be short or hostile.
#pragma once

#include <cstdint>
#include <span>

namespace tolvane::wire {

using ByteSpan = std::span<const std::uint8_t>;

/// Never reads past its bytes. A field that is not all there reads as zero and fails the reader
/// for good, so a handler reads everything and asks `failed` once.
class Reader {
public:
    explicit Reader(ByteSpan source) : rest(source) {}

    std::uint8_t u8() { return static_cast<std::uint8_t>(unsigned_bytes(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsigned_bytes(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsigned_bytes(4)); }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    /// Two u32 halves, the low one first: the form of a player id.
    std::int64_t s64() { return static_cast<std::int64_t>(unsigned_bytes(8)); }
    double f32();
    double f64();

    /// A number of `count` bytes, at most eight, the least significant first.
    std::uint64_t unsigned_bytes(std::size_t count);
    /// The next `count` bytes, in place.
    ByteSpan bytes(std::size_t count);

    /// What has not been read yet; nothing once the reader has failed.
    ByteSpan unread() const { return rest; }
    std::size_t remaining() const { return rest.size(); }
    bool failed() const { return has_failed; }
    /// Marks the message as unusable, for a fault that only the caller can see.
    void fail();

private:
    ByteSpan rest;
    bool has_failed = false;
};

} // namespace tolvane::wire
