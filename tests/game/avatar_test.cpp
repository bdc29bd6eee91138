/*
 * Drives whole games frame by frame with scripted keys, clicks and peer messages, then checks
 * where avatars stand, what the chats say and what each player owns. Physics measures one player's
 * movement, Meeting lets Ada and Bob touch, punch and take, and NamePlates reads the recorded
 * drawing for nine players. Acts that cross to another player need frames to arrive, so many steps
 * run or settle the scenario before a check. Random damage and spawns are checked by relation or
 * range, not by exact value.
 */
#include "builder.h"
#include "game/avatar/movement.h"
#include "game/chat/chat_box.h"
#include "game/profile.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The top of the floor row, 21 * 32 = 672, and within a pixel the `y` of an avatar at rest on the
// ground.
constexpr double floor_y = floor_row * cell_size;

struct Physics : InWorld {
    /// How far the avatar moves in that many frames.
    Point moved_in(int frames) {
        // Copied before the run, because `body` itself moves during it.
        const Point from = body.position();
        scenario.run(frames);
        return body.position() - from;
    }

    std::string picture() { return ada.engine().sprites.find(body.sprite_index)->name; }

    ScriptedSystem& keys = ada.machine.system;
    // This and `avatar` refer into Ada's own avatar, so they hold only while that instance lives.
    Instance& body = body_of(ada);
    Avatar& avatar = avatar_of(ada);
};

TEST_F(Physics, AHeldJumpRisesFourBlocksAndAReleasedOneEndsAtOnce) {
    keys.key_down(key_jump);
    // The first frame moves by -13 and each later one by 0.6 less: -13 * 22 + 0.6 * 231 = -147.4.
    // The 22nd still rises by 0.4, so the next one is the first to fall.
    EXPECT_NEAR(moved_in(22).y, -147.4, 1e-6);
    EXPECT_EQ(picture(), "spr_player_jump_left");
    EXPECT_GT(moved_in(1).y, 0);
    EXPECT_EQ(picture(), "spr_player_fall_left");
    scenario.run(40);
    EXPECT_NEAR(body.y, floor_y, 1) << "holding the key does not jump again";

    keys.key_up(key_jump);
    scenario.run();
    keys.tap(key_jump);
    // The first frame still rises the full 13, but the second only 2.4 where a held key would give
    // 12.4, and the third already falls.
    EXPECT_NEAR(moved_in(2).y, -13 - 2.4, 1e-6);
    EXPECT_GT(moved_in(1).y, 0);
}

TEST_F(Physics, AFallLevelsOffAndTheFallKeyLastsUntilTheNextJump) {
    stand(ada, {640, 0});
    for (int frame = 1; frame <= 20; ++frame) {
        // Speed grows by 0.6 a frame and reaches its ceiling at frame 17, where 0.6 * 17 = 10.2,
        // so the last three frames repeat that value.
        EXPECT_NEAR(moved_in(1).y, std::min(0.6 * frame, 10.2), 1e-6);
    }
    ada.tap(key_fall);
    stand(ada, {640, 0});
    // Both frames move by the same 20.6, far above the ordinary ceiling. The key was tapped before
    // `stand`, so its effect outlasts being moved.
    EXPECT_NEAR(moved_in(2).y, 2 * 20.6, 1e-6);
    keys.key_down(key_jump);
    scenario.run();
    // The avatar is still in the air here, so a press that cannot start a jump restores the
    // gravity all the same.
    EXPECT_EQ(avatar.grav, 0.6);
}

TEST_F(Physics, TheWorldsEdgesHoldWalkingAndFlying) {
    for (const bool noclip : {false, true}) {
        avatar.noclip = noclip;
        // The edge stops a different shape in each mode: the avatar's mask when it walks, a whole
        // cell when it flies.
        const Rect shape = noclip ? cell_box : avatar_mask;
        stand(ada, {20, 20});
        keys.key_down(key_left);
        keys.key_down(key_jump);
        // There is no ground up here to jump from, so the upward speed is set by hand. At about 13
        // pixels a frame, two frames are enough to cover the 20 to the top.
        avatar.vsp = -13;
        scenario.run(2);
        EXPECT_NEAR(body.y + shape.top, 0, 1);
        scenario.run(10);
        EXPECT_EQ(body.x + shape.left, 0);
        keys.key_up(key_left);
        keys.key_up(key_jump);
        keys.key_down(key_right);
        // Walking covers 4 pixels a frame, so this allows 1440, and it also leaves time to come
        // down to the floor.
        scenario.run(360);
        EXPECT_EQ(body.x + shape.right, world_area.right);
        EXPECT_NEAR(body.y, floor_y, 1);
        keys.key_up(key_right);
    }
}

