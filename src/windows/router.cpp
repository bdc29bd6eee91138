#include "windows/router.h"

#include "windows/window_kinds.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

struct Route {
    std::string_view name;
    void (*act)(Windows& windows, ElementId element);
};

/// For an action that does not care which element set it off.
template <void (*action)(Windows&)>
void run(Windows& windows, ElementId) {
    action(windows);
}

constexpr Route press_routes[] = {
    {"login.login", run<XHandler_login>},
    {"login.register", run<register_open_over_login>},
    {"register.register", run<XHandler_register>},
    {"keyboard.key", keyboard_type},
    {"keyboard.shiftkey", keyboard_toggle_shift},
    {"keyboard.backspacekey", run<keyboard_backspace>},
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

/// A press on this element closes that window.
struct CloseRoute {
    std::string_view name;
    WindowType type;
};

// The loops take each name by reference: g++ 12 refuses to copy one left empty in a constant.
constexpr std::size_t close_route_count() {
    std::size_t count = 0;
    for (const WindowKind& kind : window_kinds) {
        count += std::ranges::count_if(kind.close.names, &std::string_view::size);
    }
    return count;
}

constexpr auto close_routes = [] {
    std::array<CloseRoute, close_route_count()> routes{};
    auto next = routes.begin();
    for (const WindowKind& kind : window_kinds) {
        for (const std::string_view& name : kind.close.names) {
            if (!name.empty()) {
                *next++ = {name, kind.type};
            }
        }
    }
    return routes;
}();

/// Element names are matched regardless of the window, so no two routes may share one.
constexpr bool press_names_differ() {
    std::array<std::string_view, std::size(press_routes) + close_routes.size()> names{};
    auto next = std::ranges::transform(press_routes, names.begin(), &Route::name).out;
    std::ranges::transform(close_routes, next, &CloseRoute::name);
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) == names.end();
}
static_assert(press_names_differ(), "two pressed elements are routed by the same name");

void close_by_control(Windows& windows, WindowType type) {
    if (const WindowHook act = window_kind(type).close.act) {
        act(windows);
    } else {
        window_play(windows, type, Slot::on_close);
    }
}

void follow(Windows& windows, std::span<const Route> routes, ElementId element) {
    const std::string_view name = windows.ui.elements[element].name;
    if (const auto route = std::ranges::find(routes, name, &Route::name); route != routes.end()) {
        route->act(windows, element);
    }
}

void pressed(Windows& windows, ElementId element) {
    const std::string_view name = windows.ui.elements[element].name;
    const auto close = std::ranges::find(close_routes, name, &CloseRoute::name);
    if (close != close_routes.end()) {
        close_by_control(windows, close->type);
    } else {
        follow(windows, press_routes, element);
    }
}

void tween_ended(Windows& windows, ElementId element) {
    auto& entries = windows.registry.entries;
    const auto entry = std::ranges::find(entries, element, &WindowRegistry::Entry::root);
    if (entry == entries.end() || windows.ui.elements[element].last_perform != Slot::on_close) {
        return;
    }
    entry->open = false;
    if (const WindowHook closed = window_kinds[entry - entries.begin()].closed) {
        closed(windows);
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
    case UiEvent::mouse_press: pressed(windows, element); break;
    case UiEvent::submit: follow(windows, submit_routes, element); break;
    case UiEvent::keypress: text_edited(windows, windows.ui.elements[element]); break;
    default: break;
    }
}

} // namespace tolvane
