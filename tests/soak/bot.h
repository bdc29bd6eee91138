// A player who does things at random, through the pointer, the keys and the prompts.
#pragma once

#include "journal.h"
#include "support/scenario/actor.h"

namespace tolvane {

inline constexpr std::string_view soak_worlds[] = {"north", "south"};

/// What the bots build with. None of these comes from breaking another.
inline constexpr ItemNumber soak_blocks[] = {ItemNumber::lock,   ItemNumber::dirt,
                                             ItemNumber::gold,   ItemNumber::sign,
                                             ItemNumber::spikes, ItemNumber::spawn_doors};

/// In every mood, a bot that is not in a world makes its way into one.
enum class Mood {
    idle,
    busy,     ///< Builds, breaks, locks, walks and fights.
    restless, ///< Also changes worlds, leaves, logs out and closes the window.
};

class Bot {
public:
    /// The actor has logged in before, so the login screen remembers the account.
    Bot(Actor& player, Journal& shared, std::uint64_t seed);

    /// Gives the input of the next frame.
    void play(Mood mood);
    /// Notes in the journal what the last frame has brought about.
    void observe();

    /// Whether it stands in a world and has nothing more in mind.
    bool at_rest();

    Actor& actor;
    const std::string name;

private:
    struct Step {
        int pause; ///< Frames before it.
        std::function<void()> act;
    };

    void decide(Mood mood);
    void pass_time();
    void then(int pause, std::function<void()> act) { plan.push_back({pause, std::move(act)}); }
    void tap(Key key);
    void click(ObjectId object);
    void choose(ItemNumber item);
    void use_on(ItemNumber item, Cell cell);
    Cell any_cell();
    std::string any_world();

    void walk(Key direction);
    void fight();
    void depart();

    void note_edit(const std::string& debug_line);
    void note_room();
    void note_health();

    Journal& journal;
    Random chance;
    std::deque<Step> plan;
    RoomId last_room;       ///< Loading screens aside; none while the window is closed.
    std::string last_world; ///< Of the last frame in a world.
    double last_health = 0;
};

} // namespace tolvane
