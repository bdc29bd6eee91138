// Client cores on the real network, for a service on this machine.
#pragma once

#include "platform/tcp_network.h"
#include "service/party.h"

#include <thread>

namespace tolvane {

struct SocketParty : Party {
    ~SocketParty() override { gamers.clear(); }

    Gamer& connect() override {
        Gamer& gamer = gamers.emplace_back(&network);
        gamer.client.settings.host = "127.0.0.1";
        gamer.client.settings.port = gamer.client.settings.fallback_port = port;
        gamer.set_up();
        until([&] { return shs_info_isresponding(gamer.client); });
        return gamer;
    }

    void frame() override {
        for (Gamer& gamer : gamers) {
            gamer.frame();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    TcpNetwork network;
    int port = 0;
};

} // namespace tolvane
