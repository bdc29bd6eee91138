/*
 * Shows the player's current quest on a board and, when the board is pressed, checks its condition
 * and pays. The quest number lives in the profile; `open_board` copies it into the board on
 * creation, and drawing and pressing both use that copy. Paying raises only the profile's number,
 * so the room has to restart before a board shows the next quest.
 */
#include "game/economy/quests.h"

#include "game/art.h"
#include "game/economy/board.h"
#include "game/game.h"
#include "game/profile.h"

namespace tolvane {
namespace {

struct Prize {
    ItemNumber item;
    int count;
    const char* name;
};

struct Quest {
    std::string_view title;
    std::string_view point;
    /// The player must own exactly `count` of it, and keeps them.
    ItemNumber wanted;
    int count;
    std::span<const Prize> prizes; ///< One is drawn.
};

constexpr Prize one_lock[] = {{ItemNumber::lock, 1, "lock"}};

constexpr Prize ten_of_tier_one[] = {
    {ItemNumber::dirt, 10, "dirt blocks"},        {ItemNumber::lock, 10, "locks"},
    {ItemNumber::stone, 10, "stone blocks"},      {ItemNumber::wood, 10, "wood blocks"},
    {ItemNumber::spawn_doors, 10, "spawn doors"},
};

// A quest's number is its place here plus one, and the profile stores that number. A new quest
// goes at the end: one put in front would shift players already under way.
constexpr Quest quests[] = {
    {"Double Lock", "Hold 1 lock in your inventory\r\nand i'll give you another one!",
     ItemNumber::lock, 1, one_lock},
    {"Ten signs, big luck.",
     "Get 10 signs and i'll reward\r\nyou with 10 random tier 1 items,\r\n"
     "that might be even locks!",
     ItemNumber::sign, 10, ten_of_tier_one},
};

struct QuestBoard {
    int quest = 0;
};

// Null for 0, for negatives and for numbers past the table: with two quests, 1 and 2 are found,
// and 3, reached once the second is paid, is not.
const Quest* find_quest(int number) {
    return number >= 1 && number <= std::ssize(quests) ? &quests[number - 1] : nullptr;
}

void pay(Game& game, const Quest& quest) {
    profile_add(game, profile::quest, 1);
    // One draw settles the whole prize: from `ten_of_tier_one` it gives ten of a single kind.
    const Prize& prize = random_pick(game.engine.random, quest.prizes);
    profile_add(game, profile::count_of(prize.item), prize.count);
    chat_notice(game,
                "You got " + std::to_string(prize.count) + " " + prize.name + " as a quest reward.",
                green);
}

void open_board(Game& game, Instance& board) {
    // A stored number that does not convert becomes 0, which has no quest, so the board shows the
    // closing texts.
    const int quest = to_int(profile_number(game, profile::quest)).value_or(0);
    board.fields<QuestBoard>().quest = quest;
    chat_notice(game, "You are currently in quest " + std::to_string(quest), cyan);
}

void press_board(Game& game, Instance& board) {
    quest_complete(game, board.fields<QuestBoard>().quest);
}

void draw(Game& game, Instance& board) {
    const int quest = board.fields<QuestBoard>().quest;
    draw_board(game.engine, board, quest_title(quest), quest_point(quest));
}

} // namespace

std::string_view quest_title(int quest) {
    const Quest* found = find_quest(quest);
    return found ? found->title : "Hooray, done!";
}

std::string_view quest_point(int quest) {
    const Quest* found = find_quest(quest);
    return found ? found->point
                 : "You've completed all your quests,\r\nplease wait until new quests\r\n"
                   "and rewards comes for you!";
}

void quest_complete(Game& game, int quest) {
    const Quest* found = find_quest(quest);
    if (!found) {
        chat_notice(game, "I'm out of quests, come back later!", red);
        return;
    }
    // Holding 11 signs fails the second quest just as 9 does. Nothing is taken, so one lock
    // becomes two when the first quest pays.
    if (profile_number(game, profile::count_of(found->wanted)) == found->count) {
        pay(game, *found);
    } else {
        chat_notice(game, "You haven't completed the quest!", red);
    }
    room_restart(game.engine);
}

void quests_define(Game& game) {
    object_define(game.engine, obj_quest_board,
                  {.name = "obj_quest_board",
                   .sprite = spr_quest_board,
                   .events = {.create = game_event(game, open_board),
                              .left_pressed = game_event(game, press_board),
                              .draw = game_event(game, draw)}});
}

} // namespace tolvane
