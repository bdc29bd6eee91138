#include "core/wire/sync_message.h"
#include "support/scenario/scenario.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// Delivers a peer's sync of that object, with its place, size and animation all set to `number`.
void receive_sync(Actor& actor, int object, double number) {
    const std::array names{"x",           "y",           "image_xscale", "image_yscale",
                           "image_index", "image_speed", "image_angle",  "image_alpha"};
    wire::Outbox peer(wire::Direction::to_client);
    write_sync_head(begin_message(peer).u8(wire::first_cache_index), {object, {}, names.size()});
    for (const char* name : names) {
        XServer_writevariable(peer, wire::Scope::sync, name, number, wire::default_precision);
    }
    end_message(peer, wire::ToClient::sync_once);
    append_received(actor.game().client.connection.inbox, peer.send_buffer.written());
}

void expect_to_survive_every_object(Actor& actor) {
    for (int object = 0; object <= actor.engine().objects.limit(); ++object) {
        SCOPED_TRACE(object);
        const bool may_be_made = actor.engine().objects.find(ObjectId{object}) &&
                                 ObjectId{object} != actor.game().client.setup.obj;
        const int first_id = actor.engine().instances.next_id;
        for (const double number : {1.0, 1e308, -1e308}) {
            receive_sync(actor, object, number);
        }
        ASSERT_NO_THROW(actor.scenario.settle());
        ASSERT_TRUE(actor.running());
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

} // namespace
} // namespace tolvane
