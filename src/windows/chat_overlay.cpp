#include "windows/chat_overlay.h"

#include "core/client.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

bool require_numbers(Client& client, const std::string& operation,
                     std::initializer_list<Argument> arguments) {
    XServer_verify(client);
    if (std::ranges::all_of(arguments, &Argument::is_number)) {
        return true;
    }
    XServer_error(client, operation + ": Expected all arguments to be reals, but found one or "
                                      "more strings.");
    return false;
}

void bind_to_edge(ChatOverlay& chat, int bind, const Argument& edge, const Argument& height) {
    chat.bind = bind;
    chat.pos = edge.real();
    chat.height = height.real();
}

} // namespace

void shs_chat_toggle(Windows& windows, const Argument& flag) {
    XServer_verify(windows.client);
    windows.chat.on = is_true(to_number(flag.value()));
}

void shs_chat_bind_pos(Windows& windows, const Argument& x1, const Argument& y1, const Argument& x2,
                       const Argument& y2) {
    if (require_numbers(windows.client, "shs_chat_bind_pos", {x1, y1, x2, y2})) {
        windows.chat.bind = chat_bind_rectangle;
        windows.chat.box = Rect{x1.real(), y1.real(), x2.real(), y2.real()}.ordered();
    }
}

void shs_chat_bind_room(Windows& windows, const Argument& edge, const Argument& height) {
    if (require_numbers(windows.client, "shs_chat_bind_room", {edge, height})) {
        bind_to_edge(windows.chat, chat_bind_room, edge, height);
    }
}

void shs_chat_bind_view(Windows& windows, const Argument& view, const Argument& edge,
                        const Argument& height) {
    if (!require_numbers(windows.client, "shs_chat_bind_view", {view, edge, height})) {
        return;
    }
    if (const double number = view.real(); number >= 0 && number <= view_count - 1) {
        bind_to_edge(windows.chat, chat_bind_first_view + static_cast<int>(number), edge, height);
    } else {
        XServer_error(windows.client,
                      "shs_chat_bind_view: There are only 8 views (0-7), but got view " +
                          number_to_text(number) + " as argument.");
    }
}

void shs_chat_colors(Windows& windows, const Argument& text_color, const Argument& box_color,
                     const Argument& box_alpha) {
    if (require_numbers(windows.client, "shs_chat_colors", {text_color, box_color, box_alpha})) {
        windows.chat.textcol = to_color(text_color.real());
        windows.chat.bgcol = to_color(box_color.real());
        windows.chat.bgalpha = box_alpha.real();
    }
}

void shs_chat_keys(Windows& windows, Key toggle, Key submit, Key team) {
    XServer_verify(windows.client);
    windows.chat.togglekey = toggle;
    windows.chat.submitkey = submit;
    windows.chat.teamkey = team;
}

void shs_chat_set_font(Windows& windows, FontId font) {
    windows.chat.font = font;
}

bool shs_chat_istyping(const Windows& windows) {
    return windows.chat.typing;
}

} // namespace tolvane
