#include "game/chat/chat_box.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/profile.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <tuple>

namespace tolvane {
namespace {

constexpr double text_scale = 0.2;
constexpr double left_margin = 5;
constexpr double line_pitch = 20;
/// Where the frame of `spr_chat` stands; a line keeps as far from it as from the box's left edge.
constexpr double frame_right = 898;
constexpr double line_room = frame_right - 2 * left_margin;
/// A long line is narrowed to stay in the box, but only for as long as it stays legible; what
/// still does not fit is cut.
constexpr double narrowest = 0.65;
/// In the font's own pixels.
constexpr double widest_line = line_room / (text_scale * narrowest);
/// More than `widest_line` holds, however narrow the letters; bounds the work of measuring.
constexpr std::size_t most_drawn_characters = 600;

/// Lines come from other players, who must not be able to write over their neighbours.
std::string on_one_line(std::string_view text) {
    std::string line = text_escape(utf8_slice(text, 0, most_drawn_characters));
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

std::string name_field(std::string_view name) {
    return name.empty() ? std::string() : std::string(name) + ": ";
}

/// The two parts of a line as they are drawn, the name part first.
std::pair<std::string, std::string> drawn_parts(Engine& engine, std::string_view name,
                                                std::string_view text) {
    const PenGuard guard(engine.pen);
    engine.pen.font = fnt_chat;
    std::string drawn_name =
        caption_clipped(engine, on_one_line(name_field(name)), fnt_chat, widest_line / 2);
    std::string drawn_message = caption_clipped(engine, on_one_line(text), fnt_chat,
                                                widest_line - text_width(engine, drawn_name));
    return {std::move(drawn_name), std::move(drawn_message)};
}

bool fits_after(Engine& engine, std::string_view drawn_name, std::string_view text) {
    return text_width(engine, drawn_name) + text_width(engine, on_one_line(text)) <= widest_line;
}

void draw_chat_line(Engine& engine, const ChatBoxLine& line, double y) {
    const double name_width = text_width(engine, line.drawn_name);
    const double width = (name_width + text_width(engine, line.drawn_message)) * text_scale;
    const double narrowing = width > line_room ? std::max(line_room / width, narrowest) : 1;
    const TextStyle style{.xscale = text_scale * narrowing, .yscale = text_scale};
    engine.pen.color = legible(line.text_color);
    draw_text(engine, {left_margin + name_width * style.xscale, y}, line.drawn_message, style);
    engine.pen.color = legible(line.name_color);
    draw_text(engine, {left_margin, y}, line.drawn_name, style);
}

Color own_name_color(Game& game) {
    if (game.moderation.invisible) {
        return grey;
    }
    if (is_moderator(game) && !game.moderation.undercover) {
        return purple;
    }
    if (profile_has(game, profile::vip)) {
        return orange;
    }
    return game.visits.access ? green : white;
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
    game.identity.color = own_name_color(game);
}

void ask_for_entry(Game& game, Instance&) {
    // Commands work on these two screens only; a banned player, held on the loading screen, must
    // not be heard from there.
    if (game.engine.room != rm_world && game.engine.room != rm_worlds) {
        return;
    }
    const auto shown = [&game](std::string_view entry) { return chat_entry_shown(game, entry); };
    if (const auto entry = chat_line_prompt(game, "Chat message", "", shown)) {
        chat_submit(game, *entry);
    }
}

} // namespace

void chat_write(Game& game, std::string_view name, Color name_color, std::string_view text,
                Color text_color) {
    ChatBoxLine line{.name = name_field(name), .name_color = name_color, .text_color = text_color};
    line.text = line.name + std::string(text);
    std::tie(line.drawn_name, line.drawn_message) = drawn_parts(game.engine, name, text);

    auto& lines = game.chat.lines;
    std::shift_right(lines.begin(), lines.end(), 1);
    lines.front() = std::move(line);
}

std::size_t chat_excess(Game& game, const ChatShown& shown) {
    Engine& engine = game.engine;
    const PenGuard guard(engine.pen);
    engine.pen.font = fnt_chat;
    const std::string drawn_name = drawn_parts(engine, shown.name, "").first;
    const auto fits = [&](std::string_view text) { return fits_after(engine, drawn_name, text); };
    return utf8_length(shown.text) - utf8_longest_start(shown.text, fits);
}

std::optional<std::string>
chat_line_prompt(Game& game, std::string_view caption, std::string_view offered,
                 const std::function<ChatShown(std::string_view)>& shown) {
    const auto excess = [&](std::string_view text) { return chat_excess(game, shown(text)); };
    const Dialogs::Fits fits = [&](std::string_view text) { return excess(text) == 0; };
    // The prompt keeps typing to what fits; only an offered text can be too long already.
    std::string answer(offered);
    for (std::size_t too_many = excess(answer);;) {
        std::string asked(caption);
        if (too_many > 0) {
            asked += "\nToo long for the chat box by " + std::to_string(too_many) +
                     (too_many == 1 ? " character" : " characters");
        }
        auto given = dialog_prompt(game.engine, asked, answer, Dialogs::Echo::plain, fits);
        if (!given) {
            return std::nullopt;
        }
        too_many = excess(*given);
        if (too_many == 0) {
            return given;
        }
        answer = std::move(*given);
    }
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
