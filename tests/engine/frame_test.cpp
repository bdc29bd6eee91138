/*
 * Drives whole engine frames on a headless host and checks what ran, in which order, and what was
 * left afterwards. Most tests give their objects handlers that append to a shared log, set up
 * instances or input, run some frames and compare the log with an exact list, so an extra event
 * fails as surely as a missing one. Creation order matters throughout: an instance created earlier
 * takes its step earlier, and several tests rely on that to act on another one in mid-frame.
 */
#include "engine_fixture.h"
#include "support/allocations.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Frame = EngineTest;

constexpr ObjectId obj_a{0};
constexpr ObjectId obj_b{1};
constexpr ObjectId obj_c{2};
constexpr Rect square{0, 0, 32, 32};

// Each kind of event gets its cause before a single frame runs, so the log shows the fixed order
// within that frame. Creation and game start come from starting the engine, before the frame.
TEST_F(Frame, RunsTheEventsInOrder) {
    object_define(engine, obj_b, {.mask = square});
    const auto collide = [&](Instance& self, Instance&) {
        log.push_back("collision at " + number_to_text(self.x));
    };
    object_define(engine, obj_a,
                  {.mask = square,
                   .events = {.create = note("create"),
                              .game_start = note("game start"),
                              .network = note("network"),
                              .http = note("http"),
                              .advertising = note("advertising"),
                              .alarm = {note("alarm")},
                              .key_held = {{Key::enter, note("key held")}},
                              .key_pressed = {{Key::enter, note("key pressed")}},
                              .left_held = note("left held"),
                              .left_pressed = note("left pressed"),
                              .step = note("step"),
                              .collision = {{obj_b, collide}},
                              .draw = note("draw"),
                              .draw_gui = note("gui")}});
    // The 32 wide boxes start 3 apart. Only after moving by 4 does the first reach x = 36 and
    // overlap the second at 35, so the collision proves that movement comes before the collision
    // check.
    engine.rooms.define(RoomId{0}, {.placements = {{obj_a, {0, 0}}, {obj_b, {35, 0}}}});
    engine_start(engine);

    Instance& instance = *instance_first(engine, obj_a);
    // An alarm at 1 runs out in the very next frame.
    instance.alarm[0] = 1;
    instance.speed = 4;
    ASSERT_TRUE(socket_connect(engine, socket_create(engine), "127.0.0.1", 1, {}));
    machine.network.connections[0]->to_game = {1};
    machine.network.replies.push_back({200, ""});
    machine.advertising.load_interstitial();
    machine.system.key_down(Key::enter);
    // The point lies inside the instance's mask, which its own left-button events need.
    machine.system.press({5, 5});
    frames();

    EXPECT_THAT(log, ElementsAre("create", "game start", "network", "http", "advertising", "alarm",
                                 "key held", "key pressed", "left held", "left pressed", "step",
                                 "collision at 4", "draw", "gui"));
}

// A parked instance gets no alarm, step or draw, yet can still be found by id, by kind and by
// place. An unparked twin at the same spot shows what it would have done meanwhile.
TEST_F(Frame, AParkedInstanceSitsOutTheFrameUntilWokenAndThenTakesItsTurn) {
    engine.sprites.define(SpriteId{0}, {.width = 32, .height = 32, .frames = 4});
    Instance* sleeper = nullptr;
    bool wake = false;
    object_define(engine, obj_b, {.events = {.step = [&](Instance&) {
                                      if (wake) {
                                          instance_wake(engine, *sleeper);
                                      }
                                  }}});
    object_define(
        engine, obj_a,
        {.sprite = SpriteId{0},
         .events = {.alarm = {note("alarm")}, .step = note("step"), .draw = note("draw")}});
    // The waker is created first, so its step comes before the sleeper's and can wake it in time
    // for the same frame.
    instance_create(engine, obj_b, {});
    sleeper = &instance_create(engine, obj_a, {40, 40});
    Instance& twin = instance_create(engine, obj_a, {40, 40});
    for (Instance* each : {sleeper, &twin}) {
        each->image_speed = 0.75;
    }
    instance_park(engine, *sleeper);
    sleeper->alarm[0] = 1;
    frames(5);
    log.clear();

    // Five frames have passed and the alarm has not counted down.
    EXPECT_EQ(sleeper->alarm[0], 1);
    EXPECT_EQ(instance_find(engine, sleeper->id), sleeper);
    EXPECT_EQ(instances_of(engine, obj_a).size(), 2u);
    // Both share the spot; the older one is returned, parked or not.
    EXPECT_EQ(collision_at(engine, {41, 41}, obj_a), sleeper);
    frames();
    EXPECT_THAT(log, ElementsAre("step", "draw"));

    log.clear();
    wake = true;
    frames();
    // Both step in the waking frame, but no alarm runs: alarms come before steps, so that phase
    // had passed when the sleeper woke. It runs in the next frame.
    EXPECT_THAT(log, ElementsAre("step", "step", "draw", "draw"));
    // The sleeper missed six frames and still shows the same image as its twin, so waking has to
    // make up the animation it missed.
    EXPECT_EQ(sleeper->image_index, twin.image_index);
    log.clear();
    frames();
    EXPECT_THAT(log, ElementsAre("alarm", "step", "step", "draw", "draw"));
}

