/*
 * Feeds clients the syncs by which a peer would have objects made in their game, and checks that
 * they neither end the game nor leave anything behind that they should not. Some messages are
 * written by hand straight into an actor's inbox, while others are sent by a second client and
 * pass through the service. The first two tests widen the list of objects that peers may create to
 * every number; the later ones keep the game's own setting, under which a sync is dropped with a
 * line in the debug log, and count those lines.
 */
#include "core/instance_sync.h"
#include "core/wire/sync_message.h"
#include "game/avatar/avatar.h"
#include "support/scenario/scenario.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// Delivers a peer's sync of that object, with its place, size and animation all set to `number`.
void receive_sync(Actor& actor, int object, double number) {
    const std::array names{"x",           "y",           "image_xscale", "image_yscale",
                           "image_index", "image_speed", "image_angle",  "image_alpha"};
    wire::Outbox peer(wire::Direction::to_client);
    // The head carries the number of variables that follow, taken from the list itself, so the two
    // still agree when a name is added or removed.
    write_sync_head(begin_message(peer).u8(wire::first_cache_index), {object, {}, names.size()});
    for (const char* name : names) {
        XServer_writevariable(peer, wire::Scope::sync, name, number, wire::default_precision);
    }
    end_message(peer, wire::ToClient::sync_once);
    append_received(actor.game().client.connection.inbox, peer.send_buffer.written());
}

/// As in a game that lets peers make each of its objects: only the server object stays out.
void expect_to_survive_every_object(Actor& actor) {
    std::vector<ObjectId> every;
    for (int object = 0; object <= actor.engine().objects.limit(); ++object) {
        every.push_back(ObjectId{object});
    }
    shs_instance_sync_creatable(actor.game().client, every);
    for (int object = 0; object <= actor.engine().objects.limit(); ++object) {
        SCOPED_TRACE(object);
        // Two kinds of number must make nothing: one without an object behind it, and the server
        // object, even though the list above names it.
        const bool may_be_made = actor.engine().objects.find(ObjectId{object}) &&
                                 ObjectId{object} != actor.game().client.setup.obj;
        const int first_id = actor.engine().instances.next_id;
        // One ordinary value, then two near the limits of a double, where even doubling overflows
        // to infinity.
        for (const double number : {1.0, 1e308, -1e308}) {
            receive_sync(actor, object, number);
        }
        // Asserted, since further objects would tell nothing once the game has stopped; the trace
        // above names the object that was being tried.
        ASSERT_NO_THROW(actor.scenario.settle());
        ASSERT_TRUE(actor.running());
        // Each of the three syncs must make an instance and so use up an id. The bound is a
        // minimum because a new object may make others of its own.
        EXPECT_GE(actor.engine().instances.next_id - first_id, may_be_made ? 3 : 0);
    }
    EXPECT_EQ(instances_of(actor.engine(), actor.game().client.setup.obj).size(), 1u);
}

TEST(SyncedObjects, NoneEndsTheGameOnAMenu) {
    Scenario scenario;
    expect_to_survive_every_object(scenario.join("Ada"));
}

TEST(SyncedObjects, NoneEndsTheGameInAWorld) {
    Scenario scenario;
    expect_to_survive_every_object(scenario.join_world("Ada", "home"));
}

int living(Actor& actor, ObjectId kind) {
    int count = 0;
    instance_each(actor.engine(), kind, [&](const Instance&) { ++count; });
    return count;
}

int lines_of(const Actor& actor, const std::string& line) {
    return static_cast<int>(std::ranges::count(actor.machine.system.debug_lines, line));
}

TEST(SyncedObjects, PeersMakeNothingInThisGame) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    Actor& bob = scenario.join_world("Bob", "home");
    Client& client = ada.game().client;
    const double avatar = number_of(avatar_find(ada.game())->id);
    const double hud = number_of(instance_first(ada.engine(), obj_gui)->id);
    const double rows = number_of(instance_first(ada.engine(), obj_save)->id);
    const double server = number_of(instance_first(ada.engine(), obj_server)->id);
    // Counted before any sync is sent, because Bob's game may hold such instances of its own.
    const int rows_kept = living(bob, obj_save);
    constexpr int flood = 50; // With the rest, within what the service passes on at once.
    for (int sync = 0; sync < flood; ++sync) {
        shs_instance_sync(client, avatar, is_onetime);
    }
    shs_instance_sync(client, avatar, is_full);
    shs_instance_sync(client, hud, is_onetime);
    shs_instance_sync(client, rows, is_extended);
    shs_instance_sync(client, server, is_full);
    scenario.run(30);

    // The avatar is sent 50 times as a one-time sync and once in full, which makes 51 lines.
    EXPECT_EQ(
        lines_of(bob, "Dropped a received sync of obj_player, which peers may not create here"),
        flood + 1);
    EXPECT_EQ(lines_of(bob, "Dropped a received sync of obj_gui, which peers may not create here"),
              1);
    EXPECT_EQ(
        lines_of(bob, "Dropped a received sync of obj_server, which peers may not create here"), 1);
    EXPECT_EQ(living(bob, obj_player), 1);
    EXPECT_EQ(living(bob, obj_gui), 1);
    EXPECT_EQ(living(bob, obj_place), 1);
    EXPECT_EQ(living(bob, obj_save), rows_kept);
    EXPECT_EQ(XServer_instanceN(bob.game().client), 0) << "the longer syncs left no record";
    EXPECT_TRUE(bob.running());
}

TEST(SyncedObjects, AFullSyncOfAnObjectNumberThatNamesNothingLeavesNoRecord) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    const int unknown = ada.engine().objects.limit() + 1;
    // Each message has its own id, so a record kept for one could not be hidden by the next.
    for (std::uint16_t wire_id = 1; wire_id <= 3; ++wire_id) {
        wire::Outbox peer(wire::Direction::to_client);
        write_sync_head(begin_message(peer).u8(wire::first_cache_index).u16(wire_id),
                        {unknown, {}, 0});
        end_message(peer, wire::ToClient::sync_full);
        append_received(ada.game().client.connection.inbox, peer.send_buffer.written());
    }
    scenario.settle();
    EXPECT_EQ(lines_of(ada, "Dropped a received sync of object " + std::to_string(unknown) +
                                ", which peers may not create here"),
              3);
    EXPECT_EQ(XServer_instanceN(ada.game().client), 0);
}

} // namespace
} // namespace tolvane
