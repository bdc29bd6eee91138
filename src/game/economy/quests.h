// The quests, and the board that shows and pays the current one. They count from 1.
#pragma once

#include <string_view>

namespace tolvane {

struct Game;

/// For a number that has no quest, this and `quest_point` say that all are done.
std::string_view quest_title(int quest);

/// What the quest asks and pays, on several lines.
std::string_view quest_point(int quest);

/// Pays the quest if the player meets its condition, and starts the screen anew.
void quest_complete(Game& game, int quest);

void quests_define(Game& game);

} // namespace tolvane
