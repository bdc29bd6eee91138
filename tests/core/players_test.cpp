/*
 * Checks what the client knows about itself and other players, and how each avatar instance is
 * placed, drawn and hidden from those records. Peers announce a short number for a player id, and
 * later messages use that number, which may be given to someone else. Instances find their record
 * through the player id they carry, so records and instances can disappear separately. The last
 * test works on the variable store directly, without a client.
 */
#include "support/allocations.h"
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

constexpr PlayerId bea = (PlayerId{1} << 60) + 1; // A real could not hold it.
constexpr PlayerId cy = 31;
/// An avatar is never scaled to nothing: a peer's scale of 0, or none, or one that is not finite,
/// becomes this.
constexpr double least_scale = 0.0001;

struct OtherPlayers : testing::Test, ScriptedPeer {
    OtherPlayers() { log_in(); }

    // Dereferences the first instance unchecked, so a player must have joined before this is
    // called.
    Instance& avatar() { return *instance_first(engine, obj_other_player); }
};

TEST_F(OtherPlayers, TheOwnIdentityArrivesPiecemealAndOutlastsLogout) {
    EXPECT_EQ(shs_master_player(client), -1);
    EXPECT_EQ(shs_self_name(client), "Ada");
    define_player(2, 4'294'967'301);
    // The id arrives as two halves, low one first: 5 + 1 * 4,294,967,296 is 4,294,967,301, the id
    // that number 2 was given above. That match makes this client the master once message 53 names
    // number 2.
    push({24, u32(5), u32(1)});
    push({49, 3});
    push({50});
    deliver({131, "ADA"});
    EXPECT_FALSE(shs_self_ismaster(client));
    deliver({53, 2});
    shs_logout(client);

    EXPECT_EQ(shs_self_playerid(client), 4'294'967'301);
    EXPECT_EQ(shs_self_admin_rights(client), 3);
    EXPECT_TRUE(shs_self_isguest(client));
    EXPECT_EQ(shs_self_name(client), "ADA");
    EXPECT_TRUE(shs_self_ismaster(client));
}

TEST_F(OtherPlayers, AreListedInOrderOfJoining) {
    add_player(2, bea, "Bea");
    add_player(3, cy, "Cy");
    add_player(4, 5, "CY");
    // The same name as Cy in other letter case. The search ignores case and returns whoever joined
    // first, so "cY" finds 31 and not 5.
    deliver({5, 3, 2});
    EXPECT_EQ(shs_other_count(client), 2);
    // Bea has left, so the others move up to places 0 and 1. An index outside the list gives 0,
    // while an unknown name gives -1.
    const std::pair<int, PlayerId> places[] = {{-1, 0}, {0, cy}, {1, 5}, {2, 0}};
    for (const auto& [index, player] : places) {
        EXPECT_EQ(shs_other_find(client, index), player);
    }
    EXPECT_EQ(shs_other_find_by_name(client, "cY"), cy);
    EXPECT_EQ(shs_other_find_by_name(client, "Bea"), -1);
}

TEST_F(OtherPlayers, VariablesKeepTheirKindAndReadNeutralWhenMissing) {
    add_player(2, bea, "Bea");
    push({3, 2, record("hat", "red")});
    // Defines number 9 as "hp" together with its first value, 197 - 192 = 5. The next message then
    // sets nothing new but has to be understood by number alone.
    push({133, 9, "hp", 197});
    push({3, 2, 9});
    deliver({51, 2, 2});
    EXPECT_EQ(shs_other_admin_rights(client, bea), 2);
    // bea - 1 is 2 to the power of 60. Rounded to a double, both ids would be equal and this would
    // wrongly return 2.
    EXPECT_EQ(shs_other_admin_rights(client, bea - 1), 0);
    EXPECT_FALSE(shs_other_has_changed(client, bea));

    // "speed" exists with 0 although it was never received, whereas "mp" and everything about the
    // absent Cy read 0 without existing.
    const std::tuple<PlayerId, std::string, Value, bool> cases[] = {
        {bea, "hat", "red", true}, {bea, "hp", 5, true},  {bea, "name", "Bea", true},
        {bea, "speed", 0, true},   {bea, "mp", 0, false}, {cy, "name", 0, false},
    };
    for (const auto& [player, name, value, exists] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shs_other_get(client, player, name), value);
        EXPECT_EQ(shs_other_get_real(client, player, name), value.real());
        EXPECT_EQ(shs_other_get_string(client, player, name), value.text());
        EXPECT_EQ(shs_other_isreal(client, player, name), value.is_number());
        EXPECT_EQ(shs_other_exists(client, player, name), exists);
    }
}

TEST_F(OtherPlayers, EveryNameAndKindIsKeptHoweverManyThereAre) {
    add_player(2, bea, "Bea");
    add_player(3, cy, "Cy");
    constexpr int names = 300; // More than get a number of their own.
    for (int n = 0; n < names; ++n) {
        const std::string name = "v" + std::to_string(n);
        // Even names go to Bea and odd ones to Cy, and every third is a number. "v4", for example,
        // is Bea's and holds text, so a mix-up of owner or kind shows up below.
        push({3, n % 2 == 0 ? 2 : 3, n % 3 == 0 ? record(name, n) : record(name, "t")});
    }
    // These two names normally hold numbers. Text must be kept and read back as text, but it must
    // not reach the instance, whose sprite stays 0 until 12 arrives.
    push({3, 2, record("sprite_index", "hero")});
    deliver({3, 3, record("room", "lobby")});
    for (int n = 0; n < names; ++n) {
        const std::string name = "v" + std::to_string(n);
        const PlayerId owner = n % 2 == 0 ? bea : cy;
        const PlayerId other = n % 2 == 0 ? cy : bea;
        SCOPED_TRACE(name);
        EXPECT_TRUE(shs_other_exists(client, owner, name));
        EXPECT_FALSE(shs_other_exists(client, other, name));
        EXPECT_EQ(shs_other_get(client, owner, name), n % 3 == 0 ? Value(n) : "t");
    }
    EXPECT_EQ(shs_other_get_string(client, bea, "sprite_index"), "hero");
    EXPECT_FALSE(shs_other_isreal(client, bea, "sprite_index"));
    EXPECT_EQ(shs_other_get_string(client, cy, "room"), "lobby");
    EXPECT_EQ(instances_of(engine, obj_other_player)[0]->sprite_index, SpriteId{0});

    deliver({3, 2, record("sprite_index", 12)});
    EXPECT_EQ(instances_of(engine, obj_other_player)[0]->sprite_index, SpriteId{12});
    // The same player returns after a new login, and values from the earlier session must not
    // reappear under her id.
    shs_logout(client);
    log_in();
    add_player(2, bea, "Bea");
    EXPECT_FALSE(shs_other_exists(client, bea, "v0"));
    EXPECT_FALSE(shs_other_exists(client, bea, "sprite_index"));
    EXPECT_EQ(shs_other_get(client, bea, "name"), "Bea");
}

TEST_F(OtherPlayers, JoinsAndLeavesCallTheScriptsAndOnlyAnnouncedOnesShowANotice) {
    const auto noting = [&](std::string what) {
        return engine.scripts.add(
            {what, [=, this](std::span<const Value> arguments) {
                 const InstanceId id{static_cast<int>(arguments[0].integer())};
                 // The script looks the instance up during the call, so the instance must exist
                 // already at login and still at logout.
                 Instance& instance = *instance_find(engine, id);
                 noted_calls.push_back(what + instance.fields<OtherPlayerFields>().name + " " +
                                       std::to_string(instance.fields<PlayerTag>().player_id));
                 return Value();
             }});
    };
    shs_script_set_login(client, noting("in "));
    shs_script_set_logout(client, noting("out "));
    define_player(2, 30);
    define_player(3, cy);
    push({5, 0, 2, "Bea"});
    push({5, 2, 3, "Cy"});
    // Kinds 0 and 1 are login and logout with a notice, 2 and 3 the same without one. Kind 4 has
    // no effect: Cy is still there to leave two messages later.
    push({5, 4, 3});
    push({5, 1, 2});
    deliver({5, 3, 3});
    EXPECT_EQ(calls(), (Texts{"in Bea 30", "in Cy 31", "out Bea 30", "out Cy 31"}));
    EXPECT_EQ(windows.messages, (Texts{"Bea logged in", "Bea logged out"}));
    EXPECT_EQ(instance_first(engine, obj_other_player), nullptr);
}

TEST(OtherPlayersWithoutAnObject, TheScriptsGetThePlayerId) {
    ScriptedPeer peer;
    // With no valid objects there is no instance to hand over, so the scripts get the player id
    // itself, exact to the last digit.
    shs_settings(peer.client, true, 1, ObjectId{-1}, ObjectId{-1});
    peer.log_in();
    shs_script_set_login(peer.client, peer.recorder("in"));
    shs_script_set_logout(peer.client, peer.recorder("out"));
    peer.add_player(2, bea, "Bea");
    peer.deliver({5, 1, 2});
    EXPECT_EQ(peer.calls(), (Texts{"in(1152921504606846977)", "out(1152921504606846977)"}));
}

TEST_F(OtherPlayers, MessagesThatFitNoPlayerChangeNothingAndShowOnlyInDebugMode) {
    add_player(2, bea, "Bea");
    // Cy has a number but never joined, so messages about number 3 have no record to change.
    define_player(3, cy);
    for (const bool debug_mode : {false, true}) {
        // In the second round this proves that the first, without debug mode, reported nothing
        // although it received the same messages.
        EXPECT_EQ(errors(), Texts{});
        engine.options.debug_mode = debug_mode;
        push({5, 0, 2, "Impostor"});
        push({3, 3, record("hp", 1)});
        push({51, 3, 1});
        push({190, 3});
        push({4, 3, s32(1), s32(1), 128, 0, 0});
        deliver({5, 1, 3});
    }
    EXPECT_EQ(
        errors(),
        (Texts{
            "The server is sending corrupt data: The player that was supposed to login, is already logged in.",
            "Server is sending corrupt player info (variables): Player does not exist (id = 31)",
            "Server is sending corrupt admin info",
            "Server is sending corrupt player info (4D): Player does not exist (id = 31)",
            "Player possibly logged out without calling shs_logout, and is now stuck in the server."}));
    EXPECT_EQ(shs_other_count(client), 1);
    EXPECT_EQ(instances_of(engine, obj_other_player).size(), 1u);
    EXPECT_EQ(avatar().fields<OtherPlayerFields>().name, "Bea");
}

TEST_F(OtherPlayers, AnInstanceIsShownOnlyInItsPlayersRoom) {
    add_player(2, bea, "Bea");
    push({3, 2, record("room", 1)});
    deliver({4, 2, s32(500), s32(300), 128, 3, 222});
    // The player is in room 1 and the game is not, so the instance is moved off to this point and
    // hidden. The received position is kept and applied once the rooms match.
    EXPECT_EQ(avatar().position(), (Point{-1000, -1000}));
    EXPECT_FALSE(avatar().visible);
    EXPECT_EQ(avatar().fields<OtherPlayerFields>().room_id, 1);

    room_go_to(engine, RoomId{1});
    deliver({3, 2, record("name", "Beatrix")});
    frame();
    EXPECT_EQ(avatar().position(), (Point{500, 300}));
    EXPECT_EQ(avatar().direction, 90);
    EXPECT_TRUE(avatar().visible);
    EXPECT_EQ(avatar().fields<OtherPlayerFields>().name, "Beatrix");
}

TEST_F(OtherPlayers, AnInstanceHiddenForAFrameRestsUntilItsPlacingWouldChange) {
    engine.objects.find(obj_other_player)->rests_while_hidden = true;
    add_player(2, bea, "Bea");
    const auto rests = [&] { return avatar().parked; };
    deliver({3, 2, record("room", 1)});
    // The instance is hidden in this frame but still active. It is parked only after the next one,
    // when it has been hidden for a whole frame.
    EXPECT_FALSE(rests());
    frame();
    EXPECT_TRUE(rests());
    EXPECT_EQ(avatar().position(), (Point{-1000, -1000}));

    // Position and room come in the same frame. The parked instance has to wake and take its new
    // place in that frame, not one later.
    push({4, 2, s32(500), s32(300), 128, 0, 0});
    deliver({3, 2, record("room", 0)});
    EXPECT_FALSE(rests());
    EXPECT_TRUE(avatar().visible);
    EXPECT_EQ(avatar().position(), (Point{500, 300}));
    EXPECT_EQ(avatar().fields<OtherPlayerFields>().room_id, 0);

    deliver({3, 2, record("room", 1)});
    frame();
    ASSERT_TRUE(rests());
    // Here the game changes rooms and not the player, which must wake the instance just the same.
    room_go_to(engine, RoomId{1});
    frame(2); // The room changes at the end of the first.
    EXPECT_FALSE(rests());
    EXPECT_TRUE(avatar().visible);

    deliver({3, 2, record("room", 2)});
    frame();
    ASSERT_TRUE(rests());
    deliver({91}); // The end of a match drops every record, and the room then reads 0.
    EXPECT_EQ(avatar().fields<OtherPlayerFields>().room_id, 0);
    // The old instance survived the end of the match and is still the first one. It shows Bea
    // again because it looks for her id, not for the record she had before.
    add_player(2, bea, "Bea");
    deliver({3, 2, record("room", 1)});
    EXPECT_FALSE(rests());
    EXPECT_TRUE(avatar().visible);
}

TEST_F(OtherPlayers, EachInstanceShowsItsOwnPlayerWhileOthersComeAndGoBesideIt) {
    constexpr PlayerId di = 5;
    constexpr PlayerId ed = 6;
    add_player(2, bea, "Bea");
    add_player(3, cy, "Cy");
    add_player(4, di, "Di");
    for (const int player : {2, 3, 4}) {
        push({3, player, record("sprite_index", 10 * player)});
    }
    frame();
    push({5, 1, 3}); // Cy leaves from between the others, and Ed comes in the same frame.
    // Ed takes over number 3 in the frame in which Cy gives it up. He must show 60, not Cy's 30,
    // and Di beside them must keep 40.
    add_player(3, ed, "Ed");
    deliver({3, 3, record("sprite_index", 60)});

    const auto shown = [&] {
        std::vector<std::pair<std::string, SpriteId>> avatars;
        instance_each(engine, obj_other_player, [&](Instance& other) {
            avatars.emplace_back(other.fields<OtherPlayerFields>().name, other.sprite_index);
        });
        return avatars;
    };
    using Shown = std::vector<std::pair<std::string, SpriteId>>;
    EXPECT_EQ(shown(), (Shown{{"Bea", SpriteId{20}}, {"Di", SpriteId{40}}, {"Ed", SpriteId{60}}}));
    // Reads forward, then a player who has left, then backward. A lookup that relied on the place
    // of the previous hit would return a neighbour's name.
    const std::pair<PlayerId, std::string_view> names[] = {
        {bea, "Bea"}, {di, "Di"}, {ed, "Ed"}, {cy, ""}, {ed, "Ed"}, {di, "Di"}, {bea, "Bea"}};
    for (const auto& [player, name] : names) {
        EXPECT_EQ(shs_other_get_string(client, player, "name"), name);
    }

    // The game may point an instance at another player.
    instance_first(engine, obj_other_player)->fields<PlayerTag>().player_id = di;
    frame();
    EXPECT_EQ(shown().front(), std::pair(std::string("Di"), SpriteId{40}));

    // The end of a match drops the records but not the instances, and the players come back in
    // another order.
    deliver({91});
    add_player(4, di, "Di");
    push({3, 4, record("sprite_index", 41)});
    add_player(2, bea, "Bea");
    deliver({3, 2, record("sprite_index", 21)});
    instance_first(engine, obj_other_player)->fields<PlayerTag>().player_id = bea;
    frame();
    // Three instances are left from before and two come with the returning players. The first is
    // pointed back at Bea, the second still carries Di's id, and the third carries Ed's, who has
    // no record, so it falls back to an empty name and sprite 0.
    EXPECT_EQ(shown(), (Shown{{"Bea", SpriteId{21}},
                              {"Di", SpriteId{41}},
                              {"", SpriteId{0}},
                              {"Di", SpriteId{41}},
                              {"Bea", SpriteId{21}}}));
}

TEST_F(OtherPlayers, TheSpriteFollowsTheSwitchesAndAnImageIndexIsAppliedOnce) {
    add_player(2, bea, "Bea");
    push({3, 2, record("sprite_index", 12)});
    push({3, 2, record("image_yscale", -2)});
    push({3, 2, record("image_alpha", 0.5)});
    push({3, 2, record("image_angle", 45)});
    push({3, 2, record("image_blend", 255)});
    deliver({3, 2, record("image_index", 3)});
    EXPECT_EQ(avatar().sprite_index, SpriteId{12});
    // No horizontal scale was received, so the least scale applies. The vertical one keeps its
    // sign.
    EXPECT_EQ(avatar().image_xscale, least_scale);
    EXPECT_EQ(avatar().image_yscale, -2);
    EXPECT_EQ(avatar().image_alpha, 0.5);
    EXPECT_EQ(avatar().image_angle, 45);
    EXPECT_EQ(avatar().image_blend, rgb(255, 0, 0));

    shs_optimize_variables(client, true, true);
    frame();
    // Index 3 arrived before the switches were turned on and is not applied afterwards. Index 4,
    // which arrives after that, is.
    EXPECT_EQ(avatar().image_index, 0);
    deliver({3, 2, record("image_index", 4)});
    EXPECT_EQ(avatar().image_index, 4);
    // The game changes the index itself. The next frame must not put the received 4 back, or a
    // running animation would stick.
    avatar().image_index = 1;
    frame();
    EXPECT_EQ(avatar().image_index, 1);

    // With the first switch off, a new angle no longer reaches the instance, which stays at 45.
    shs_optimize_variables(client, false, true);
    deliver({3, 2, record("image_angle", 90)});
    EXPECT_EQ(avatar().image_angle, 45);
}

TEST_F(OtherPlayers, WildNumbersOfAPeerNeverReachTheEngine) {
    add_player(2, bea, "Bea");
    for (const char* name :
         {"x", "y", "sprite_index", "image_speed", "image_xscale", "image_blend"}) {
        // Only "x" begins with that letter, so it gets a value that is not a number and the others
        // get infinity.
        push({3, 2, record(name, name[0] == 'x' ? std::nan("") : HUGE_VAL)});
    }
    frame();
    EXPECT_EQ(avatar().position(), Point{});
    EXPECT_EQ(avatar().sprite_index, SpriteId::none);
    EXPECT_EQ(avatar().image_speed, 0);
    EXPECT_EQ(avatar().image_xscale, least_scale);

    // Finite, but no distance from it is.
    push({3, 2, record("x", 1e200)});
    deliver({190 + 0b1101'10, 2, 10, 0, 0x0B});
    EXPECT_EQ(avatar().position(), (Point{4, 0}));
}

TEST_F(OtherPlayers, ACrowdMovesAndIsPlacedAndReadWithoutAllocating) {
    constexpr int crowd = 1000;
    const std::string long_name = "a name too long to fit inside a string";
    for (int player = 1; player <= crowd; ++player) {
        // Number 2 is given to each player in turn and ends up with player 1000. The movement
        // below therefore moves only the last instance.
        define_player(2, player);
        push({5, 2, 2, long_name});
    }
    frame(2);
    // Written to the inbox before counting begins, since queuing the message may allocate. The
    // step then only has to read it.
    append_received(client.connection.inbox, framed({190 + 0b1100'11, 2, 25, 1, 45, 128, 0, 0}));

    const std::size_t before = allocation_count();
    shs_step(client);
    int named = 0;
    instance_each(engine, obj_other_player, [&](Instance& other) {
        // The name is too long for a string's inline storage, so returning a copy of it would
        // allocate and fail the count.
        const PlayerId player = other.fields<PlayerTag>().player_id;
        named += shs_other_get_string(client, player, "name") == long_name;
    });
    EXPECT_EQ(allocation_count(), before);
    EXPECT_EQ(named, crowd);
    EXPECT_DOUBLE_EQ(instances_of(engine, obj_other_player).back()->y, 400);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(PlayerVariables, NamesPastTheNumberedOnesAreKeptByNameAndReadTheSame) {
    VariableNames names;
    PlayerVariables ann;
    PlayerVariables bo;
    // 50 more names than can be numbered. Those beyond the limit are kept by name, and for them
    // names.find returns -1.
    constexpr int made_up = VariableNames::most_numbered + 50;
    for (int number = 0; number < made_up; ++number) {
        ann.store(names, "v" + std::to_string(number), Value(static_cast<double>(number)));
    }
    bo.store(names, "name", Value(std::string("Bo")));
    bo.store(names, "room", Value(3.0));
    bo.store(names, "v" + std::to_string(made_up - 1), Value(std::string("last")));
    EXPECT_EQ(names.find("v" + std::to_string(made_up - 1)), -1);
    for (int number = 0; number < made_up; ++number) {
        const Value* value = ann.find(names, "v" + std::to_string(number));
        ASSERT_NE(value, nullptr) << number;
        EXPECT_EQ(value->real(), number);
        // Both players share one table of names, but Bo stored only the last one. A name that Ann
        // brought into the table must not seem to exist for him.
        EXPECT_EQ(bo.find(names, "v" + std::to_string(number)) != nullptr, number == made_up - 1);
    }
    EXPECT_EQ(bo.find(names, "v" + std::to_string(made_up - 1))->text(), "last");
    EXPECT_EQ(ann.find(names, "v" + std::to_string(made_up)), nullptr);
    // For a value that was never stored, find returns null, while known and known_number give
    // empty text and 0. Callers who need to tell unset from empty have to use find.
    EXPECT_EQ(ann.find(names, "name"), nullptr);
    EXPECT_EQ(ann.known(KnownVariable::name).text(), "");
    EXPECT_EQ(bo.known(KnownVariable::name).text(), "Bo");
    EXPECT_EQ(bo.known_number(KnownVariable::room), 3);
    EXPECT_EQ(ann.known_number(KnownVariable::room), 0);
}

} // namespace
} // namespace tolvane