TEST_F(Physics, AGapOfOneBlockIsEnough) {
    // The blocks fill columns 18 to 26 except 21. Ada starts on top of them, must drop into that
    // single column instead of striding over it, and then walks on along the floor row beneath the
    // rest.
    furnish(ada, {18, floor_row - 1}, "333033333");
    stand(ada, Cell{18, floor_row - 2}.corner());
    keys.key_down(key_right);
    EXPECT_EQ(moved_in(10), (Point{40, 0}));
    EXPECT_EQ(picture(), "spr_player_move_right");
    scenario.run(90);
    EXPECT_NEAR(body.y, floor_y, 1) << "down the shaft";
    // Column 27 is the first one past the blocks. The 100 frames of walking allow 400 pixels from
    // column 18, and the end of the tunnel is 288 away.
    EXPECT_GT(body.x, 27 * cell_size) << "and through the tunnel";
}

TEST_F(Physics, IceSlidesTheWayTheAvatarFaces) {
    furnish(ada, {10, 10}, "uuuuuuuuuu");
    stand(ada, Cell{19, 9}.corner() + Point{20, 0});
    // No key is down: the ice alone moves her 4 pixels a frame to the left, the way she faces at
    // the start.
    EXPECT_EQ(moved_in(5), (Point{-20, 0})) << "from the very edge";
    keys.key_down(key_left);
    // Walking adds its own 4 pixels to the slide, so five frames make 40.
    EXPECT_EQ(moved_in(5).x, -40);
    keys.key_up(key_left);
    ada.tap(key_right);
    // The tap only turned her round. What is measured here is the slide alone, now to the right.
    EXPECT_EQ(moved_in(5).x, 20);
}

TEST_F(Physics, APusherThrowsTheAvatarAfterEachLanding) {
    furnish(ada, {10, 10}, "y");
    // The outer offsets leave just a strip of the avatar above the block, on its left and on its
    // right.
    for (const double offset : {-28, 0, 20}) {
        stand(ada, Cell{10, 9}.corner() + Point{offset, 0});
        int throws = 0;
        for (int frame = 0; frame < 100; ++frame) {
            scenario.run();
            // The speed equals -13 only in the frame of the throw, as gravity changes it in the
            // next. A flight lasts some 46 frames, so a hundred frames have room for three throws.
            throws += avatar.vsp == -13;
        }
        EXPECT_EQ(throws, 3) << offset;
    }
}

TEST_F(Physics, NoclipFliesThroughWallsAndSinksInTheOpen) {
    furnish(ada, {20, 10}, "333");
    avatar.noclip = true;
    stand(ada, Cell{20, 10}.corner());
    keys.key_down(key_right);
    // Flying covers 5 pixels a frame against 4 on foot, and inside the wall the height does not
    // change.
    EXPECT_EQ(moved_in(4), (Point{20, 0}));
    stand(ada, {100, 200});
    keys.key_down(key_jump);
    // The right key is still down from the first half, which accounts for the 5.
    EXPECT_EQ(moved_in(1), (Point{5, -12}));
}

TEST_F(Physics, AnExpressionShowsForAHundredFrames) {
    ada.tap(key_right);
    avatar_express(ada.game(), Expression::no);
    scenario.run(99);
    EXPECT_EQ(picture(), "spr_player_expression_no_right");
    // This is the hundredth frame, the first to show the ordinary picture again.
    scenario.run();
    EXPECT_EQ(picture(), "spr_player_stay_right");
}

TEST_F(InWorld, ARandomSpawnIsNeverInsideAWall) {
    // Columns 0 to 35 become solid from top to bottom, so every spawn has to fall at or right of x
    // = 36 * 32 = 1152. Twenty deaths make a lucky pass unlikely.
    for (int row = 0; row < world_rows; ++row) {
        furnish(ada, {0, row}, std::string(36, '3'));
    }
    for (int death = 0; death < 20; ++death) {
        respawn(ada.game());
        EXPECT_GE(body_of(ada).x + avatar_mask.left, 36 * cell_size);
        EXPECT_LE(body_of(ada).y, 544);
    }
}

