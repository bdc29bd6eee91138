#include "game/chat/chat_box.h"

#include "engine/utf8.h"
#include "game/art.h"
#include "game/captions.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/profile.h"

#include <algorithm>

namespace tolvane {
namespace {

constexpr double text_scale = 0.2;
constexpr double left_margin = 5;
constexpr double line_pitch = 20;
constexpr double line_room = 888;
/// A long line is narrowed to stay in the box, but only for as long as it stays legible.
constexpr double narrowest = 0.65;
/// What still does not fit runs on beyond the box, over a strip of this colour.
constexpr Color overflow_ground = rgb(14, 30, 62);
/// The strip ends short of the touch keys at the right of a world. In the font's own pixels.
constexpr double widest_line = 1290 / (text_scale * narrowest);
/// More than `widest_line` holds, however narrow the letters; bounds the work of measuring.
constexpr std::size_t most_drawn_characters = 600;

/// Lines come from other players, who must not be able to write over their neighbours.
std::string on_one_line(Engine& engine, std::string_view text, double width) {
    std::string line = text_escape(utf8_slice(text, 0, most_drawn_characters));
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return caption_clipped(engine, line, fnt_chat, width);
}

void draw_chat_line(Engine& engine, const ChatBoxLine& line, double y) {
    const double name_width = text_width(engine, line.drawn_name);
    const double width = (name_width + text_width(engine, line.drawn_message)) * text_scale;
    const double narrowing = width > line_room ? std::max(line_room / width, narrowest) : 1;
    const TextStyle style{.xscale = text_scale * narrowing, .yscale = text_scale};
    if (width * narrowing > line_room + 1) {
        engine.pen.color = overflow_ground;
        draw_rounded_rectangle(
            engine, {line_room, y, 2 * left_margin + width * narrowing, y + line_pitch + 2}, 4);
    }
    engine.pen.color = legible(line.text_color);
    draw_text(engine, {left_margin + name_width * style.xscale, y}, line.drawn_message, style);
    engine.pen.color = legible(line.name_color);
    draw_text(engine, {left_margin, y}, line.drawn_name, style);
}

Color own_name_color(Game& game) {
    const Globals& globals = game.globals;
    if (globals.invisible) {
        return grey;
    }
    if (is_moderator(game) && !globals.undercover) {
        return purple;
    }
    if (profile_has(game, profile::vip)) {
        return orange;
    }
    return globals.access ? green : white;
}

void draw_box(Game& game, Instance&) {
    Engine& engine = game.engine;
    draw_sprite(engine, spr_chat, 0, {0, 0});
    const PenGuard guard(engine.pen);
    engine.pen = {.font = fnt_chat};
    double y = 0;
    for (auto line = game.chat.lines.rbegin(); line != game.chat.lines.rend(); ++line) {
        draw_chat_line(engine, *line, y);
        y += line_pitch;
    }
    game.globals.color = own_name_color(game);
}

void ask_for_entry(Game& game, Instance&) {
    // A banned player is held on the loading screen, and must not be heard from there.
    if (game.engine.room == rm_loading) {
        return;
    }
    if (const auto entry = dialog_prompt(game.engine, "Chat message", "")) {
        chat_submit(game, *entry);
    }
}

} // namespace

void chat_write(Game& game, std::string_view name, Color name_color, std::string_view text,
                Color text_color) {
    ChatBoxLine line{.name_color = name_color, .text_color = text_color};
    if (!name.empty()) {
        line.name = std::string(name) + ": ";
    }
    line.text = line.name + std::string(text);

    Engine& engine = game.engine;
    const PenGuard guard(engine.pen);
    engine.pen.font = fnt_chat;
    line.drawn_name = on_one_line(engine, line.name, widest_line / 2);
    line.drawn_message =
        on_one_line(engine, text, widest_line - text_width(engine, line.drawn_name));

    auto& lines = game.chat.lines;
    std::shift_right(lines.begin(), lines.end(), 1);
    lines.front() = std::move(line);
}

void chat_notice(Game& game, std::string_view text, Color color) {
    chat_write(game, "", red, text, color);
}

void chat_box_define(Game& game) {
    Object box{.name = "obj_chat", .persistent = true};
    box.events.create = [&game](Instance&) { chat_notice(game, "Welcome to Tolvane!", green); };
    box.events.key_held = {{Key::enter, game_event(game, ask_for_entry)}};
    box.events.draw_gui = game_event(game, draw_box);
    object_define(game.engine, obj_chat, std::move(box));
}

} // namespace tolvane
