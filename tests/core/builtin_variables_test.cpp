/*
 * Reads and writes an instance's built-in variables by name, through XServer_variable_local_get
 * and XServer_variable_local_set. The first test writes by name and reads back. The second fills
 * the instance, the engine and the host directly and then reads the results by name.
 */
#include "core/builtin_variables.h"
#include "support/peer/scripted_peer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

struct BuiltinVariables : testing::Test, ScriptedPeer {
    Value get(std::string_view name) { return XServer_variable_local_get(engine, instance, name); }

    // ScriptedPeer is a base class, so its engine exists by the time this initialiser creates the
    // player in it.
    Instance& instance = instance_create(engine, obj_player, {100, 200});
};

TEST_F(BuiltinVariables, EachWritableNameHasItsOwnFieldAndTakesOnlyFiniteNumbers) {
    const Texts names{"visible",
                      "x",
                      "y",
                      "depth",
                      "sprite_index",
                      "image_index",
                      "image_speed",
                      "image_xscale",
                      "image_yscale",
                      "image_angle",
                      "image_alpha",
                      "image_blend",
                      "timeline_index",
                      "timeline_position",
                      "timeline_speed"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name's place in the list is the value that must remain, so two names sharing one field
        // would show. The text "9", NaN and minus infinity follow it and have to be refused.
        for (const Value& value : {Value(i), Value("9"), Value(std::nan("")), Value(-HUGE_VAL)}) {
            XServer_variable_local_set(instance, names[i], value);
        }
    }
    // Finite, yet far too large for a depth: the 3 from the loop has to survive.
    XServer_variable_local_set(instance, "depth", 1e300);
    // Not among the writable names, so the write is ignored and the field stays 0.
    XServer_variable_local_set(instance, "speed", 5);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(get(names[i]), i) << names[i];
    }
    EXPECT_EQ(instance.position(), (Point{1, 2}));
    EXPECT_EQ(instance.speed, 0);
}

TEST_F(BuiltinVariables, TheShapeAndTheEngineCanBeReadToo) {
    // Without a sprite there are no images, and the right edge of the box falls on the instance's
    // own x.
    EXPECT_EQ(get("image_count"), 0);
    EXPECT_EQ(get("box_right"), 100);
    EXPECT_EQ(get("typed_last"), "");
    // The origin (2, 0) and the horizontal scale of 2 set next give a width of 16, a left edge of
    // 100 - 2 * 2 = 96 and a bottom edge of 200 + 4 = 204.
    instance.sprite_index =
        engine.sprites.add({.width = 8, .height = 4, .frames = 3, .origin = {2, 0}});
    instance.image_xscale = 2;
    // Read by name, this still gives 0, the same answer as for the unknown name hp.
    instance.speed = 5;
    engine.tallies.score.amount = 40;
    engine.options.temp_directory = "scratch";
    engine.views[0].area = Rect::sized(5, 6, 70, 80);
    // The last typed character must come back as the whole é, which is two bytes in UTF-8.
    host.system.type("hé");
    host.system.key_down(Key::shift);
    host.system.press({30, 40});
    input_update(engine);

    const std::pair<std::string, Value> cases[] = {
        {"image_width", 16},
        {"image_count", 3},
        {"box_left", 96},
        {"box_bottom", 204},
        {"room_width", 1408},
        {"view_height", 80},
        {"score", 40},
        {"typed_last", "é"},
        {"key_held", 16},
        {"pointer_y", 40},
        {"pointer_left", 1},
        {"pointer_sprite", -1},
        {"folder_temporary", "scratch"},
        {"async_advert_type", ""},
        {"speed", 0},
        {"hp", 0},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(get(name), value) << name;
    }
}

} // namespace
} // namespace tolvane
