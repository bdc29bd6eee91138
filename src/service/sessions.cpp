/*
 * Moves players between sessions and tells the clients about it. A login enters through
 * `enter_lobby`, while requests to create or join a session end in `move`, which hides the old
 * members and the player from each other, then calls `leave_session` and `enter`. Leaving clears
 * `player.session` and entering sets it again. Changes of membership only mark the list as
 * changed, and `send_changed_session_list` later sends it to everyone.
 */
#include "service/sessions.h"

#include "service/hub.h"
#include "service/presence.h"
#include "service/send.h"
#include "service/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane::service {
namespace {

using wire::ToClient;

constexpr std::size_t longest_tag = 255;
// Both counts are written as one byte, so without the cap 300 would go out as 44.
constexpr std::size_t largest_count = 255; ///< Of sessions in the list, and of players in one.
/// Some ids must be left over, or every search for a free one would go through them all.
constexpr std::size_t most_ids_kept = 64'000;

// With an empty tag, a session of the world type counts as a plain one: each request to create it
// gets an id of its own.
bool is_world(const SessionLabel& label) {
    return label.type == world_type && !label.tag.empty();
}

/// Ids go round. A world keeps its own until nearly all of them are worlds'.
SessionId next_free_id(Sessions& sessions) {
    // A live world counts in both sizes. With 63,000 worlds, 1,000 of them live, the sum reaches
    // 64,000, and the ids of worlds that nobody is in may be taken.
    const bool spare_worlds = sessions.worlds.size() + sessions.live.size() < most_ids_kept;
    const auto is_taken = [&](SessionId id) {
        const auto label = sessions.labels.find(id);
        // The lobby is named apart because it is not in `live` while empty.
        return id == lobby_id || sessions.live.contains(id) ||
               (spare_worlds && label != sessions.labels.end() && is_world(label->second));
    };
    while (is_taken(++sessions.last_id)) {
    }
    return sessions.last_id;
}

SessionId id_for(Sessions& sessions, const SessionLabel& label) {
    if (is_world(label) && sessions.worlds.contains(label.tag)) {
        return sessions.worlds.at(label.tag);
    }
    const SessionId id = next_free_id(sessions);
    // An id may have belonged to a world that nobody is in. Its old tag must go from `worlds`, or
    // two tags would lead to one session.
    if (const SessionLabel former = std::exchange(sessions.labels[id], label); is_world(former)) {
        sessions.worlds.erase(former.tag);
    }
    if (is_world(label)) {
        sessions.worlds.emplace(label.tag, id);
    }
    return id;
}

/// Worlds stand first, so that they are the last to fall off a list that is too long.
wire::Writer session_list(const Sessions& sessions) {
    std::vector<const Session*> listed;
    for (const auto& [id, session] : sessions.live) {
        listed.push_back(&session);
    }
    // Stable, so both groups stay in the order of their ids, as the map gave them. Labels are
    // never erased, so a live session has one.
    std::stable_partition(listed.begin(), listed.end(), [&](const Session* session) {
        return is_world(sessions.labels.at(session->id));
    });
    listed.resize(std::min(listed.size(), largest_count));

    wire::Writer list;
    list.u8(static_cast<std::uint8_t>(listed.size()));
    for (const Session* session : listed) {
        const SessionLabel& label = sessions.labels.at(session->id);
        list.u32(session->id).u8(label.type);
        list.u8(static_cast<std::uint8_t>(std::min(session->members.size(), largest_count)));
        wire::XServer_writestring(list, label.tag);
    }
    return list;
}

/// `known_scores` are the team scores that the player's client holds.
void enter(Hub& hub, Player& player, SessionId id, const TeamScores& known_scores) {
    // If nobody was in the session, this makes it anew, with all team scores at zero.
    Session& session = hub.sessions.live.try_emplace(id, Session{id}).first->second;
    show_each_other(session, player);
    // What came for the members until now, the player's own showing among it, is not for it.
    read_news(player.peer);
    session.members.push_back(&player);
    player.session = &session;
    hub.sessions.list_changed = true;

    Peer& peer = player.peer;
    send(peer, ToClient::master_player, {Reference{session.members.front()->id}});
    // Only differences are sent. A client that holds 3 for a team is told 0 on entering a new
    // session, and nothing about teams already at 0.
    for (std::size_t team = 0; team < known_scores.size(); ++team) {
        if (session.team_scores[team] != known_scores[team]) {
            send(peer, ToClient::team_score,
                 {U8{static_cast<std::uint8_t>(team)}, F32{session.team_scores[team]}});
        }
    }
    send(peer, ToClient::session_list, {Bytes{session_list(hub.sessions).written()}});
    send(peer, ToClient::current_session, {U16{id}});
    join_syncs(session, player);
}

void move(Hub& hub, Player& player, SessionId id) {
    Session& old = *player.session;
    // Nobody is hidden or shown when the player is already there; only the syncs are joined again.
    if (old.id == id) {
        rejoin_syncs(old, player);
        return send(player.peer, ToClient::current_session, {U16{id}});
    }
    for (Player* member : old.members) {
        if (member != &player) {
            hide_player(*member, player);
            hide_player(player, *member);
        }
    }
    withdraw_syncs(old, player);
    // A copy, since `leave_session` destroys `old` if the player was its last member.
    const TeamScores known_scores = old.team_scores;
    leave_session(hub, player);
    enter(hub, player, id, known_scores);
}

} // namespace

