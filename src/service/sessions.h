// The groups that players stand in. Every logged-in player is in exactly one: the lobby at first.
#pragma once

#include "service/send.h"
#include "service/sync.h"

namespace tolvane::service {

inline constexpr SessionId lobby_id = 0;
/// Of this type, there is only one session with a given tag: a world of the game.
inline constexpr std::uint8_t world_type = 0;
inline constexpr std::uint8_t plain_type = 1;

using TeamScores = std::array<float, 10>;

struct SessionLabel {
    std::uint8_t type = plain_type;
    std::string tag;
};

/// Exists while someone is in it.
struct Session {
    SessionId id = lobby_id;
    std::vector<Player*> members; ///< The earliest first, who is the master player.
    /// What brings a newcomer up to date on each member, in the order of `members`. Empty from a
    /// member's change until the next newcomer builds it again: a session whose players move
    /// changes it faster than newcomers come.
    PlayerFrames shown;
    TeamScores team_scores{};
    SyncedInstances synced;
};

struct Sessions {
    std::map<SessionId, Session> live;
    /// What each id given out stands for. It outlasts the session, which a late join brings back.
    std::map<SessionId, SessionLabel> labels{{lobby_id, {}}};
    std::map<std::string, SessionId, std::less<>> worlds; ///< The labels of worlds, by tag.
    SessionId last_id = lobby_id;
    bool list_changed = false;
};

void enter_lobby(Hub& hub, Player& player);

/// Takes the player out, with nowhere to go: for a logout.
void leave_session(Hub& hub, Player& player);

/// Sends everyone the session list, once for all its changes since the last update.
void send_changed_session_list(Hub& hub);

void receive_session_create(Hub& hub, Player& player, wire::Message& in);
void receive_session_join(Hub& hub, Player& player, wire::Message& in);
void receive_team_score(Hub& hub, Player& player, wire::Message& in);

} // namespace tolvane::service
