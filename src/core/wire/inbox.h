// The receiving end of one connection: the bytes that wait to be parsed, and what the other end
// has bound its cache indexes to.
#pragma once

#include "core/wire/frames.h"
#include "core/wire/send_caches.h"

namespace tolvane::wire {

struct NameDefinition {
    std::string name;
    SendType type{};
};

/// An index that was never defined reads as the empty name with send type 0, or as player 0.
struct Inbox {
    explicit Inbox(Direction towards) : direction(towards) { receive_buffer.reserve(2048); }

    Direction direction;
    std::vector<std::uint8_t> receive_buffer;
    std::size_t parsed = 0; ///< How many of its bytes have been handed out.
    std::array<std::array<NameDefinition, 256>, scope_count> variable_receive_cache;
    std::array<PlayerId, 256> player_receive_cache{};
};

struct Variable {
    std::string_view name; ///< Points into the message or the cache: copy it to keep it.
    Value value;
    std::uint8_t vt = 0; ///< The record's first byte: a cache index, or an inline form.
};

/// Adds bytes that have arrived. Messages handed out before are no longer valid.
void append_received(Inbox& inbox, ByteSpan bytes);

/// The bytes that no message has taken yet.
ByteSpan unparsed(const Inbox& inbox);

/// The next complete message, read in place.
std::optional<Message> next_message(Inbox& inbox);

/// The same for the special frame that opens a connection.
std::optional<Message> next_special_message(Inbox& inbox);

/// Reads a whole variable record.
Variable read_variable(Reader& in, const Inbox& inbox, Scope scope);

/// The name of a record that began with `vt`: read from the message, or taken from the cache.
std::string_view XServer_readvariablename(Reader& in, const Inbox& inbox, Scope scope,
                                          std::uint8_t vt);

/// Reads a player reference.
PlayerId XShs_cache_player_read(Reader& in, const Inbox& inbox);

/// Takes in a message from `name_definition_first` to `name_definition_last`. One that is cut
/// short, or is for index 0 or 1, changes nothing.
void read_name_definition(Message& in, Inbox& inbox);

/// The same for a `player_definition`.
void read_player_definition(Message& in, Inbox& inbox);

} // namespace tolvane::wire
