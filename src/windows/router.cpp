#include "windows/router.h"

#include "windows/windows.h"

namespace tolvane {
namespace {

struct Route {
    std::string_view name;
    void (*act)(Windows& windows, ElementId element);
};

template <WindowType type>
void close_window(Windows& windows, ElementId) {
    window_play(windows, type, Slot::on_close);
}

/// For an action that does not care which element set it off.
template <void (*action)(Windows&)>
void run(Windows& windows, ElementId) {
    action(windows);
}

constexpr Route press_routes[] = {
    {"login.login", run<XHandler_login>},
    {"login.register", run<register_open_over_login>},
    {"login.close", close_window<wt_login>},
    {"register.register", run<XHandler_register>},
    {"register.close", run<register_cancel>},
    {"highscore.close", close_window<wt_highscore>},
    {"highscores.close", close_window<wt_highscore>},
    {"achievements.close", close_window<wt_achievements>},
    {"friends.close", close_window<wt_friends>},
    {"statistics.close", close_window<wt_statistics>},
    {"message.close", close_window<wt_message>},
    {"keyboard.key", keyboard_type},
    {"keyboard.shiftkey", keyboard_toggle_shift},
    {"keyboard.backspacekey", run<keyboard_backspace>},
    {"keyboard.closekey", run<keyboard_dismiss>},
    {"keyboard.numkey", run<keyboard_show_numbers>},
    {"keyboard.normalkey", run<keyboard_show_letters>},
    {"keyboard.extrakey", run<keyboard_show_symbols>},
};

constexpr Route submit_routes[] = {
    {login_username_box, run<XHandler_login>},
    {login_password_box, run<XHandler_login>},
    {register_username_box, run<XHandler_register>},
    {register_mail_box, run<XHandler_register>},
    {register_password_box, run<XHandler_register>},
    {register_password_again_box, run<XHandler_register>},
};

void follow(Windows& windows, std::span<const Route> routes, ElementId element) {
    const std::string_view name = windows.ui.elements[element].name;
    if (const auto route = std::ranges::find(routes, name, &Route::name); route != routes.end()) {
        route->act(windows, element);
    }
}

void tween_ended(Windows& windows, ElementId element) {
    auto& entries = windows.registry.entries;
    const auto entry = std::ranges::find(entries, element, &WindowRegistry::Entry::root);
    if (entry == entries.end() || windows.ui.elements[element].last_perform != Slot::on_close) {
        return;
    }
    entry->open = false;
    if (element == window_root(windows, wt_login)) {
        login_closed(windows);
    } else if (element == window_root(windows, wt_message)) {
        toast_show_next(windows);
    }
}

void text_edited(Windows& windows, const Element& box) {
    if (box.name == login_username_box) {
        windows.login.username_get = box.text;
    }
    for (const WindowType form : {wt_login, wt_register}) {
        if (shs_show_isopen(windows, form)) {
            window_play(windows, form, Slot::on_unerror);
        }
    }
}

} // namespace

void XHandler(Windows& windows, ElementId element, UiEvent event) {
    switch (event) {
    case UiEvent::tween_end: tween_ended(windows, element); break;
    case UiEvent::mouse_press: follow(windows, press_routes, element); break;
    case UiEvent::submit: follow(windows, submit_routes, element); break;
    case UiEvent::keypress: text_edited(windows, windows.ui.elements[element]); break;
    default: break;
    }
}

} // namespace tolvane
