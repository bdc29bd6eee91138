#include "engine/report.h"

#include "engine/engine.h"

namespace tolvane {
namespace {

/// A dialog takes all input while it is up, so the game never hears of keys let go meanwhile.
Dialogs& hand_input_to_dialogs(Engine& engine) {
    input_release_all(engine.input);
    return engine.host.dialogs;
}

} // namespace

std::optional<std::string> dialog_prompt(Engine& engine, std::string_view caption,
                                         std::string_view text, Dialogs::Echo echo,
                                         const Dialogs::Fits& fits) {
    return hand_input_to_dialogs(engine).prompt(caption, text, echo, fits);
}

bool dialog_question(Engine& engine, std::string_view text) {
    return hand_input_to_dialogs(engine).question(text);
}

void dialog_message(Engine& engine, std::string_view text) {
    hand_input_to_dialogs(engine).message(text);
}

void dialog_error(Engine& engine, std::string_view text) {
    engine.last_error = text;
    hand_input_to_dialogs(engine).error(text);
}

void debug_line(Engine& engine, std::string_view text) {
    engine.host.system.debug_line(text);
}

} // namespace tolvane
