/*
 * Checks how gems and items are earned and spent: the store, advertisements, quests and the hourly
 * reward. Most tests write a balance straight into Ada's profile, click an object in a menu room,
 * and then compare the chat with what the profile holds. Random prizes are drawn many times, and
 * the totals are compared with the expected shares.
 */
#include "game/economy/quests.h"
#include "game/profile.h"
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using enum ItemNumber;

struct Economy : testing::Test {
    double gems() { return profile_number(ada.game(), profile::gems); }
    double owned(ItemNumber item) { return profile_number(ada.game(), profile::count_of(item)); }
    void own(ItemNumber item, int count) {
        // Replaces the count instead of adding to it, so a test can set the exact number that a
        // quest asks for.
        profile_write(ada.game(), profile::count_of(item), count);
    }
    void own_nothing() {
        // The first two entries of the catalogue are passed over and keep their counts.
        for (const Item& item : item_catalogue().subspan(2)) {
            own(item.number, 0);
        }
    }
    /// The lines that a click on the object brings.
    std::vector<std::string> clicking(ObjectId object) {
        ada.clear_chat();
        ada.click(object);
        return ada.chat();
    }

    Scenario scenario;
    Actor& ada = scenario.join("Ada");
};

TEST_F(Economy, EachTileSellsItsBundleForNoLessThanItsPrice) {
    struct Sale {
        ObjectId tile;
        std::string_view key;
        int per;
        int price;
        const char* line;
    };
    const Sale sales[] = {
        {obj_store_dirt_block, "block_1", 50, 1, "Bought 50 Dirt blocks for 1 gems"},
        {obj_store_lock, "block_2", 1, 5000, "Bought 1 Lock for 5000 gems"},
        {obj_store_granite_block, "block_3", 5, 1, "Bought 5 Granite blocks for 1 gems"},
        {obj_store_wood_block, "block_4", 3, 5, "Bought 3 Wood blocks for 5 gems"},
        {obj_store_doors, "block_5", 1, 50, "Bought 1 Spawn doors for 50 gems"},
        {obj_store_signs, "block_6", 1, 1000, "Bought 1 Signs for 1000 gems"},
        {obj_store_spikes, "block_7", 1, 5, "Bought 1 Spikes for 5 gems"},
        {obj_store_gold_block, "block_q", 1, 100, "Bought 1 Gold block for 100 gems"},
        {obj_store_sand_block, "block_w", 1, 1, "Bought 1 Sand block for 1 gems"},
        {obj_store_column, "block_r", 1, 500, "Bought 1 Column for 500 gems"},
        {obj_store_ice, "block_u", 1, 20, "Bought 1 Ice block for 20 gems"},
    };
    ada.open_tab(rm_store);
    for (const Sale& sale : sales) {
        // The key is spelled out here and not taken from the item, so the test also holds the
        // stored names in place: a renamed key would lose what players own.
        const ProfileKey count{"items", sale.key};
        // With no count stored, a sale must start from zero, and the count afterwards is exactly
        // one bundle.
        profile_erase(ada.game(), count);
        // Half a gem too little must be refused with the balance untouched, so a price of 1 is not
        // met by 0.5 through rounding.
        profile_write(ada.game(), profile::gems, sale.price - 0.5);
        EXPECT_THAT(clicking(sale.tile), ElementsAre("You don't have enough gems!"));
        EXPECT_EQ(gems(), sale.price - 0.5);

        profile_write(ada.game(), profile::gems, sale.price);
        EXPECT_THAT(clicking(sale.tile), ElementsAre(sale.line));
        EXPECT_EQ(gems(), 0);
        EXPECT_EQ(profile_number(ada.game(), count), sale.per);
    }
}

TEST_F(Economy, GemsAreShownWholeAndStoredAsTheyAre) {
    profile_write(ada.game(), profile::gems, 128.75);
    ada.open_tab(rm_store);
    ada.click(obj_store_wood_block);
    // 128.75 less the price of 5 is 123.75, of which the fraction is hidden but, as the next login
    // shows, not lost.
    EXPECT_TRUE(ada.sees("123"));
    ada.log_out();
    ada.log_in("Ada");
    EXPECT_EQ(gems(), 123.75);
    // The bundle of 3 on top of the 50 already owned.
    EXPECT_EQ(owned(wood), 53);
}

TEST_F(Economy, AdvertisementsInQuickSuccessionPayOnce) {
    ada.open_tab(rm_store);
    EXPECT_THAT(clicking(obj_advertisements_interstitial),
                ElementsAre("Loading advertisement, please wait..."));
    scenario.run(60);
    ada.click(obj_advertisements_interstitial);
    // This is 175 frames after the first click and 115 after the second, and nothing has been paid
    // yet.
    scenario.run(115);
    EXPECT_EQ(gems(), 0);
    scenario.run(200);
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(ada.last_line().text, "As a reward for watching advertisement you got 100 gems!");
    // Both were shown and both are counted as watched; only the payment is single.
    EXPECT_EQ(ada.machine.advertising.interstitials_shown, 2);
    EXPECT_EQ(profile_number(ada.game(), profile::interstitial_ads_watched), 2);
}

TEST_F(Economy, AdvertisementsThatFailToLoadCountForNothing) {
    // Set after the fixture has let Ada join, so the one banner counted below dates from before
    // the failures.
    ada.machine.advertising.loads_succeed = false;
    ada.open_tab(rm_store);
    ada.click(obj_advertisements_interstitial);
    scenario.run(200);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(ada.machine.advertising.interstitials_shown, 0);
    EXPECT_EQ(profile_number(ada.game(), profile::banner_ads_watched), 1);
}

