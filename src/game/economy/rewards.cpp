/*
 * Gives random items from a fixed table when the board is pressed, once the waiting time has
 * passed. `open_board` picks the ordinary or the VIP variant when the board is created, and
 * drawing and claiming both read that copy. The profile keeps the moment until which claims are
 * refused, so the wait does not depend on the board staying open.
 */
#include "game/economy/rewards.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/economy/board.h"
#include "game/game.h"
#include "game/profile.h"

namespace tolvane {
namespace {

constexpr int seconds_between_rewards = 3600;

struct Reward {
    ItemNumber item;
    std::string_view name;
};

constexpr Reward night{ItemNumber::night_background, "Night background"};

/// Each entry has the same chance, so the night comes up twice as often as the rest.
constexpr Reward rewards[] = {
    night,
    {ItemNumber::lock, "Lock"},
    {ItemNumber::stone, "Stone block"},
    {ItemNumber::wood, "Wood block"},
    {ItemNumber::spawn_doors, "Spawn doors"},
    {ItemNumber::spikes, "Spikes"},
    {ItemNumber::access_door, "Access doors"},
    night,
    {ItemNumber::sun_background, "Sun background"},
};

struct RewardBoard {
    int draws = 0;
    std::string_view title;
    std::string_view description;
};

constexpr RewardBoard basic_board{
    1, "Basic hourly reward",
    "You'll get random item that is in the game,#note that a VIP status gives you two items#"
    "instead of one."};
constexpr RewardBoard vip_board{
    2, "VIP hourly reward",
    "You'll get two random items of all the#items that exists in the game."};

void give_one(Game& game) {
    // Two of the nine entries are the night, so it has 2 chances in 9 and each other item has 1.
    const Reward& reward = random_pick(game.engine.random, rewards);
    profile_add(game, profile::count_of(reward.item), 1);
    chat_notice(game,
                "You got " + std::string(reward.name) + " as a hourly reward, come back after " +
                    std::to_string(seconds_between_rewards) + " seconds!",
                green);
}

void open_board(Game& game, Instance& board) {
    // VIP status is read only here: a change while the board stands takes effect once it is
    // created again.
    board.fields<RewardBoard>() = profile_has(game, profile::vip) ? vip_board : basic_board;
}

void claim(Game& game, Instance& board) {
    const double now = shs_time(game.client);
    const double due = profile_number(game, profile::reward);
    // A claim at 1000 stores 4600: a press at 4600 is still refused, and the first one after it
    // pays.
    if (now <= due) {
        chat_notice(game,
                    "You still have to wait " + whole_number_text(due - now) +
                        " seconds before you take another reward!",
                    green);
        return;
    }
    // The draws are independent, so a VIP may get the same item twice.
    for (int i = 0; i < board.fields<RewardBoard>().draws; ++i) {
        give_one(game);
    }
    // Counts from this claim, not from the old due time, so missed hours do not add up.
    profile_write(game, profile::reward, now + seconds_between_rewards);
}

void draw(Game& game, Instance& board) {
    const RewardBoard& kind = board.fields<RewardBoard>();
    draw_board(game.engine, board, kind.title, kind.description);
}

} // namespace

void rewards_define(Game& game) {
    object_define(game.engine, obj_rewards,
                  {.name = "obj_rewards",
                   .sprite = spr_reward_board,
                   .events = {.create = game_event(game, open_board),
                              .left_pressed = game_event(game, claim),
                              .draw = game_event(game, draw)}});
}

} // namespace tolvane
