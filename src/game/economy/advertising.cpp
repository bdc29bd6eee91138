/*
 * Shows banner and interstitial ads through the host and pays gems for the interstitial. Loading
 * is only started here; its outcome comes later as an advertising event, whose result the handlers
 * read from the engine. For the interstitial, a press on the button starts the load, the event
 * shows the ad and sets an alarm, and the alarm pays the reward.
 */
#include "game/economy/advertising.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/screens/controls.h"

namespace tolvane {
namespace {

constexpr int banner_size_code = 3;
constexpr double banner_middle = 656;

// Ties the alarm set in `show_interstitial` to the event that `interstitial_button` registers;
// both must use the same index.
constexpr int reward_alarm = 0;
constexpr int reward_delay = 120;
// The notice in `pay_reward` and the caption of the button spell this number out, so they must
// change with it.
constexpr int reward_gems = 100;

/// Whether the running advertising event reports a successful load of that type.
bool has_loaded(const Engine& engine, std::string_view type) {
    // A missing key counts as no match, so an incomplete result is treated as a failed load.
    // Checking the type keeps each handler to its own kind of ad.
    const auto holds = [&result = engine.advertising_result](const char* key, auto text) {
        const auto found = result.find(key);
        return found != result.end() && found->second == text;
    };
    return holds("type", type) && holds("loaded", "1");
}

void initialise(Game& game, Instance&) {
    game.engine.host.advertising.initialise(game.settings.interstitial_id);
}

void add_banner(Game& game, Instance&) {
    Advertising& advertising = game.engine.host.advertising;
    advertising.add_banner(game.settings.banner_id, banner_size_code);
    // The banner is added first because its size is needed to place it: centred on
    // `banner_middle`, with its lower edge on that of the picture. One 320 wide would start at 656
    // - 160 = 496.
    advertising.move_banner({banner_middle - advertising.banner_width() / 2,
                             picture_area.height() - advertising.banner_height()});
}

void remove_banner(Game& game, Instance&) {
    game.engine.host.advertising.remove_banner();
}

void count_banner(Game& game, Instance&) {
    // A load can be answered after a logout, when there is no profile to count it in.
    if (has_loaded(game.engine, "banner_load") && shs_info_isloggedin(game.client)) {
        profile_add(game, profile::banner_ads_watched, 1);
    }
}

void load_interstitial(Game& game, Instance&) {
    game.engine.host.advertising.load_interstitial();
    chat_notice(game, "Loading advertisement, please wait...", green);
}

void show_interstitial(Game& game, Instance& button) {
    // Other advertising events and failed loads are passed over, so they neither count as a
    // watched ad nor start the reward alarm.
    if (has_loaded(game.engine, "interstitial_load")) {
        game.engine.host.advertising.show_interstitial();
        profile_add(game, profile::interstitial_ads_watched, 1);
        button.alarm[reward_alarm] = reward_delay;
    }
}

void pay_reward(Game& game, Instance&) {
    profile_add(game, profile::gems, reward_gems);
    chat_notice(game, "As a reward for watching advertisement you got 100 gems!", green);
}

void draw_button(Game& game, Instance& button) {
    // The caption is centred on a point given relative to where `draw_control` puts the button,
    // and is scaled down if it is wider than 200.
    draw_caption(game.engine, draw_control(game.engine, button) + Point{112, 96},
                 "Watch an ad: 100 gems", {.font = fnt_default, .max_width = 200});
}

Object interstitial_button(Game& game) {
    Object button{.name = "obj_advertisements_interstitial", .sprite = spr_advertisement};
    button.events.left_pressed = game_event(game, load_interstitial);
    button.events.advertising = game_event(game, show_interstitial);
    button.events.alarm[reward_alarm] = game_event(game, pay_reward);
    button.events.draw = game_event(game, draw_button);
    return button;
}

} // namespace

void advertising_define(Game& game) {
    Engine& engine = game.engine;
    object_define(engine, obj_advertisements,
                  {.name = "obj_advertisements",
                   .persistent = true,
                   .events = {.game_start = game_event(game, initialise),
                              .advertising = game_event(game, count_banner)}});
    // This object and the next do their work on creation, so an instance of one is enough to add
    // the banner or take it away.
    object_define(
        engine, obj_advertisements_banner,
        {.name = "obj_advertisements_banner", .events = {.create = game_event(game, add_banner)}});
    object_define(engine, obj_advertisements_banner_disable,
                  {.name = "obj_advertisements_banner_disable",
                   .events = {.create = game_event(game, remove_banner)}});
    object_define(engine, obj_advertisements_interstitial, interstitial_button(game));
}

} // namespace tolvane
