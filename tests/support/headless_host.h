// A host without a machine behind it: the test moves the clock, types, answers the dialogs and
// reads what was drawn. Any number of them can run in one process.
#pragma once

#include "engine/host.h"
#include "support/memory_network.h"
#include "support/recording_canvas.h"

#include <deque>

namespace tolvane {

struct ScriptedSystem final : System {
    std::int64_t now = 0; ///< Microseconds.
    std::deque<InputEvent> input;
    std::vector<std::string> debug_lines;
    std::vector<std::string> opened_urls;

    /// Moves the clock on by one sixtieth of a second.
    void tick() { now += 16'667; }

    void key_down(Key key);
    void key_up(Key key);
    /// Down and up again: held in the next frame, released in the one after.
    void tap(Key key);
    void type(std::string_view text);

    // Positions are in the picture.
    void move_pointer(Point position, std::int64_t finger = 0);
    void press(Point position, Button button = Button::left, std::int64_t finger = 0);
    void release(Point position, Button button = Button::left, std::int64_t finger = 0);
    void click(Point position);
    void turn_wheel(int steps);
    void close_window();

    std::int64_t microseconds() override { return now; }
    std::optional<InputEvent> next_input() override;
    void debug_line(std::string_view text) override { debug_lines.emplace_back(text); }
    void open_url(std::string_view url) override { opened_urls.emplace_back(url); }
};

/// With no answer waiting, a prompt is cancelled and a question is declined. An answer is taken as
/// the player would have typed it over the offered text: what it shares with the start of that
/// text stays, and of the rest only the longest start that still fits goes in.
struct ScriptedDialogs final : Dialogs {
    struct Prompt {
        std::string caption;
        std::string text;
        Echo echo;
    };

    std::deque<std::optional<std::string>> prompt_answers;
    std::deque<bool> question_answers;
    std::vector<Prompt> prompts;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> errors;

    std::optional<std::string> prompt(std::string_view caption, std::string_view text, Echo echo,
                                      const Fits& fits) override;
    bool question(std::string_view text) override;
    void message(std::string_view text) override { messages.emplace_back(text); }
    void error(std::string_view text) override { errors.emplace_back(text); }
};

struct MemoryStorage final : Storage {
    std::map<std::pair<std::string, std::string>, std::string> entries; ///< By section and key.
    std::optional<std::string> secret;

    std::optional<std::string> read(std::string_view section, std::string_view key) override;
    void write(std::string_view section, std::string_view key, std::string_view text) override;
    void erase(std::string_view section, std::string_view key) override;
    std::optional<std::string> read_secret() override { return secret; }
    void write_secret(std::string_view text) override { secret = text; }
};

struct RecordingAudio final : Audio {
    std::vector<std::string> calls; ///< "play NAME", "loop NAME", "stop NAME" or "stop all".

    void play(const Sound& sound, bool loop) override {
        calls.push_back((loop ? "loop " : "play ") + sound.name);
    }
    void stop(const Sound& sound) override { calls.push_back("stop " + sound.name); }
    void stop_all() override { calls.emplace_back("stop all"); }
};

/// Answers every load in the next frame.
struct ScriptedAdvertising final : Advertising {
    bool loads_succeed = true;
    std::string interstitial_unit;
    int interstitials_shown = 0;
    std::optional<Rect> banner;
    std::deque<AdvertisingResult> results;

    void initialise(std::string_view unit) override { interstitial_unit = unit; }
    void load_interstitial() override;
    void show_interstitial() override { ++interstitials_shown; }
    void add_banner(std::string_view banner_unit, int size_code) override;
    double banner_width() override { return banner ? banner->width() : 0; }
    double banner_height() override { return banner ? banner->height() : 0; }
    void move_banner(Point corner) override;
    void remove_banner() override { banner.reset(); }
    std::optional<AdvertisingResult> next_result() override;
};

struct HeadlessHost {
    ScriptedSystem system;
    RecordingCanvas canvas;
    ScriptedDialogs dialogs;
    MemoryNetwork network;
    MemoryStorage storage;
    RecordingAudio audio;
    ScriptedAdvertising advertising;

    Host host() { return host_with(canvas, network); }

    /// The same, drawing on another canvas or talking over another network, such as the real ones.
    Host host_with(Canvas& any_canvas, Network& any_network) {
        return {system, any_canvas, dialogs, any_network, storage, audio, advertising};
    }
};

} // namespace tolvane