TEST_F(Frame, AnAlarmRunsOnceAfterItsFrames) {
    // The empty first entry leaves alarm 0 without a handler and puts this one at index 1.
    object_define(engine, obj_a, {.events = {.alarm = {{{}, note("alarm 1")}}}});
    instance_create(engine, obj_a, {}).alarm[1] = 10;
    frames(9);
    EXPECT_THAT(log, IsEmpty());
    frames();
    EXPECT_THAT(log, ElementsAre("alarm 1"));
    // A spent alarm stays quiet until it is set again.
    frames(20);
    EXPECT_EQ(log.size(), 1U);
}

TEST_F(Frame, ADestroyedInstanceIsGoneAtOnceAndFreedAfterTheFrame) {
    InstanceId victim_id{};
    const auto destroy_victim = [&](Instance&) {
        Instance* victim = instance_find(engine, victim_id);
        ASSERT_NE(victim, nullptr);
        instance_destroy(engine, *victim);
        // The second call must do nothing: the log later holds a single destroy entry.
        instance_destroy(engine, *victim);
        EXPECT_EQ(instance_find(engine, victim_id), nullptr);
        EXPECT_EQ(instance_first(engine, obj_b), nullptr);
        EXPECT_EQ(collision_at(engine, {1, 1}, obj_b), nullptr);
        // The pointer may still be read here because the memory is kept until the frame has ended.
        // After that it would dangle.
        EXPECT_TRUE(victim->gone);
    };
    object_define(engine, obj_a, {.events = {.step = destroy_victim}});
    object_define(
        engine, obj_b,
        {.mask = square,
         .scenery = true,
         .events = {.destroy = note("destroy"), .step = note("step"), .draw = note("draw")}});
    // Created before the victim, so its step runs first and the victim never gets to its own step
    // or draw.
    instance_create(engine, obj_a, {});
    victim_id = instance_create(engine, obj_b, {}).id;
    frames();
    EXPECT_THAT(log, ElementsAre("destroy"));
    EXPECT_EQ(engine.instances.all.size(), 1U);
}

TEST_F(Frame, AChildInheritsEventsAndChangingKindKeepsVariables) {
    object_define(engine, obj_a, {.events = {.create = note("create"), .step = note("parent")}});
    object_define(engine, obj_b, {.parents = {obj_a}});
    object_define(engine, obj_c, {.events = {.create = note("create"), .step = note("changed")}});
    Instance& instance = instance_create(engine, obj_b, {});
    // Variables are told apart by their type alone. The string and the vector own memory, so the
    // change of kind must preserve them properly and not just copy plain numbers.
    instance.fields<std::string>() = "kept";
    instance.fields<int>() = 3;
    instance.fields<std::vector<int>>() = {1, 2};
    instance.fields<double>() = 0.5;
    EXPECT_EQ(instance_first(engine, obj_a), &instance);
    frames();

    instance_change(engine, instance, obj_c);
    frames();
    // Create appears once although the new kind has a handler for it too: changing kind does not
    // run it. The parent's step ran while the instance was still a child of that kind.
    EXPECT_THAT(log, ElementsAre("create", "parent", "changed"));
    EXPECT_EQ(instance_first(engine, obj_a), nullptr);
    EXPECT_EQ(instance.fields<std::string>(), "kept");
    EXPECT_EQ(instance.fields<int>(), 3);
    EXPECT_EQ(instance.fields<std::vector<int>>(), (std::vector{1, 2}));
    EXPECT_EQ(instance.fields<double>(), 0.5);
    // An id that no object was defined for is fatal, not a quiet null.
    EXPECT_THROW(instance_create(engine, ObjectId{99}, {}), FatalError);
}

TEST_F(Frame, AnInstancesVariablesKeepTheirPlaceAsOthersAreHungBesideThem) {
    object_define(engine, obj_a, {});
    Instance& instance = instance_create(engine, obj_a, {});
    instance.fields<std::string>() = "first";
    instance.fields<std::vector<int>>() = {1};
    // This reference is kept while variables of five more types are added. Were the storage to
    // move as it grew, the later write of 4 would go to dead memory instead of the variable.
    int& number = instance.fields<int>();
    number = 3;
    instance.fields<double>() = 0.5;
    instance.fields<float>() = 0.25F;
    instance.fields<char>() = 'c';
    instance.fields<short>() = 7;
    instance.fields<long>() = 8;
    number = 4;
    EXPECT_EQ(&instance.fields<int>(), &number);
    EXPECT_EQ(instance.fields<int>(), 4);
    EXPECT_EQ(instance.fields<double>(), 0.5);
    EXPECT_EQ(instance.fields<char>(), 'c');
    EXPECT_EQ(instance.fields<long>(), 8);
}

