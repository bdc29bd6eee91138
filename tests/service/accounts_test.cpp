#include "core/digest/login_digests.h"
#include "service/party.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tolvane {
namespace {

struct Accounts : testing::Test, LocalParty {
    /// Logs in with the password, and returns the token that came with it.
    std::string token_of(const std::string& name) {
        Gamer& gamer = connect();
        shs_script_set_authentication_token_received(gamer.client, gamer.recorder(""));
        log_in(gamer, name);
        const std::string call = gamer.calls().at(0);
        unplug(gamer);
        return call.substr(2, call.size() - 4);
    }

    int log_in_with_token(const std::string& name, const std::string& token) {
        Gamer& gamer = connect();
        shs_login_set_token(gamer.client, token);
        const int code = log_in(gamer, name, "");
        unplug(gamer);
        return code;
    }
};

TEST_F(Accounts, RegistrationAnswersWithTheFirstThingThatIsWrong) {
    const struct {
        std::string name, password, again, email;
        int status;
    } cases[] = {
        {"TL_Ada", "secret", "secret", "ada@mail.example", 1},
        {"TL_Bob", "secret", "Secret", "bob@mail.example", 2},
        {"TL_Bob", "secret", "secret", "bob.mail.example", 3},
        {"TL_Bob", "secret", "secret", "@mail.example", 3},
        {"TL_Bob", "secret", "secret", "bob@mail", 3},
        {"TL_Ada", "secret", "secret", "ada@mail.example", 4},
        {"TL_ADA", "secret", "secret", "ada@mail.example", 5},
        {"TL_Bob", "secret", "secret", "ADA@mail.example", 5},
        {"TL_ADA", "secret", "secret", "other@mail.example", 4},
        {"TL_", "secret", "secret", "@mail.example", 6},
        {"TL_Bob", "ääää5", "ääää5", "bob@mail.example", 7},
        {"TL_B b", "secret", "secret", "b b@mail.example", 8},
        {"x'; DROP TABLE accounts; --", "secret", "secret", "x@mail.example", 8},
        {"TL_B", "secret", "secret", "');--@mail.example", 1},
    };
    Gamer& gamer = connect();
    for (const auto& [name, password, again, email, status] : cases) {
        EXPECT_EQ(sign_up(gamer, name, password, again, email), status) << name << " " << email;
    }
}

TEST_F(Accounts, OnlyTheServicesOwnMachineMayRegisterASixthAccount) {
    Gamer& far = connect_from("192.0.2.7");
    Gamer& near = connect();
    for (int count = 1; count <= 6; ++count) {
        EXPECT_EQ(sign_up(far, "Far_" + std::to_string(count)), count <= 5 ? 1 : 9);
        EXPECT_EQ(sign_up(near, "Near_" + std::to_string(count)), 1);
    }
    EXPECT_EQ(sign_up(connect_from("192.0.2.8"), "Neighbour"), 1);
}

TEST_F(Accounts, OfTwoWhoRegisterOneNameAtOnceOnlyOneGetsIt) {
    Gamer& first = connect();
    Gamer& second = connect();
    shs_register(first.client, "Same", "secret1", "secret1", "a@mail.example", ScriptId::none);
    shs_register(second.client, "Same", "secret2", "secret2", "b@mail.example", ScriptId::none);
    settle();
    EXPECT_EQ(shs_register_errorcode(first.client), 1);
    EXPECT_EQ(shs_register_errorcode(second.client), 4);
    EXPECT_EQ(log_in(second, "Same", "secret2"), 3);
}

TEST_F(Accounts, ALoginIsRefusedWithItsReason) {
    member("Online");
    guest("Visitor");
    Gamer& gamer = connect();
    sign_up(gamer, "Adele");
    const struct {
        std::string name, password;
        int code;
    } cases[] = {
        {"Adele", "", 1},
        {"adele", "", 1},
        {"Nobody", good_password, 2},
        {"Adele", "open sesamE", 3},
        {"adele", "open sesamE", 3},
        {"Online", "a guess", 3},
        {"ONLINE", good_password, 5},
        {"visitor", "", 5},
        {"Ad ele", good_password, 11},
        {"", "", 11},
        {"aDELE", good_password, 0},
        {"Another", "", 6},
    };
    for (const auto& [name, password, code] : cases) {
        EXPECT_EQ(log_in(gamer, name, password), code) << name;
    }
    EXPECT_NE(shs_other_find_by_name(gamers.front().client, "Adele"), -1);
}

TEST_F(Accounts, AFullServiceAdmitsOneMoreWhenOneHasLoggedOut) {
    service.settings.limits.players = 1;
    restart();
    Gamer& first = guest("First");
    Gamer& second = connect();
    EXPECT_EQ(log_in(second, "Second", ""), 4);
    shs_logout(first.client);
    EXPECT_EQ(log_in(second, "First", ""), 0);
}

TEST_F(Accounts, BothSaltsMustBeTheServicesOwn) {
    Gamer& gamer = connect();
    sign_up(gamer, "Adele");
    gamer.client.settings.credentials.login_salt_2 = "another";
    EXPECT_EQ(log_in(gamer, "Adele"), 3);
    gamer.client.settings.credentials = {.login_salt_1 = "YW5vdGhlcg=="};
    EXPECT_EQ(log_in(gamer, "Adele"), 3);
}

TEST_F(Accounts, ATokenOpensItsOwnAccountForThirtyDays) {
    sign_up(connect(), "Adele");
    sign_up(connect(), "Boris");
    const std::string token = token_of("Adele");
    restart();
    EXPECT_EQ(log_in_with_token("Adele", token), 0);
    EXPECT_EQ(log_in_with_token("Boris", token), 3);
    EXPECT_EQ(log_in_with_token("Nobody", token), 2);
    EXPECT_EQ(log_in_with_token("Adele", token + "0"), 3);
    service.calendar_start += 31 * 24 * 3600;
    EXPECT_EQ(log_in_with_token("Adele", token), 3);
}

TEST_F(Accounts, NoSecretIsStoredOrLogged) {
    sign_up(connect(), "Adele");
    const std::string token = token_of("Adele");
    std::string kept = testing::PrintToString(service.log_lines);
    service.kill();
    for (const auto& file : std::filesystem::directory_iterator(service.settings.data_dir)) {
        std::ostringstream bytes;
        bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
        kept += bytes.str();
    }
    const wire::Credentials salts;
    const LoginDigests digests =
        login_digests("Adele", good_password, salts.login_salt_1, salts.login_salt_2);
    EXPECT_NE(kept.find("$argon2id$"), std::string::npos);
    for (const std::string& secret :
         {std::string(good_password), token, digests.first, digests.second}) {
        EXPECT_EQ(kept.find(secret), std::string::npos) << secret;
    }
}

TEST_F(Accounts, EverythingIsThereWhenTheLoginIsAnswered) {
    service.settings.country = "fi";
    restart();
    Gamer& before = member("Mona");
    shs_ini_player_write(before.client, "items", "gems", 41);
    shs_ini_game_write(before.client, "start", "owner", "Mona");
    settle();
    unplug(before);
    enter(guest("Visitor"), "start");

    // The answer is the last thing to be parsed only if the bytes come one by one.
    Gamer& gamer = connect();
    Client& client = gamer.client;
    shs_login_set_username(client, "mona");
    shs_login_set_password(client, good_password);
    shs_login_execute(client, ScriptId::none);
    frame();
    for (const std::uint8_t byte : std::exchange(gamer.line().to_game, {})) {
        if (!shs_info_isloggedin(client)) {
            gamer.push_bytes({byte});
            gamer.frame();
        }
    }
    ASSERT_TRUE(shs_info_isloggedin(client));
    EXPECT_GT(id_of(gamer), 65535);
    EXPECT_EQ(shs_self_name(client), "Mona");
    EXPECT_EQ(shs_self_admin_rights(client), 1);
    EXPECT_FALSE(shs_self_isguest(client));
    EXPECT_EQ(shs_info_login_count(client), 2u);
    EXPECT_EQ(shs_ini_player_size_limit(client), 256 << 10);
    EXPECT_EQ(shs_ini_game_size_limit(client), 8 << 20);
    EXPECT_EQ(shs_location_countrycode(client), "FI");
    EXPECT_EQ(shs_location_countryname(client), "Finland");
    EXPECT_EQ(shs_achievement_count(client), 2);
    EXPECT_EQ(shs_highscore_list_title(client, 7), "Gems");
    EXPECT_EQ(shs_session_tag(client, shs_session_id(client, 0)), "start");
    EXPECT_EQ(shs_ini_game_read(client, "start", "owner"), Value("Mona"));
    EXPECT_EQ(shs_ini_player_read(client, "items", "gems"), Value(41));
}

TEST_F(Accounts, AnyoneMayAskWhetherANameHasAnAccount) {
    Gamer& gamer = connect();
    sign_up(gamer, "Adele");
    shs_login_player_has_account(gamer.client, "adele");
    shs_login_player_has_account(gamer.client, "Boris");
    settle();
    EXPECT_EQ(shs_login_player_has_account(gamer.client, "adele"), 1);
    EXPECT_EQ(shs_login_player_has_account(gamer.client, "Boris"), 0);
}

TEST_F(Accounts, OnlyAModeratorsAccountMayKick) {
    Gamer& impostor = guest("Mona");
    Gamer& adele = member("Adele");
    shs_script_set_kick(adele.client, adele.recorder("kicked"));
    shs_admin_kick(impostor.client, id_of(adele), "go");
    shs_admin_ban(impostor.client, id_of(adele), "go", 0);
    settle();
    EXPECT_TRUE(shs_self_isguest(impostor.client));
    EXPECT_EQ(shs_self_admin_rights(impostor.client), 0);
    EXPECT_TRUE(shs_info_isloggedin(adele.client));

    unplug(impostor);
    Gamer& mona = member("Mona");
    // A reason that is no text is neither passed on nor stored.
    shs_admin_kick(mona.client, id_of(adele), "cut \xe2\x9c");
    shs_admin_ban(mona.client, id_of(adele), "cut \xe2\x9c", 0);
    settle();
    EXPECT_EQ(mona.errors().size(), 2u);
    shs_admin_kick(mona.client, id_of(adele), "enough");
    settle();
    EXPECT_EQ(adele.calls(), Texts{"kicked(\"enough\")"});
    EXPECT_TRUE(adele.line().closed_by_peer);
    EXPECT_EQ(shs_other_count(mona.client), 0);
    EXPECT_EQ(log_in(connect(), "Adele"), 0);
}

TEST_F(Accounts, ABanLastsItsTimeOrUntilAModeratorLiftsIt) {
    Gamer& mona = member("Mona");
    shs_admin_ban(mona.client, id_of(member("Adele")), "for good", 0);
    shs_admin_ban(mona.client, id_of(guest("Visitor")), "for a minute", 60);
    settle();
    restart();
    Gamer& gamer = connect();
    EXPECT_EQ(log_in(gamer, "Adele"), 7);
    EXPECT_EQ(log_in(gamer, "VISITOR", ""), 7);

    service.now += 61'000'000;
    shs_admin_unban(guest("Visitor").client, "Adele");
    settle();
    EXPECT_EQ(log_in(gamer, "Adele"), 7);
    shs_admin_unban(member("Mona").client, "adele");
    settle();
    EXPECT_EQ(log_in(gamer, "Adele"), 0);
}

} // namespace
} // namespace tolvane