void enter_lobby(Hub& hub, Player& player) {
    // Found through the sessions, which a crowded lobby leaves few, and told of in the order in
    // which they came, which is that of their ids.
    std::vector<const Player*> elsewhere;
    for (const auto& [id, session] : hub.sessions.live) {
        if (id != lobby_id) {
            elsewhere.insert(elsewhere.end(), session.members.begin(), session.members.end());
        }
    }
    std::sort(elsewhere.begin(), elsewhere.end(),
              [](const Player* one, const Player* other) { return one->id < other->id; });
    for (const Player* other : elsewhere) {
        hide_player(*other, player);
    }
    hide_outside(hub.queues, player, lobby_id, elsewhere.size());
    enter(hub, player, lobby_id, {});
}

void leave_session(Hub& hub, Player& player) {
    read_news(player.peer);
    Session& session = *std::exchange(player.session, nullptr);
    // Must be asked before the player is erased from the members.
    const bool was_master = session.members.front() == &player;
    std::erase(session.members, &player);
    session.shown.remove(player.id);
    hub.sessions.list_changed = true;
    if (session.members.empty()) {
        // The id is copied because the original lies inside the element being erased. The label
        // stays, so the id can still be joined.
        hub.sessions.live.erase(SessionId{session.id});
        return;
    }
    leave_syncs(session, player);
    if (was_master) {
        send(session.members, ToClient::master_player, {Reference{session.members.front()->id}});
    }
}

void send_changed_session_list(Hub& hub) {
    // Clears the mark as it reads it, so ten moves between two calls cost one list.
    if (std::exchange(hub.sessions.list_changed, false)) {
        send_news(hub.queues, {}, hub.players.size(), ToClient::session_list,
                  {Bytes{session_list(hub.sessions).written()}});
    }
}

void receive_session_create(Hub& hub, Player& player, wire::Message& in) {
    // Braces evaluate from left to right, so the type is read before the tag.
    const SessionLabel label{in.u8(), std::string(wire::XServer_readstring(in))};
    if (in.failed()) {
        return;
    }
    if (label.tag.size() > longest_tag) {
        return send_error(player.peer, "The tag of a session can be at most 255 bytes long.");
    }
    if (!is_utf8(label.tag)) {
        return send_error(player.peer, "The tag of a session must be UTF-8 text.");
    }
    move(hub, player, id_for(hub.sessions, label));
}

void receive_session_join(Hub& hub, Player& player, wire::Message& in) {
    const SessionId id = in.u16();
    if (in.failed()) {
        return;
    }
    // Asks the labels, not the live sessions, so an id whose session has ended is accepted and
    // `enter` brings it back.
    if (!hub.sessions.labels.contains(id)) {
        return send_error(player.peer, "There is no session " + std::to_string(id) + ".");
    }
    move(hub, player, id);
}

void receive_team_score(Hub&, Player& player, wire::Message& in) {
    const std::uint8_t team = in.u8();
    const double score = in.f32();
    TeamScores& scores = player.session->team_scores;
    // Teams run from 0 to 9. A NaN would differ even from itself, and `enter` would send it to
    // every newcomer.
    if (!in.failed() && team < scores.size() && std::isfinite(score)) {
        scores[team] = static_cast<float>(score);
        send(player.session->members, ToClient::team_score, {U8{team}, F32{scores[team]}});
    }
}

} // namespace tolvane::service
