/*
 * Builds a run by constructing the engine and the client, then handing the game to each define
 * function in turn. Handlers made there keep a reference to it, so it must stay at one address.
 */
#include "game/game.h"

#include "game/art.h"
#include "game/economy/advertising.h"
#include "game/economy/quests.h"
#include "game/economy/rewards.h"
#include "game/economy/store.h"
#include "game/moderation/buttons.h"
#include "game/peer_messages.h"
#include "game/screens/layout.h"
#include "game/screens/loading.h"
#include "game/screens/login.h"
#include "game/screens/navigation.h"
#include "game/screens/worlds_menu.h"
#include "game/server.h"
#include "game/world/world.h"

namespace tolvane {

// Members are built in the order of their declaration. `settings` takes over `chosen` first, so
// the client reads the service from `settings`, and the engine must exist before the client refers
// to it.
Game::Game(Host host, EngineOptions options, GameSettings chosen)
    : settings(std::move(chosen)),
      engine(host, std::move(options)), client{engine, settings.service} {
    art_define(engine);
    server_define(*this);
    chat_box_define(*this);
    peer_messages_define(*this);

    loading_define(*this);
    login_define(*this);
    navigation_define(*this);
    worlds_menu_define(*this);
    moderator_buttons_define(*this);
    store_define(*this);
    advertising_define(*this);
    quests_define(*this);
    rewards_define(*this);
    layout_define(*this);

    world_define(*this);
}

} // namespace tolvane
