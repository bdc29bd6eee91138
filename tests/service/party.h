// Real client cores around one service, and the steps that most tests begin with.
#pragma once

#include "support/peer/scripted_peer.h"
#include "support/service/local_service.h"

#include <list>

namespace tolvane {

using Gamer = ScriptedPeer;

inline constexpr const char* good_password = "open sesame";

/// "Mona" is its moderator, and it has a few achievements, statistics and highscore lists.
service::Settings party_settings();

struct Party {
    virtual ~Party() = default;

    /// A new client whose connection has been accepted.
    virtual Gamer& connect() = 0;
    /// One frame of every client, and the service's answer to it.
    virtual void frame() = 0;

    /// Runs frames until `done`. Gives up, with false, after a time that no working service needs.
    bool until(const std::function<bool()>& done);

    /// Returns the registration's status.
    int sign_up(Gamer& gamer, const std::string& name, const std::string& password,
                const std::string& password_again, const std::string& email);
    int sign_up(Gamer& gamer, const std::string& name);
    /// Returns the login's error code. `on_answer` runs as part of the finish script.
    int log_in(Gamer& gamer, const std::string& name, const std::string& password = good_password,
               const std::function<void()>& on_answer = {});

    /// A new client, logged in to the account, which is registered if need be.
    Gamer& member(const std::string& name);
    Gamer& guest(const std::string& name);
    /// Moves the client into the world with that name.
    void enter(Gamer& gamer, const std::string& world);

    std::list<Gamer> gamers;
};

/// A party without sockets, in which everything takes a known number of frames.
struct LocalParty : Party {
    explicit LocalParty(service::Settings settings = party_settings())
        : service(std::move(settings)) {}

    Gamer& connect() override { return connect_from("127.0.0.1"); }
    Gamer& connect_from(const std::string& address);
    void frame() override;

    /// Runs frames until what has been set off has come to rest.
    void settle();
    /// Ends the client without a word to the service, and settles.
    void unplug(Gamer& gamer);
    /// Kills the service and all the clients, and starts the service again.
    void restart();

    LocalService service;
};

PlayerId id_of(const Gamer& gamer);

/// A variable of `other`, as `viewer` knows it.
Value seen(Gamer& viewer, const Gamer& other, std::string_view variable);

/// Puts bytes on the client's connection, as if it had sent them.
void inject(Gamer& gamer, const Bytes& bytes);

} // namespace tolvane
