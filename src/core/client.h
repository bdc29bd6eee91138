// The client of the multiplayer service: the state of all its features, and with it their API.
#pragma once

#include "core/actions.h"
#include "core/callbacks.h"
#include "core/client_windows.h"
#include "core/connection.h"
#include "core/driver.h"
#include "core/errors.h"
#include "core/ini.h"
#include "core/login.h"
#include "core/network_step.h"
#include "core/registration.h"
#include "core/service_status.h"
#include "core/settings.h"
#include "core/setup.h"
#include "core/shared_variables.h"
#include "core/switches.h"
#include "engine/engine.h"

namespace tolvane {

/// Made as `Client client{engine, settings}`, for one run of that engine.
struct Client {
    Engine& engine;
    ClientSettings settings;
    ClientWindows* windows = &no_windows(); ///< Never null. Set it before `shs_init`.

    Setup setup;
    ClientSwitches switches;
    Callbacks callbacks;
    Actions actions;
    Driver driver;

    Connection connection;
    NetworkStep network;
    ServiceStatus service;
    Login login;
    Registration registration;

    Ini ini;
    SharedVariables shared;
};

} // namespace tolvane
