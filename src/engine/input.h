// Keyboard, typed text, pointer, wheel and virtual keys, as they stand in the current frame.
#pragma once

#include "engine/geometry.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

struct Engine;

/// Key codes run from 0 to 255. Letters and digits have the codes of 'A' to 'Z' and '0' to '9'.
enum class Key : std::uint8_t {
    none = 0,
    backspace = 8,
    tab = 9,
    enter = 13,
    shift = 16,
    control = 17,
    alt = 18,
    escape = 27,
    space = 32,
    page_up = 33,
    page_down = 34,
    end = 35,
    home = 36,
    left = 37,
    up = 38,
    right = 39,
    down = 40,
    insert = 45,
    del = 46,
    f1 = 112, // and so on, to F12
    f2 = 113,
    f3 = 114,
    f4 = 115,
};

/// The key of a capital letter or a digit.
constexpr Key key_of(char character) {
    return static_cast<Key>(character);
}

enum class Button : std::uint8_t { left, right, middle };

struct InputEvent {
    enum class Kind { key_down, key_up, text, pointer_down, pointer_move, pointer_up, wheel, quit };

    Kind kind;
    Key key = Key::none;
    std::string text;
    Point position; ///< In the picture.
    Button button = Button::left;
    std::int64_t finger = 0; ///< 0 is the mouse; each finger on the screen has another number.
    int wheel_steps = 0;     ///< Positive is up.
};

/// A set of keys or buttons. One that goes down stays held for at least one whole frame.
template <class Code, std::size_t count>
struct Switches {
    std::bitset<count> down, went_down, went_up;

    bool held(Code code) const { return down[static_cast<std::size_t>(code)]; }
    bool pressed(Code code) const { return went_down[static_cast<std::size_t>(code)]; }
    bool released(Code code) const { return went_up[static_cast<std::size_t>(code)]; }
    bool any_held() const { return down.any(); }
    bool any_pressed() const { return went_down.any(); }
};

/// A rectangle of the GUI layer that acts as `key` while it is touched.
struct VirtualKey {
    Rect area;
    Key key;
};

struct Input {
    std::uint64_t frame = 0; ///< Counts the frames, so that one press can be told from the next.
    Switches<Key, 256> keys;
    Switches<Button, 3> buttons;
    Point pointer; ///< In the picture; `pointer_in_room` is what a game wants.
    bool wheel_up = false;
    bool wheel_down = false;
    Key last_key = Key::none;
    /// The typed-text buffer: the latest characters typed, less those taken back by Backspace.
    /// Anyone may append to it or empty it.
    std::string typed;
    /// They end with the room. A touch that lands on one is no press of the pointer.
    std::vector<VirtualKey> virtual_keys;

    struct KeyTouch {
        std::int64_t finger;
        Key key; ///< None while the finger has slid off every virtual key.
    };
    std::vector<KeyTouch> key_touches;
    std::bitset<256> keyboard;
    /// An event that would have undone a press of this frame, and so waits for the next.
    std::optional<InputEvent> postponed;
};

/// The pointer in the room, seen through the view it is over (or the first visible one).
Point pointer_in_room(const Engine& engine);

/// The pointer on the GUI layer.
Point pointer_on_gui(const Engine& engine);

/// Takes the host's input for a new frame.
void input_update(Engine& engine);

/// Lets go of every key, button and finger, as when a dialog has swallowed their release.
void input_release_all(Input& input);

} // namespace tolvane
