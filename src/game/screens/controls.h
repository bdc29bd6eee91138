// What the screens are built from: pictures, buttons and text boxes that answer the pointer.
#pragma once

#include "engine/host.h"
#include "engine/instances.h"

namespace tolvane {

/// Behind every control.
inline constexpr int panel_depth = 10;

/// Frames from a press to the screen change it brings, in which the control is seen to sink.
inline constexpr int press_delay = 10;

/// Draws the instance's sprite, raised under the pointer and sunk while pressed. Returns the point
/// it was drawn at, so that whatever is written on it moves along.
Point draw_control(Engine& engine, const Instance& control);

/// A picture that runs `press` when the button or a finger goes down on it.
Object control_object(Engine& engine, std::string name, SpriteId sprite, Handler press);

/// A control of 112 x 64 with a label.
Object button_object(Engine& engine, std::string name, SpriteId sprite, std::string_view label,
                     Handler press);

struct TextBoxKind {
    std::string name;
    std::string_view hint; ///< Shown while the box is empty, and the caption of its prompt.
    /// A masked box shows neither its text nor how long it is, and its prompt starts empty.
    Dialogs::Echo echo = Dialogs::Echo::plain;
    std::function<std::string()> initial_text;
    std::function<void(std::string_view text)> edited; ///< Optional.
};

/// A box whose text is edited through a prompt.
Object text_box_object(Engine& engine, const TextBoxKind& kind);

/// The text of the screen's box of that kind; empty if it has none.
std::string text_box_text(const Engine& engine, ObjectId box);

} // namespace tolvane
