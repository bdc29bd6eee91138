/*
 * Plays the part of the machine for a game under test, by queues and records in place of devices.
 * Input methods append events to one queue, which the engine drains one at a time through
 * `next_input`, so events come out in the order the test made them. Dialogs note what was asked
 * and then use up one prepared answer each. Storage is a map, and advertising queues a result for
 * each load.
 */
#include "support/headless_host.h"

#include "utf8/utf8.h"

namespace tolvane {

using Kind = InputEvent::Kind;

namespace {

/// The bytes of the whole characters with which both texts begin.
std::size_t shared_start(std::string_view text, std::string_view other) {
    // Grows only by whole characters, so two letters that share a first byte share nothing: "é"
    // (C3 A9) against "è" (C3 A8) gives 0, not 1. When `other` is the shorter text, its `substr`
    // stops short and the comparison fails, which ends the loop.
    std::size_t shared = 0;
    for (std::size_t end = 0; end < text.size();) {
        utf8_next(text, end);
        if (other.substr(0, end) != text.substr(0, end)) {
            break;
        }
        shared = end;
    }
    return shared;
}

} // namespace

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
                                                   Echo echo, const Fits& fits) {
    prompts.push_back({std::string(caption), std::string(text), echo});
    // An empty queue and a queued `nullopt` both end as `nullopt`, so a test can script a
    // cancelled prompt ahead of an answered one.
    const std::optional<std::string> answer = take_first(prompt_answers).value_or(std::nullopt);
    if (!answer || !fits) {
        return answer;
    }
    // With "Ada" offered, "Adam Smith" as the answer and room for five characters, "Ada" is kept,
    // "m Smith" counts as typed, and "Adam " comes back.
    const std::string kept = answer->substr(0, shared_start(*answer, text));
    const std::string_view typed = std::string_view(*answer).substr(kept.size());
    // The limit applies to the whole text, so the kept part is put in front of each candidate.
    const auto fits_with = [&](std::string_view part) { return fits(kept + std::string(part)); };
    return kept + std::string(utf8_slice(typed, 0, utf8_longest_start(typed, fits_with)));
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
    // The banner has its rectangle at once, even when `loads_succeed` is false and the queued
    // result reports a failure.
    banner = Rect::sized(0, 0, 640, 80);
    results.push_back({{"type", "banner_load"}, {"loaded", loads_succeed ? "1" : "0"}});
}

void ScriptedAdvertising::move_banner(Point corner) {
    if (banner) {
        // Shifts by the distance from the present corner, so that `corner` is an absolute position
        // and repeating a move changes nothing.
        banner = banner->moved(corner - banner->corner());
    }
}

std::optional<AdvertisingResult> ScriptedAdvertising::next_result() {
    return take_first(results);
}

} // namespace tolvane
