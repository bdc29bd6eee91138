// One connection, and the player who is logged in on it.
#pragma once

#include "core/wire/inbox.h"
#include "core/wire/motion.h"
#include "service/allowance.h"
#include "service/hub_host.h"
#include "service/outflow.h"
#include "service/value_table.h"

#include <deque>
#include <optional>
#include <vector>

namespace tolvane::service {

struct Hub;
struct Peer;
struct Session;

/// Never used twice in a run.
enum class ConnectionId : std::uint64_t {};

using SessionId = std::uint16_t;

using AccountId = std::int64_t;
using BlockId = std::int32_t;

/// Lives from a login to its logout.
struct Player {
    Peer& peer;
    PlayerId id; ///< Never used twice in a run.
    std::string name;
    std::optional<AccountId> account; ///< None for a guest.
    bool moderator = false;

    Session* session = nullptr; ///< Null only on the way from one session into the next.
    int sync_window = 0;        ///< Its sync ids are those from 1000 times this on.
    ValueTable variables;
    ValueTable ini;
    /// The blocks whose lock it has asked for, and whether it got it. A copy whose lock was refused
    /// stays one for reading: writing it back later would undo what the holder wrote.
    std::map<BlockId, bool> block_locks;
};

/// Whom news is for: of those online when it is sent, the ones in a session, outside it or
/// anywhere, but `except`.
struct Audience {
    enum class Where : std::uint8_t { anywhere, in_session, outside_session };

    Where where = Where::anywhere;
    SessionId session = 0;
    Peer* except = nullptr;
};

/// News of others that may wait a little for more of it, for all its audience at once.
struct News {
    std::shared_ptr<const Frames> frames;
    Audience audience;
};

/// A run of news, as one share for all those who read the same of it.
struct MergedNews {
    std::uint64_t from = 0;
    std::uint64_t until = 0;
    std::optional<SessionId> session; ///< Of those who read it.
    std::shared_ptr<const Frames> frames;
};

/// What the send queues of all connections have in common.
struct SendQueues {
    std::size_t limit = 0;        ///< Of each.
    std::size_t budget = 0;       ///< Of what all of them hold in memory together.
    std::size_t bytes_queued = 0; ///< In the whole run.
    std::shared_ptr<OutputMeter> meter = std::make_shared<OutputMeter>();
    /// What the peers have written into frames of their own that are not yet sealed, short shared
    /// messages and news copied in among them, which the meter does not see.
    std::size_t unsealed = 0;
    /// Those with bytes to deliver or a connection to end, so that an update need not look at
    /// every connection.
    std::vector<Peer*> due;
    /// The news that some of those online have yet to read, the oldest first; see `send_news`.
    std::deque<News> news;
    std::uint64_t first_news = 0; ///< The number of the first in `news`, counted over the run.
    std::chrono::microseconds news_since{}; ///< When the first in `news` was sent.
    std::vector<MergedNews> merged_news;    ///< Of `news`, the runs read lately.
    std::chrono::microseconds now{};        ///< Of the latest update.
    bool hurry = false;                     ///< Nothing waits, since the service is stopping.
};

/// Messages as they are written, with the references that their receivers are yet to bind.
struct FrameBuffer {
    wire::Writer message;                             ///< The payload being built.
    std::vector<UnboundReference> message_references; ///< Of `message`, where it begins at 0.
    wire::Writer frames;                              ///< Whole ones.
    std::vector<UnboundReference> references;         ///< Of `frames`.
};

/// Bytes handed to a link within a moment of each other.
struct HandedRun {
    std::size_t until = 0;          ///< The bytes handed to the link in all, by the end of it.
    std::chrono::microseconds at{}; ///< When it began.
};

struct Ping {
    std::chrono::microseconds sent{};
    std::chrono::microseconds round_trip{};
    bool unanswered = false;
};

struct Peer {
    ConnectionId id{};
    std::unique_ptr<Link> link;
    std::string address;
    std::chrono::microseconds opened{};
    /// Since when it has had no login: since it connected, or since its last logout.
    std::chrono::microseconds without_login_since{};
    /// How long it had gone without a login until its last one, over all the times it had none.
    std::chrono::microseconds without_login_before{};
    /// When bytes last arrived, or the service last made it wait.
    std::chrono::microseconds last_received{};
    /// What its inbox holds while a frame is unfinished, as counted in the hub's total.
    std::size_t unfinished = 0;
    bool accepted = false; ///< Its connection request was right.
    /// Why the next update will close the connection. Once set, nothing more is read or sent.
    const char* ending = nullptr;
    Ping ping;

    /// While there is one, the messages behind the one that started it wait.
    std::shared_ptr<Errand> errand;
    std::function<void()> after_errand;
    /// The answer to a wrong guess, held back with the messages behind it until `answer_due` and
    /// until the throttle of its address and account lets it go.
    std::function<void()> due_answer;
    std::chrono::microseconds answer_due{};
    std::string guessed_account; ///< In lower case.
    /// Of those waiting for one throttle, those whose address had fewer recent wrong guesses go
    /// first, and then who guessed first.
    int wrong_before = 0;
    std::chrono::microseconds guessed{};

    Allowance allowance;
    bool held_back = false; ///< Bytes of its inbox wait for its allowance to grow.

    FrameBuffer unsent; ///< Whole frames, held back until the store has committed.
    /// Held back as `unsent` is, and before it: its earlier frames and those shared with others.
    std::vector<Queued> queued;
    std::size_t queued_bytes = 0; ///< Of `queued`.
    /// What its link has yet to send, by when it was handed over, the oldest first. So the time
    /// that the oldest byte it holds has waited is known without asking the link's thread.
    std::deque<HandedRun> unsent_runs;
    std::size_t handed = 0; ///< Bytes handed to its link in all.
    SendQueues* queues = nullptr;
    std::size_t bytes_queued = 0; ///< Its share of those of `queues`.
    bool due = false;             ///< It is among those of `queues`.
    /// While it is online, the number of the first news of `queues` that it has yet to read.
    std::optional<std::uint64_t> news_read;
    std::uint64_t left_out_until = 0; ///< Past the number of the last news that is not for it.

    std::optional<Player> player;

    // A client keeps these over a logout, and does not send them again.
    std::optional<wire::FullMovement> movement;
    bool team_only_chat = false;
    bool holds_game_ini = false;

    /// Kept over a logout too, so that logging in again is no way round it.
    Outflow outflow;

    wire::Inbox inbox{wire::Direction::to_service};
};

inline bool is_own_machine(const Peer& peer) {
    return peer.address.starts_with("127.") || peer.address.starts_with("::ffff:127.") ||
           peer.address == "::1";
}

/// Whether the service itself keeps the peer's next messages waiting: for an errand, a held-back
/// answer or its allowance.
inline bool is_kept_waiting(const Peer& peer) {
    return peer.errand || peer.due_answer || peer.held_back;
}

/// Has the next update look at what the peer has to be sent, and at whether it is ending.
inline void mark_due(Peer& peer) {
    if (peer.queues && !peer.due) {
        peer.due = true;
        peer.queues->due.push_back(&peer);
    }
}

} // namespace tolvane::service
