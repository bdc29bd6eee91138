/*
 * Checks values that clients store per player and per game, by writing through one client and
 * reading through the same or another. A write travels to the service and on to the other clients
 * while frames run, so tests call `settle()` before they read elsewhere or restart. `restart()`
 * drops every client, and what is read after it comes from the service by way of a new connection.
 */
#include "service/party.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

struct StoredValues : testing::Test, LocalParty {};

TEST_F(StoredValues, KeepTheirKindAndEveryBitOverARestart) {
    // The values are chosen to be easily altered on the way: 5 stands beside "5" to tell number
    // from text, and 0.1 + 0.2 is 0.30000000000000004, which a short decimal form would turn into
    // 0.3.
    const std::vector<Value> values = {
        5,      "5",      "",         0.1 + 0.2,  1'700'000'000.37,
        -1e300, INFINITY, "0000q00e", "ä'\"; --", std::string(65535, 'x')};
    Client& writer = member("Adele").client;
    for (std::size_t i = 0; i < values.size(); ++i) {
        shs_ini_player_write(writer, "s", std::to_string(i), values[i]);
        shs_ini_game_write(writer, "s", std::to_string(i), values[i]);
    }
    // Kept out of `values` because NaN is not equal to itself; it is checked with `isnan` instead.
    shs_ini_player_write(writer, "s", "nan", NAN);
    shs_ini_player_write(writer, "s", "gone", 1);
    shs_ini_player_delete(writer, "s", "gone");
    shs_ini_game_write(writer, "s", "gone", 1);
    shs_ini_game_delete(writer, "s", "gone");
    // Whatever is still on the lines when the service is killed would not be stored.
    settle();
    restart();

    // `writer` went with the restart. The account did not, so `member` logs in to the same one
    // again.
    Client& reader = member("Adele").client;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(shs_ini_player_read(reader, "s", std::to_string(i)) == values[i]) << i;
        EXPECT_TRUE(shs_ini_game_read(reader, "s", std::to_string(i)) == values[i]) << i;
    }
    EXPECT_TRUE(std::isnan(shs_ini_player_read(reader, "s", "nan").real()));
    EXPECT_FALSE(shs_ini_player_exists(reader, "s", "gone"));
    EXPECT_FALSE(shs_ini_game_exists(reader, "s", "gone"));
    EXPECT_FALSE(shs_ini_player_exists(member("Boris").client, "s", "0"));
}

TEST_F(StoredValues, OfAGuestAreNotKept) {
    Gamer& gamer = guest("Visitor");
    shs_ini_player_write(gamer.client, "items", "gems", 9);
    shs_logout(gamer.client);
    // The same client logs in under the same name, so neither its own copy nor the service may
    // still hold the value. The empty password makes this a guest again.
    EXPECT_EQ(log_in(gamer, "Visitor", ""), 0);
    EXPECT_FALSE(shs_ini_player_exists(gamer.client, "items", "gems"));
}

TEST_F(StoredValues, WrittenByManyAtOnceEndTheSameEverywhere) {
    // The braces connect the three in this order, and a frame runs them in the same order, so
    // Cleo's write is the last of each round. In the final round, 5, hers is 5 * 10'000 + 2, the
    // "50002" that all must end with, Cleo in her other world included.
    const std::vector<Gamer*> writers = {&guest("Adele"), &guest("Boris"), &guest("Cleo")};
    enter(*writers[2], "elsewhere");
    // Repeated forms make the clients go through their name caches.
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < writers.size(); ++i) {
            shs_ini_game_write(writers[i]->client, "w", "row", std::to_string(round * 10'000 + i));
        }
        frame();
    }
    shs_ini_game_write(writers[0]->client, "w", "sign", "hello");
    shs_ini_game_delete(writers[1]->client, "w", "sign");
    settle();
    for (Gamer* writer : writers) {
        EXPECT_EQ(shs_ini_game_read(writer->client, "w", "row"), Value("50002"));
        EXPECT_FALSE(shs_ini_game_exists(writer->client, "w", "sign"));
    }
}

TEST_F(StoredValues, ChangedWhileAClientWasLoggedOutAreRightWhenItIsBack) {
    Client& adele = guest("Adele").client;
    Gamer& boris = guest("Boris");
    shs_ini_game_write(adele, "w", "owner", "Adele");
    // Boris must have received `owner` before he logs out; otherwise its absence later would not
    // show that he learned of the deletion.
    settle();
    shs_logout(boris.client);
    // Written while logged out: it must reach nobody, and must be gone from his own client too
    // once he is back.
    shs_ini_game_write(boris.client, "w", "forged", 1);
    settle();
    shs_ini_game_delete(adele, "w", "owner");
    shs_ini_game_write(adele, "w", "row", "11");
    settle();
    log_in(boris, "Boris", "");
    EXPECT_FALSE(shs_ini_game_exists(boris.client, "w", "owner"));
    EXPECT_FALSE(shs_ini_game_exists(boris.client, "w", "forged"));
    EXPECT_FALSE(shs_ini_game_exists(adele, "w", "forged"));
    EXPECT_EQ(shs_ini_game_read(boris.client, "w", "row"), Value("11"));
}

