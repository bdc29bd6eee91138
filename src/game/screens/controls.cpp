/*
 * Builds the objects that answer the pointer and draws them. control_object makes the base, a
 * sprite with a press handler that draws through draw_control; buttons and text boxes start from
 * that base and replace its draw event, writing at the point draw_control returns. A text box
 * keeps its text in its instance's fields: filled at creation, changed through the prompt, and
 * read by other screens with text_box_text.
 */
#include "game/screens/controls.h"

#include "engine/engine.h"
#include "game/art.h"
#include "game/captions.h"
#include "game/colors.h"

namespace tolvane {
namespace {

// A tint can only darken, so a control rests slightly dimmed in order to light up.
constexpr Color resting_tint = rgb(232, 232, 238);
constexpr Color pressed_tint = rgb(200, 200, 212);

struct BoxContent {
    std::string text;
};

void draw_text_box(Engine& engine, Instance& box, const TextBoxKind& kind) {
    constexpr double text_room = 224;
    const Point middle = draw_control(engine, box) + Point{128, 32};
    const std::string& text = box.fields<BoxContent>().text;
    if (text.empty()) {
        draw_caption(engine, middle, kind.hint, {fnt_default, cyan, Backing::none});
    } else if (kind.echo == Dialogs::Echo::masked) {
        draw_caption(engine, middle, "**********", {fnt_default});
    } else {
        draw_caption(engine, middle,
                     caption_clipped(engine, text_escape(text), fnt_default, text_room),
                     {fnt_default});
    }
}

void edit_text_box(Engine& engine, Instance& box, const TextBoxKind& kind) {
    std::string& text = box.fields<BoxContent>().text;
    const std::string offered = kind.echo == Dialogs::Echo::masked ? "" : text;
    // Without an answer the old text stays and `edited` is not called. An answer replaces the text
    // whatever it holds, and `edited` then sees the new text.
    if (auto answer = dialog_prompt(engine, kind.hint, offered, kind.echo)) {
        text = std::move(*answer);
        if (kind.edited) {
            kind.edited(text);
        }
    }
}

} // namespace

Point draw_control(Engine& engine, const Instance& control) {
    // The bounds come from the resting position, not the shifted one. Otherwise a pointer on the
    // edge would make the control move out from under it and back.
    const std::optional<Rect> bounds = instance_bounds(engine, control);
    Point position = control.position();
    Color tint = resting_tint;
    if (bounds && bounds->contains(pointer_in_room(engine))) {
        const bool pressed = engine.input.buttons.held(Button::left);
        // A control at y 100 is drawn at 98 under the pointer and at 102 while the button is held.
        position.y += pressed ? 2 : -2;
        tint = pressed ? pressed_tint : white;
    }
    draw_sprite(engine, control.sprite_index, control.image_index, position, {.tint = tint});
    return position;
}

Object control_object(Engine& engine, std::string name, SpriteId sprite, Handler press) {
    return {.name = std::move(name),
            .sprite = sprite,
            .events = {.left_pressed = std::move(press),
                       .draw = [&engine](Instance& self) { draw_control(engine, self); }}};
}

Object button_object(Engine& engine, std::string name, SpriteId sprite, std::string_view label,
                     Handler press) {
    Object button = control_object(engine, std::move(name), sprite, std::move(press));
    // The label is captured as a view, so its characters must outlive the object; a string literal
    // does.
    button.events.draw = [&engine, label](Instance& self) {
        draw_caption(engine, draw_control(engine, self) + Point{56, 32}, label,
                     {.font = fnt_default, .max_width = 98});
    };
    return button;
}

Object text_box_object(Engine& engine, const TextBoxKind& kind) {
    Object box = control_object(engine, kind.name, spr_textbox, [&engine, kind](Instance& self) {
        edit_text_box(engine, self, kind);
    });
    // `kind` is copied into the handlers because callers pass a local. `initial_text` is called
    // unchecked and must be set.
    box.events.create = [kind](Instance& self) {
        self.fields<BoxContent>().text = kind.initial_text();
    };
    box.events.draw = [&engine, kind](Instance& self) { draw_text_box(engine, self, kind); };
    return box;
}

std::string text_box_text(const Engine& engine, ObjectId box) {
    Instance* found = instance_first(engine, box);
    return found ? found->fields<BoxContent>().text : std::string();
}

} // namespace tolvane
