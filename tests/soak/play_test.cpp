// Eight whole games play at random on the real service, over links that cut and delay their bytes.
// The seed is GoogleTest's: `soak_tests --gtest_random_seed=N` plays another evening.
#include "bot.h"
#include "game/profile.h"
#include "game/world/ledger.h"
#include "support/scenario/building.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

constexpr int players = 8;
constexpr int starting_stock = 500;
constexpr int frames_of_play = 6000;

/// By this age an edit is in its stored row, even if it took several repairs.
constexpr int frames_to_store = 300;

/// Until nobody vouches for anything, and the stored rows alone decide what is shown.
constexpr int frames_to_settle = vouching_frames + 6 * longest_delay;

using Entries = std::map<std::string, Value>;

Entries entries_of(const service::ValueTable& table, std::string_view prefix) {
    Entries entries;
    for (const auto& [key, value] : table) {
        if (key.starts_with(prefix)) {
            entries[key] = value;
        }
    }
    return entries;
}

struct Soak : testing::Test {
    Soak() {
        Random seeds{static_cast<std::uint64_t>(GTEST_FLAG_GET(random_seed))};
        for (int number = 0; number < players; ++number) {
            Actor& actor = scenario.add_actor();
            actor.machine.canvas.recording = false;
            actor.options.seed = random_int(seeds, 0, INT_MAX - 1);
            actor.launch();
        }
        for (Actor& actor : scenario.actors) {
            sign_up(actor, "Player" + std::to_string(bots.size() + 1));
            bots.emplace_back(actor, journal, random_int(seeds, 0, INT_MAX - 1));
        }
        for (const std::string_view world : soak_worlds) {
            scenario.actors.front().enter_world(world);
            scenario.actors.front().leave_world();
        }
    }

    static void sign_up(Actor& actor, const std::string& name) {
        actor.wait_for(rm_login);
        actor.try_register(name);
        actor.log_in(name);
        for (const ItemNumber block : soak_blocks) {
            profile_write(actor.game(), profile::count_of(block), starting_stock);
        }
    }

    void play(Mood mood, int frames = 1) {
        for (; frames > 0; --frames, ++journal.frame) {
            for (Bot& bot : bots) {
                bot.play(mood);
            }
            scenario.run();
            for (Bot& bot : bots) {
                bot.observe();
            }
        }
    }

    bool play_until_all(Mood mood, const std::function<bool(Bot&)>& done) {
        for (int frames = 0; frames < 2000 && !std::ranges::all_of(bots, done); ++frames) {
            play(mood);
        }
        return std::ranges::all_of(bots, done);
    }

    /// Checks on the way that each edit is stored, unless another has taken its place.
    void play_audited(Mood mood, int frames) {
        for (; frames > 0; --frames) {
            play(mood);
            for (; audited < journal.edits.size() &&
                   journal.edits[audited].frame + frames_to_store <= journal.frame;
                 ++audited) {
                const PaidEdit& edit = journal.edits[audited];
                if (is_latest(journal, edit) && !is_contested(journal, edit)) {
                    const std::string row = row_stored(scenario, edit.world, edit.cell.row);
                    EXPECT_EQ(row[edit.cell.column], edit.code()) << "Lost: " << edit;
                }
            }
        }
    }

    int blocks_stored(std::string_view world, ItemNumber block) {
        int count = 0;
        for (int row = 0; row < world_rows; ++row) {
            count += std::ranges::count(row_stored(scenario, world, row), item_of(block).code());
        }
        return count;
    }

    void expect_every_deed() {
        EXPECT_GE(journal.deeds[Deed::build], 100);
        EXPECT_GE(journal.deeds[Deed::breakage], 50);
        for (const Deed deed : {Deed::lock, Deed::unlock, Deed::punch, Deed::world_change,
                                Deed::leave, Deed::logout, Deed::close}) {
            EXPECT_GE(journal.deeds[deed], 1) << "deed " << static_cast<int>(deed);
        }
    }

    void expect_stored_rows_on_every_screen() {
        for (Bot& bot : bots) {
            const Visits& visits = bot.actor.game().visits;
            SCOPED_TRACE(bot.name + " in " + visits.world);
            for (int row = 0; row < world_rows; ++row) {
                EXPECT_EQ(row_seen(bot.actor, row), row_stored(scenario, visits.world, row));
            }
            const Value owner = scenario.stored(visits.world, "owner");
            EXPECT_EQ(visits.access, owner.is_missing() || owner == Value(bot.name));
        }
    }

    void expect_an_owner_for_every_lock() {
        for (const std::string_view world : soak_worlds) {
            const bool owned = !scenario.stored(world, "owner").is_missing();
            EXPECT_EQ(blocks_stored(world, ItemNumber::lock), owned ? 1 : 0) << world;
        }
    }

    /// Every block is in an inventory, in a world or used up. Drops are credited without asking the
    /// service, so two who break one block are both paid: each contested edit may be off by one.
    void expect_every_block_accounted_for(ItemNumber block) {
        double found = 0;
        for (Bot& bot : bots) {
            found += owned(bot.actor, block);
        }
        for (const std::string_view world : soak_worlds) {
            found += blocks_stored(world, block);
        }
        int contested = 0;
        for (const PaidEdit& edit : journal.edits) {
            if (edit.item->number == block) {
                found += !edit.placed && !edit.item->yield.returns;
                contested += is_contested(journal, edit);
            }
        }
        EXPECT_NEAR(found, players * starting_stock, contested) << item_of(block).key;
    }

    /// By world and by player, as the service has them at this moment.
    std::map<std::string, Entries> possessions() {
        const service::Hub& hub = scenario.service.hub();
        std::map<std::string, Entries> all;
        for (const std::string_view world : soak_worlds) {
            Entries& section = all[std::string(world)] = entries_of(hub.game_ini, world);
            section.erase(std::string(world) + ">id"); // Sessions end with the service.
        }
        for (const service::Player* player : hub.players) {
            all[player->name] = entries_of(player->ini, "items>");
        }
        return all;
    }

    Scenario scenario;
    Journal journal;
    std::deque<Bot> bots;
    std::size_t audited = 0; ///< How many of the journal's edits.
};

bool lost_connection(Bot& bot) {
    return std::ranges::count(bot.actor.machine.dialogs.messages, "Connection lost!") > 0;
}

TEST_F(Soak, EightPlayersAgreeOnEverythingAndOutliveTheService) {
    play_audited(Mood::restless, frames_of_play);
    play_audited(Mood::idle, frames_to_settle);
    ASSERT_TRUE(play_until_all(Mood::idle, &Bot::at_rest));
    expect_every_deed();
    expect_stored_rows_on_every_screen();
    expect_an_owner_for_every_lock();
    for (const ItemNumber block : soak_blocks) {
        expect_every_block_accounted_for(block);
    }

    play(Mood::busy, 200);
    ASSERT_TRUE(std::ranges::none_of(bots, lost_connection));
    const auto before = possessions();
    ASSERT_EQ(before.size(), std::size(soak_worlds) + players);
    scenario.service.kill();
    // A game learns of it when it next sends, so they play on.
    ASSERT_TRUE(play_until_all(Mood::busy, lost_connection));

    scenario.service.restart();
    ASSERT_TRUE(play_until_all(Mood::idle, &Bot::at_rest));
    EXPECT_EQ(possessions(), before);
    expect_stored_rows_on_every_screen();
    for (Bot& bot : bots) {
        EXPECT_THAT(bot.actor.machine.dialogs.errors, testing::IsEmpty()) << bot.name;
    }
}

} // namespace
} // namespace tolvane
