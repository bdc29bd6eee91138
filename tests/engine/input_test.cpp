/*
 * Feeds scripted keys, pointers, fingers and text to the engine and checks what a game sees frame
 * by frame. What the player does is queued between frames, and a press and its release are spread
 * over separate frames so that a quick tap cannot vanish. The tests share one system and one input
 * through the fixture, and each frame run moves the queue on.
 */
#include "engine_fixture.h"

namespace tolvane {
namespace {

struct Controls : EngineTest {
    ScriptedSystem& system = machine.system;
    Input& input = engine.input;
};

TEST_F(Controls, TapsWithinOneFrameEachCount) {
    system.tap(Key::enter);
    system.tap(Key::enter);
    std::string seen;
    for (int i = 0; i < 5; ++i) {
        frames();
        seen += input.keys.pressed(Key::enter) && input.keys.held(Key::enter) ? 'P'
                : input.keys.released(Key::enter)                             ? 'R'
                                                                              : '-';
    }
    // Two taps need four frames, one for each press and one for each release, and the fifth is
    // idle.
    EXPECT_EQ(seen, "PRPR-");
}

TEST_F(Controls, AQuickClickLandsWhereItWasMadeThroughTheView) {
    engine.views[0] = {.visible = true, .area = Rect::sized(100, 50, 704, 384)};
    system.click({200, 100});
    // This later movement waits until the press and the release have each had a frame. Otherwise
    // the click would land where the pointer ended up.
    system.move_pointer({900, 700});
    frames();
    EXPECT_TRUE(input.buttons.pressed(Button::left));
    EXPECT_EQ(pointer_in_room(engine), (Point{200, 100}));
    frames();
    EXPECT_TRUE(input.buttons.released(Button::left));
    EXPECT_EQ(pointer_in_room(engine), (Point{200, 100}));
    frames();
    // The view shows half a room unit per pixel from its corner at 100, 50: 100 + 900 / 2 is 550
    // and 50 + 700 / 2 is 400.
    EXPECT_EQ(pointer_in_room(engine), (Point{550, 400}));
}

TEST_F(Controls, OneFingerHoldsAVirtualKeyWhileAnotherTaps) {
    input.virtual_keys = {{{0, 0, 100, 100}, key_of('D')}, {{200, 0, 300, 100}, key_of('W')}};
    system.press({50, 50}, Button::left, 1);
    system.press({250, 50}, Button::left, 2);
    system.release({250, 50}, Button::left, 2);
    frames();
    EXPECT_TRUE(input.keys.pressed(key_of('W')));
    // A finger on a virtual key counts as that key and not as a mouse button.
    EXPECT_FALSE(input.buttons.any_held());
    frames();
    EXPECT_TRUE(input.keys.released(key_of('W')));
    EXPECT_TRUE(input.keys.held(key_of('D')));

    system.tap(key_of('D'));
    frames(2);
    EXPECT_TRUE(input.keys.held(key_of('D'))) << "the finger still holds it";
    // Sliding into the gap between the two areas lets go of the key without lifting the finger.
    system.move_pointer({150, 50}, 1);
    frames();
    EXPECT_FALSE(input.keys.any_held());
}

TEST_F(Controls, TheTypedTextBufferErasesWholeCharactersAndStaysBounded) {
    system.type("añ");
    system.tap(Key::backspace);
    frames();
    EXPECT_EQ(input.typed, "añ") << "a text box must see the character before the key that ends it";
    // The key is held back for a frame, so a handler for it would see the finished text.
    EXPECT_FALSE(input.keys.held(Key::backspace));
    frames();
    // One backspace removes both bytes of the ñ.
    EXPECT_EQ(input.typed, "a");
    system.type(std::string(5000, 'x') + "z");
    frames();
    // Only the newest 1024 are kept, and the oldest are dropped.
    EXPECT_EQ(input.typed, std::string(1023, 'x') + "z");
}

TEST_F(Controls, TheKeyThatOpensADialogDoesNotOpenItAgain) {
    const auto ask = [&](Instance&) { dialog_prompt(engine, "Chat message", ""); };
    object_define(engine, ObjectId{0}, {.events = {.key_held = {{Key::enter, ask}}}});
    instance_create(engine, ObjectId{0}, {});
    system.key_down(Key::enter);
    // The key is never released, so its held event would ask again in each of these frames if the
    // dialog did not end the hold.
    frames(5);
    EXPECT_EQ(machine.dialogs.prompts.size(), 1U);
}

} // namespace
} // namespace tolvane
