// One player of a scenario: a machine, the game on it, and what a player can do to it. Everything
// goes through the pointer, the keys and the dialogs, and the whole scenario runs on meanwhile.
#pragma once

#include "game/runner.h"
#include "support/headless_host.h"

namespace tolvane {

class Scenario;

inline constexpr std::string_view any_password = "open sesame";

class Actor {
public:
    Actor(Scenario& whole, std::uint64_t seed);

    /// Starts the program, ending it first if it runs. No frame runs yet.
    void launch();
    /// Launches it and waits for the login screen.
    void launch_to_login();
    /// Closes the window.
    void quit();
    /// Runs one frame of this game alone, if it is running.
    void frame();

    bool running() const { return runner.has_value(); }
    /// The current run; do not keep it across a restart.
    Game& game() { return runner.value().game(); }
    Engine& engine() { return game().engine; }
    RoomId room() { return engine().room; }

    /// Where a point of the room lies in the picture.
    Point on_screen(Point in_room);
    /// Clicks a point of the room, and runs the frames of the press and the release.
    void click_at(Point in_room);
    /// Clicks the middle of the oldest instance of that kind.
    void click(ObjectId object);
    /// Runs the frames of the press and the release.
    void tap(Key key);
    /// Clicks the object and answers the prompt that it opens; nothing cancels it.
    void fill_in(ObjectId object, std::optional<std::string> answer);
    /// Types into the chat prompt, and waits for any answer.
    void say(std::string_view entry);
    void wait_for(RoomId wanted);

    // On the login screen. These two wait for the service's answer, whatever it is.
    void try_register(std::string_view name, std::string_view password = any_password);
    void try_log_in(std::string_view name, std::string_view password = any_password);
    /// Waits for the worlds menu.
    void log_in(std::string_view name, std::string_view password = any_password);

    /// On a menu screen: goes to `rm_worlds`, `rm_store` or `rm_quests` by its tab.
    void open_tab(RoomId screen);
    /// On a menu screen: waits for the login screen of the next run.
    void log_out();
    /// On the worlds menu: activates the world if need be, and waits for the avatar.
    void enter_world(std::string_view name);
    /// Waits out the loading screen and the first frames of the world.
    void wait_for_avatar();
    /// Waits for the worlds menu.
    void leave_world();

    /// The lines in the chat box, oldest first.
    std::vector<std::string> chat();
    /// The newest line.
    const ChatBoxLine& last_line() { return game().chat.lines.front(); }
    void clear_chat() { game().chat = {}; }
    /// Whether the last frame drew this line of text, or the sprite of this name.
    bool sees(std::string_view text) const { return machine.canvas.find(text) != nullptr; }

    Scenario& scenario;
    HeadlessHost machine;
    // These four are read by `launch`.
    EngineOptions options;
    GameSettings settings;
    Canvas* canvas = &machine.canvas;
    Network* network = &machine.network;

private:
    void fill_in_credentials(std::string_view name, std::string_view password);

    std::optional<Runner> runner;
};

} // namespace tolvane
