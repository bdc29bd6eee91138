/*
 * Edits one line of UTF-8 text in the box that has the focus. The selection is a pair of 1-based
 * character positions, select1 and select2, equal for a plain caret; position 1 lies before the
 * first character. For a focused box, step_text_box calls edit, which first brings both positions
 * back into range, then applies typed text, erasing keys, arrows, focus keys and the pointer in
 * that order, and raises a keypress event if the text ends up different. Tab and Enter state is
 * shared by all boxes through ui.input.
 */
#include "ui/text_box.h"

#include "engine/engine.h"
#include "ui/ui.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane {
namespace {

/// The position after the last character.
int end_of(const Element& box) {
    return static_cast<int>(utf8_length(box.text)) + 1;
}

std::size_t byte_at(const Element& box, int position) {
    return utf8_offset(box.text, position - 1);
}

void put_caret(Element& box, int position) {
    box.editing->select1 = box.editing->select2 = std::clamp(position, 1, end_of(box));
}

/// Deletes the characters between two positions, and leaves the caret in the gap.
void erase_between(Element& box, int one, int other) {
    // Backspace at position 1 asks for the range 0 to 1. The lower bound makes that 1 to 1, so
    // nothing is erased.
    const int first = std::max(1, std::min(one, other));
    const std::size_t from = byte_at(box, first);
    box.text.erase(from, byte_at(box, std::max(one, other)) - from);
    put_caret(box, first);
}

void keep_in_view(Ui& ui, const Element& box) {
    constexpr double headroom = 40;
    // Adds to the shift in each frame that the box is above the top: y1 = -60 gives -10. With the
    // headroom the step is still about -4 just past the edge, so it does not fade to nothing
    // there.
    if (box.y1 < 0 && ui.keyboard && ui.keyboard->keyboard_is_open()) {
        ui.input.zoom_focus_pos += (box.y1 - headroom) * 0.1;
    }
}

void insert_typed(Element& box, std::string& typed) {
    Editing& editing = *box.editing;
    const bool drops_spaces = !editing.allow_spaces && !editing.password;
    // A "#" would break the line, but a password is never drawn.
    std::erase_if(typed,
                  [&](char c) { return c == ' ' ? drops_spaces : c == '#' && !editing.password; });
    if (typed.empty()) {
        return;
    }
    if (editing.select1 < editing.select2) {
        erase_between(box, editing.select1, editing.select2);
    }
    box.text.insert(byte_at(box, editing.select1), typed);
    if (drops_spaces) {
        std::erase(box.text, ' ');
    }
    // The limit counts characters while resize counts bytes, so the conversion keeps the cut from
    // splitting a character. A negative limit acts as 0.
    box.text.resize(utf8_offset(box.text, std::max(0, editing.length_limit)));
    // Clamped after the cut. With a limit of 4, typing "xy" at the end of "abc" leaves "abcx", and
    // the caret goes to 5 instead of 6.
    put_caret(box, editing.select1 + static_cast<int>(utf8_length(typed)));
    box.content_changed = true;
    // The typed text belongs to the engine's input, and is emptied here so that it is inserted
    // once.
    typed.clear();
}

// Member pointers to a key's two counters, so that key_acts serves four keys while the counts stay
// with the box.
struct RepeatingKey {
    int Editing::*frames_held;
    int Editing::*frames_since_repeat;
};

constexpr RepeatingKey left_key{&Editing::rp_left, &Editing::rp_left_count};
constexpr RepeatingKey right_key{&Editing::rp_right, &Editing::rp_right_count};
constexpr RepeatingKey backspace_key{&Editing::rp_backspace, &Editing::rp_backspace_count};
constexpr RepeatingKey delete_key{&Editing::rp_delete, &Editing::rp_delete_count};

/// Counts a frame of the key, and returns whether it acts in it: at once, and again and again
/// after a delay.
bool key_acts(Editing& editing, const RepeatingKey& key, bool held) {
    int& frames_held = editing.*key.frames_held;
    int& frames_since_repeat = editing.*key.frames_since_repeat;
    const int held_before = std::exchange(frames_held, held ? frames_held + 1 : 0);
    if (!held || held_before == 0) {
        return held;
    }
    // The second counter moves only once the delay is over. With rp_speed 20, rp_speed2 3 and that
    // counter at 0, a held key acts in frame 1, then in frames 24, 27 and 30.
    if (held_before <= editing.rp_speed || ++frames_since_repeat < editing.rp_speed2) {
        return false;
    }
    frames_since_repeat = 0;
    return true;
}

/// Deletes the selection, or without one the character on the `side` of the caret, -1 or 1.
void step_erasing_key(Element& box, bool held, bool acts, int side) {
    Editing& editing = *box.editing;
    if (acts) {
        erase_between(box, editing.select1,
                      editing.select1 != editing.select2 ? editing.select2
                                                         : editing.select1 + side);
    }
    // Also runs between repeats, so a selection collapses to select1 in every held frame, and the
    // box counts as changed even if nothing was deleted.
    if (held) {
        editing.select2 = editing.select1;
        box.content_changed = true;
    }
}

void step_erasing_keys(Ui& ui, Element& box) {
    Editing& editing = *box.editing;
    const auto& keys = ui.engine.input.keys;
    const bool simulated = std::exchange(ui.input.tb_simulate_back, false);
    const bool backspace = simulated || keys.held(Key::backspace);
    // A simulated press acts even while the real key waits for its repeat. key_acts stands first
    // so that it still counts the frame.
    step_erasing_key(box, backspace, key_acts(editing, backspace_key, backspace) || simulated, -1);
    const bool del = keys.held(Key::del);
    step_erasing_key(box, del, key_acts(editing, delete_key, del), 1);
}

void step_arrow_keys(const Input& input, Element& box) {
    Editing& editing = *box.editing;
    const bool extends = input.keys.held(Key::shift);
    const bool left = input.keys.held(Key::left);
    // Left moves the start of the selection and right its end, so with shift each key can only
    // widen it: 5 to 5 becomes 4 to 5, then 4 to 6. Without shift the other position follows in
    // every held frame.
    if (key_acts(editing, left_key, left)) {
        editing.select1 = std::max(editing.select1 - 1, 1);
    }
    if (left && !extends) {
        editing.select2 = editing.select1;
    }
    const bool right = input.keys.held(Key::right);
    if (key_acts(editing, right_key, right)) {
        editing.select2 = std::min(editing.select2 + 1, end_of(box));
    }
    if (right && !extends) {
        editing.select1 = editing.select2;
    }
}

/// The next box along the Enter chain that is not hidden; none at the chain's end.
ElementId next_by_enter(const Ui& ui, ElementId id) {
    // Ends the search if hidden boxes point at each other in a ring.
    constexpr int most_hops = 100;
    for (int hop = 0; hop < most_hops; ++hop) {
        id = ui.elements[id].editing->next_enter;
        if (!ui.elements.holds(id)) {
            return ElementId::none;
        }
        if (ui.elements[id].style->alpha > 0) {
            break;
        }
    }
    return id;
}

bool take_enter_press(Ui& ui) {
    const Input& input = ui.engine.input;
    // The frame is stored only when Enter is pressed. An empty optional differs from any frame
    // number, so the first press ever counts.
    return input.keys.pressed(Key::enter) &&
           std::exchange(ui.input.enter_used_in, input.frame) != input.frame;
}

void step_focus_keys(Ui& ui, ElementId id) {
    const bool tab_down = ui.engine.input.keyboard[number_of(Key::tab)];
    // The exchange runs in every step, so a release is recorded too. A box that gets the focus
    // later in the same frame finds Tab already marked as down.
    const bool tab = !std::exchange(ui.input.tab_pressed, tab_down) && tab_down;
    if (take_enter_press(ui) || tab) {
        if (const ElementId next = next_by_enter(ui, id); next != ElementId::none) {
            ui.input.focus_item = next;
        } else {
            wle_register_event(ui, id, UiEvent::submit);
        }
    }
    // Tab has already taken the Enter path above; a next_tab of its own overrides that choice of
    // box, but not a submit event already raised.
    if (const ElementId next = ui.elements[id].editing->next_tab; tab && ui.elements.holds(next)) {
        ui.input.focus_item = next;
    }
}

/// The caret position under `x` in the box's centred text, found by bisection.
int position_at(Ui& ui, const Element& box, double x) {
    constexpr int most_rounds = 32;
    constexpr double near_enough = 5;
    Engine& engine = ui.engine;
    const PenGuard guard(engine.pen);
    select_font(ui, box.style->font);
    const std::string_view text = shown_text(ui, box);
    // The distance from the left edge of the centred text to `x`, comparable with the width of the
    // first `count` characters.
    const double aim = x - (box.area().centre().x - text_width(engine, text) / 2);
    int low = 0;
    int high = end_of(box);
    int count = 0;
    // A bound moves to `count` itself and not past it, so the search can stall: 2 and 3 give 2
    // again and again. The round limit ends that.
    for (int round = 0; round < most_rounds; ++round) {
        // Halves go to the even side, so that both ends of the text can be reached.
        count = static_cast<int>(std::nearbyint((low + high) / 2.0));
        const double width = text_width(engine, utf8_slice(text, 0, count));
        if (std::abs(width - aim) <= near_enough || low == high) {
            break;
        }
        (width < aim ? low : high) = count;
    }
    // The caret goes behind `count` characters. With four characters 10 wide and an aim of 21, the
    // first middle is 2, its width 20 is near enough, and the result is 3.
    return std::min(count + 1, end_of(box));
}

void select_by_pointer(Ui& ui, Element& box, const PointerContact& pointer) {
    Editing& editing = *box.editing;
    if (pointer.pressed) {
        put_caret(box, position_at(ui, box, pointer.position.x));
    } else if (pointer.held) {
        editing.select2 = position_at(ui, box, pointer.position.x);
    }
    const Input& input = ui.engine.input;
    const bool let_go = input.buttons.released(Button::left) || input.keys.released(Key::shift);
    // Dragging moves only select2, which may end up left of select1. The swap restores the order
    // that insert_typed and the arrow keys count on.
    if (let_go && editing.select2 < editing.select1) {
        std::swap(editing.select1, editing.select2);
    }
}

void edit(Ui& ui, ElementId id, const PointerContact& pointer) {
    Element& box = ui.elements[id];
    ui.input.text_before_edit = box.text;
    keep_in_view(ui, box);
    // The text may have become shorter since the positions were set, and byte offsets are worked
    // out from them below.
    box.editing->select1 = std::clamp(box.editing->select1, 1, end_of(box));
    box.editing->select2 = std::clamp(box.editing->select2, 1, end_of(box));
    insert_typed(box, ui.engine.input.typed);
    step_erasing_keys(ui, box);
    step_arrow_keys(ui.engine.input, box);
    step_focus_keys(ui, id);
    select_by_pointer(ui, box, pointer);
    if (box.text != ui.input.text_before_edit) {
        wle_register_event(ui, id, UiEvent::keypress);
    }
}

} // namespace

void wle_focus(Ui& ui, ElementId id) {
    ui.input.focus_item = id;
    if (ui.input.kb_when_tb && ui.keyboard) {
        ui.keyboard->open_keyboard();
    }
}

void wle_textbox_select_all(Ui& ui, ElementId id) {
    if (id != ElementId::none) {
        wle_focus(ui, id);
        Element& box = ui.elements[id];
        box.editing->select1 = 1;
        box.editing->select2 = end_of(box);
    }
}

void step_text_box(Ui& ui, ElementId id, const PointerContact& pointer) {
    if (ui.input.focus_item == id) {
        edit(ui, id, pointer);
    } else if (pointer.pressed) {
        wle_focus(ui, id);
    }
}

std::string_view shown_text(Ui& ui, const Element& box) {
    // Both branches name a lasting string, so the view does not point into a temporary. One star
    // per character keeps positions the same in both texts.
    return box.editing->password ? ui.input.stars.assign(utf8_length(box.text), '*') : box.text;
}

} // namespace tolvane
