/*
 * Runs the title, the name box, the enter button and the news board of the worlds menu. A press on
 * the button sets an alarm, and only when that goes off is the name read, checked and passed on to
 * world_enter. The board fetches its news once, at creation, keeps the pages in its instance and
 * turns them with an alarm that sets itself again.
 */
#include "game/screens/worlds_menu.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/save_file.h"
#include "game/screens/controls.h"
#include "game/server.h"
#include "game/world/world.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

constexpr std::size_t longest_world_name = 10;
constexpr int enter_alarm = 0;

constexpr double news_width = 490;
constexpr int news_lines = 3;
constexpr std::size_t most_news_pages = 9;
constexpr int page_alarm = 0;
// At the limit of nine pages, a full round takes 3780 frames.
constexpr int frames_per_page = 420;

/// News too long for the board is shown a page at a time.
struct News {
    std::vector<std::string> pages;
    std::size_t shown = 0;
};

void show_start_message(Game& game, Instance&) {
    if (const std::string message = system_text(game, system_key::message); !message.empty()) {
        chat_notice(game, message, cyan);
    }
}

void press_enter(Game& game, Instance& button) {
    chat_notice(game, "Entering world...", cyan);
    // A second press during the delay starts the count again, so the world is still entered once.
    button.alarm[enter_alarm] = press_delay;
}

void enter_named_world(Game& game, Instance&) {
    // Read when the alarm goes off, not at the press, so the box's text at that moment is what
    // counts.
    const std::string name = lower_case(text_box_text(game.engine, obj_textbox_world_name));
    // Counts characters, not bytes: ten accented letters pass although they take twenty bytes in
    // UTF-8. Ten is allowed, eleven is not.
    if (utf8_length(name) > longest_world_name) {
        chat_notice(game, "World name is too long!", cyan);
    } else if (name.empty()) {
        chat_notice(game, "World name is too short!", cyan);
    } else {
        // Which also refuses the reserved name.
        world_enter(game, name);
    }
}

void fetch_news(Game& game, Instance& board) {
    if (!shs_ini_game_exists(game.client, system_section, system_key::news)) {
        // With no news the board removes itself, and the return keeps it from being given pages
        // and an alarm.
        instance_destroy(game.engine, board);
        return;
    }
    board.fields<News>().pages =
        caption_pages(game.engine, system_text(game, system_key::news), fnt_default, news_width,
                      news_lines, most_news_pages);
    board.alarm[page_alarm] = frames_per_page;
}

void turn_page(Instance& board) {
    News& news = board.fields<News>();
    // Wraps around, so three pages go 0, 1, 2, 0. The remainder needs at least one page; the alarm
    // that leads here is first set after the pages are filled.
    news.shown = (news.shown + 1) % news.pages.size();
    board.alarm[page_alarm] = frames_per_page;
}

void draw_news(Game& game, Instance& board) {
    Engine& engine = game.engine;
    const News& news = board.fields<News>();
    draw_instance(engine, board);
    // The font and width must match those used to split the pages, or the lines would break in
    // other places than planned.
    draw_caption(engine, board.position() + Point{120, 32}, news.pages[news.shown],
                 {.font = fnt_default, .vertical = Align::start, .wrap_width = news_width});
    if (news.pages.size() > 1) {
        draw_caption(engine, board.position() + Point{398, 56},
                     std::to_string(news.shown + 1) + "/" + std::to_string(news.pages.size()),
                     {fnt_default, cyan});
    }
}

void draw_title(Game& game, Instance& title) {
    draw_caption(game.engine, title.position(), "Enter a world", {fnt_menu});
}

Object world_name_box(Engine& engine) {
    Storage& storage = engine.host.storage;
    const TextBoxKind kind{
        .name = "obj_textbox_world_name",
        .hint = "World name",
        .initial_text = [&storage] { return save_read(storage, saved::last_world); },
        .edited = [&storage](auto name) { save_write(storage, saved::last_world, name); }};
    return text_box_object(engine, kind);
}

Object enter_button(Game& game) {
    Object button = button_object(game.engine, "obj_button_world_enter", spr_button, "Enter",
                                  game_event(game, press_enter));
    // The button's create event carries the message of the day, so it appears whenever the menu
    // opens. button_object sets no create event, so nothing is replaced.
    button.events.create = game_event(game, show_start_message);
    button.events.alarm[enter_alarm] = game_event(game, enter_named_world);
    return button;
}

Object news_board(Game& game) {
    Object board{.name = "obj_button_menu_news", .sprite = spr_news};
    board.events.create = game_event(game, fetch_news);
    board.events.alarm[page_alarm] = turn_page;
    board.events.draw = game_event(game, draw_news);
    return board;
}

} // namespace

void worlds_menu_define(Game& game) {
    Engine& engine = game.engine;
    object_define(
        engine, obj_title_menu_world,
        {.name = "obj_title_menu_world", .events = {.draw = game_event(game, draw_title)}});
    object_define(engine, obj_textbox_world_name, world_name_box(engine));
    object_define(engine, obj_button_world_enter, enter_button(game));
    object_define(engine, obj_button_menu_news, news_board(game));
}

} // namespace tolvane
