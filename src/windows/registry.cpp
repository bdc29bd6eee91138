#include "windows/registry.h"

#include "engine/report.h"
#include "ui/document.h"
#include "ui/tree.h"
#include "ui/tween.h"
#include "windows/documents.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

void require_known(WindowType type, const char* complaint) {
    if (static_cast<std::size_t>(type) >= window_type_count) {
        throw FatalError(complaint + std::to_string(type) + "; Must be a wt_* constant.");
    }
}

} // namespace

void shs_show_replace(Windows& windows, WindowType type, std::string_view document) {
    debug_line(windows.ui.engine, "Replacing window " + std::to_string(type));
    require_known(type, "Unknown window to replace: ");
    windows.registry.entries[type].root = wle_load(windows.ui, document);
}

bool shs_show_isopen(const Windows& windows, WindowType type) {
    require_known(type, "Unknown window: ");
    return windows.registry.entries[type].open;
}

void shs_show_set_position(Windows& windows, double x1, double y1, double x2, double y2) {
    windows.registry.area = {x1, y1, x2, y2};
}

void shs_show_set_constant(Windows& windows, const Value& name, Value value) {
    wle_set_constant(windows.ui, name, std::move(value));
}

void shs_show_set_fonts(Windows& windows, FontId title, FontId text, FontId small) {
    WindowFonts& fonts = windows.ui.fonts;
    fonts.f_title = title;
    fonts.f_text = text;
    fonts.f_small = small;
}

ElementId window_root(const Windows& windows, WindowType type) {
    return windows.registry.entries[type].root;
}

ElementId window_find(const Windows& windows, WindowType type, std::string_view name) {
    return wle_find(windows.ui, window_root(windows, type), name);
}

void window_build(Windows& windows, WindowType type) {
    if (window_root(windows, type) == ElementId::none) {
        shs_show_replace(windows, type, built_in_document(type));
    }
}

void window_open(Windows& windows, WindowType type) {
    window_build(windows, type);
    wle_show(windows.ui, window_root(windows, type));
    windows.registry.entries[type].open = true;
}

void window_play(Windows& windows, WindowType type, Slot state) {
    wle_perform(windows.ui, window_root(windows, type), state, true);
}

std::optional<std::string> window_text(const Windows& windows, WindowType type,
                                       std::string_view name) {
    const ElementId id = window_find(windows, type, name);
    return id == ElementId::none ? std::nullopt : std::optional(windows.ui.elements[id].text);
}

bool window_set_text(Windows& windows, WindowType type, std::string_view name,
                     std::string_view text) {
    const ElementId id = window_find(windows, type, name);
    if (id == ElementId::none) {
        return false;
    }
    Element& element = windows.ui.elements[id];
    element.text = text;
    element.content_changed = true;
    return true;
}

void window_select(Windows& windows, WindowType type, std::string_view name) {
    wle_textbox_select_all(windows.ui, window_find(windows, type, name));
}

std::string theme_text(const Windows& windows, std::string_view name) {
    return to_text(wle_parse_value(name, &windows.ui.constant_map));
}

} // namespace tolvane
