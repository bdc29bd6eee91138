// Writing a message to a client as the list of its fields. A field's type is its form on the wire.
#pragma once

#include "service/peer.h"

#include <variant>

namespace tolvane::service {

/// A player id as an index of the receiver's player cache.
struct Reference {
    PlayerId player;
};

/// A variable record. It always carries its name, since only that form keeps a number exact.
struct Record {
    std::string_view name;
    const Value* value;
};

/// A text is a wire string, and bytes are copied as they are.
using Field = std::variant<std::uint8_t, std::uint16_t, std::uint32_t, std::int32_t, std::int64_t,
                           float, double, std::string_view, wire::ByteSpan, Reference, Record>;
using Fields = std::initializer_list<Field>;

/// An enumerator, a flag or a small count, as a u8 field.
constexpr std::uint8_t as_byte(auto number) {
    return static_cast<std::uint8_t>(number);
}

/// What `in` has read since `start` was its unread part: bytes that are checked, to be passed on.
inline wire::ByteSpan read_since(wire::ByteSpan start, const wire::Reader& in) {
    return start.first(start.size() - in.remaining());
}

/// Queues the message for the next update. A client whose queue overflows loses its connection.
void send(Peer& to, wire::ToClient id, Fields fields = {});

/// The same to each of `players` but `except`.
void send(std::span<Player* const> players, wire::ToClient id, Fields fields,
          const Player* except = nullptr);

/// Says why a request was refused, where the protocol has no answer of its own for that.
void send_error(Peer& to, std::string_view text);

/// Writes a variable record in the form of `Record`.
void write_record(wire::Writer& out, std::string_view name, const Value& value);

/// Hands the queued messages to the link.
void deliver(Peer& to);

} // namespace tolvane::service
