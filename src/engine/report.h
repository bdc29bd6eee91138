// Talking to the player and the developer: dialogs, errors and debug lines.
#pragma once

#include "engine/host.h"

#include <stdexcept>

namespace tolvane {

struct Engine;

/// Ends the program with its text. Thrown anywhere, caught once around the frame loop.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each dialog holds the frame until it is answered, and no key or button is held afterwards.

/// The player's answer, or nothing when the prompt was cancelled. With `fits`, the answer is kept
/// to what it accepts while it is typed (see `Dialogs::prompt`).
std::optional<std::string> dialog_prompt(Engine& engine, std::string_view caption,
                                         std::string_view text,
                                         Dialogs::Echo echo = Dialogs::Echo::plain,
                                         const Dialogs::Fits& fits = {});

/// True only for an explicit yes.
bool dialog_question(Engine& engine, std::string_view text);

void dialog_message(Engine& engine, std::string_view text);

/// Shows an error after which the game carries on.
void dialog_error(Engine& engine, std::string_view text);

/// Writes one line to the debug log.
void debug_line(Engine& engine, std::string_view text);

} // namespace tolvane
