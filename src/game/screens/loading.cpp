/*
 * Runs the loading screen through the events of one object. room_change stores the destination and
 * opens the loading room; creation picks a hint and looks up a ban, every step lengthens the bar,
 * and a full bar sets an alarm that checks the demanded version and moves on to the stored room. A
 * ban or an outdated client ends in `fail` instead, which stops the bar and leaves the reason on
 * the screen.
 */
#include "game/screens/loading.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/server.h"

namespace tolvane {
namespace {

// The bar starts at 1 and grows by about 10 a step, so filling it takes around a hundred steps.
constexpr int full_progress = 1024;
constexpr int ban_gate_progress = 200;
constexpr int finish_alarm = 0;

/// What the loading screen shows and where it has got to, kept in its instance.
struct LoadingScreen {
    std::string_view status = "Loading, please wait...";
    int progress = 1; ///< The bar's width in pixels.
    std::string hint;
    Color hint_color = cyan;
    // Cleared both when the bar is full and when loading fails; from then on `advance` does
    // nothing.
    bool running = true;
    bool banned = false;
};

std::string random_hint(Game& game) {
    // These two are named variables because the array below holds only views; a temporary string
    // would be gone before the pick.
    const std::string support =
        "Have a question? Contact us at " + game.settings.support_address + "!";
    const std::string forums =
        "Meet other builders on our community forums at " + game.settings.forums_address + "!";
    constexpr std::string_view pvp = "Want to play PVP? Choose fist and start punching others!";
    // The line about PVP stands in the list four times, which raises its chance of being picked.
    const std::array<std::string_view, 21> hints{
        support,
        "Follow us on instagram @tolvanegame!",
        forums,
        pvp,
        "Thanks for playing Tolvane",
        "New player? Check out world START",
        "You can only activate 3 worlds per account, so choose wisely.",
        pvp,
        "Please rate Tolvane 5 stars on Google Play",
        "You can lock as many worlds as you want, it doesn't affect activation limit!",
        "Spikes can kill anyone, so be careful!",
        "Access doors are used to let only world owner and admins to pass them.",
        pvp,
        "Never share your password, as it might result in your items being stolen!",
        "Make sure you complete your quests!",
        "Not all items are obtained from the store, some of them drops out of broken blocks!",
        "Access doors can be obtained by breaking S**** *o**",
        "Weather machines can be obtained from hourly rewards!",
        "You can share your items with other players using command /hold",
        "To take an item another player holds, choose wrench and click on player's body!",
        pvp,
    };
    // Copied into a string, since the picked view may point into a local of this function.
    return std::string(random_pick(game.engine.random, hints));
}

void fail(LoadingScreen& loading, std::string reason) {
    loading.status = "Load failed!";
    // At 0 the bar is not drawn at all, which leaves the frame empty.
    loading.progress = 0;
    loading.hint = std::move(reason);
    loading.hint_color = red;
    loading.running = false;
}

void begin(Game& game, Instance& self) {
    LoadingScreen& loading = self.fields<LoadingScreen>();
    loading.hint = random_hint(game);
    // The profile holds the time at which a ban ends, so a ban lapses by itself: one until 1000
    // holds at 999 and no longer at 1000. It is looked up once per visit to this screen.
    loading.banned = profile_number(game, profile::banned) > shs_time(game.client);
}

void advance(Game& game, Instance& self) {
    LoadingScreen& loading = self.fields<LoadingScreen>();
    if (!loading.running) {
        return;
    }
    // Tested before the bar grows. A step adds far less than the distance from here to the full
    // width, so a banned player cannot reach the end first.
    if (loading.banned && loading.progress > ban_gate_progress) {
        fail(loading, "You are banned from Tolvane, if you believe it is a mistake, contact " +
                          game.settings.support_address + "!");
        return;
    }
    loading.progress += random_int(game.engine.random, 5, 15);
    if (loading.progress >= full_progress) {
        // The last step can overshoot, say from 1020 to 1032, and the bar would then be drawn too
        // wide.
        loading.progress = full_progress;
        loading.running = false;
        self.alarm[finish_alarm] = 1;
    }
}

void finish(Game& game, Instance& self) {
    const Value demanded = shs_ini_game_read(game.client, system_section, system_key::version);
    // Only a demanded version above this client's stops the player; an equal or lower one lets
    // them through.
    if (to_number(demanded) > client_version) {
        fail(self.fields<LoadingScreen>(),
             "New update is available, please download it before you can play online!");
    } else {
        room_go_to(game.engine, game.loading.next_room);
    }
}

void draw(Game& game, Instance& self) {
    Engine& engine = game.engine;
    const LoadingScreen& loading = self.fields<LoadingScreen>();
    draw_instance(engine, self);
    if (loading.progress > 0) {
        draw_sprite_stretched(engine, spr_load_progress, 1,
                              Rect::sized(self.x + 1, self.y, loading.progress, 32));
    }
    draw_caption(engine, self.position() + Point{500, 16}, loading.status, {fnt_default});
    draw_caption(engine, self.position() + Point{500, 64}, text_escape(loading.hint),
                 {.font = fnt_default, .color = loading.hint_color, .max_width = 980});
}

} // namespace

void room_change(Game& game, RoomId room) {
    // Kept in the game because the loading instance that will need it does not exist until its
    // room opens.
    game.loading.next_room = room;
    room_go_to(game.engine, rm_loading);
}

void loading_define(Game& game) {
    Object screen{.name = "obj_loading", .sprite = spr_load_frame};
    screen.events.create = game_event(game, begin);
    screen.events.step = game_event(game, advance);
    screen.events.alarm[finish_alarm] = game_event(game, finish);
    screen.events.draw = game_event(game, draw);
    object_define(game.engine, obj_loading, std::move(screen));
}

} // namespace tolvane
