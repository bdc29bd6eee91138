/*
 * Checks the stores of named values that the client shares with the service: player INI, game INI,
 * global variables and the player's own variables. The tests either write through the script
 * functions and compare sent() with the expected frames, or push frames in and read the stores
 * back. They fix when a write causes a message, a rule that differs between stores, and what a
 * read gives for an absent or mismatched entry. sent() returns the frames since its previous call,
 * so an earlier check shapes what a later one sees. INI entries travel under one name, the section
 * and key joined by >.
 */
#include "support/allocations.h"
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct StoredValues : testing::Test, ScriptedPeer {};

TEST_F(StoredValues, AWriteIsSentOnlyWhenItsValueOrKindChanges) {
    connect();
    EXPECT_EQ(shs_ini_player_read(client, "items", "gems"), "");
    shs_ini_player_write(client, "items", "gems", 5);
    shs_ini_player_write(client, "items", "gems", 5);
    // The kind counts as well as the value, so going from the number 5 to the text 5 and back
    // makes two changes.
    shs_ini_player_write(client, "items", "gems", "5");
    shs_ini_player_write(client, "items", "gems", "5");
    // The number 5 now goes out under this name for the second time, so the 135 binds the name to
    // index 2 and the 12 needs no more than that index.
    shs_ini_player_write(client, "items", "gems", 5);
    // An absent player entry has just read as empty text, but writing an empty text to an absent
    // game entry still creates it and is sent.
    shs_ini_game_write(client, "items", "gems", "");
    EXPECT_EQ(sent(), frames({{12, record("items>gems", 5)},
                              {12, record("items>gems", "5")},
                              {135, 2, "items>gems", 197},
                              {12, 2},
                              {14, record("items>gems", "")}}));
    EXPECT_EQ(shs_ini_player_read(client, "items", "gems"), 5);
    EXPECT_TRUE(shs_ini_game_exists(client, "items", "gems"));
}

TEST_F(StoredValues, ADeleteIsSentWhetherOrNotTheEntryExists) {
    connect();
    push({12, record("items>5", 1)});
    deliver({14, record("items>5", 2)});
    // The existence check accepts a number as the key and finds items>5, whereas a delete needs
    // the key as text.
    EXPECT_TRUE(shs_ini_player_exists(client, "items", 5));

    shs_ini_player_delete(client, "items", "5");
    EXPECT_FALSE(shs_ini_player_exists(client, "items", 5));
    EXPECT_TRUE(shs_ini_game_exists(client, "items", 5));
    shs_ini_game_delete(client, "items", "5");
    // The entry is already gone, and the delete is sent all the same.
    shs_ini_game_delete(client, "items", "5");
    EXPECT_FALSE(shs_ini_game_exists(client, "items", 5));
    EXPECT_EQ(sent(), frames({{17, "items>5"}, {18, "items>5"}, {18, "items>5"}}));
}

TEST_F(StoredValues, PushesChangeTheRightCopyAndCauseNoSend) {
    log_in();
    push({135, 7, "a>b", 8});
    push({12, record("a>b", "replaced")});
    // Index 7 was defined above for a>b with form 8, under which the byte 3 reads as 1.5. That
    // number replaces the text stored just before.
    push({12, 7, 3});
    push({14, record("a>b", "héllo")});
    push({12, record("only>game", 1)});
    push({14, record("only>game", 2)});
    push({12, record("only>player", 3)});
    push({14, record("only>player", 4)});
    // Both names were put in both stores. After these two deletes, each is left in the store it is
    // named after.
    push({17, "only>game"});
    push({18, "only>player"});
    // The fields are the size limit of the game INI, that of the player INI and the login count.
    push({35, s32(1000), s32(200), u32(3)});
    push({6, record("weather", "rain")});
    EXPECT_EQ(sent(), Frames{});

    EXPECT_EQ(shs_ini_player_read(client, "a", "b"), 1.5);
    EXPECT_EQ(shs_ini_game_read(client, "a", "b"), "héllo");
    EXPECT_EQ(shs_ini_game_read(client, "only", "game"), 2);
    EXPECT_EQ(shs_ini_player_read(client, "only", "player"), 3);
    EXPECT_EQ(shs_ini_player_size(client), 16u);
    EXPECT_EQ(shs_ini_game_size(client), 13u);
    EXPECT_EQ(shs_ini_game_size_limit(client), 1000);
    EXPECT_EQ(shs_ini_player_size_limit(client), 200);
    EXPECT_EQ(shs_info_login_count(client), 3u);
    EXPECT_EQ(shs_global_get(client, "weather"), "rain");
}

