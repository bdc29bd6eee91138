/*
 * A message's payload is built in one writer while the definitions it depends on go straight into
 * the stream, so the receiver learns each index before the message that uses it. Ending the
 * message frames the payload behind them. The variable and player writers put their records into
 * the payload, so they belong between `begin_message` and `end_message`.
 */
#include "core/wire/outbox.h"

namespace tolvane::wire {
namespace {

// Definitions look the same in both directions, so one set of ids serves for both.
static_assert(static_cast<int>(ToService::name_definition_first) ==
              static_cast<int>(ToClient::name_definition_first));
static_assert(static_cast<int>(ToService::player_definition) ==
              static_cast<int>(ToClient::player_definition));

/// Starts a definition straight in the stream, since the message buffer is in use. `rest` is the
/// number of bytes that will follow the index.
Writer& begin_definition(Outbox& outbox, ToService id, std::uint8_t index, std::size_t rest) {
    // The 2 covers the id and the index. The length is sent before the content, so `rest` must
    // equal exactly what the caller then writes, or the receiver loses its place in the stream.
    write_length_prefix(outbox.send_buffer, outbox.direction, 2 + rest);
    return outbox.send_buffer.u8(static_cast<std::uint8_t>(id)).u8(index);
}

bool frame_message(Outbox& outbox, std::uint8_t mid) {
    // A failed payload is dropped before it touches the stream. Definitions already sent for it
    // stay there, in step with the bindings that the caches keep.
    return !outbox.message.failed() &&
           write_frame(outbox.send_buffer, outbox.direction, mid, outbox.message.written());
}

} // namespace

Writer& begin_message(Outbox& outbox) {
    outbox.message.clear();
    return outbox.message;
}

bool end_message(Outbox& outbox, ToService id) {
    return frame_message(outbox, static_cast<std::uint8_t>(id));
}

bool end_message(Outbox& outbox, ToClient id) {
    return frame_message(outbox, static_cast<std::uint8_t>(id));
}

void XServer_writevariable(Outbox& outbox, Scope scope, std::string_view name, const Value& value,
                           double precision) {
    SendType type = XShs_ve_getBestWayToSend(value, precision);
    // On success this has already written the index. On false the payload is untouched, so the
    // inline record can start from its first byte.
    if (!XShs_cache_variable_write(outbox, scope, name, type)) {
        outbox.message.u8(value.is_text() ? inline_text : inline_number);
        XServer_writestring(outbox.message, name);
        // The inline markers imply these two forms on the receiving side, so the type chosen above
        // must be given up or the value would be read with the wrong size.
        type = value.is_text() ? SendType::long_text : SendType::f64;
    }
    XShs_ve_writeValue(outbox.message, value, type);
}

bool XShs_cache_variable_write(Outbox& outbox, Scope scope, std::string_view name, SendType type) {
    const int scope_number = static_cast<int>(scope);
    const auto binding = outbox.variable_send_cache[scope_number].bind(name, type);
    if (!binding) {
        return false;
    }
    if (binding->is_new) {
        const ToService id = id_after(ToService::name_definition_first, scope_number);
        // The string's two-byte count, its characters and the form byte. A name of 122 characters
        // gives 125 here and 127 in the length prefix.
        Writer& out = begin_definition(outbox, id, binding->index,
                                       sizeof(std::uint16_t) + name.size() + sizeof(type));
        XServer_writestring(out, name);
        out.u8(static_cast<std::uint8_t>(type));
    }
    outbox.message.u8(binding->index);
    return true;
}

void XShs_cache_player_write(Outbox& outbox, PlayerId player) {
    // Players have no inline form, so even the first reference is bound, defined and sent as an
    // index.
    const Binding binding = outbox.player_send_cache.bind(player);
    if (binding.is_new) {
        begin_definition(outbox, ToService::player_definition, binding.index, sizeof(player))
            .s64(player);
    }
    outbox.message.u8(binding.index);
}

} // namespace tolvane::wire