struct Meeting : SharedWorld {
    /// Puts Bob that far to the right of Ada, and lets her see him come to rest.
    void bring_bob(double distance) {
        stand(bob, body_of(ada).position() + Point{distance, 0});
        // Ada sees Bob through messages, so his place in her game lags behind his own until these
        // frames have passed.
        scenario.run(120);
    }

    void click_bob() {
        ada.click(obj_other_player);
        scenario.settle();
    }

    /// Walks Ada through Bob and back out again.
    void brush_past_bob() {
        const Point home = body_of(ada).position();
        stand(ada, body_of(bob).position());
        scenario.run(20);
        // Leaving again ends the touch, so that a second call makes a new one.
        stand(ada, home);
        scenario.run(20);
    }
};

TEST_F(Meeting, APressOnTheChatBoxPunchesNobodyBehindIt) {
    ada.machine.system.key_down(Key::up); // Zoomed in, Bob stands where the box hides him.
    scenario.run(30);
    ada.machine.system.key_up(Key::up);
    // The block carries Bob, who would otherwise fall away from the spot behind the box.
    furnish(ada, {18, floor_row - 3}, "1");
    stand(bob, Cell{18, floor_row - 4}.corner());
    scenario.run(120);
    const Instance& other = *instance_first(ada.engine(), obj_other_player);
    // Checks the premise: if Bob stood outside the box, the silence expected below would prove
    // nothing about it.
    ASSERT_TRUE(chat_box_area.contains(
        ada.on_screen(instance_bounds(ada.engine(), other).value().centre())));
    ada.clear_chat();
    bob.clear_chat();
    click_bob();
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_THAT(bob.chat(), IsEmpty());
    EXPECT_EQ(avatar_of(bob).player_health, 100);
}

TEST_F(Meeting, APunchNeedsTheFistAndLessThanFiveBlocks) {
    // Five blocks are 5 * 32 = 160 pixels, and exactly that is already too far. At 150 the
    // distance is fine, so the second refusal comes from the wrench.
    bring_bob(160);
    click_bob();
    bring_bob(150);
    select(ada, ItemNumber::wrench);
    click_bob();
    EXPECT_THAT(ada.chat(), ElementsAre("Get closer!", "Get closer!"));

    select(ada, ItemNumber::fist);
    click_bob();
    // Damage varies, so it is read back from Bob's health: 93 left means that both chats must say
    // 7.
    const std::string damage = number_to_text(100 - avatar_of(bob).player_health);
    EXPECT_EQ(ada.last_line().text, "You punched Bob with " + damage + " damage!");
    EXPECT_THAT(bob.chat(), ElementsAre("Ada punches you with " + damage + " damage"));

    // A punch of 50 takes exactly what is left. Reaching 0 is a death, after which the health is
    // full again.
    avatar_of(bob).player_health = 50;
    send_raw(ada, PeerMessage::punch, {50, "Ada"}, id_of(bob));
    EXPECT_EQ(ada.last_line().text, "Bob died!");
    EXPECT_EQ(avatar_of(bob).player_health, 100);
}

TEST_F(Meeting, OnlyOwnedItemsOfTheFirstTwoPagesCanBeHeld) {
    // Bob does own the sofa, so its refusal comes from its page in the inventory, although the
    // message is the one for items not owned.
    give(bob, ItemNumber::sofa);
    for (const ItemNumber item : {ItemNumber::fist, ItemNumber::lock, ItemNumber::sofa}) {
        select(bob, item);
        bob.say("/hold");
    }
    EXPECT_THAT(bob.chat(), ElementsAre("You can't hold wrench and fist!",
                                        "You can't hold an item that you don't own!",
                                        "You can't hold an item that you don't own!"));
    EXPECT_EQ(avatar_of(bob).holding, "");
}

TEST_F(Meeting, AHeldItemIsTakenOnceByTouch) {
    bring_bob(100);
    select(bob, ItemNumber::wood);
    bob.say("/hold");
    EXPECT_TRUE(ada.sees("spr_holding"));
    brush_past_bob();
    // The second touch must find nothing left to take, hence one line in each chat and a single
    // block moved.
    brush_past_bob();
    EXPECT_THAT(ada.chat(), ElementsAre("You took Bob's item"));
    EXPECT_THAT(
        bob.chat(),
        ElementsAre(
            "You are now holding a wood block and anyone in this world can take it from you!",
            "Ada has picked up your item"));
    EXPECT_EQ(owned(ada, ItemNumber::wood), 51);
    EXPECT_EQ(owned(bob, ItemNumber::wood), 49);
    EXPECT_FALSE(ada.sees("spr_holding"));
}