TEST_F(StoredValues, ATypedReadOfTheOtherKindIsNeutral) {
    connect();
    XServer_ini_player_write_real(client, "a>b", 7);
    XServer_ini_game_write_string(client, "a>b", "8");
    EXPECT_TRUE(XServer_ini_player_isreal(client, "a>b"));
    EXPECT_EQ(XServer_ini_player_read_real(client, "a>b"), 7);
    EXPECT_EQ(XServer_ini_player_read_string(client, "a>b"), "");
    EXPECT_FALSE(XServer_ini_game_isreal(client, "a>b"));
    // Nothing is converted: the text 8 read as a number gives 0, and the number 7 read as text
    // gives an empty text.
    EXPECT_EQ(XServer_ini_game_read_real(client, "a>b"), 0);
    EXPECT_EQ(XServer_ini_game_read_string(client, "a>b"), "8");
    // An absent INI entry does not count as a number, while an absent global does.
    EXPECT_FALSE(XServer_ini_player_isreal(client, "not>there"));
}

TEST_F(StoredValues, ASectionOrKeyThatIsANumberIsRefused) {
    connect();
    // The six calls put the number in the section or in the key, and one number is enough for a
    // refusal. A refused read returns a value marked as missing.
    EXPECT_TRUE(shs_ini_game_read(client, 1, "x").is_missing());
    EXPECT_TRUE(shs_ini_player_read(client, "x", 1).is_missing());
    shs_ini_game_write(client, "x", 1, 2);
    shs_ini_player_write(client, 1, "x", 2);
    shs_ini_game_delete(client, "x", 1);
    shs_ini_player_delete(client, "x", 1);
    EXPECT_EQ(errors(),
              Texts(6, "GameINI: section & key should be string, but found one or more reals."));
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(StoredValues, TheGameIniNeedsTheConnection) {
    set_up();
    EXPECT_THAT([&] { shs_ini_game_read(client, "a", "b"); },
                testing::ThrowsMessage<FatalError>(
                    testing::StartsWith("Skeinhall Server - Update 2.01: The script called")));
    EXPECT_THROW(shs_ini_game_write(client, "a", "b", 1), FatalError);
    EXPECT_THROW(shs_ini_game_delete(client, "a", "b"), FatalError);

    // With errors hidden, the same calls return instead of throwing: the write is dropped and the
    // read gives 0.
    shs_debug_hide_errors(client);
    shs_ini_game_write(client, "a", "b", 1);
    EXPECT_EQ(shs_ini_game_read(client, "a", "b"), 0);
    EXPECT_FALSE(shs_ini_game_exists(client, "a", "b"));
}

TEST_F(StoredValues, ATextTooLongToTravelIsNeitherSentNorStored) {
    log_in();
    // One byte beyond the 65,535 that a 16-bit length can state. The calls below use it as a value
    // or within a name, and each has to fail before the store changes, or the client would hold
    // something the service was never told.
    const std::string too_long(65'536, 'x');
    shs_ini_player_write(client, "a", "b", too_long);
    shs_ini_game_write(client, "a", too_long, 1);
    shs_ini_game_delete(client, "a", too_long);
    shs_global_set(client, "g", too_long);
    shs_self_set(client, too_long, 1);
    EXPECT_EQ(errors().size(), 5u);
    EXPECT_EQ(sent(), Frames{});
    EXPECT_FALSE(shs_ini_player_exists(client, "a", "b"));
    EXPECT_FALSE(shs_ini_game_exists(client, "a", too_long));
    EXPECT_FALSE(shs_global_exists(client, "g"));
    EXPECT_TRUE(self_variable(client, too_long).is_missing());
}

TEST_F(StoredValues, AGlobalIsSentWhenItReadsDifferently) {
    log_in();
    EXPECT_EQ(shs_global_get(client, "wind"), 0);
    EXPECT_TRUE(shs_global_isreal(client, "wind"));
    deliver({6, record("wind", 5.25)});

    // The step from 5.25 to 5.251 is stored but too small to be sent, so the change to calm is the
    // one frame expected below.
    shs_global_set(client, "wind", 5.251);
    EXPECT_EQ(shs_global_get_real(client, "wind"), 5.251);
    shs_global_set(client, "wind", "calm");
    EXPECT_EQ(sent(), frames({{6, record("wind", "calm")}}));
    EXPECT_FALSE(shs_global_isreal(client, "wind"));
    EXPECT_EQ(shs_global_get_real(client, "wind"), 0);
    EXPECT_EQ(shs_global_get_string(client, "wind"), "calm");
}

TEST_F(StoredValues, ChangesWaitForTheLoginAndGoOutInOrderWithTheirLatestValue) {
    shs_settings(client, false, 1, obj_player, obj_other_player);
    connect();
    shs_self_set_precision(client, "hp", 1);
    shs_self_set(client, "hp", 1);
    shs_self_set(client, "colour", "red");
    shs_self_set(client, "hp", 2.5);
    shs_global_set(client, "wind", 0);
    // The changes are held back until the login is accepted. They then leave with the value
    // current at that time: the first hp message already carries 2.5, not 1. The global goes first
    // although it was set last.
    EXPECT_EQ(sent(), Frames{});

    push({2, 1});
    Frames variables = sent();
    // hp was set twice and so is sent twice, before and after colour. The second time its name is
    // bound to index 2, and that definition makes five frames out of four changes. Later frames
    // are not compared.
    variables.resize(5);
    EXPECT_EQ(variables, frames({{6, record("wind", 0)},
                                 {3, record("hp", 2.5)},
                                 {3, record("colour", "red")},
                                 {133, 2, "hp", 194},
                                 {3, 2}}));
}

TEST_F(StoredValues, AnOwnTextCountsAsTheNumberItSpells) {
    log_in();
    shs_self_set(client, "five", "5");
    shs_self_set(client, "x", "left");
    shs_self_set(client, "word", "none");
    EXPECT_EQ(sent().size(), 3u);
    // Unlike in the INI stores, the text 5 equals the number 5 here, so nothing is sent. The text
    // none spells no number and does not pass for 0, so that change goes out.
    shs_self_set(client, "five", 5);
    shs_self_set(client, "word", 0);
    EXPECT_EQ(sent(), frames({{3, record("word", 0)}}));
}

TEST_F(StoredValues, ReadsAndUnchangedWritesAllocateNothing) {
    log_in();
    // Both texts are long, so that a temporary std::string made from either would allocate and
    // show up in the count.
    const char* section = "a section with quite a long name";
    const char* text = "a text too long to be held inside a string";
    const auto write_all = [&] {
        shs_ini_player_write(client, section, "count", 12);
        shs_ini_game_write(client, section, "sign", text);
        shs_self_set(client, section, text);
        shs_self_set(client, "a number with a long name", 1.5);
        shs_global_set(client, section, text);
    };
    // The first round fills the stores and may allocate; the second repeats the same values and
    // must not.
    write_all();

    const std::size_t before = allocation_count();
    write_all();
    const double count = shs_ini_player_read(client, section, "count").real();
    const std::string_view sign = shs_ini_game_read(client, section, "sign").text();
    // The long text serves here as a key that was never written, to cover lookups that find
    // nothing.
    const bool absent = shs_ini_game_read(client, section, text).text().empty() &&
                        !shs_ini_player_exists(client, section, text);
    // The results wait in locals so that no assertion on them runs between the two counts.
    EXPECT_EQ(allocation_count(), before);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(sign, text);
    EXPECT_TRUE(absent);
}

} // namespace
} // namespace tolvane
