// The sending end of one connection. A message is begun, filled and ended; the cache definitions
// that it needs reach the stream while it is filled, and so ahead of it.
#pragma once

#include "core/wire/frames.h"
#include "core/wire/send_caches.h"

namespace tolvane::wire {

struct Outbox {
    explicit Outbox(Direction towards) : direction(towards) {}

    Direction direction;
    Writer message{512};       ///< The payload being built.
    Writer send_buffer{16384}; ///< Whole frames, waiting for the socket.
    std::array<NameSendCache, scope_count> variable_send_cache;
    PlayerSendCache player_send_cache;
};

/// Starts a message and returns the writer of its payload.
Writer& begin_message(Outbox& outbox);

/// Frames the message. False, with nothing framed, when a text in it was too long.
bool end_message(Outbox& outbox, ToService id);
bool end_message(Outbox& outbox, ToClient id);

/// Adds a variable record to the message: its name and an exact value the first time, an index and
/// a value to within `precision` from then on.
void XServer_writevariable(Outbox& outbox, Scope scope, std::string_view name, const Value& value,
                           double precision);

/// Adds the index of that name and form to the message. False when the name must travel inline.
bool XShs_cache_variable_write(Outbox& outbox, Scope scope, std::string_view name, SendType type);

/// Adds a player reference to the message.
void XShs_cache_player_write(Outbox& outbox, PlayerId player);

} // namespace tolvane::wire
