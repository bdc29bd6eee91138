/*
 * Feeds peer messages straight into running games and checks which ones take effect. Malformed
 * messages, and those whose sender lacks the right or whose claim the store does not confirm, go
 * through expect_ignored, which compares the receiver before and after each one. The remaining
 * tests send valid messages and look at the other player's blocks, access or chat, or at the
 * store. Positions are in pixels, 32 to a cell, so cell {22, 18} appears in messages as 704 and
 * 576.
 */
#include "builder.h"
#include "game/profile.h"
#include "game/world/blocks.h"

#include <limits>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The id is a plain int, so that numbers outside PeerMessage can be sent too.
struct Sample {
    int id;
    std::vector<Value> values;
};

/// Hands each message to `receiver` as coming from `sender`, and expects nothing to come of it.
void expect_ignored(Actor& receiver, Actor& sender, const std::vector<Sample>& samples) {
    // The state is taken once, before the first sample, so a change that slips through cannot
    // become the new normal for the samples after it.
    const Point place = body_of(receiver).position();
    const std::size_t blocks = instances_of(receiver.engine(), obj_block).size();
    const bool access = receiver.game().visits.access;
    receiver.clear_chat();
    sender.clear_chat();
    receiver.machine.system.debug_lines.clear();
    int count = 0;
    for (const auto& [id, values] : samples) {
        // Ids repeat within a list, so the running number is what tells the failing sample apart.
        SCOPED_TRACE("message " + std::to_string(id) + ", sample " + std::to_string(++count));
        // Handing the message to p2p_receive skips the sending side, so only the receiver's own
        // checks can stop it.
        p2p_receive(receiver.game(), id, id_of(sender), values);
        // Effects may come later than the call, for instance after an answer from the store, so
        // everything has to settle before the checks.
        receiver.scenario.settle();
        ASSERT_EQ(receiver.room(), rm_world);
        ASSERT_THAT(receiver.chat(), IsEmpty());
        ASSERT_THAT(sender.chat(), IsEmpty());
        ASSERT_THAT(receiver.machine.system.debug_lines, IsEmpty());
        ASSERT_EQ(body_of(receiver).position(), place);
        ASSERT_EQ(instances_of(receiver.engine(), obj_block).size(), blocks);
        ASSERT_EQ(receiver.game().visits.access, access);
        ASSERT_FALSE(profile_has(receiver.game(), profile::vip));
    }
}

TEST_F(InWorld, MalformedMessagesAreIgnoredEvenFromAModerator) {
    Actor& mod = scenario.join_world(moderator_name, "home");
    furnish(ada, {2, 2}, "3");
    // The sender is a moderator, so a missing right cannot be the reason for a refusal. Many
    // samples miss a valid message by one detail: objects 21 and 39 lie just outside 22 to 38, x
    // 1408 is the first column past 44 cells, and y 704 the first row past 22. Others have a
    // number where text belongs or the reverse. The block at cell {2, 2} gives the removals at 64
    // a real target.
    expect_ignored(ada, mod,
                   {
                       {0, {}},
                       {16, {"x"}},
                       {1, {"a", 0, "b"}},
                       {1, {"a", "0", "b", 0}},
                       {1, {"a", not_a_number, "b", 0}},
                       {2, {}},
                       {2, {7}},
                       {3, {"0", "0"}},
                       {3, {0, 0, 22}},
                       {3, {"0", "0", 5}},
                       {3, {"0", "0", 21}},
                       {3, {"0", "0", 39}},
                       {3, {"0", "0", 1e30}},
                       {3, {"1408", "0", 22}},
                       {3, {"0", "-32", 22}},
                       {3, {"0", "704", 22}},
                       {3, {"nan", "0", 22}},
                       {3, {"", "0", 22}},
                       {4, {"64"}},
                       {4, {64, 64}},
                       {4, {"65", "64"}},
                       {4, {"1e300", "64"}},
                       {5, {"Mod", "Ada", infinity, 0}},
                       {5, {"Mod", "Ada", 5000, 0}},
                       {5, {"Mod", "Eve", 64, 0}},
                       {6, {"Mod"}},
                       {7, {"Mod", "Ada", 3}},
                       {9, {infinity}},
                       {9, {"60"}},
                       {10, {0, "Mod"}},
                       {10, {51, "Mod"}},
                       {10, {not_a_number, "Mod"}},
                       {11, {"block_1", "Mod"}},
                       {11, {"", "Mod"}},
                       {12, {}},
                       {13, {"Mod", "Ada", "home"}},
                       {14, {}},
                       {103, {704, "111"}},
                       {103, {-32, "111"}},
                       {103, {"0", "111"}},
                   });
}

TEST_F(SharedWorld, AStrangerCommandsNothingInALockedWorld) {
    place(ada, ItemNumber::lock, {22, 18});
    // These are well formed, so only the sender's standing can get them refused. The removal at
    // 704, 576 aims at the lock itself.
    const std::vector<Sample> commands = {
        {2, {"Bob"}},
        {2, {""}},
        {3, {"0", "0", 22}},
        {4, {"704", "576"}},
        {103, {0, "111"}},
        {5, {"Bob", "all", 64, 64}},
        {6, {"Bob", "all"}},
        {7, {"Bob", "all", "home"}},
        {8, {}},
        {9, {60}},
        {14, {"all"}},
    };
    expect_ignored(ada, bob, commands);
    // The stranger's own game has to refuse as well, or his view of the world would part from the
    // owner's.
    expect_ignored(bob, bob, commands);
}

