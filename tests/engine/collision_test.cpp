/*
 * Checks that questions about overlap give the right instance for touching, crowded, scaled and
 * absurdly placed boxes. The fixture sets up one parent kind with two children of the same 32 by
 * 32 mask, one of them scenery, so that a query for the parent has to consider both. A seeded
 * random run compares the engine's answers with a plain walk over the instances; the other tests
 * use exact coordinates.
 */
#include "engine_fixture.h"

#include <cmath>

namespace tolvane {
namespace {

constexpr ObjectId obj_solid{0};
constexpr ObjectId obj_brick{1};
constexpr ObjectId obj_crate{2};

struct Collision : EngineTest {
    Collision() {
        const Rect square{0, 0, 32, 32};
        object_define(engine, obj_solid, {});
        object_define(engine, obj_brick, {.parents = {obj_solid}, .mask = square, .scenery = true});
        object_define(engine, obj_crate, {.parents = {obj_solid}, .mask = square});
        engine.rooms.define(RoomId{0}, {.width = 320, .height = 320});
        engine_start(engine);
    }
};

TEST_F(Collision, NeighboursTouchWithoutOverlapping) {
    const Instance& brick = instance_create(engine, obj_brick, {32, 32});
    const Instance& crate = instance_create(engine, obj_crate, {32, 0});
    // The crate's bottom edge and the brick's top edge are both at y = 32, which does not count as
    // overlap. The crate is itself a solid, so this also shows that it never meets itself.
    EXPECT_EQ(collision_with(engine, crate, {}, obj_solid), nullptr);
    EXPECT_EQ(collision_with(engine, crate, {0, 0.01}, obj_solid), &brick);
    // A box includes its left and top edges but not its right and bottom ones: x = 32 hits, x = 64
    // misses.
    EXPECT_EQ(collision_at(engine, {32, 32}, obj_solid), &brick);
    EXPECT_EQ(collision_at(engine, {64, 40}, obj_solid), nullptr);
    EXPECT_EQ(collision_at(engine, {40, 40}, obj_crate), nullptr);
}

TEST_F(Collision, TheGridAgreesWithLookingAtEverything) {
    // The fixed seed makes each run ask the same questions, so a failure can be repeated.
    Random random{1};
    const auto anywhere = [&] {
        // From -100 to 420 on each axis, so boxes and queries also fall outside the 320 by 320
        // room.
        return Point{random_real(random, 520) - 100, random_real(random, 520) - 100};
    };
    for (int i = 0; i < 60; ++i) {
        instance_create(engine, i % 4 == 0 ? obj_crate : obj_brick, anywhere());
    }
    for (int round = 0; round < 50; ++round) {
        // The 60 instances lose one per round, so the last round starts with 11 and an index up to
        // 9 stays valid.
        engine.instances.all[static_cast<std::size_t>(round) % 10]->move_to(anywhere());
        instance_destroy(engine, *engine.instances.all.back());
        // The frame removes the destroyed instance from the list. Without it, back() would give
        // the same one again in the next round.
        frames();
        for (int query = 0; query < 20; ++query) {
            const Point corner = anywhere();
            const Rect area = Rect::sized(corner.x, corner.y, random_real(random, 70), 20);
            const Instance* oldest = nullptr;
            instance_each(engine, obj_solid, [&](const Instance& instance) {
                // The first match of the walk is the expected answer. The bounds can be
                // dereferenced because both kinds have a mask.
                if (!oldest && instance_bounds(engine, instance)->overlaps(area)) {
                    oldest = &instance;
                }
            });
            ASSERT_EQ(collision_in(engine, area, obj_solid), oldest);
        }
    }
}

TEST_F(Collision, AbsurdPlacesAreHarmless) {
    for (const double x : {std::nan(""), HUGE_VAL, -1e300}) {
        Instance& brick = instance_create(engine, obj_brick, {x, x});
        frames();
        EXPECT_EQ(collision_in(engine, {0, 0, 320, 320}, obj_solid), nullptr);
        instance_destroy(engine, brick);
    }
    frames();
    // The width of this area, 2e308, overflows a double to infinity, and the query must still come
    // back.
    EXPECT_EQ(collision_in(engine, {-1e308, -1e308, 1e308, 1e308}, obj_solid), nullptr);
}

TEST_F(Collision, ASpriteBoxFollowsOriginAndScale) {
    Instance& crate = instance_create(engine, obj_crate, {100, 100});
    // With neither a mask nor a sprite there is no box at all. Once the mask is gone, the sprite's
    // box takes over.
    crate.mask.reset();
    EXPECT_EQ(instance_bounds(engine, crate), std::nullopt);
    crate.sprite_index = engine.sprites.add(
        {.width = 20, .height = 20, .origin = {5, 5}, .box = Rect{2, 4, 15, 20}});
    // A negative scale swaps left and right. The expected box runs from 80 to 106 across and from
    // 99 to 115 down.
    crate.image_xscale = -2;
    // Mirrored about the origin, the box's right edge comes first.
    EXPECT_EQ(instance_bounds(engine, crate),
              (Rect{100 - (15 - 5) * 2, 100 + 4 - 5, 100 + (5 - 2) * 2, 100 + 20 - 5}));
}

} // namespace
} // namespace tolvane
