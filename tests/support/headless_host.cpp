#include "support/headless_host.h"

namespace tolvane {

using Kind = InputEvent::Kind;

void ScriptedSystem::key_down(Key key) {
    input.push_back({.kind = Kind::key_down, .key = key});
}

void ScriptedSystem::key_up(Key key) {
    input.push_back({.kind = Kind::key_up, .key = key});
}

void ScriptedSystem::tap(Key key) {
    key_down(key);
    key_up(key);
}

void ScriptedSystem::type(std::string_view text) {
    input.push_back({.kind = Kind::text, .text = std::string(text)});
}

void ScriptedSystem::move_pointer(Point position, std::int64_t finger) {
    input.push_back({.kind = Kind::pointer_move, .position = position, .finger = finger});
}

void ScriptedSystem::press(Point position, Button button, std::int64_t finger) {
    input.push_back(
        {.kind = Kind::pointer_down, .position = position, .button = button, .finger = finger});
}

void ScriptedSystem::release(Point position, Button button, std::int64_t finger) {
    input.push_back(
        {.kind = Kind::pointer_up, .position = position, .button = button, .finger = finger});
}

void ScriptedSystem::click(Point position) {
    press(position);
    release(position);
}

void ScriptedSystem::turn_wheel(int steps) {
    input.push_back({.kind = Kind::wheel, .wheel_steps = steps});
}

void ScriptedSystem::close_window() {
    input.push_back({.kind = Kind::quit});
}

std::optional<InputEvent> ScriptedSystem::next_input() {
    return take_first(input);
}

std::optional<std::string> ScriptedDialogs::prompt(std::string_view caption, std::string_view text,
                                                   Echo echo) {
    prompts.push_back({std::string(caption), std::string(text), echo});
    return take_first(prompt_answers).value_or(std::nullopt);
}

bool ScriptedDialogs::question(std::string_view text) {
    questions.emplace_back(text);
    return take_first(question_answers).value_or(false);
}

std::optional<std::string> MemoryStorage::read(std::string_view section, std::string_view key) {
    const auto entry = entries.find({std::string(section), std::string(key)});
    return entry != entries.end() ? std::optional(entry->second) : std::nullopt;
}

void MemoryStorage::write(std::string_view section, std::string_view key, std::string_view text) {
    entries[{std::string(section), std::string(key)}] = text;
}

void MemoryStorage::erase(std::string_view section, std::string_view key) {
    entries.erase({std::string(section), std::string(key)});
}

void ScriptedAdvertising::load_interstitial() {
    results.push_back({{"type", "interstitial_load"}, {"loaded", loads_succeed ? "1" : "0"}});
}

void ScriptedAdvertising::add_banner(std::string_view, int) {
    banner = Rect::sized(0, 0, 640, 80);
    results.push_back({{"type", "banner_load"}, {"loaded", loads_succeed ? "1" : "0"}});
}

void ScriptedAdvertising::move_banner(Point corner) {
    if (banner) {
        banner = banner->moved(corner - banner->corner());
    }
}

std::optional<AdvertisingResult> ScriptedAdvertising::next_result() {
    return take_first(results);
}

} // namespace tolvane
