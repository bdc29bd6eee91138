// What the one who runs the service decides.
#pragma once

#include "core/wire/credentials.h"
#include "service/secrets.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tolvane::service {

inline constexpr int default_http_port = 25580;

/// An achievement or a statistic. What players have reached is stored under the short name, so
/// definitions may be added, removed and put in another order.
struct Definition {
    std::string short_name;
    std::string text;
};

/// Its entries are stored under the id, by which games also name the list.
struct HighscoreList {
    std::uint32_t id = 0;
    std::string title;
};

/// How much of one kind of message a client may have passed on to others: none longer than
/// `longest` bytes, and as many messages and bytes at once as the bursts, refilled at the rates.
struct RelayBound {
    std::size_t longest;
    double messages_at_once;
    double messages_per_second;
    double bytes_at_once;
    double bytes_per_second;
};

/// How much clients may ask of the service. Sizes are in bytes; see `entry_size` for named values.
struct Limits {
    std::size_t connections = 2000;
    std::size_t players = 1000;
    // These two do not hold for the service's own machine.
    int connections_per_address = 64;
    int accounts_per_address = 5;

    std::size_t game_ini = 8 << 20;
    std::size_t player_ini = 256 << 10;
    std::size_t globals = 1 << 20;
    std::size_t player_variables = 128 << 10;
    std::size_t synced_instances = 4 << 20; ///< Of one session, together.
    int highscore_entries = 1000;           ///< Of one list.
    std::size_t block = 1 << 20;
    std::size_t all_blocks = 256 << 20;
    std::size_t block_locks = 1024; ///< That one player holds, or was refused.
    /// What all connections together may hold of frames that have not arrived whole.
    std::size_t unfinished_frames = 64 << 20;
    /// What may wait for a client that does not read. A login sends the whole game INI at once.
    std::size_t send_queue = 24 << 20;
    /// What the queues of all connections together may hold in memory. What many are sent alike
    /// counts once. Past it, those that have long held more than an even share are closed.
    std::size_t queued_output = 256 << 20;
    /// What one client may cause in a second; see `Allowance`. Playing takes a few hundredths of
    /// it.
    std::size_t allowance = 1 << 20;
    // What one client may pass on to others; see `Outflow`. The game sends its chat, edits and
    // replies as P2P messages, none longer than a few lines of its chat box, at the pace of clicks
    // and typing. Chat lines come from the client's chat overlay, whose typing holds 1,024
    // characters. The game syncs no instances; a game that does syncs a few as a room starts.
    // Each bound leaves room to spare above that.
    RelayBound chat{8 << 10, 20, 10, 64 << 10, 16 << 10};
    RelayBound p2p{16 << 10, 120, 60, 64 << 10, 16 << 10};
    RelayBound syncs{16 << 10, 60, 20, 64 << 10, 16 << 10}; ///< One-time, extended and full.
};

struct Settings {
    std::string listen = "127.0.0.1";
    int port = wire::default_port;     ///< 0 picks a free one.
    int http_port = default_http_port; ///< For the IP lookup; 0 picks a free one.
    std::filesystem::path data_dir;    ///< Made if missing. With none, nothing is kept.
    wire::Credentials credentials;

    std::vector<std::string> moderators; ///< Account names, in any case.
    // These two stand in the game INI's `system` section for this run, and are not stored.
    std::optional<std::string> news;
    std::optional<double> min_version;
    std::string country = "US"; ///< The two-letter code that every player is given.

    std::vector<Definition> achievements;
    std::vector<Definition> statistics;
    std::vector<HighscoreList> highscore_lists;

    /// The program stops once no client has been connected for this many seconds; 0 is never.
    int idle_exit = 0;
    /// Where the program writes what it does, to a bounded size; with none, to standard error.
    std::filesystem::path log_file;

    Limits limits;
    HashCost hash_cost = HashCost::strong;
};

} // namespace tolvane::service