TEST_F(Frame, ARoomChangeWaitsForTheFrameAndKeepsOnlyPersistentInstances) {
    object_define(engine, obj_a, {.persistent = true, .events = {.create = note("lasting")}});
    object_define(engine, obj_b,
                  {.events = {.create = note("passing"), .destroy = note("destroy")}});
    const Room room{.placements = {{obj_a, {}}, {obj_b, {}}}};
    engine.rooms.define(RoomId{1}, room);
    // The ids leave a gap, so next and previous must go to the neighbouring defined room and not
    // add or subtract 1.
    engine.rooms.define(RoomId{4}, room);
    engine_start(engine);

    const auto room_after = [&](void (*request)(Engine&)) {
        const RoomId before = engine.room;
        request(engine);
        // A request only takes effect with the frame, so the code after it in the same event still
        // sees the old room.
        EXPECT_EQ(engine.room, before);
        frames();
        return number_of(engine.room);
    };
    // Room 1 is the first, so there is nowhere to go. The room is not entered again either, as the
    // log below shows.
    EXPECT_EQ(room_after(room_go_to_previous), 1);
    EXPECT_EQ(room_after(room_go_to_next), 4);
    EXPECT_EQ(room_after(room_go_to_next), 4);
    EXPECT_EQ(room_after(room_restart), 4);
    EXPECT_EQ(room_after(room_go_to_previous), 1);
    // Four entries account for the four passing instances: the start, the move to 4, the restart
    // and the move back. The lasting one is created once although both rooms place it. Leaving a
    // room discards the others without running their destroy event.
    EXPECT_THAT(log, ElementsAre("lasting", "passing", "passing", "passing", "passing"));
    EXPECT_EQ(engine.instances.all.size(), 2U);
}

TEST_F(Frame, DrawsByDepthOncePerView) {
    const auto draw = [&](Instance& self) {
        log.push_back(std::to_string(engine.view_current) + ":" + number_to_text(self.x));
    };
    object_define(engine, obj_a, {.events = {.draw = draw}});
    instance_create(engine, obj_a, {1, 0});
    instance_create(engine, obj_a, {2, 0}).depth = 5;
    instance_create(engine, obj_a, {3, 0});
    instance_create(engine, obj_a, {4, 0}).visible = false;
    // Any two views will do; the whole list of instances is drawn for one before the other begins.
    engine.views[2].visible = engine.views[7].visible = true;
    frames();
    // The greater depth is drawn first, so it ends up behind. Equal depths keep their order of
    // creation, and the invisible instance is left out.
    EXPECT_THAT(log, ElementsAre("2:2", "2:1", "2:3", "7:2", "7:1", "7:3"));
}

TEST_F(Frame, ClosingTheWindowOutranksARestartAndTheRunLeavesNothingBehind) {
    {
        Engine run(machine.host());
        object_define(run, obj_a, {.events = {.game_end = note("game end"), .step = [&](Instance&) {
                                                  // Asked for in the same frame as the close, the
                                                  // restart must lose, or the run would go on.
                                                  game_restart(run);
                                              }}});
        instance_create(run, obj_a, {});
        surface_create(run, 8, 8);
        socket_connect(run, socket_create(run), "127.0.0.1", 1, {});
        machine.system.close_window();
        EXPECT_EQ(engine_frame(run), RunState::quit);
    }
    EXPECT_THAT(log, ElementsAre("game end"));
    EXPECT_THAT(machine.canvas.surfaces, IsEmpty());
    EXPECT_THAT(machine.audio.calls, ElementsAre("stop all"));
    EXPECT_TRUE(machine.network.connections[0]->closed_by_game);
}

TEST_F(Frame, ASteadyFrameAllocatesNothing) {
    const auto draw = [&](Instance& self) {
        draw_text(engine, self.position(),
                  "a text that is too long for a small string#and a break");
    };
    object_define(engine, obj_a, {.mask = square, .events = {.draw = draw}});
    // A recording canvas would store each call and so allocate during the frames being measured.
    machine.canvas.recording = false;

    const std::size_t at_start = allocation_count();
    instance_create(engine, obj_a, {}).speed = 1;
    frames();
    // The first frame may allocate while buffers grow; the ten after it must reuse them.
    const std::size_t warm = allocation_count();
    frames(10);
    EXPECT_EQ(allocation_count(), warm);
    // Proves that the counter counts. If it stood still, the check above would pass for nothing.
    EXPECT_GT(warm, at_start);
}

} // namespace
} // namespace tolvane
