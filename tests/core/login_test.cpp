/*
 * Runs a client against a scripted peer and compares the exact frames it sends, the script calls
 * it makes and the state it keeps through login, registration, account queries and logout.
 * Messages are queued with push, while deliver and sent also run a frame, in which queued messages
 * are handled. After connect a login can leave at once; after set_up alone it waits until message
 * 1 has come in. Reading calls or sent also empties them, so a check covers only what happened
 * since the one before.
 */
#include "core/digest/sha512.h"
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct LoggingIn : testing::Test, ScriptedPeer {
    LoggingIn() {
        // The first digest expected below ends in "salt", not in this text, so the client converts
        // this setting before use. The second salt goes into its digest as it stands.
        client.settings.credentials.login_salt_1 = "c2FsdA==";
        client.settings.credentials.login_salt_2 = "pepper";
    }

    // The name and password must be set before the execute call, which consumes them. Without a
    // password or token the login goes out as kind 0.
    void log_in_as(const std::string& name, const std::string& password = "") {
        shs_login_set_username(client, name);
        shs_login_set_password(client, password);
        shs_login_execute(client, finish);
    }

    const ScriptId finish = recorder("finish");
};

// The password has 12 characters but 14 bytes in UTF-8, and the frame must carry 12. The first
// digest covers password and first salt, the second covers password, name and second salt, in that
// order.
TEST_F(LoggingIn, APasswordTravelsAsTwoDigestsAndItsLengthInCharacters) {
    connect();
    log_in_as("Ada", "déjà vu 1234");
    EXPECT_EQ(sent(), frames({{2, 1, "Ada", shs_sha512("déjà vu 1234salt"), 12,
                               shs_sha512("déjà vu 1234Adapepper")}}));
    // The name is taken over when the request leaves, before the server has answered.
    EXPECT_EQ(client.identity.name, "Ada");

    deliver({2, 1});
    EXPECT_EQ(calls(), Texts{"finish(0)"});
    EXPECT_TRUE(shs_info_isloggedin(client));
}

TEST_F(LoggingIn, ATokenWinsOverAPasswordAndEachRequestEmptiesTheCredentials) {
    connect();
    shs_script_set_authentication_token_received(client, recorder("token"));
    deliver({145, "t0k3n"});
    EXPECT_EQ(calls(), Texts{R"(token("t0k3n"))"});

    // Set by hand so that the last check can see a login request clear it.
    client.identity.isguest = true;
    shs_login_set_token(client, "t0k3n");
    log_in_as("Ada", "ignored");
    // Nothing was set since the last request, so this one goes out as kind 0 with an empty name. A
    // leftover token or password would show up here.
    shs_login_execute(client, finish);
    log_in_as("Guest");
    EXPECT_EQ(sent(), frames({{2, 2, "Ada", "t0k3n"}, {2, 0, ""}, {2, 0, "Guest"}}));
    EXPECT_FALSE(client.identity.isguest);
}

// One login gets five answers in turn, and each calls finish again. Code 0 would mean success, so
// a refusal that carries 0, or comes before any code is known, is reported as 13. Once 7 has
// arrived it is kept, which is why the same {2, 2, 'x', 0} gives 13 at first and 7 at the end.
TEST_F(LoggingIn, AClientThatStaysLoggedOutNeverHearsOfSuccess) {
    connect();
    log_in_as("Ada");
    const std::pair<Bytes, std::string> answers[] = {
        {{2, 2, 'x', 0}, "finish(13)"}, {{2, 9}, "finish(13)"},        {{2, 0, 0}, "finish(13)"},
        {{2, 0, 7}, "finish(7)"},       {{2, 2, 'x', 0}, "finish(7)"},
    };
    for (const auto& [answer, call] : answers) {
        deliver({answer});
        EXPECT_EQ(calls(), Texts{call});
        EXPECT_FALSE(shs_info_isloggedin(client));
    }
}

