// The buttons that only moderators see.
#pragma once

#include "engine/resources.h"

namespace tolvane {

struct Game;

/// What the moderators' buttons switch on. Off again after a restart.
struct ModeratorSwitches {
    bool undercover = false;
    bool invisible = false;
};

/// Their objects, in the order they are shown.
std::vector<ObjectId> moderator_buttons();

void moderator_buttons_define(Game& game);

} // namespace tolvane
