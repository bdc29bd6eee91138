// Clients with their windows on headless hosts, the real service between them, and what a player
// can do to a window.
#pragma once

#include "core/client.h"
#include "support/headless_host.h"
#include "support/service/local_service.h"
#include "windows/windows.h"

#include <gmock/gmock.h>
#include <list>

namespace tolvane {

using Texts = std::vector<std::string>;
using testing::ElementsAre;

inline constexpr std::string_view good_password = "open sesame";

// The highscore lists that the service defines.
inline constexpr int best_builders = 1;
inline constexpr int fastest_diggers = 2;

class WindowsWorld;

/// Each action runs the frames that it takes, for everyone in the world.
struct WindowUser {
    /// Draws on `canvas` in place of the recording one, if it is given.
    WindowUser(WindowsWorld& whole, Canvas* canvas);

    /// The window's first element with that name.
    Element& element(WindowType type, std::string_view name);
    bool is_open(WindowType type) const { return shs_show_isopen(windows, type); }
    /// The name of the text box that has the focus; empty if none has.
    std::string focus() const;
    /// Whether the last frame drew this line of text.
    bool sees(std::string_view text) const { return machine.canvas.find(text) != nullptr; }
    /// Takes the error boxes that were shown.
    Texts errors();
    /// The lines of text that the last frame drew.
    Texts texts() const { return machine.canvas.texts(); }

    void click_at(Point position);
    void click(WindowType type, std::string_view name);
    void tap(Key key);
    void type(std::string_view text);
    /// Types into one text box after the other, with Tab in between.
    void fill_in(const Texts& texts);
    /// Presses the on-screen key with that label. False if the set that shows has none.
    bool press_key(std::string_view label);
    /// Types with the on-screen keyboard alone, changing its set and using shift as needed.
    void type_on_screen(std::string_view text);

    // These two go round the windows.
    void make_account(std::string_view name);
    /// Makes the account first.
    void log_in(std::string_view name);

    WindowsWorld& world;
    HeadlessHost machine;
    Engine engine;
    Client client{engine, {}};
    Windows windows{client};
    InstanceId server = InstanceId::none;
    std::vector<int> user_events; ///< Those that the server instance has run.
};

class WindowsWorld : public testing::Test {
public:
    WindowsWorld();

    /// A new player, connected but not logged in.
    WindowUser& join(Canvas* canvas = nullptr);
    void frames(int count);
    /// Waits until every answer is in and every tween of up to a second has ended.
    void settle() { frames(65); }
    /// Puts an entry into a highscore list of the service, whatever its name.
    void store_score(int list, std::string_view name, double score);

    std::list<WindowUser> users;
    LocalService service;
};

/// A window document that is one canvas, which can close, around `markup`.
std::string bare_document(std::string_view markup);

/// The text of the fatal error that `action` ends in; empty if it does not.
std::string fatal_error_of(const std::function<void()>& action);

} // namespace tolvane