TEST_F(Meeting, OfTwoWhoTakeAtOnceOneGetsTheItem) {
    Actor& cyd = scenario.join_world("Cyd", "home");
    bring_bob(100);
    select(bob, ItemNumber::wood);
    bob.say("/hold");
    const Point ada_home = body_of(ada).position();
    const Point cyd_home = ada_home - Point{64, 0};
    stand(cyd, cyd_home);
    scenario.run(20);
    // Both are put on Bob with no frame in between, so the second asks before the first can have
    // been answered.
    for (Actor* taker : {&ada, &cyd}) {
        taker->clear_chat();
        stand(*taker, body_of(bob).position());
    }
    scenario.run(20);
    stand(ada, ada_home);
    stand(cyd, cyd_home);
    scenario.run(40);
    // Either may win, so only the sum is fixed: 50 + 50 and the one block that Bob lost. The chats
    // are joined for the same reason.
    EXPECT_EQ(owned(ada, ItemNumber::wood) + owned(cyd, ItemNumber::wood), 101);
    EXPECT_EQ(owned(bob, ItemNumber::wood), 49);
    std::vector<std::string> lines = ada.chat();
    const std::vector<std::string> more = cyd.chat();
    lines.insert(lines.end(), more.begin(), more.end());
    EXPECT_THAT(lines, ElementsAre("You took Bob's item"));

    send_raw(bob, PeerMessage::item_given, {"block_4", "Bob"}, id_of(ada));
    EXPECT_EQ(owned(ada, ItemNumber::wood) + owned(cyd, ItemNumber::wood), 101)
        << "a gift that nobody asked for";
}

TEST_F(Meeting, TheTakerNamesTheHolderAsTheServiceKnowsIt) {
    bring_bob(100);
    // The entry lets the gift below count as an answer; without one it would be ignored, as the
    // test above shows.
    ada.game().takes.awaited.push_back({id_of(bob), "block_4"}); // Ada has just taken.
    ada.clear_chat();
    // The message claims to come from Cyd but carries Bob's id, and the chat line has to follow
    // the id.
    send_raw(bob, PeerMessage::item_given, {"block_4", "Cyd"}, id_of(ada));
    EXPECT_THAT(ada.chat(), ElementsAre("You took Bob's item"));
    EXPECT_EQ(owned(ada, ItemNumber::wood), 51);
}

TEST_F(Meeting, AHeldItemThatIsUsedUpIsHeldNoMore) {
    bring_bob(100);
    profile_write(bob.game(), profile::count_of(item_of(ItemNumber::wood)), 1);
    select(bob, ItemNumber::wood);
    bob.say("/hold");
    // Placing the block spends the only one Bob has, while he still holds it.
    aim_and_click(bob, {2, 2});
    scenario.settle();
    ASSERT_EQ(owned(bob, ItemNumber::wood), 0);
    EXPECT_EQ(avatar_of(bob).holding, "");
    bob.clear_chat();
    brush_past_bob();
    // A take that is handled in the frame in which the count fell to 0, before the avatar's step.
    avatar_of(bob).holding = item_of(ItemNumber::wood).key;
    const Value take[] = {Value("block_4"), Value("Ada")};
    // Handed over directly, so no frame passes in which the avatar's step could empty `holding`
    // first. The count of 0 alone has to refuse the take.
    p2p_receive(bob.game(), number_of(PeerMessage::item_taken), id_of(ada), take);
    scenario.settle();
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_THAT(bob.chat(), IsEmpty());
    EXPECT_EQ(owned(ada, ItemNumber::wood), 50);
    EXPECT_EQ(owned(bob, ItemNumber::wood), 0);
}

TEST_F(Meeting, PunchesAndTakesReachOnlyThoseInTheSendersWorld) {
    bring_bob(100);
    select(ada, ItemNumber::wood);
    ada.say("/hold");
    bob.machine.dialogs.question_answers = {true};
    bob.say("/enter away");
    bob.wait_for_avatar();
    ada.clear_chat();
    // Sent raw, because no click or touch could reach a player in another world.
    const auto send_both = [&] {
        send_raw(bob, PeerMessage::punch, {50, "Bob"}, id_of(ada));
        send_raw(bob, PeerMessage::item_taken, {"block_4", "Bob"}, id_of(ada));
    };
    send_both();
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_EQ(avatar_of(ada).player_health, 100);
    EXPECT_EQ(avatar_of(ada).holding, "block_4");

    // The second case turns it round: Bob is in the world and Ada is in none.
    ada.leave_world();
    ada.clear_chat();
    bob.say("/enter home");
    bob.wait_for_avatar();
    send_both();
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_EQ(owned(ada, ItemNumber::wood), 50);
}