TEST_F(Economy, TheBannerStandsUnderTheMenusAndNeverInAWorld) {
    // A reference to the machine's own state, so it follows the banner as rooms change.
    const std::optional<Rect>& banner = ada.machine.advertising.banner;
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->centre().x, 656);
    EXPECT_EQ(banner->bottom, 768);
    ada.enter_world("home");
    EXPECT_FALSE(banner);
    ada.leave_world();
    EXPECT_TRUE(banner);
    // Once when Ada joined and once more on her return from the world.
    EXPECT_EQ(profile_number(ada.game(), profile::banner_ads_watched), 2);
}

TEST_F(Economy, QuestsWantExactCountsAndPayInOrder) {
    const auto not_yet = Contains("You haven't completed the quest!");
    ada.open_tab(rm_quests);
    EXPECT_TRUE(ada.sees("Double Lock"));
    // One lock too many fails as surely as one too few would, since the count has to be equal.
    own(lock, 2);
    EXPECT_THAT(clicking(obj_quest_board), not_yet);
    own(lock, 1);
    EXPECT_THAT(clicking(obj_quest_board),
                ElementsAre("You got 1 lock as a quest reward.", "You are currently in quest 2"));
    // The lock shown is not taken away: the 1 she had and the 1 she won make 2.
    EXPECT_EQ(owned(lock), 2);
    EXPECT_TRUE(ada.sees("Ten signs, big luck."));

    own(sign, 11);
    EXPECT_THAT(clicking(obj_quest_board), not_yet);
    own(sign, 10);
    // The prize is drawn at random, so only the end of the line is fixed.
    EXPECT_THAT(clicking(obj_quest_board),
                ElementsAre(EndsWith(" as a quest reward."), "You are currently in quest 3"));
    EXPECT_EQ(owned(sign), 10);
    EXPECT_TRUE(ada.sees("Hooray, done!"));
    EXPECT_THAT(clicking(obj_quest_board), ElementsAre("I'm out of quests, come back later!"));
}

TEST_F(Economy, TheSecondQuestPaysTheItemThatItNames) {
    const std::map<std::string, ItemNumber> prizes{
        {"You got 10 dirt blocks as a quest reward.", dirt},
        {"You got 10 locks as a quest reward.", lock},
        {"You got 10 stone blocks as a quest reward.", stone},
        {"You got 10 wood blocks as a quest reward.", wood},
        {"You got 10 spawn doors as a quest reward.", spawn_doors}};
    std::set<ItemNumber> seen;
    // Were the five prizes equally likely, 60 draws would miss one of them about once in 130,000
    // runs.
    for (int i = 0; i < 60; ++i) {
        // Emptied every round, so that a count of 10 can only come from this round's prize.
        own_nothing();
        own(sign, 10);
        quest_complete(ada.game(), 2);
        // A line that is not in the table makes at() throw, so an unexpected prize or wording
        // fails the test.
        const ItemNumber prize = prizes.at(ada.last_line().text);
        EXPECT_EQ(owned(prize), 10);
        seen.insert(prize);
    }
    EXPECT_EQ(seen.size(), prizes.size());
}

TEST_F(Economy, TheHourlyRewardComesAtOnceAndThenAfterAnHour) {
    const auto reward = EndsWith(" as a hourly reward, come back after 3600 seconds!");
    ada.open_tab(rm_quests);
    EXPECT_TRUE(ada.sees("Basic hourly reward"));
    EXPECT_THAT(clicking(obj_rewards), ElementsAre(reward));
    scenario.skip_seconds(3590);
    // Of the 3600 seconds 3590 were skipped, and the frames run meanwhile took part of another,
    // which leaves 9 whole seconds.
    EXPECT_THAT(clicking(obj_rewards),
                ElementsAre("You still have to wait 9 seconds before you take another reward!"));

    scenario.skip_seconds(10);
    profile_write(ada.game(), profile::vip, 0);
    ada.open_tab(rm_quests);
    EXPECT_TRUE(ada.sees("VIP hourly reward"));
    // One click gives a VIP two rewards, each with its own line.
    EXPECT_THAT(clicking(obj_rewards), ElementsAre(reward, reward));
    // What is stored is the moment of the next reward, not of the last one.
    EXPECT_NEAR(profile_number(ada.game(), profile::reward), shs_time(ada.game().client) + 3600, 1);
}

TEST_F(Economy, TheHourlyRewardFavoursTheNightBackground) {
    constexpr int draws = 450;
    ada.open_tab(rm_quests);
    own_nothing();
    for (int i = 0; i < draws; ++i) {
        // Puts the next reward's time in the past, so that every click draws again without a wait.
        profile_write(ada.game(), profile::reward, 0);
        ada.click(obj_rewards);
    }
    double total = owned(night_background);
    // The draw has nine shares, two for this item and one for each of the seven below: about 100
    // and 50 out of 450.
    EXPECT_NEAR(total, 2 * draws / 9, 25);
    for (const auto item : {lock, stone, wood, spawn_doors, spikes, access_door, sun_background}) {
        EXPECT_NEAR(owned(item), draws / 9, 22);
        total += owned(item);
    }
    // The eight items account for all 450 clicks, so each click gave one item and none outside the
    // list.
    EXPECT_EQ(total, draws);
}

} // namespace
} // namespace tolvane
