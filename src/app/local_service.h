// The one service of this machine that every game of its user shares: found on its port on
// loopback, or else started as a process of its own that outlives the game.
#pragma once

#include "app/options.h"
#include "engine/host.h"

#include <functional>
#include <future>
#include <stdexcept>

namespace tolvane {

/// Why a game has no service to play on. Its text is one line, fit to be shown to the player.
struct NoLocalService : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FoundService {
    std::string host;
    int port = 0;
    int http_port = 0;
    bool started = false; ///< False when it was running already.
};

class LocalServiceFinder {
public:
    /// `program` is the service's program.
    LocalServiceFinder(LocalServiceOptions service, std::filesystem::path program);

    /// Begins `find_or_start` on a thread of its own, so that the game opens its window meanwhile;
    /// `found` hears on that thread what it found. The next `find_or_start` waits for its end and
    /// gives its result.
    void begin(std::function<void(const FoundService&)> found);

    /// From `begin` until `find_or_start` has waited for what it began.
    bool searching() const { return search.valid(); }

    /// Returns the service that answers on the port, or starts one and waits a few seconds for
    /// it. Of two games that start one at once, both end on the one that got the port. Throws
    /// `NoLocalService`.
    FoundService find_or_start();

    /// The address at which `find_or_start` looks, and the ports that the game was given for the
    /// service: 0 where a service that it starts chooses its own.
    const std::string& host() const { return address; }
    int given_port() const { return given.port; }
    int given_http_port() const { return given.http_port; }

    /// What the last `find_or_start` found, if it found a service.
    const std::optional<FoundService>& last_found() const { return found_last; }

private:
    FoundService find_now();
    FoundService start();
    void reap();

    LocalServiceOptions service;
    std::filesystem::path program;
    std::string address;
    FoundService given;
    std::optional<FoundService> found_last;
    std::vector<int> children; ///< Started and not yet seen to end.
    /// The one that `begin` began, which uses all of the above: it goes, and so ends, first.
    std::future<FoundService> search;
};

/// Where the game finds `tolvane-service`: beside its own program.
std::filesystem::path service_program();

/// One line for each option given for the service, which does not take effect since it runs
/// already.
std::vector<std::string> unused_options(const LocalServiceOptions& service, int port);

/// A line on how to move a store that an older game kept in `data_dir`; nothing when there is
/// none, or when that is the store that the service uses.
std::optional<std::string> old_store_hint(const std::filesystem::path& data_dir,
                                          const std::filesystem::path& store_dir);

/// The host's network, except that before it connects to the local service it finds that service
/// or starts it again, and tells the player if it cannot. So a game whose service has gone comes
/// back on a new one at its next restart. The game aims at the finder's host and given ports; its
/// connections and IP lookups there reach the ports where the service was found. The first
/// connection waits for the search that the finder began, and a game that has no service then
/// ends on a `FatalError` that says why.
class FindingNetwork final : public Network {
public:
    FindingNetwork(Network& inner, LocalServiceFinder& its_finder, Dialogs& its_dialogs)
        : network(inner), finder(its_finder), dialogs(its_dialogs) {}

    std::string resolve(std::string_view name) override { return network.resolve(name); }
    std::unique_ptr<Socket> open_socket() override;
    void http_get(std::string_view url) override;
    std::optional<HttpReply> next_reply() override { return network.next_reply(); }

private:
    Network& network;
    LocalServiceFinder& finder;
    Dialogs& dialogs;
};

} // namespace tolvane
