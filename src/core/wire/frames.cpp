/*
 * Puts messages into frames and takes them out again. A frame's length counts the message id as
 * well as the payload, and the prefix carries it in groups of seven bits, lowest first. The
 * connection request has its own pair of functions with a plain length. Both take functions move
 * the caller's stream past a frame only once it has arrived whole, so they can be called again
 * when more bytes come.
 */
#include "core/wire/frames.h"

namespace tolvane::wire {
namespace {

// A prefix byte holds seven bits of the length above a flag that says another byte follows.
constexpr int group_bits = 7;
constexpr std::uint8_t more_follows = 1;
constexpr std::size_t longest_prefix = 4;

/// How far the fourth byte's share of the length is shifted up within that byte.
int last_byte_shift(Direction direction) {
    return direction == Direction::to_service ? 1 : 0;
}

} // namespace

void write_length_prefix(Writer& out, Direction direction, std::size_t length) {
    for (std::size_t size = 1; size < longest_prefix; ++size) {
        // The cast drops the bits above the group. A length of 300 gives 88 with the flag added,
        // 89, and then 2 << 1 = 4.
        const auto group = static_cast<std::uint8_t>(length << 1);
        length >>= group_bits;
        if (length == 0) {
            out.u8(group);
            return;
        }
        out.u8(group | more_follows);
    }
    // No flag is needed in the fourth byte, as the reader stops there in any case.
    out.u8(static_cast<std::uint8_t>(length << last_byte_shift(direction)));
}

std::optional<LengthPrefix> read_length_prefix(ByteSpan stream, Direction direction) {
    LengthPrefix prefix{};
    for (const std::size_t byte : stream) {
        const bool is_fourth = prefix.size + 1 == longest_prefix;
        const std::size_t group = byte >> (is_fourth ? last_byte_shift(direction) : 1);
        prefix.length |= group << (group_bits * prefix.size++);
        if (is_fourth || (byte & more_follows) == 0) {
            return prefix;
        }
    }
    return std::nullopt;
}

bool write_frame(Writer& stream, Direction direction, std::uint8_t mid, ByteSpan payload) {
    // Equal is already too long, because the id adds one byte.
    if (payload.size() >= longest_frame(direction)) {
        return false;
    }
    write_length_prefix(stream, direction, payload.size() + 1);
    stream.u8(mid).bytes(payload);
    return true;
}

std::optional<Message> take_frame(ByteSpan& stream, Direction direction) {
    while (const auto prefix = read_length_prefix(stream, direction)) {
        // The prefix was read from this stream, so the subtraction cannot wrap.
        if (stream.size() - prefix->size < prefix->length) {
            break;
        }
        const ByteSpan body = stream.subspan(prefix->size, prefix->length);
        stream = stream.subspan(prefix->size + prefix->length);
        if (!body.empty()) {
            return Message(body.front(), body.subspan(1));
        }
    }
    return std::nullopt;
}

void write_special_frame(Writer& stream, std::uint8_t mid, ByteSpan payload) {
    // The payload may have at most 65534 bytes, or the length would wrap.
    stream.u16(static_cast<std::uint16_t>(payload.size() + 1)).u8(mid).bytes(payload);
}

std::optional<Message> take_special_frame(ByteSpan& stream) {
    Reader in(stream);
    Reader body(in.bytes(in.u16()));
    // One check covers a missing length and a missing body, before the stream is moved.
    if (in.failed()) {
        return std::nullopt;
    }
    stream = in.unread();
    const std::uint8_t mid = body.u8();
    return Message(mid, body.unread());
}

} // namespace tolvane::wire
