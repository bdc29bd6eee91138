/*
 * Drives simulated clients from launch to the login screen and beyond, and checks what a player
 * meets when the version gate, a ban, a lost connection or a logout steps in. A Scenario holds the
 * clients and the service they talk to, and moves them on when it runs. Each Actor brings a
 * scripted machine of its own, whose network, storage, dialogs and canvas the tests feed or read,
 * so an expectation speaks of the moment at which the last run or wait stopped.
 */
#include "game/moderation/standing.h"
#include "game/profile.h"
#include "game/server.h"
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto update_text =
    "New update is available, please download it before you can play online!";
constexpr auto ban_text = "You are banned from Tolvane, if you believe it is a mistake, contact "
                          "support@tolvane.example!";

TEST(StartUp, PassesTheLoadingScreenToTheLoginScreen) {
    Scenario scenario;
    Actor& ada = scenario.add_actor();
    ada.launch();
    scenario.run(68);
    EXPECT_TRUE(ada.sees("Loading, please wait..."));

    ada.wait_for(rm_login);
    EXPECT_TRUE(shs_info_isconnected(ada.game().client));
    EXPECT_THAT(ada.chat(), ElementsAre("Welcome to Tolvane!"));
    EXPECT_THAT(ada.machine.network.requested_urls,
                ElementsAre("http://ip.tolvane.example/ip.php"));
    EXPECT_EQ(ada.machine.advertising.interstitial_unit, ada.settings.interstitial_id);
    EXPECT_THAT(ada.machine.dialogs.errors, IsEmpty());
}

TEST(StartUp, ThemesTheServiceWindowsAndOpensNone) {
    Scenario scenario;
    Actor& ada = scenario.join("Adaline");
    scenario.join("Grace");
    Windows& windows = ada.game().windows;
    for (const WindowRegistry::Entry& window : windows.registry.entries) {
        EXPECT_EQ(window.root, ElementId::none);
    }

    shs_show_message(windows, "Hello");
    scenario.run(40);
    // Asserted, because the next line dereferences what find returns for the same text.
    ASSERT_TRUE(ada.sees("Hello"));
    EXPECT_EQ(ada.machine.canvas.find("Hello")->color, 11241336u);
    EXPECT_EQ(windows.ui.fonts.f_text, FontId{2});
}

TEST(StartUp, TakesOnlyAnAddressFromTheIpLookup) {
    struct Case {
        HttpReply reply;
        // Left empty where the reply must be refused; nothing is then stored under login and ip,
        // and the identity reads 0.0.0.0.
        std::optional<std::string> taken;
    };
    // Space around an address is trimmed, but a body with anything more is refused whole instead
    // of being cut down to the address it starts with. The last case gives its length, 13, because
    // a string built from the bare literal would end at the zero byte and lose the x, which would
    // leave a plain valid address.
    const Case cases[] = {
        {{200, "203.0.113.7"}, "203.0.113.7"},
        {{200, " 2001:db8::7\r\n"}, "2001:db8::7"},
        {{404, "203.0.113.7"}},
        {{0, ""}},
        {{200, ""}},
        {{200, "<html>Sign in to this network</html>"}},
        {{200, "203.0.113.256"}},
        {{200, "203.0.113.7\n[login]\nuser=eve"}},
        {{200, std::string("203.0.113.7\0x", 13)}},
    };
    Scenario scenario;
    for (const auto& [reply, taken] : cases) {
        Actor& actor = scenario.add_actor();
        actor.launch();
        actor.machine.network.replies.push_back(reply);
        scenario.run(2);
        EXPECT_EQ(actor.machine.storage.read("login", "ip"), taken) << reply.body;
        EXPECT_EQ(actor.game().identity.ip, taken.value_or("0.0.0.0"));
    }
}

TEST(VersionGate, LetsInTheVersionItAsksFor) {
    // The minimum equals the client's own version, the edge at which the gate still opens; the
    // next test asks for one more.
    Scenario scenario({.min_version = client_version});
    EXPECT_EQ(scenario.join("Ada").room(), rm_worlds);
}

TEST(VersionGate, HoldsAnOlderClientOnTheLoadingScreen) {
    Scenario scenario({.min_version = client_version + 1});
    Actor& ada = scenario.add_actor();
    ada.launch();
    scenario.run(400);
    EXPECT_EQ(ada.room(), rm_loading);
    EXPECT_TRUE(ada.sees("Load failed!"));
    ASSERT_TRUE(ada.sees(update_text));
    EXPECT_EQ(ada.machine.canvas.find(update_text)->color, red);
}

TEST(BanGate, KeepsABannedPlayerOutAndSilentUntilTheBanEnds) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    self_ban(ada.game(), 1000, "speed hack");
    EXPECT_THAT(ada.chat(),
                testing::Contains("You've been auto-banned by system, reason: speed hack"));
    scenario.run(300);
    EXPECT_TRUE(ada.sees(ban_text));

    // Emptied first, so that any prompt found afterwards must come from the command.
    ada.machine.dialogs.prompts.clear();
    ada.say("/announce let me in");
    EXPECT_THAT(ada.machine.dialogs.prompts, IsEmpty());

    ada.launch_to_login();
    ada.try_log_in("Ada");
    scenario.run(300);
    EXPECT_TRUE(ada.sees(ban_text));

    // The ban was set for 1000 and some time has run since, so skipping 1000 seconds more lands
    // past its end.
    scenario.skip_seconds(1000);
    ada.launch_to_login();
    ada.log_in("Ada");
}

TEST(BanGate, LetsThroughABanThatEndsNow) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    self_ban(ada.game(), 0, "a warning");
    ada.wait_for(rm_worlds);
}

TEST(Connection, ItsLossIsToldOnceAndRestartsTheGame) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    profile_write(ada.game(), profile::gems, 77.5);
    // The write must reach the service before it restarts, since the value is read back after the
    // next login.
    scenario.settle();

    scenario.service.restart();
    ada.say("anyone there?");
    ada.wait_for(rm_login);
    EXPECT_THAT(ada.machine.dialogs.messages, ElementsAre("Connection lost!"));
    EXPECT_EQ(ada.game().identity.username, "");
    EXPECT_EQ(ada.game().visits.world, "");

    // Nothing is typed before the click, so this login depends on what was kept across the
    // restart.
    ada.click(obj_button_login);
    ada.wait_for(rm_worlds);
    EXPECT_EQ(profile_number(ada.game(), profile::gems), 77.5);
}

TEST(Connection, AServiceThatIsDownIsReportedAndTriedAgain) {
    Scenario scenario;
    Actor& ada = scenario.add_actor();
    scenario.service.kill();
    ada.launch();
    EXPECT_TRUE(ada.sees("spr_logo")) << "the box must not stand on an empty window";
    scenario.run_until("the message", [&] { return !ada.machine.dialogs.messages.empty(); });
    EXPECT_THAT(ada.machine.dialogs.messages, ElementsAre("Connection lost!"));

    scenario.service.restart();
    ada.wait_for(rm_login);
    ada.try_register("Ada");
    ada.log_in("Ada");
}

TEST(Logout, RestartsTheGameAndFreesTheAccount) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    ada.log_out();
    EXPECT_THAT(scenario.service.hub().players, IsEmpty());
    EXPECT_THAT(ada.chat(), ElementsAre("Welcome to Tolvane!"));
    EXPECT_THAT(ada.machine.dialogs.messages, IsEmpty());
    EXPECT_FALSE(ada.machine.advertising.banner);
    ada.log_in("Ada");
}

} // namespace
} // namespace tolvane
