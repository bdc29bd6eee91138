/*
 * Received bytes gather in one buffer, and complete frames are handed out of it in place while
 * `parsed` marks how far that has come. Definition messages fill the two receive caches, where the
 * record readers then look up their one-byte indexes. Messages must therefore be handled in the
 * order they arrive, or an index is read under the wrong binding.
 */
#include "core/wire/inbox.h"

namespace tolvane::wire {
namespace {

/// Notes that everything before `rest` has been handed out.
void parse_up_to(Inbox& inbox, ByteSpan rest) {
    // `rest` must still be the tail of the buffer: with 100 bytes held and 60 left over, `parsed`
    // becomes 40.
    inbox.parsed = inbox.receive_buffer.size() - rest.size();
}

const NameDefinition& definition_of(const Inbox& inbox, Scope scope, std::uint8_t vt) {
    // A row has 256 entries, so whatever byte the wire supplies is in range. `scope` is not
    // checked here.
    return inbox.variable_receive_cache[static_cast<std::size_t>(scope)][vt];
}

SendType form_of(const Inbox& inbox, Scope scope, std::uint8_t vt) {
    switch (vt) {
    case inline_text: return SendType::long_text;
    case inline_number: return SendType::f64;
    default: return definition_of(inbox, scope, vt).type;
    }
}

} // namespace

void append_received(Inbox& inbox, ByteSpan bytes) {
    std::vector<std::uint8_t>& buffer = inbox.receive_buffer;
    // This erase moves the remaining bytes to the front, which is what invalidates earlier
    // messages. `bytes` must not point into this same buffer.
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(inbox.parsed));
    inbox.parsed = 0;
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

ByteSpan unparsed(const Inbox& inbox) {
    return ByteSpan(inbox.receive_buffer).subspan(inbox.parsed);
}

std::optional<Message> next_message(Inbox& inbox) {
    ByteSpan rest = unparsed(inbox);
    const auto message = take_frame(rest, inbox.direction);
    parse_up_to(inbox, rest);
    return message;
}

std::optional<Message> next_special_message(Inbox& inbox) {
    ByteSpan rest = unparsed(inbox);
    const auto message = take_special_frame(rest);
    parse_up_to(inbox, rest);
    return message;
}

Variable read_variable(Reader& in, const Inbox& inbox, Scope scope) {
    const std::uint8_t vt = in.u8();
    const std::string_view name = XServer_readvariablename(in, inbox, scope, vt);
    return {name, XShs_ve_readValue(in, form_of(inbox, scope, vt)), vt};
}

std::string_view XServer_readvariablename(Reader& in, const Inbox& inbox, Scope scope,
                                          std::uint8_t vt) {
    if (vt < first_cache_index) {
        return XServer_readstring(in);
    }
    return definition_of(inbox, scope, vt).name;
}

PlayerId XShs_cache_player_read(Reader& in, const Inbox& inbox) {
    // A failed read gives index 0, which `read_player_definition` refuses to fill, so the result
    // is then player 0.
    return inbox.player_receive_cache[in.u8()];
}

void read_name_definition(Message& in, Inbox& inbox) {
    // An id below the first one wraps round to a huge number, so the upper bound tested below
    // rejects it as well.
    const std::size_t scope = in.mid - static_cast<std::size_t>(ToClient::name_definition_first);
    const std::uint8_t index = in.u8();
    const std::string_view name = XServer_readstring(in);
    const SendType type{in.u8()};
    if (in.failed() || scope >= scope_count || index < first_cache_index) {
        return;
    }
    NameDefinition& definition = inbox.variable_receive_cache[scope][index];
    // The text is copied because the entry outlives the message's bytes. Redefining an index also
    // invalidates name views taken from it earlier.
    definition.name = name;
    definition.type = type;
}

void read_player_definition(Message& in, Inbox& inbox) {
    const std::uint8_t index = in.u8();
    const PlayerId player = in.s64();
    if (!in.failed() && index >= first_cache_index) {
        inbox.player_receive_cache[index] = player;
    }
}

} // namespace tolvane::wire
