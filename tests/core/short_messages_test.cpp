/*
 * Cuts messages short at every possible length and checks that no such piece changes the client,
 * while the whole message does. A furnished client holds records for the messages to act on, and
 * its after() dispatches one message and returns a snapshot of the client as texts. Comparing two
 * snapshots is then enough to tell whether anything in them changed. A new kind of state is
 * covered only once it is added to that snapshot.
 */
#include "core/dispatcher.h"
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// A client with one record of every kind. The id 0 is among them because that is what a field
/// that is not all there reads as.
struct Furnished : ScriptedPeer {
    Furnished() {
        log_in();
        add_player(2, 30, "Bea");
        define_player(3, 31);
        // The snapshot reads the data block at position 0 without a check, so one has to be there
        // before the first message is tried.
        shs_bdb_open(client, 0, false, recorder("opened"));
        push({7, 0, f32(1)});
        push({8, 2, u16(0), 0xC0, obj_player, 0x08});
        push({25, u16(9), u16(9)});
        push({40, u32(0), "", "dig"});
        push({42, u32(0), ""});
        push({43, u32(0), "Bea", f64(1)});
        push({46, u32(0), "Bea"});
        push({49, 1});
        push({51, 2, 1});
        push({54, u32(0), "", "jumps"});
        push({55, u32(0), f64(1)});
        push({76, s32(0), 1});
        deliver({90, s32(1)});
    }

    /// Returns everything that a message could have changed.
    Texts after(const Bytes& message) {
        // The first byte is the message number and the rest its content, so the message must not
        // be empty. It goes straight to the dispatcher, without a connection or a frame in
        // between.
        wire::Message in(message.front(), wire::ByteSpan(message).subspan(1));
        dispatch_message(client, in);
        const SyncId synced = sync_id_of(0);
        // A message may remove the instance or the player, so the snapshot puts -1 in place of a
        // field whose record is gone.
        const InstanceRecord* record = XServer_instance_find(client, synced);
        Texts state;
        for (const Value& value : std::initializer_list<Value>{
                 client.actions.queue.size(),
                 shs_self_playerid(client),
                 shs_self_name(client),
                 shs_self_admin_rights(client),
                 shs_master_player(client),
                 shs_other_count(client),
                 shs_other_exists(client, 30, "hp"),
                 shs_other_admin_rights(client, 30),
                 client.players.count() > 0 ? client.players.at(0)->motion.delay : -1,
                 shs_team_score_get(client, 0),
                 shs_session_count(client),
                 shs_vs_time(client),
                 shs_achievement_count(client),
                 shs_achievement_isreached(client, "dig"),
                 shs_statistic_count(client),
                 shs_statistic_get(client, "jumps"),
                 shs_highscore_list_count(client),
                 shs_highscore_count(client, 0),
                 shs_friend_count(client),
                 shs_location_isonum(client),
                 client.sync_registry.window.start,
                 XServer_instanceN(client),
                 shs_instance_get(client, synced, "hp"),
                 shs_instance_get_owner(client, synced),
                 record ? record->motion.target.x : -1,
                 client.data_blocks.at(0).opened,
                 client.data_blocks.at(0).locked,
             }) {
            state.push_back(to_text(value));
        }
        return state;
    }
};

TEST(ShortMessages, OnlyAWholeMessageChangesARecordOrQueuesAnAction) {
    // A whole message has to differ from what the constructor delivered, or its effect could not
    // be seen: message 7 carries 2 here and 1 there. The number of the last one is 190 + 40 = 230.
    const Frames messages = frames({
        {3, 2, record("hp", 1)},
        {4, 2, s32(1), s32(1), 128, 0, 0},
        {5, 0, 3, "Cy"},
        {5, 1, 2},
        {7, 0, f32(2)},
        {9, u16(0)},
        {10, 2, s32(0), "hi"},
        {20, 1},
        {21, s32(0), 0},
        {22, 2, 1, 2, 193, 122, chars("ab")},
        {24, s64(8)},
        {25, u16(1), u16(2)},
        {26, 2, 0xC0, 5, 0x08},
        {29, 2, u16(1), 0x03, 5, 1, 2, 0x08, 1, record("hp", "full")},
        {40, u32(1), "Build", "hut"},
        {41, u32(0)},
        {42, u32(1), "Gems"},
        {43, u32(0), "Cy", f64(2)},
        {44, u32(0)},
        {45, 1},
        {46, u32(1), "Cy"},
        {47, u32(0), "Bea"},
        {48, u32(0), "Bea"},
        {49, 2},
        {51, 2, 2},
        {53, 2},
        {54, u32(1), "Steps", "steps"},
        {55, u32(0), f64(2)},
        {58, 1},
        {61, u16(0), record("hp", 1)},
        {62, u16(0), s32(1), s32(1), 128, 0, 0},
        {63, u16(0), 3},
        {75, s32(0), s32(2), 1, 2},
        {76, s32(0), 2},
        {80, s32(1)},
        {84, s32(1)},
        {90, s32(2)},
        {92, u16(1)},
        {94, 2, u32(1), 0, 1, "a", u32(2), 0, 1, "b"},
        {131, "ADA"},
        {132, u32(578), "NO", "Norway", "nb"},
        {144, s32(1)},
        {190 + 0b1010'00, 2, s32(1), s32(1)},
    });
    for (const Bytes& message : messages) {
        SCOPED_TRACE(testing::PrintToString(message));
        // Each message gets a client of its own, so that the change made by one cannot hide that
        // of the next.
        Furnished peer;
        const Texts untouched = peer.after({60});
        // The cuts share one client, since none of them may change it. They run from the message
        // number alone to all but the last byte, so the five bytes of message 84 give pieces of
        // one to four. The assertion ends the test at the first change, because later cuts would
        // no longer start from the untouched state.
        for (auto end = message.begin() + 1; end != message.end(); ++end) {
            ASSERT_EQ(peer.after({message.begin(), end}), untouched) << end - message.begin();
        }
        EXPECT_NE(peer.after(message), untouched);
    }
}

} // namespace
} // namespace tolvane
