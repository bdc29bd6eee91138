/*
 * Turns the host's queue of input events into the key, button, pointer, wheel and text state that
 * the game reads during a frame. `input_update` clears last frame's changes, applies the event it
 * had put off, then takes new ones until one would hide an earlier change. Left presses that start
 * on a virtual key become key touches, followed by finger until lifted; other pointer events move
 * the pointer and buttons. Keyboard and touches are recorded apart, and `refresh_key` merges them
 * into one switch per key.
 */
#include "engine/input.h"

#include "engine/engine.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

using Kind = InputEvent::Kind;

/// Nothing has to empty the typed-text buffer, so it forgets its oldest characters.
constexpr std::size_t typed_limit = 1024;

template <class Code, std::size_t count>
void set_switch(Switches<Code, count>& switches, Code code, bool down) {
    // A repeated down, as Backspace sends while held, is no new press.
    if (switches.held(code) != down) {
        const auto index = static_cast<std::size_t>(code);
        switches.down[index] = down;
        (down ? switches.went_down : switches.went_up)[index] = true;
    }
}

/// A key is down while the keyboard or any finger holds it.
void refresh_key(Input& input, Key key) {
    if (key == Key::none) {
        return;
    }
    // With a key held both on the keyboard and by a finger, lifting the finger leaves it down; it
    // is released when the last holder lets go.
    const bool touched = std::ranges::count(input.key_touches, key, &Input::KeyTouch::key) > 0;
    set_switch(input.keys, key, touched || input.keyboard[number_of(key)]);
}

Key virtual_key_at(const Engine& engine, Point position) {
    const Point on_gui = map_point(position, picture_area, engine.gui_area);
    for (const VirtualKey& virtual_key : engine.input.virtual_keys) {
        if (virtual_key.area.contains(on_gui)) {
            return virtual_key.key;
        }
    }
    return Key::none;
}

/// The touch of a virtual key that this pointer event continues, or null.
Input::KeyTouch* key_touch_of(Input& input, const InputEvent& event) {
    const auto touch = std::ranges::find(input.key_touches, event.finger, &Input::KeyTouch::finger);
    return touch != input.key_touches.end() && event.button == Button::left ? &*touch : nullptr;
}

void slide_touch(Input& input, Input::KeyTouch& touch, Key key) {
    // The touch gets its new key first, because `refresh_key` counts touches: otherwise the old
    // key would still look held.
    const Key before = std::exchange(touch.key, key);
    refresh_key(input, before);
    refresh_key(input, key);
}

void apply_key(Input& input, Key key, bool down) {
    input.keyboard[number_of(key)] = down;
    refresh_key(input, key);
    if (down) {
        input.last_key = key;
    }
    if (down && key == Key::backspace && !input.typed.empty()) {
        // Takes off a whole character, which may be several bytes. A repeating Backspace gets here
        // each time, though its switch does not change.
        input.typed.resize(utf8_offset(input.typed, utf8_length(input.typed) - 1));
    }
}

void apply_text(Input& input, std::string_view text) {
    input.typed += text;
    if (const std::size_t length = utf8_length(input.typed); length > typed_limit) {
        // A text of 1030 characters loses its first 6.
        input.typed.erase(0, utf8_offset(input.typed, length - typed_limit));
    }
}

void apply_pointer(Engine& engine, const InputEvent& event) {
    Input& input = engine.input;
    const Key key = virtual_key_at(engine, event.position);
    if (Input::KeyTouch* touch = key_touch_of(input, event)) {
        // A touch that slides off the keys stays listed with `Key::none`, so it can slide onto
        // another key without moving the game's pointer. On lifting, the key is let go here,
        // before the entry is erased.
        slide_touch(input, *touch, event.kind == Kind::pointer_up ? Key::none : key);
        if (event.kind == Kind::pointer_up) {
            input.key_touches.erase(input.key_touches.begin() + (touch - input.key_touches.data()));
        }
    } else if (event.kind == Kind::pointer_down && event.button == Button::left &&
               key != Key::none) {
        input.key_touches.push_back({event.finger, key});
        refresh_key(input, key);
    } else {
        // A press that starts off the virtual keys remains a pointer press, even if it later
        // slides over one.
        input.pointer = event.position;
        if (event.kind != Kind::pointer_move) {
            set_switch(input.buttons, event.button, event.kind == Kind::pointer_down);
        }
    }
}

void apply(Engine& engine, const InputEvent& event) {
    Input& input = engine.input;
    switch (event.kind) {
    case Kind::key_down: apply_key(input, event.key, true); break;
    case Kind::key_up: apply_key(input, event.key, false); break;
    case Kind::text: apply_text(input, event.text); break;
    case Kind::pointer_down:
    case Kind::pointer_move:
    case Kind::pointer_up: apply_pointer(engine, event); break;
    case Kind::wheel:
        input.wheel_up |= event.wheel_steps > 0;
        input.wheel_down |= event.wheel_steps < 0;
        break;
    case Kind::quit: game_quit(engine); break;
    }
}

/// Whether the event would hide something that happened in this frame from the game: a press that
/// is let go again, a character that is taken back, or the place where a button went down or up.
bool must_wait(Input& input, const InputEvent& event, bool has_typed) {
    switch (event.kind) {
    case Kind::key_down:
        return input.keys.released(event.key) || (event.key == Key::backspace && has_typed);
    // Down and up applied in one frame would leave the key up before its events run.
    case Kind::key_up: return input.keys.pressed(event.key);
    case Kind::pointer_down:
    case Kind::pointer_move:
    case Kind::pointer_up:
        if (const Input::KeyTouch* touch = key_touch_of(input, event)) {
            return input.keys.pressed(touch->key);
        }
        // After a button change even a plain move waits, so the pointer still stands where the
        // click was.
        return input.buttons.went_down.any() || input.buttons.went_up.any();
    default: return false;
    }
}

} // namespace

Point pointer_in_room(const Engine& engine) {
    const Point pointer = engine.input.pointer;
    const auto views = room_views(engine);
    // The fallback when no visible port holds the pointer. At least one view must be visible, as
    // the result is dereferenced.
    const View* chosen = &*std::ranges::find(views, true, &View::visible);
    for (const View& view : views) {
        if (view.visible && view.port.contains(pointer)) {
            chosen = &view; // Later views are drawn over earlier ones.
        }
    }
    return map_point(pointer, chosen->port, chosen->area);
}

Point pointer_on_gui(const Engine& engine) {
    return map_point(engine.input.pointer, picture_area, engine.gui_area);
}

void input_update(Engine& engine) {
    Input& input = engine.input;
    ++input.frame;
    input.keys = {.down = input.keys.down};
    input.buttons = {.down = input.buttons.down};
    input.wheel_up = input.wheel_down = false;

    const std::size_t typed_before = input.typed.size();
    // Goes first to keep the order of events, and needs no test, since the switches have just been
    // cleared of changes.
    if (const auto postponed = std::exchange(input.postponed, std::nullopt)) {
        apply(engine, *postponed);
    }
    while (auto event = engine.host.system.next_input()) {
        if (must_wait(input, *event, input.typed.size() > typed_before)) {
            input.postponed = std::move(event);
            // Later events stay in the host's queue, so one slot is enough.
            return;
        }
        apply(engine, *event);
    }
}

void input_release_all(Input& input) {
    // This leaves no `went_up`, so the game sees no release. A key-up that arrives later changes
    // nothing, as `set_switch` finds the key already up.
    input.keys = {};
    input.buttons = {};
    input.keyboard.reset();
    input.key_touches.clear();
    input.postponed.reset();
}

} // namespace tolvane
