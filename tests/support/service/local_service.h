// The real service for headless hosts: no sockets, no threads, and a clock that the test moves.
#pragma once

#include "service/hub.h"
#include "support/memory_network.h"
#include "support/service/delay_line.h"
#include "support/temporary_directory.h"

namespace tolvane {

/// A frame of a test is one frame of every game, then `tick`. An answer arrives a frame after its
/// request left, a password's included.
class LocalService final : service::HubHost {
public:
    /// Where the store lies without a `data_dir`. One in memory does not outlive a `kill`.
    enum class Keep { in_temporary_directory, in_memory };

    /// Hashes passwords cheaply.
    explicit LocalService(service::Settings chosen = {}, Keep keep = Keep::in_temporary_directory);
    ~LocalService() override;

    /// Serves every connection that `network` has made or will make, as coming from `address`.
    /// The network must outlive this service's last `tick`, or be detached.
    void attach(MemoryNetwork& network, std::string address = "127.0.0.1");
    /// Cuts the network's connections, and serves it no more.
    void detach(MemoryNetwork& network);

    /// From now on bytes take this many pumps longer, each way, over the connections that
    /// `network` has open. With `chance`, which must outlive them, the streams are cut at random
    /// bytes and each piece takes up to that much longer.
    void set_delay(const MemoryNetwork& network, int pumps, Random* chance = nullptr);

    /// Moves the clock on by one sixtieth of a second, as `ScriptedSystem::tick` does, and pumps.
    void tick();
    /// Takes what the games have sent and gives them the answers.
    void pump();

    /// Ends the service without warning: every connection breaks, and new ones are refused.
    void kill();
    /// Kills the service if it runs, and starts it on the same store with `settings` as they are.
    void restart();

    /// For a look inside, such as at `hub().game_ini`. Only while the service runs.
    service::Hub& hub() { return *running; }

    service::Settings settings;
    std::int64_t now = 0;                  ///< Microseconds. Add to it to let time pass at once.
    double calendar_start = 1'700'000'000; ///< The service's time while `now` is 0.
    std::vector<std::string> log_lines;

private:
    struct Attachment {
        MemoryNetwork* network;
        std::string address;
        std::size_t connections_seen = 0;
    };
    struct Line {
        MemoryNetwork* network;
        std::shared_ptr<MemoryConnection> connection;
        service::ConnectionId id;
        std::shared_ptr<DelayLine> down;
        DelayLine up;
    };

    void open_new_connections(Attachment& attachment);
    void set_ports_closed(MemoryNetwork& network, bool closed);

    std::chrono::microseconds uptime() override { return std::chrono::microseconds(now); }
    double calendar_seconds() override { return calendar_start + static_cast<double>(now) / 1e6; }
    void run_aside(std::weak_ptr<service::Errand> errand, const std::string&, int) override {
        errand.lock()->run();
    }
    int errands_at_once() override { return 1; }
    void log(std::string_view line) override { log_lines.emplace_back(line); }

    std::optional<TemporaryDirectory> directory;
    std::optional<service::Hub> running;
    std::vector<Attachment> attachments;
    std::vector<Line> lines;
};

} // namespace tolvane
