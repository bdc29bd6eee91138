// The client of the multiplayer service: the state of all its features, and with it their API.
#pragma once

#include "core/achievements.h"
#include "core/actions.h"
#include "core/admin.h"
#include "core/callbacks.h"
#include "core/chat.h"
#include "core/client_windows.h"
#include "core/connection.h"
#include "core/data_blocks.h"
#include "core/driver.h"
#include "core/errors.h"
#include "core/friends.h"
#include "core/highscores.h"
#include "core/identity.h"
#include "core/ini.h"
#include "core/instance_sync.h"
#include "core/location.h"
#include "core/login.h"
#include "core/movement.h"
#include "core/network_step.h"
#include "core/p2p.h"
#include "core/player_instances.h"
#include "core/players.h"
#include "core/registration.h"
#include "core/resource_names.h"
#include "core/service_status.h"
#include "core/service_tuning.h"
#include "core/sessions.h"
#include "core/settings.h"
#include "core/setup.h"
#include "core/shared_variables.h"
#include "core/smoothing.h"
#include "core/statistics.h"
#include "core/switches.h"
#include "core/sync_messages.h"
#include "core/sync_registry.h"
#include "core/synced_instances.h"
#include "core/teams.h"
#include "core/updates.h"
#include "core/versus.h"
#include "engine/engine.h"

namespace tolvane {

/// Made as `Client client{engine, settings}`, for one run of that engine.
struct Client {
    // `Client{engine, settings}` fills the members in their order, so these two must stay first.
    // As a reference, the engine has to outlive the client.
    Engine& engine;
    // Host, ports and credentials are read again at each `shs_connect`.
    ClientSettings settings;
    // Borrowed and not owned: the windows must live as long as the client uses them.
    ClientWindows* windows = &no_windows(); ///< Never null. Set it before `shs_init`.

    // Its `set` flag decides whether a new connection reports the game's version again.
    Setup setup;
    ClientSwitches switches;
    Callbacks callbacks;
    // Received messages wait here until they are handled, as chat lines do between `receive_chat`
    // and `handle_chat_line`.
    Actions actions;
    Driver driver;

    // A reconnect replaces the socket, outbox and inbox within it.
    Connection connection;
    NetworkStep network;
    ServiceStatus service;
    // If `loggedin` is still set at a reconnect, the other players' instances are destroyed and
    // the login is forgotten.
    Login login;
    Registration registration;

    Ini ini;
    SharedVariables shared;

    Identity identity;
    Players players;
    OwnMovement movement;
    Smoothing smoothing;

    P2p p2p;
    Teams teams;
    Sessions sessions;
    Versus versus;

    Achievements achievements;
    Statistics statistics;
    Highscores highscores;
    Friends friends;
    Location location;

    ResourceNames resource_names;
    Updates updates;

    SyncRegistry sync_registry;
    SyncStaging sync_staging;
    InstanceSync instance_sync;
    DataBlocks data_blocks;
};

} // namespace tolvane
