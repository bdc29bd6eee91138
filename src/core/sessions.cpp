/*
 * Turns session calls into requests and answers queries from `client.sessions`, which here changes
 * only when the service's messages arrive. A create or join therefore leaves the current id and
 * the list untouched until then. Lookups go by id, by place in the list, or by id with the place
 * as fallback.
 */
#include "core/sessions.h"

#include "core/client.h"

#include <utility>

namespace tolvane {
namespace {

const SessionRecord* session_with_id(const Client& client, std::int64_t id) {
    for (const SessionRecord& session : client.sessions.list) {
        if (session.id == id) {
            return &session;
        }
    }
    return nullptr;
}

const SessionRecord* session_at(const Client& client, std::int64_t index) {
    const auto& list = client.sessions.list;
    // The index stays 64 bits wide up to this check, so a large id tried as a place gives null
    // rather than a wrapped index.
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

} // namespace

void shs_session_create_ext(Client& client, int type, std::string_view tag) {
    // Tested before the cast, which would turn 256 into 0 and ask for another type.
    if (!std::in_range<std::uint8_t>(type)) {
        XServer_error(client, "The type of a session must lie from 0 to 255.");
        return;
    }
    XServer_writestring(XServer_preparesend(client).u8(static_cast<std::uint8_t>(type)), tag);
    XServer_send(client, wire::ToService::session_create);
}

void shs_session_create(Client& client, int type) {
    shs_session_create_ext(client, type, "");
}

void shs_session_join(Client& client, std::int64_t session) {
    if (!std::in_range<std::uint16_t>(session)) {
        XServer_error(client, "The id of a session must lie from 0 to 65535.");
        return;
    }
    XServer_preparesend(client).u16(static_cast<std::uint16_t>(session));
    XServer_send(client, wire::ToService::session_join);
}

int shs_session_current_id(const Client& client) {
    return client.sessions.session_id;
}

int shs_session_count(const Client& client) {
    return static_cast<int>(client.sessions.list.size());
}

std::int64_t shs_session_id(const Client& client, int index) {
    const SessionRecord* session = session_at(client, index);
    return session ? session->id : -1;
}

bool shs_session_exists(const Client& client, std::int64_t session) {
    return session_with_id(client, session) != nullptr;
}

// An id wins over a place: with listed ids 5 and 0, the argument 0 finds the second entry, and 1,
// which is no listed id, falls back to the second place. The pointer leads into the list, so it
// must not be kept once `receive_session_list` replaces that.
const SessionRecord* xShs_session_find(const Client& client, std::int64_t id_or_index) {
    const SessionRecord* session = session_with_id(client, id_or_index);
    return session ? session : session_at(client, id_or_index);
}

int shs_session_player_count(const Client& client, std::int64_t id_or_index) {
    const SessionRecord* session = xShs_session_find(client, id_or_index);
    return session ? session->players : -1;
}

int shs_session_type(const Client& client, std::int64_t id_or_index) {
    const SessionRecord* session = xShs_session_find(client, id_or_index);
    return session ? session->type : -1;
}

std::string shs_session_tag(const Client& client, std::int64_t id_or_index) {
    const SessionRecord* session = xShs_session_find(client, id_or_index);
    return session ? session->tag : "";
}

void receive_session_list(Client& client, wire::Message& in) {
    std::vector<SessionRecord> list;
    for (int left = in.u8(); left > 0 && !in.failed(); --left) {
        // Braced initializers run from left to right, so the fields are read in wire order.
        list.push_back({.id = in.u32(),
                        .type = in.u8(),
                        .players = in.u8(),
                        .tag = std::string(XServer_readstring(in))});
    }
    // A list that breaks off midway is dropped whole and the previous one stays; a count of 0
    // empties it.
    if (!in.failed()) {
        client.sessions.list = std::move(list);
    }
}

void receive_current_session(Client& client, wire::Message& in) {
    // The id is not looked up in the list, so it may name a session that is not there.
    if (const int id = in.u16(); !in.failed()) {
        client.sessions.session_id = id;
        XAction(client, ActionType::session_changed, id);
    }
}

} // namespace tolvane
