// Sessions, the service's groups of players. The client only asks: it is in another session when
// the service says so.
#pragma once

#include "core/wire/frames.h"

#include <string>
#include <vector>

namespace tolvane {

struct Client;

struct SessionRecord {
    std::int64_t id = 0;
    int type = 0;
    int players = 0;
    std::string tag;
};

struct Sessions {
    std::vector<SessionRecord> list; ///< As the service last sent it: at most 255.
    int session_id = 0;              ///< The current one. Logout keeps it.
};

/// Asks for a new session, of a type from 0 to 255, and to be moved into it.
void shs_session_create_ext(Client& client, int type, std::string_view tag);
/// The same without a tag.
void shs_session_create(Client& client, int type);

/// Asks to be moved into a session, whose id must lie from 0 to 65,535.
void shs_session_join(Client& client, std::int64_t session);

int shs_session_current_id(const Client& client);
int shs_session_count(const Client& client);

/// The id at that place of the list; -1 when there is none.
std::int64_t shs_session_id(const Client& client, int index);

/// Whether a session with that id is listed.
bool shs_session_exists(const Client& client, std::int64_t session);

/// The session with that id, else the one at that place of the list, else null.
const SessionRecord* xShs_session_find(const Client& client, std::int64_t id_or_index);

// Where `xShs_session_find` finds nothing, these give -1 or the empty text.

int shs_session_player_count(const Client& client, std::int64_t id_or_index);
int shs_session_type(const Client& client, std::int64_t id_or_index);
std::string shs_session_tag(const Client& client, std::int64_t id_or_index);

void receive_session_list(Client& client, wire::Message& in);
void receive_current_session(Client& client, wire::Message& in);

} // namespace tolvane