TEST_F(Meeting, HoldingWithoutAPlacerDoesNothing) {
    instance_destroy(bob.engine(), *instance_first(bob.engine(), obj_place));
    bob.clear_chat();
    EXPECT_NO_THROW(bob.say("/hold"));
    EXPECT_EQ(bob.room(), rm_world);
    EXPECT_THAT(bob.chat(), IsEmpty());
}

TEST_F(Meeting, AnArrivingPlayerLeavesNoGhostOfTheLastVisit) {
    // Marks where players arrive, so Bob comes back at column 26 and not where Ada last saw him.
    furnish(ada, {26, floor_row}, "5");
    bring_bob(100);
    select(bob, ItemNumber::wood);
    bob.say("/hold");
    bob.say("/enter home");
    scenario.run_until("Bob's return", [&] { return bob.room() == rm_world; });
    // Checked after every frame, since a ghost that shows for just one would be gone by the time
    // things settle. The last check makes sure that Bob did arrive.
    for (int frame = 0; frame < 30; ++frame) {
        scenario.run();
        ASSERT_FALSE(ada.sees("spr_holding")) << frame;
    }
    EXPECT_TRUE(ada.sees("Bob"));
}

TEST_F(Meeting, NothingButAHoldableBlockIsTaken) {
    bring_bob(100);
    for (const char* key : {"gems", "block_u"}) {
        // Written straight into the field, because `/hold` might refuse such keys and the touch
        // would then not be tested.
        avatar_of(bob).holding = key;
        brush_past_bob();
    }
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_EQ(profile_number(ada.game(), profile::gems), 0);
}

TEST_F(Meeting, TheInvisibleAreThereForModeratorsAlone) {
    Actor& mod = scenario.join_world(moderator_name, "home");
    stand(mod, body_of(ada).position() - Point{64, 0});
    bring_bob(100);
    // Shows that Ada could see him before, so that the flag explains his absence below.
    ASSERT_TRUE(ada.sees("Bob"));
    bob.game().moderation.invisible = true;
    avatar_of(bob).holding = item_of(ItemNumber::dirt).key;
    scenario.settle();
    ada.clear_chat();
    click_bob();
    brush_past_bob();
    EXPECT_THAT(ada.chat(), IsEmpty());
    EXPECT_FALSE(ada.sees("Bob"));
    EXPECT_TRUE(mod.sees("Bob") && bob.sees("Bob"));
}

TEST(Avatars, AreNeitherSeenNorPunchedOnAMenu) {
    Scenario scenario;
    Actor& ada = scenario.join("Ada");
    Actor& bob = scenario.join("Bob");
    shs_self_set(bob.game().client, shared::username, "Bob");
    scenario.settle();
    // The instance exists and is marked visible, so it has to be the drawing and the click that
    // leave it out on a menu.
    ASSERT_TRUE(instance_first(ada.engine(), obj_other_player)->visible);
    ada.clear_chat();
    ada.click(obj_other_player);
    EXPECT_FALSE(ada.sees("Bob"));
    EXPECT_THAT(ada.chat(), IsEmpty());
}

TEST(Avatars, OneMadeElsewhereBeforeTheOwnStandsForNobody) {
    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    Actor& bob = scenario.join("Bob");
    bob.fill_in(obj_textbox_world_name, "home");
    bob.machine.dialogs.question_answers = {true};
    bob.click(obj_button_world_enter);
    scenario.run_until("the world", [&] { return bob.room() == rm_world; });
    // Made as soon as the room is entered, before Bob's own avatar is there. That makes it the
    // older `obj_player`, the one a plain search for the first would find.
    Instance& stray = instance_create(bob.engine(), obj_player, {64, 64});
    scenario.run(60);

    const Instance* own = avatar_find(bob.game());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &stray);
    bob.machine.system.key_down(key_right);
    scenario.run(10);
    bob.machine.system.key_up(key_right);
    EXPECT_EQ(stray.position(), (Point{64, 64})) << "it heeds no keys";
    select(bob, ItemNumber::wood);
    bob.say("/hold");
    scenario.settle();
    EXPECT_EQ(stray.fields<Avatar>().holding, "");
    EXPECT_TRUE(ada.sees("spr_holding"));

    select(ada, ItemNumber::wood);
    ada.say("/hold");
    const double held = owned(ada, ItemNumber::wood);
    // Carried onto Ada, who holds a block: Bob's real avatar would take it at this touch.
    stray.move_to(instance_first(bob.engine(), obj_other_player)->position());
    scenario.run(20);
    stray.move_to({64, 64});
    scenario.run(20);
    EXPECT_EQ(owned(ada, ItemNumber::wood), held) << "it takes nothing";
}

