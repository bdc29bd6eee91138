/*
 * Runs clients and the service in step for the tests. Requests such as a login are answered
 * through a finish script, so the helpers send one, run frames until the script has stored its
 * result, and return that. In a `LocalParty` everything happens in one thread of calls: a frame
 * runs each gamer and then the service, and nothing moves between frames.
 */
#include "service/party.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// A finish script that keeps its one argument in `result`, which is -1 until then.
ScriptId finish_into(Gamer& gamer, const std::shared_ptr<int>& result,
                     const std::function<void()>& also = {}) {
    return gamer.engine.scripts.add({"finish", [result, also](std::span<const Value> arguments) {
                                         *result = static_cast<int>(arguments[0].integer());
                                         // Runs after the result is stored but before the waiting
                                         // helper returns, so it sees the client just as the
                                         // answer arrives.
                                         if (also) {
                                             also();
                                         }
                                         return Value();
                                     }});
}

} // namespace

// The moderator is listed as "MONA" while tests sign up "Mona", so moderation here also depends on
// names matching regardless of case.
service::Settings party_settings() {
    return {.port = 0,
            .http_port = 0,
            .moderators = {"MONA"},
            .achievements = {{"dig", "Break a block"}, {"lock", "Lock a world"}},
            .statistics = {{"steps", "Steps taken"}, {"falls", "Times fallen"}},
            .highscore_lists = {{7, "Gems"}}};
}

// Checks before the first frame, so a condition that already holds costs none. The frame count
// ends a hopeless wait when frames are quick, the 30 seconds when they are slow; either way the
// result is false.
bool Party::until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frames = 0; !done(); ++frames) {
        if (frames > 20'000 || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frame();
    }
    return true;
}

int Party::sign_up(Gamer& gamer, const std::string& name, const std::string& password,
                   const std::string& password_again, const std::string& email) {
    // Shared with the script, which may outlive this call if the wait runs out. In that case -1 is
    // returned.
    const auto status = std::make_shared<int>(-1);
    shs_register(gamer.client, name, password, password_again, email, finish_into(gamer, status));
    until([&] { return *status >= 0; });
    return *status;
}

int Party::sign_up(Gamer& gamer, const std::string& name) {
    return sign_up(gamer, name, good_password, good_password, name + "@mail.example");
}

int Party::log_in(Gamer& gamer, const std::string& name, const std::string& password,
                  const std::function<void()>& on_answer) {
    const auto code = std::make_shared<int>(-1);
    shs_login_set_username(gamer.client, name);
    shs_login_set_password(gamer.client, password);
    shs_login_execute(gamer.client, finish_into(gamer, code, on_answer));
    until([&] { return *code >= 0; });
    return *code;
}

Gamer& Party::member(const std::string& name) {
    Gamer& gamer = connect();
    // The result is ignored on purpose of reuse: a name registered before a restart is refused
    // here, and the login below still succeeds.
    sign_up(gamer, name);
    EXPECT_EQ(log_in(gamer, name), 0) << name;
    return gamer;
}

Gamer& Party::guest(const std::string& name) {
    Gamer& gamer = connect();
    EXPECT_EQ(log_in(gamer, name, ""), 0) << name;
    return gamer;
}

void Party::enter(Gamer& gamer, const std::string& world) {
    Client& client = gamer.client;
    shs_session_create_ext(client, 0, world);
    EXPECT_TRUE(
        until([&] { return shs_session_tag(client, shs_session_current_id(client)) == world; }));
    frame();
}

Gamer& LocalParty::connect_from(const std::string& address) {
    // Tests keep this reference while more gamers connect, so `gamers` must be a container that
    // never moves its elements.
    Gamer& gamer = gamers.emplace_back();
    service.attach(gamer.host.network, address);
    gamer.set_up();
    settle();
    return gamer;
}

// Gamers go first, so the service can take what they send in the same frame, and they can read its
// answer in the next.
void LocalParty::frame() {
    for (Gamer& gamer : gamers) {
        gamer.frame();
    }
    service.tick();
}

void LocalParty::settle() {
    // One frame carries a change to the service, the second lets the others read it, and two are
    // left for what follows from it.
    for (int count = 0; count < 4; ++count) {
        frame();
    }
}

void LocalParty::unplug(Gamer& gamer) {
    // Detached while the gamer still exists, since its network is needed for that. The caller's
    // reference is invalid after the removal.
    service.detach(gamer.host.network);
    gamers.remove_if([&](const Gamer& each) { return &each == &gamer; });
    settle();
}

// No frame runs before the kill, so call `settle()` first for anything that must arrive. All
// references to gamers are invalid afterwards.
void LocalParty::restart() {
    service.kill();
    for (Gamer& gamer : gamers) {
        service.detach(gamer.host.network);
    }
    gamers.clear();
    service.restart();
}

PlayerId id_of(const Gamer& gamer) {
    return shs_self_playerid(gamer.client);
}

Value seen(Gamer& viewer, const Gamer& other, std::string_view variable) {
    return shs_other_get(viewer.client, id_of(other), variable);
}

// Added behind what the client has already sent, without passing through its own functions, so a
// test can send what the client itself would not.
void inject(Gamer& gamer, const Bytes& bytes) {
    Bytes& sent = gamer.line().from_game;
    sent.insert(sent.end(), bytes.begin(), bytes.end());
}

} // namespace tolvane