TEST_F(LoggingIn, AConnectionThatIsDownWhenTheAnswerIsHandledGives24) {
    connect();
    log_in_as("Ada");
    // With a send limit of 0 the login still finishes with 0; it takes the closed line further
    // down to turn the result into 24.
    line().send_limit = 0;
    push({2, 1});
    frame();
    EXPECT_EQ(calls(), Texts{"finish(0)"});
    EXPECT_EQ(shs_login_errorcode(client), 0);

    line().closed_by_peer = true;
    // Starts the finishing step directly, so the state of the connection is judged when the result
    // is handled, not when the answer came in.
    XAction(client, ActionType::login_finished);
    frame();
    EXPECT_EQ(calls(), Texts{"finish(24)"});
    EXPECT_EQ(shs_login_errorcode(client), 24);
    EXPECT_FALSE(shs_info_isloggedin(client));
}

TEST_F(LoggingIn, OnlyTheLatestLoginWaitsForTheConnection) {
    set_up();
    log_in_as("First");
    log_in_as("Second");
    frame();
    take_bytes();
    // Message 1 releases the waiting login. The second look at sent proves that it leaves once and
    // that "First" does not follow it.
    push({1});
    EXPECT_EQ(sent(), frames({{2, 0, "Second"}}));
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(LoggingIn, ALoginSentAtOnceReplacesTheOneThatWaited) {
    set_up();
    log_in_as("First");
    frame();
    take_bytes();
    // Handles message 1 through shs_network alone, without a frame, so the client is connected
    // while "First" still waits. The next login then leaves directly and has to discard it, or
    // sent would list both.
    engine.received = {client.connection.socket, framed({1})};
    shs_network(client);
    log_in_as("Second");
    EXPECT_EQ(sent(), frames({{2, 0, "Second"}}));
}

TEST_F(LoggingIn, CredentialsThatCannotTravelEndTheLoginWithCode3) {
    set_up();
    log_in_as("Waiting");
    // The length travels in one byte, so 256 characters do not fit. The refusal also drops the
    // login that waited: after message 1 nothing is sent, and "Waiting" gets no finish call of its
    // own.
    log_in_as("Ada", std::string(256, 'p'));
    frame();
    take_bytes();
    push({1});
    EXPECT_EQ(sent(), Frames{});

    log_in_as(std::string(65'536, 'n'));
    EXPECT_EQ(sent(), Frames{});
    EXPECT_EQ(calls(), Texts(2, "finish(3)"));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(client.identity.name, "");

    // 254 letters and one "é" make 255 characters in 256 bytes. This passes because the limit
    // applies to characters.
    log_in_as("Ada", std::string(254, 'p') + "é");
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(LoggingIn, TheBuiltInWindowsGetTheResultsTheyAskedFor) {
    connect();
    shs_login_execute(client, built_in_window);
    shs_register(client, "Ada", "p", "p", "a@b.example", built_in_window);
    push({2, 0, 3});
    deliver({52, 4});
    EXPECT_EQ(windows.login_results, std::vector{3});
    EXPECT_EQ(windows.register_results, std::vector{4});
}

// Text in place of a script is refused before anything is sent. Each error starts with the name of
// the call it came from.
TEST_F(LoggingIn, AFinishGivenAsTextIsReportedAndNothingIsSent) {
    connect();
    shs_login_execute(client, "finish");
    shs_register(client, "Ada", "p", "p", "a@b.example", "finish");
    EXPECT_THAT(errors(), testing::ElementsAre(testing::StartsWith("server_login_execute: "),
                                               testing::StartsWith("server_register: ")));
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(LoggingIn, RegistrationSendsItsFieldsAsTheyAre) {
    connect();
    shs_register(client, "Ada", "one", "two", "not mail", finish);
    // The oversized request is refused whole and sets the code to -2, but it does not take the
    // place of the pending one: the answer below still reaches finish, and "refused" is never
    // called.
    shs_register(client, "Ada", "one", "two", std::string(65'536, 'm'), recorder("refused"));
    EXPECT_EQ(sent(), frames({{52, "Ada", "one", "two", "not mail"}}));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(shs_register_errorcode(client), -2);
    deliver({52, 2});
    EXPECT_EQ(calls(), Texts{"finish(2)"});
}

// -1 means that the answer is not known yet, and 0 is a real answer that is kept. An empty name
// gives 0 without a request, and an answer nobody asked for is stored too.
TEST_F(LoggingIn, EachNameIsAskedAfterOnce) {
    connect();
    EXPECT_EQ(shs_login_player_has_account(client, ""), 0);
    EXPECT_EQ(shs_login_player_has_account(client, "Ada"), -1);
    EXPECT_EQ(shs_login_player_has_account(client, "Ada"), -1);
    EXPECT_EQ(sent(), frames({{23, "Ada"}}));

    push({23, "Ada", s32(0)});
    deliver({23, "Unasked", s32(5)});
    EXPECT_EQ(shs_login_player_has_account(client, "Ada"), 0);
    EXPECT_EQ(shs_login_player_has_account(client, "Unasked"), 5);
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(LoggingIn, EveryCodeHasAText) {
    set_up();
    client.settings.web_address = "help.example";
    EXPECT_EQ(shs_login_error_tostring(client, 3), "Wrong password!");
    EXPECT_EQ(shs_login_error_tostring(client, 8),
              "You've been banned from Skeinhall Server (For more info, see help.example)");
    EXPECT_EQ(shs_login_error_tostring(client, 24), "Unknown errorcode 24");
    // 259 is 256 + 3, so a code cut down to one byte would wrongly read "Wrong password!".
    EXPECT_EQ(shs_login_error_tostring(client, 259), "Unknown errorcode 259");
    EXPECT_EQ(shs_register_error_tostring(client, 4), "Username has already been taken");
    EXPECT_EQ(shs_register_error_tostring(client, -2), "Unknown errorcode -2");
}

TEST_F(LoggingIn, LogoutFlushesAtOnceAndKeepsWhatIsNotTheAccounts) {
    log_in();
    shs_ini_game_write(client, "w", "row", "aa");
    shs_ini_game_write(client, "w", "row", "bb");
    shs_ini_player_write(client, "items", "gems", 5);
    deliver({35, s32(10), s32(20), u32(30)});
    take_bytes();
    shs_global_set(client, "unsent", 1);
    shs_self_set(client, "unsent", 1);

    shs_logout(client);
    // Read without running a frame, so shs_logout itself must have sent these bytes. They are the
    // entire output: the two unsent variables are dropped, not flushed.
    EXPECT_EQ(take_bytes(), (Bytes{0x02, 0xFF}));
    EXPECT_FALSE(shs_info_isloggedin(client));
    EXPECT_EQ(shs_ini_player_read(client, "items", "gems"), "");
    EXPECT_FALSE(shs_global_exists(client, "unsent"));
    EXPECT_TRUE(self_variable(client, "unsent").is_missing());
    EXPECT_EQ(shs_ini_game_read(client, "w", "row"), "bb");
    EXPECT_EQ(shs_ini_player_size_limit(client), 20);

    log_in();
    shs_ini_game_write(client, "w", "row", "cc");
    // The row travels under number 2 with no message defining it first, so the numbering from
    // before the logout still holds.
    EXPECT_EQ(sent(), frames({{14, 2, chars("cc")}}));
}

TEST_F(LoggingIn, LogoutForgetsTheOthersAndTheirGroupsButNotTheOwnSession) {
    log_in();
    add_player(2, 30, "Bea");
    push({7, 1, f32(5)});
    push({94, 1, u32(4), 0, 1, "meadow"});
    deliver({92, u16(4)});
    XServer_p2p_set_string(client, 0, "half built");
    const auto held = [&] {
        return std::tuple(shs_other_count(client), shs_team_score_get(client, 1),
                          shs_session_count(client), client.p2p.argument_count);
    };
    // Asserts that all four values are set before the logout, as the zeros expected afterwards
    // would otherwise prove nothing.
    ASSERT_EQ(held(), std::tuple(1, 5, 1, 1));

    shs_logout(client);
    EXPECT_EQ(held(), std::tuple(0, 0, 0, 0));
    EXPECT_EQ(shs_session_current_id(client), 4);
}

} // namespace
} // namespace tolvane
