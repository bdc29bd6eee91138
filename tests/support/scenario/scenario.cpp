/*
 * Keeps several games and one service in step, frame by frame. Waiting is built on `run`, so while
 * one player waits the others and the service carry on.
 */
#include "support/scenario/scenario.h"

namespace tolvane {
namespace {

// In frames: ten seconds at 60 a second.
constexpr int patience = 600;

service::Settings with_moderator(service::Settings settings) {
    settings.moderators.push_back("TL_" + std::string(moderator_name));
    return settings;
}

} // namespace

// The moderator has to be in the settings before the service is built, since its constructor
// already starts the hub.
Scenario::Scenario(service::Settings settings) : service(with_moderator(std::move(settings))) {}

Actor& Scenario::add_actor() {
    // Seeds run 1, 2, 3 in order of arrival. Adding to the end of a deque leaves references to
    // earlier actors valid.
    Actor& actor = actors.emplace_back(*this, actors.size() + 1);
    service.attach(actor.machine.network);
    return actor;
}

Actor& Scenario::join(std::string_view name) {
    Actor& actor = add_actor();
    actor.launch_to_login();
    // Any answer will do here; it is `log_in` that throws if the worlds menu isn't reached.
    actor.try_register(name);
    actor.log_in(name);
    return actor;
}

Actor& Scenario::join_world(std::string_view name, std::string_view world) {
    Actor& actor = join(name);
    actor.enter_world(world);
    return actor;
}

void Scenario::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        for (Actor& actor : actors) {
            actor.frame();
        }
        // Comes after the games, so the service can pick up what they sent in this same frame.
        service.tick();
    }
}

void Scenario::run_until(std::string_view what, const std::function<bool()>& done) {
    // Checks before running, so a condition that already holds costs no frame.
    for (int frames = 0; !done(); ++frames) {
        if (frames == patience) {
            throw std::runtime_error("Waited in vain for " + std::string(what));
        }
        run();
    }
}

void Scenario::skip_seconds(double seconds) {
    const auto microseconds = static_cast<std::int64_t>(seconds * 1e6);
    service.now += microseconds;
    for (Actor& actor : actors) {
        actor.machine.system.now += microseconds;
    }
}

Value Scenario::stored(std::string_view section, std::string_view key) {
    const Value* value = service.hub().game_ini.find(std::string(section) + ">" + std::string(key));
    return value ? *value : Value();
}

} // namespace tolvane
