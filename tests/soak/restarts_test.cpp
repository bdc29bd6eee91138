// One program restarts its game again and again, on the real canvas and over real sockets.
#include "holdings.h"
#include "platform/tcp_network.h"
#include "service/server.h"
#include "support/picture/picture.h"
#include "support/scenario/building.h"
#include "windows/list_windows.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvane {
namespace {

using namespace std::chrono_literals;

constexpr int restarts = 100;

/// The service, which shares the heap here, remembers its latest 65,536 sessions.
constexpr int bytes_per_session = 80;

/// Waits for other threads, doing `meanwhile` every few milliseconds.
bool eventually(
    const std::function<bool()>& done, const std::function<void()>& meanwhile = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        meanwhile();
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

struct Restarts : testing::Test {
    Restarts() {
        ada.canvas = &picture.canvas();
        ada.network = &network;
        ada.settings.service.host = "127.0.0.1";
        ada.settings.service.port = ada.settings.service.fallback_port = server.port();
        ada.settings.ip_lookup_host = "127.0.0.1:" + std::to_string(server.http_port());
        ada.launch();
        load(rm_login);
        ada.try_register("Ada");
        wait_until([&] { return ada.last_line().text == "Registered, you can now login!"; });
    }

    void wait_until(const std::function<bool()>& done) {
        if (!eventually(done, [&] { ada.frame(); })) {
            throw std::runtime_error("Waited in vain; the chat says: " + ada.last_line().text);
        }
    }

    /// Cuts the loading screen short, which would take up most of the test.
    void load(RoomId next) {
        wait_until(
            [&] { return ada.room() == rm_loading && ada.game().loading.next_room == next; });
        ada.frame();
        room_go_to(ada.engine(), next);
        scenario.run(2);
    }

    /// From the login screen into a world, and to Logout while a list has its rows on a surface.
    void play_one_run() {
        ada.fill_in(obj_textbox_username, "Ada");
        ada.fill_in(obj_textbox_password, std::string(any_password));
        ada.click(obj_button_login);
        load(rm_worlds);
        ada.fill_in(obj_textbox_world_name, "home");
        ada.machine.dialogs.question_answers = {true};
        ada.click(obj_button_world_enter);
        load(rm_world);
        ada.game().client.highscores.lists.add(1, {1, "Builders"})->entries = {{"Ada", 1}};
        shs_show_highscore(ada.game().windows, 1);
        scenario.run(20);
        ada.tap(Key::escape);
        load(rm_worlds);

        // Every run alike, so that what the canvas caches stops growing.
        ada.engine().random = {};
        ada.click(obj_button_menu_logout);
        load(rm_login);
        wait_until([&] { return ada.game().identity.ip != unknown_ip; });
        // What the headless host has recorded is no leak.
        ada.machine.dialogs = {};
        ada.machine.audio.calls.clear();
        ada.machine.system.debug_lines.clear();
    }

    service::Server server{{.port = 0, .http_port = 0, .hash_cost = service::HashCost::cheap}};
    Picture picture{176, 96};
    TcpNetwork network;
    Scenario scenario;
    Actor& ada = scenario.add_actor();
};

TEST_F(Restarts, AHundredLeakNoMemoryTextureOrSocket) {
    for (int run = 0; run < 5; ++run) {
        play_one_run();
    }
    const std::int64_t bytes = heap_bytes_held();
    const int textures = textures_held();
    const int sockets = sockets_held();
    ASSERT_TRUE(bytes > 0 && textures > 0 && sockets > 0) << "the counting does not work";

    for (int run = 0; run < restarts; ++run) {
        play_one_run();
    }
    EXPECT_LE(textures_held(), textures);
    EXPECT_TRUE(eventually([&] { return sockets_held() <= sockets; })) << sockets_held();
    const std::int64_t allowed = restarts * bytes_per_session + heap_count_drift;
    EXPECT_TRUE(eventually([&] { return heap_bytes_held() - bytes < allowed; }))
        << heap_bytes_held() - bytes << " bytes more";
}

} // namespace
} // namespace tolvane
