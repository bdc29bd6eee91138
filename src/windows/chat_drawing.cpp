#include "windows/chat_drawing.h"

#include "core/client.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

/// The space between the box's edge and the text.
constexpr double inset = 5;

constexpr double openings_a_second = 5;
constexpr double highlights_a_second = 3;
constexpr std::int64_t cursor_period_ms = 1200;

/// Tall and low letters, so that a line is measured at its full height.
constexpr const char* full_height_letters = "xXgYg";

/// Works the box out from the binding. False when that names nothing.
bool place_box(ChatOverlay& chat, const Engine& engine) {
    if (chat.bind == chat_bind_rectangle) {
        return true;
    }
    if (chat.bind < chat_bind_room || chat.bind >= chat_bind_first_view + view_count) {
        return false;
    }
    chat.box = chat.bind == chat_bind_room
                   ? room_current(engine).area()
                   : room_views(engine)[chat.bind - chat_bind_first_view].area;
    if (chat.pos == chat_edge_top) {
        chat.box.bottom = chat.box.top + chat.height;
    } else {
        chat.box.top = chat.box.bottom - chat.height;
    }
    return true;
}

void handle_keys(Windows& windows) {
    ChatOverlay& chat = windows.chat;
    Input& input = windows.client.engine.input;
    if (chat.typing && input.keys.pressed(chat.submitkey)) {
        if (!input.typed.empty()) {
            shs_chat(windows, input.typed, chat.textcol);
            chat.directclose = true;
            chat.highl = 1;
        }
        input.typed.clear();
        chat.typing = false;
    } else if (input.keys.pressed(chat.togglekey)) {
        input.typed.clear();
        chat.typing = !chat.typing;
        chat.directclose = false;
    } else if (chat.typing && input.keys.pressed(chat.teamkey)) {
        shs_chat_team_only_set(windows, !shs_chat_team_only_get(windows));
    }
}

void animate(ChatOverlay& chat, int room_speed) {
    const double opening = (chat.typing ? openings_a_second : -openings_a_second) / room_speed;
    chat.openani = std::clamp(chat.openani + opening, 0.0, 1.0);
    chat.highl = std::max(chat.highl - highlights_a_second / room_speed, 0.0);
    if (chat.openani == 0) {
        chat.directclose = false;
    }
}

/// Fills the box from its bottom edge up to `top`.
void draw_band(Windows& windows, double top, Color color, double alpha) {
    Engine& engine = windows.client.engine;
    const Rect& box = windows.chat.box;
    engine.pen.color = color;
    engine.pen.alpha = alpha;
    draw_rectangle(engine, {box.left, top, box.right, box.bottom});
}

/// Has the game's drawchat script draw a line, as it arrived; if there is none, draws
/// `whole_text` instead.
void draw_chat_line(Windows& windows, const ChatLine& line, std::string_view whole_text, double y,
                    const TextStyle& style) {
    Engine& engine = windows.client.engine;
    const double x = windows.chat.box.left + inset;
    engine.pen.color = line.color;
    if (const ScriptId script = windows.client.callbacks.chat_colorscript;
        engine.scripts.find(script)) {
        script_call(engine, script,
                    {x, y, line.sender_name, line.sender, line.text, style.wrap_width, style.yscale,
                     line.color});
    } else {
        draw_text(engine, {x, y}, whole_text, style);
    }
}

/// Returns the top of the typing line.
double draw_typing_line(Windows& windows) {
    const ChatOverlay& chat = windows.chat;
    Engine& engine = windows.client.engine;
    const std::string& name = shs_self_name(windows.client);
    const std::string shown_name = text_escape(name);
    const std::string typed = text_escape(engine.input.typed);
    const std::string team_mark = windows.chat_log.teamonly ? chat.language_team : "";
    const char* cursor =
        clock_milliseconds(engine) % cursor_period_ms < cursor_period_ms / 2 ? "|" : "";

    const TextStyle style{.wrap_width = chat.box.width() - 2 * inset, .yscale = chat.openani};
    const double height =
        text_height(engine, shown_name + " " + team_mark + ": " + typed, style.wrap_width);
    const double top = chat.box.bottom - height * chat.openani;
    const ChatLine line{.text = engine.input.typed + cursor,
                        .color = chat.textcol,
                        .sender = shs_self_playerid(windows.client),
                        .sender_name = name};
    engine.pen.alpha = 1;
    draw_chat_line(windows, line, shown_name + ": " + typed + cursor, top, style);
    draw_band(windows, top, chat.bgcol, chat.bgalpha / (chat.openani + 1));
    return top;
}

/// Draws a line of the log above `bottom`, squashed if it reaches the box's top. Returns its top.
double draw_logged_line(Windows& windows, const ChatLine& line, double bottom) {
    Engine& engine = windows.client.engine;
    const Rect& box = windows.chat.box;
    // Names and lines come from players, and a "#" in them is a character, not a line break.
    const std::string text = text_escape(line.text);
    const std::string whole_text =
        line.sender_name.empty() ? text : text_escape(line.sender_name) + ": " + text;

    TextStyle style{.wrap_width = box.width()};
    double top = bottom - text_height(engine, whole_text, box.width());
    const double own_height = text_height(engine, text, box.width());
    if (top < box.top + inset && own_height > 0) {
        const double excess = (box.top - top) / own_height;
        top += text_height(engine, text + full_height_letters, box.width()) * excess;
        style.yscale = std::max(1 - excess, 0.0); // Never mirrored, however long the name.
    }
    draw_chat_line(windows, line, whole_text, std::max(top, box.top), style);
    return top;
}

/// Draws the newest lines from `bottom` upward, as many as fit.
void draw_log(Windows& windows, double bottom) {
    const ChatOverlay& chat = windows.chat;
    Pen& pen = windows.client.engine.pen;
    const std::size_t count = windows.chat_log.lines.size();
    pen.alpha = 1 / (1 + chat.openani);
    for (std::size_t age = 0; age < count && bottom > chat.box.top; ++age) {
        bottom = draw_logged_line(windows, windows.chat_log.lines[count - 1 - age], bottom);
        if (age == 0 && chat.highl > 0) {
            draw_band(windows, bottom, white, chat.bgalpha / 2 * chat.highl);
            pen.alpha = chat.bgalpha / (1 + chat.openani);
        }
    }
}

} // namespace

void shs_chat_draw(Windows& windows) {
    ChatOverlay& chat = windows.chat;
    Engine& engine = windows.client.engine;
    XServer_verify(windows.client);
    if (!chat.on) {
        return;
    }
    if (!place_box(chat, engine)) {
        XServer_error(windows.client, "Unknown way to draw chat set. Maybe the view index was "
                                      "outside the range [0, 7]?");
        return;
    }
    handle_keys(windows);
    animate(chat, engine.room_speed);

    engine.pen = {.color = chat.bgcol, .alpha = chat.bgalpha, .font = chat.font};
    draw_rectangle(engine, chat.box);
    draw_outline(engine, chat.box);
    const bool typing_line_shows = chat.openani > 0 && !chat.directclose;
    draw_log(windows, typing_line_shows ? draw_typing_line(windows) : chat.box.bottom);
}

} // namespace tolvane
