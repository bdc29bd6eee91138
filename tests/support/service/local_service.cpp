/*
 * Runs the real hub in memory and carries bytes between it and the games' connections. A pump
 * takes up new connections, moves bytes through a delay line in each direction, lets the hub work
 * and then forgets closed lines. The hub can be killed and restarted while the networks stay
 * attached. Lines exist only while a hub runs, which is why code that loops over them uses
 * `running` unchecked.
 */
#include "support/service/local_service.h"

namespace tolvane {
namespace {

struct MemoryLink final : service::ByteLink {
    MemoryLink(std::shared_ptr<MemoryConnection> open, std::shared_ptr<DelayLine> line)
        : connection(std::move(open)), down(std::move(line)) {}
    // When the link is destroyed, the game sees its connection closed, and the next sweep in
    // `pump` drops the line.
    ~MemoryLink() override { connection->closed_by_peer = true; }

    void write(wire::ByteSpan bytes) override { down->send(bytes, connection->to_game); }
    std::size_t backlog() const override { return connection->to_game.size(); }

    std::shared_ptr<MemoryConnection> connection;
    // Shared with the line in `pump`: the link puts bytes in, and the pump lets them out when they
    // are due.
    std::shared_ptr<DelayLine> down;
};

} // namespace

LocalService::LocalService(service::Settings chosen, Keep keep) : settings(std::move(chosen)) {
    // Set whatever the caller chose.
    settings.hash_cost = service::HashCost::cheap;
    if (settings.data_dir.empty() && keep == Keep::in_temporary_directory) {
        // Chosen once, here, so a restarted hub finds the data of the one before it.
        settings.data_dir = directory.emplace().path;
    }
    restart();
}

LocalService::~LocalService() = default;

void LocalService::attach(MemoryNetwork& network, std::string address) {
    attachments.push_back({&network, std::move(address)});
    set_ports_closed(network, !running);
}

void LocalService::detach(MemoryNetwork& network) {
    std::erase_if(attachments, [&](const Attachment& each) { return each.network == &network; });
    for (const Line& line : lines) {
        if (line.network == &network) {
            hub_close(*running, line.id);
        }
    }
}

void LocalService::set_delay(const MemoryNetwork& network, int pumps, Random* chance) {
    // Reaches only connections already taken up by a pump; later ones start without delay.
    for (Line& line : lines) {
        if (line.network == &network) {
            line.up.delay = line.down->delay = pumps;
            line.up.chance = line.down->chance = chance;
        }
    }
}

void LocalService::tick() {
    now += 16'667;
    pump();
}

void LocalService::pump() {
    if (!running) {
        return;
    }
    for (Attachment& attachment : attachments) {
        open_new_connections(attachment);
    }
    // Runs before the hub writes anything, so a reply written in this pump with a delay of 1
    // arrives in the next one.
    for (Line& line : lines) {
        line.down->tick(line.connection->to_game);
    }
    for (Line& line : lines) {
        std::vector<std::uint8_t> arrived;
        // Lets out what is due before adding what is new, which keeps the bytes in order. With no
        // delay and nothing waiting, new bytes go straight into `arrived`.
        line.up.tick(arrived);
        line.up.send(line.connection->from_game, arrived);
        line.connection->from_game.clear(); // It keeps its room, so that a send allocates nothing.
        hub_receive(*running, line.id, arrived);
        // A closed connection is kept until its delay line is empty, so the last bytes the game
        // sent still reach the hub.
        if (line.connection->closed_by_game && line.up.empty()) {
            hub_close(*running, line.id);
        }
    }
    hub_update(*running);
    // Removal waits until here because the loop above is still walking `lines` when it closes one.
    std::erase_if(lines, [](const Line& line) { return line.connection->closed_by_peer; });
}

void LocalService::kill() {
    running.reset();
    lines.clear();
    for (Attachment& attachment : attachments) {
        // Includes connections that no pump has taken up yet, so a restarted hub doesn't inherit
        // them.
        for (const auto& connection : attachment.network->connections) {
            connection->closed_by_peer = true;
        }
        set_ports_closed(*attachment.network, true);
    }
}

void LocalService::restart() {
    kill();
    running.emplace(settings, static_cast<HubHost&>(*this));
    for (Attachment& attachment : attachments) {
        set_ports_closed(*attachment.network, false);
    }
}

void LocalService::open_new_connections(Attachment& attachment) {
    const auto& connections = attachment.network->connections;
    while (attachment.connections_seen < connections.size()) {
        // The count moves on for skipped connections too, so each is looked at once.
        const auto& connection = connections[attachment.connections_seen++];
        if (!connection->closed_by_peer) {
            const auto down = std::make_shared<DelayLine>();
            const service::ConnectionId id = hub_open(
                *running, std::make_unique<MemoryLink>(connection, down), attachment.address);
            lines.push_back({attachment.network, connection, id, down});
        }
    }
}

void LocalService::set_ports_closed(MemoryNetwork& network, bool closed) {
    // The fallback port follows the main one, so a game that tries it next meets the same state.
    for (const int port : {settings.port, wire::default_fallback_port}) {
        if (closed) {
            network.closed_ports.insert(port);
        } else {
            network.closed_ports.erase(port);
        }
    }
}

} // namespace tolvane
