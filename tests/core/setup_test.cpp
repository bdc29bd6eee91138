/*
 * Checks what the client does before, during and after the call that hands it its settings. The
 * fixture leaves the client initialised but without settings, so each test decides when that call
 * comes, or whether it comes at all.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct StartingUp : testing::Test, ScriptedPeer {};

TEST_F(StartingUp, TheServerObjectMustBePersistent) {
    EXPECT_EQ(windows.inits, 1);
    EXPECT_THAT([&] { shs_init(client, obj_player); },
                testing::ThrowsMessage<FatalError>(
                    "shs_init(): The Skeinhall Server-object should be persistent."));
}

TEST_F(StartingUp, BeforeTheSettingsOnlyTheWindowsAreStepped) {
    XAction(client, ActionType::vs_end);
    frame();
    EXPECT_EQ(windows.steps, 1);
    // The frame has left the action where it was, which shows that only the windows had their
    // turn.
    EXPECT_EQ(shs_action_get_id(client), ActionType::vs_end);
    EXPECT_TRUE(self_variable(client, "room").is_missing());
}

TEST_F(StartingUp, AnEarlyCallIsReportedEvenWithErrorsHiddenAndStillWorks) {
    shs_debug_hide_errors(client);
    shs_self_set(client, "hp", 3);
    EXPECT_EQ(errors(), Texts{"shs_settings wasn't called before calling an other script!"});
    EXPECT_EQ(self_variable(client, "hp"), 3);
}

TEST_F(StartingUp, TheSettingsTakeTextsAndMakeTheOtherPlayersPersistent) {
    // With the server object's instance gone, shs_settings() has to make a new one, which the last
    // check looks for.
    instance_destroy(engine, *instance_first(engine, obj_server));
    shs_settings(client, "0", "2.5", obj_player, obj_other_player);
    EXPECT_FALSE(client.setup.simple_mode);
    EXPECT_EQ(client.setup.version_num, 2.5);
    EXPECT_TRUE(engine.objects.find(obj_other_player)->persistent);
    EXPECT_NE(instance_first(engine, obj_server), nullptr);
}

TEST_F(StartingUp, AServerObjectThatIsMadeLateLeavesDebuggingOn) {
    instance_destroy(engine, *instance_first(engine, obj_server));
    // Debugging is switched on while no server instance exists, so making one during the setup
    // must not reset it.
    shs_debug_enable(client);
    set_up();
    EXPECT_TRUE(client.setup.debugging);
}

TEST_F(StartingUp, OneMissingPlayerObjectLeavesBothOut) {
    shs_settings(client, true, 1, obj_player, ObjectId{-1});
    // A player instance exists here, yet the room is the only variable the client sets after a
    // frame, so nothing is taken from the player.
    instance_create(engine, obj_player, {});
    frame();
    EXPECT_EQ(client.setup.obj_other_player, ObjectId::none);
    EXPECT_EQ(self_variable(client, "room"), 0);
    EXPECT_EQ(client.shared.self.variables.size(), 1u);
}

TEST_F(StartingUp, OnlyAFirstArgumentOfUpdateMeansAnUpdateHasRun) {
    EXPECT_FALSE(shs_update_has_updated(client));
    engine.options.arguments = {"--debug", "-update"};
    EXPECT_FALSE(shs_update_has_updated(client));
    engine.options.arguments = {"-update"};
    EXPECT_TRUE(shs_update_has_updated(client));
}

} // namespace
} // namespace tolvane
