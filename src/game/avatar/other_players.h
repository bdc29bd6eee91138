// The avatars of the other players, `obj_other_player`, which the client creates and places. They
// are seen, punched and taken from only in a world.
#pragma once

namespace tolvane {

struct Game;

void other_players_define(Game& game);

} // namespace tolvane