TEST_F(StoredValues, OfTheSystemSectionAreForAllToReadAndModeratorsToChange) {
    service.settings.news = "Hello";
    service.settings.min_version = 27;
    restart();
    Client& adele = member("Adele").client;
    // Adele is no moderator, so the first write stands and the three changes to `system` do not,
    // not even on her own client.
    shs_ini_game_write(adele, "w", "row", "11");
    shs_ini_game_write(adele, "system", "version", 99);
    shs_ini_game_write(adele, "system", "message", "forged");
    shs_ini_game_delete(adele, "system", "news");
    // Connected but never logged in: such a client sees the `system` section and nothing of `w`.
    Client& stranger = connect().client;
    for (Client* client : {&adele, &stranger}) {
        EXPECT_EQ(shs_ini_game_read(*client, "system", "version"), Value(27));
        EXPECT_EQ(shs_ini_game_read(*client, "system", "news"), Value("Hello"));
        EXPECT_FALSE(shs_ini_game_exists(*client, "system", "message"));
    }
    EXPECT_FALSE(shs_ini_game_exists(stranger, "w", "row"));

    shs_ini_game_write(member("Mona").client, "system", "message", "Welcome");
    settle();
    // A moderator's message is stored and outlives the restart, while `version` comes from the
    // settings and disappears with them.
    service.settings.min_version.reset();
    restart();
    Client& later = connect().client;
    EXPECT_EQ(shs_ini_game_read(later, "system", "message"), Value("Welcome"));
    EXPECT_FALSE(shs_ini_game_exists(later, "system", "version"));
}

TEST_F(StoredValues, OverTheLimitAreAnsweredWithWhatIsStored) {
    service.settings.limits.game_ini = service.settings.limits.player_ini = 50;
    restart();
    Client& client = member("Adele").client;
    // 45 characters are fewer than 50, yet the long writes must be refused, so more than the text
    // itself counts towards the limit. The 35 characters written at the end fit once `old` is
    // deleted.
    const std::string long_text(45, 'x');
    for (const auto write : {shs_ini_game_write, shs_ini_player_write}) {
        write(client, "s", "old", "small");
        write(client, "s", "old", long_text);
        write(client, "s", "new", long_text);
    }
    settle();
    EXPECT_EQ(shs_ini_game_read(client, "s", "old"), Value("small"));
    EXPECT_EQ(shs_ini_player_read(client, "s", "old"), Value("small"));
    EXPECT_FALSE(shs_ini_game_exists(client, "s", "new"));
    EXPECT_FALSE(shs_ini_player_exists(client, "s", "new"));

    shs_ini_game_delete(client, "s", "old");
    shs_ini_game_write(client, "s", "new", long_text.substr(10));
    settle();
    EXPECT_TRUE(shs_ini_game_exists(client, "s", "new"));
}

TEST_F(StoredValues, ThatTheStoreHasNoRoomForAreNotPassedOn) {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    settle();
    // SQLite does not lower this limit below the present size of the database, so the effect is
    // that it can no longer grow. The large value needs new pages and fails.
    service.hub().store.single("PRAGMA max_page_count = 1");
    shs_ini_game_write(adele.client, "w", "small", 1);
    shs_ini_game_write(adele.client, "w", "large", std::string(60'000, 'x'));
    EXPECT_THROW(settle(), service::ServiceError);
    // The line was empty after the `settle()` above. The small value is not passed on either,
    // although it was written first: nothing goes out from an update whose writing fails.
    EXPECT_EQ(boris.line().to_game, Bytes{});
}

TEST_F(StoredValues, SharedGlobalsReachEveryoneAndThoseWhoComeLater) {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    enter(boris, "elsewhere");
    shs_global_set(adele.client, "weather", "rain");
    // Boris is in another world and Cleo connects only later, so neither place nor time of arrival
    // may matter.
    settle();
    EXPECT_EQ(shs_global_get(boris.client, "weather"), Value("rain"));
    EXPECT_EQ(shs_global_get(guest("Cleo").client, "weather"), Value("rain"));
}

} // namespace
} // namespace tolvane