TEST_F(SharedWorld, ALockChangeThatTheStoreDoesNotBearOutChangesNoAccess) {
    Actor& mod = scenario.join_world(moderator_name, "home");
    // No lock has been placed yet, so any name given as owner is false, the true owner's and the
    // moderator's included.
    const std::vector<Sample> unlocked = {{2, {"Bob"}}, {2, {"Ada"}}, {2, {"Mod"}}};
    expect_ignored(ada, bob, unlocked);
    expect_ignored(bob, bob, unlocked);
    expect_ignored(bob, mod, unlocked);

    place(ada, ItemNumber::lock, {22, 18});
    // Without this the second half would prove nothing: the stranger has to be shut out before
    // false messages can fail to let him in.
    ASSERT_FALSE(bob.game().visits.access);
    // The world is locked now, and the empty name claims that it is not. Even the owner and the
    // moderator are not believed against the store.
    const std::vector<Sample> locked = {{2, {""}}, {2, {"Bob"}}};
    expect_ignored(bob, ada, locked);
    expect_ignored(ada, mod, locked);
}

TEST_F(SharedWorld, TheOwnerAndAModeratorEditALockedWorld) {
    Actor& mod = scenario.join_world(moderator_name, "home");
    place(ada, ItemNumber::lock, {22, 18});
    send_raw(ada, PeerMessage::add_block, {"0", "0", 30});
    // Positions snap to the nearest cell: x 30 becomes column 1 and y 3 becomes row 0, where
    // rounding down would give column 0.
    send_raw(mod, PeerMessage::add_block, {"30", "3", 38});
    // A row only fills gaps: the 0 leaves the 8 in column 0 alone, the u is already there, and the
    // 4 is new. With the lock that makes four blocks, so a second u would show in the count.
    send_raw(mod, PeerMessage::row, {0, "0u4"});
    EXPECT_EQ(row_seen(bob, 0), row_with(0, "8u4"));
    EXPECT_EQ(instances_of(bob.engine(), obj_block).size(), 4);
}

TEST_F(SharedWorld, EachRemovalTakesWhatStandsThereAtThatMoment) {
    furnish(ada, {0, 0}, "111");
    // Columns 0 and 1 hold blocks, column 3 holds none yet. The removal there must be spent at
    // once and not wait for the block added next, so column 2 keeps its 1 and column 3 gets its 3.
    for (const char* x : {"0", "32", "96"}) {
        peer_send(ada.game(), PeerMessage::remove_block, to_builders, {x, "0"});
    }
    send_raw(ada, PeerMessage::add_block, {"96", "0", 24});
    EXPECT_EQ(row_seen(bob, 0), row_with(2, "13"));
}

TEST_F(SharedWorld, ALockRemovedByMessageAloneUnlocksTheWorld) {
    place(ada, ItemNumber::lock, {22, 18});
    send_raw(ada, PeerMessage::remove_block, {"704", "576"});
    scenario.run(70);
    // Rows are stored under their y in pixels, here 18 * 32 = 576. The lock was the only block in
    // that row, so the whole entry goes.
    EXPECT_TRUE(scenario.stored("home", "576").is_missing());
    EXPECT_TRUE(scenario.stored("home", "owner").is_missing());
    EXPECT_TRUE(bob.game().visits.access);
}

TEST_F(SharedWorld, APullWithoutAnAvatarIsStillAnsweredButAKickFromTheOldWorldIsNot) {
    bob.say("/enter home");
    // The name is matched without regard to case, and the answer to the sender gives it in its
    // proper spelling.
    send_raw(ada, PeerMessage::pull, {"Ada", "BOB", 64, 64});
    EXPECT_EQ(bob.last_line().text, "You've been pulled by Ada");
    EXPECT_EQ(ada.last_line().text, "You pulled Bob");

    bob.wait_for_avatar();
    bob.leave_world();
    bob.clear_chat();
    // Addressed to the player by id, so that it reaches him although he has left the world it
    // concerns.
    send_raw(ada, PeerMessage::kick, {"Ada", "all"}, id_of(bob));
    EXPECT_THAT(bob.chat(), IsEmpty());
}

TEST_F(InWorld, VipSecondsAddUpShowANoticeAndRunOut) {
    Actor& mod = scenario.join_world(moderator_name, "home");
    send_raw(mod, PeerMessage::give_vip, {60});
    scenario.run(100);
    send_raw(mod, PeerMessage::give_vip, {40});
    // The profile holds the time at which the status ends, and a second gift moves that end
    // further: 60 + 40 = 100, less about 2 seconds gone by. Starting anew would leave only 40.
    EXPECT_NEAR(profile_number(ada.game(), profile::vip) - shs_time(ada.game().client), 98, 1);
    scenario.run(150);
    // The notice names the latest gift of 40, not the sum. It is still up 150 steps after that
    // gift and gone 10 steps later.
    EXPECT_TRUE(ada.sees("VIP received") && ada.sees("You've received 40"));
    scenario.run(10);
    EXPECT_FALSE(ada.sees("VIP received"));

    ada.clear_chat();
    scenario.skip_seconds(100);
    scenario.settle();
    EXPECT_THAT(ada.chat(),
                ElementsAre("Your VIP status has expired, all VIP permissions were removed."));
}

} // namespace
} // namespace tolvane