TEST_F(InWorld, TheFlagGoesByTheExactCode) {
    for (const auto& [country, frame] :
         {std::pair{"BG", 1}, {"FI", 7}, {"PL", 19}, {"UK", 24}, {"de", 0}, {"US", 0}, {"", 0}}) {
        // The last three entries share frame 0: a lower-case code, one without a flag here, and an
        // empty one.
        ada.game().identity.country = country;
        scenario.run();
        EXPECT_EQ(ada.machine.canvas.find("spr_flags")->frame, frame) << country;
    }
}

struct NamePlates : testing::Test {
    NamePlates() {
        for (const std::string& name : names) {
            scenario.join_world(name, "home");
        }
    }

    Actor& ada() { return scenario.actors.front(); }

    /// Stands the first avatars at those places, and the others far away.
    void gather(const std::vector<Point>& places) {
        // Places go to the players in the order of `names`, so Ada always gets the first.
        for (std::size_t index = 0; index < scenario.actors.size(); ++index) {
            stand(scenario.actors[index], index < places.size() ? places[index] : far_away);
        }
        scenario.run(120);
    }

    std::vector<std::pair<std::string, Rect>> name_areas() {
        std::vector<std::pair<std::string, Rect>> areas;
        for (const DrawCall& call : ada().machine.canvas.calls) {
            // Names drawn in black are passed over, so that each player counts once. The areas
            // keep the order of drawing, with the topmost last.
            if (call.kind == DrawCall::Kind::text && call.color != black &&
                std::ranges::find(names, call.text) != names.end()) {
                areas.emplace_back(call.text, call.area);
            }
        }
        return areas;
    }

    void expect_all_whole() {
        const auto areas = name_areas();
        // A name that was not drawn could not overlap anything, so the count is checked before the
        // pairs, 36 for nine names.
        ASSERT_EQ(areas.size(), names.size());
        for (std::size_t one = 0; one < areas.size(); ++one) {
            for (std::size_t other = one + 1; other < areas.size(); ++other) {
                EXPECT_FALSE(areas[one].second.overlaps(areas[other].second))
                    << areas[one].first << " and " << areas[other].first;
            }
        }
    }

    Scenario scenario;
    const std::vector<std::string> names = {"Ada", "Bob", "Cyd", "Dan", "Eve",
                                            "Fay", "Gus", "Hal", "Ivy"};
    const Point ground = Cell{20, floor_row}.corner();
    const Point far_away = ground + Point{600, 0};
};

TEST_F(NamePlates, StackUpwardForEightAndLeaveTheOwnOnTopOfMore) {
    std::vector<Point> places;
    for (int index = 0; index < 9; ++index) {
        places.push_back(ground + Point{8.0 * index, 0});
    }
    // Leaves out the last place, so Ivy stays far away and only eight names compete. They stand 8
    // pixels apart, far closer than a block's width.
    gather({places.begin(), places.end() - 1});
    expect_all_whole();

    gather(places);
    const auto nine = name_areas();
    ASSERT_FALSE(nine.empty());
    // With nine, overlaps are allowed, and only the order counts: Ada's own name is drawn last and
    // so lies over the rest.
    EXPECT_EQ(nine.back().first, "Ada");
}

// A plate lifted from a lower head climbs through the plates of those standing higher.
TEST_F(NamePlates, StayWholeForEightStandingAtTwoHeights) {
    furnish(ada(), {21, floor_row}, "1");
    // One cell higher than `ground` and one to the right. The eight places span 42 pixels across,
    // from 634 to 676.
    const Point block = Cell{21, floor_row - 1}.corner();
    const std::vector<Point> places = {ground + Point{-6, 0},
                                       ground + Point{-6, 0},
                                       ground + Point{-4, 0},
                                       block + Point{2, 0},
                                       block + Point{4, 0},
                                       block + Point{2, 0},
                                       ground,
                                       ground + Point{-6, 0}};
    gather(places);
    expect_all_whole();
}

} // namespace
} // namespace tolvane
