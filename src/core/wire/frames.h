// Cutting the byte stream into messages: a length prefix, the message id, the payload.
#pragma once

#include "core/wire/ids.h"
#include "core/wire/writer.h"

#include <optional>

namespace tolvane::wire {

/// A prefix of one to three bytes is the same both ways. A fourth byte holds seven bits of the
/// length on the way to the service, and eight on the way to the client.
enum class Direction { to_service, to_client };

struct LengthPrefix {
    std::size_t size;   ///< Of the prefix itself.
    std::size_t length; ///< Of what follows: the message id and the payload.
};

/// One received message: its id, and a reader bounded by its payload.
struct Message : Reader {
    Message(std::uint8_t id, ByteSpan payload) : Reader(payload), mid(id) {}

    std::uint8_t mid;
};

/// The greatest length that a prefix can announce.
constexpr std::size_t longest_frame(Direction direction) {
    return (std::size_t{1} << (direction == Direction::to_service ? 28 : 29)) - 1;
}

/// `length` must not exceed `longest_frame`.
void write_length_prefix(Writer& out, Direction direction, std::size_t length);

/// The prefix at the start of `stream`; nothing while it is incomplete.
std::optional<LengthPrefix> read_length_prefix(ByteSpan stream, Direction direction);

/// Appends a whole frame. False, with nothing written, when the payload is too long for one.
bool write_frame(Writer& stream, Direction direction, std::uint8_t mid, ByteSpan payload);

/// Takes the first frame off `stream`, passing over frames of length 0. Nothing while the frame is
/// incomplete; `stream` then starts at its prefix.
std::optional<Message> take_frame(ByteSpan& stream, Direction direction);

/// Appends the frame of a connection request, whose length is a plain u16.
void write_special_frame(Writer& stream, std::uint8_t mid, ByteSpan payload);

/// `take_frame` for the frame of a connection request. A length of 0 gives message id 0.
std::optional<Message> take_special_frame(ByteSpan& stream);

} // namespace tolvane::wire
