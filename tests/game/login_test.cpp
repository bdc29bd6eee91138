/*
 * Drives the login screen as a player would, by filling in boxes and clicking, then reads the
 * chat, the storage and the game's identity. Registering only creates the account; logging in
 * loads or creates the profile, saves the name and password and leads to rm_worlds. The fixture
 * brings the player to the screen before each test. Storage outlasts a new launch and a logout,
 * which the tests of stored values rely on.
 */
#include "game/profile.h"
#include "game/screens/login.h"
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

struct LoginScreen : testing::Test {
    LoginScreen() { ada.launch_to_login(); }

    Scenario scenario{{.country = "SE"}};
    // The scenario has to be declared first: this reference and the one to the storage are bound
    // from it in order, before the constructor body launches the game.
    Actor& ada = scenario.add_actor();
    MemoryStorage& storage = ada.machine.storage;
};

TEST_F(LoginScreen, ANewPlayerRegistersLogsInAndGetsAProfile) {
    storage.write("login", "ip", "203.0.113.7");
    ada.try_register("Ada");
    EXPECT_EQ(storage.read("login", "user"), std::nullopt);
    EXPECT_EQ(storage.secret, std::nullopt);

    // The click needs no typing before it because the name and password from registering are still
    // in the boxes.
    ada.click(obj_button_login);
    ada.wait_for(rm_worlds);
    EXPECT_THAT(ada.chat(),
                ElementsAre("Welcome to Tolvane!", "Registering...",
                            "Registered, you can now login!", "Logging in...", "Logged in!"));
    Game& game = ada.game();
    // The service knows the player under a prefixed name, while the identity keeps the name as
    // typed.
    EXPECT_EQ(shs_self_name(game.client), "TL_Ada");
    EXPECT_EQ(game.identity.username, "Ada");
    EXPECT_EQ(game.identity.country, "SE");
    EXPECT_EQ(profile_text(game, profile::ip), "203.0.113.7");
    EXPECT_EQ(profile_text(game, profile::gems), "0");
    EXPECT_EQ(profile_text(game, profile::quest), "1");
    EXPECT_NEAR(profile_number(game, profile::reward), shs_time(game.client), 5);
    std::string counts;
    // One count for each block code, in the order of the codes: a new player starts with 100 of
    // block 1 and 50 each of blocks 3 and 4.
    for (const char code : std::string_view("123456789qwertyu")) {
        counts += profile_text(game, {"items", std::string("block_") + code}) + " ";
    }
    EXPECT_EQ(counts, "100 0 50 50 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

TEST_F(LoginScreen, ADoubleClickWhoseAnswersArriveTogetherStillSucceeds) {
    const auto double_click = [&](ObjectId button) {
        ada.clear_chat();
        const Point middle =
            instance_bounds(ada.engine(), *instance_first(ada.engine(), button))->centre();
        // The service stands still meanwhile, as while it hashes a password.
        for (int clicks = 0; clicks < 2; ++clicks) {
            ada.machine.system.click(middle);
            ada.frame();
            ada.frame();
        }
        // Settling only after both clicks keeps the first answer from arriving before the second
        // request is out. Settling inside the loop would test two separate clicks instead.
        scenario.settle();
        return ada.chat();
    };
    ada.fill_in(obj_textbox_username, "Ada");
    ada.fill_in(obj_textbox_password, "hunter22");
    EXPECT_THAT(double_click(obj_button_register),
                ElementsAre("Registering...", "Registering...", "Registered, you can now login!",
                            "Sorry, this username is already taken."));
    EXPECT_THAT(
        double_click(obj_button_login),
        ElementsAre("Logging in...", "Logging in...", "Logged in!", "Account is already online!"));
    // The refusal of the second login comes last, yet it must not undo the first, which still
    // leads on to the worlds.
    ada.wait_for(rm_worlds);
}

TEST_F(LoginScreen, ALaterLoginKeepsTheStoredProfile) {
    ada.try_register("Ada");
    ada.log_in("Ada");
    profile_write(ada.game(), profile::count_of(ItemNumber::dirt), 0);
    profile_write(ada.game(), profile::country, "UK");
    // The name in the profile is not the account name: the next login still uses "Ada", but the
    // identity then shows "Countess".
    profile_write(ada.game(), profile::username, "Countess");
    ada.log_out();

    storage.write("login", "ip", "198.51.100.2");
    ada.log_in("Ada");
    EXPECT_EQ(profile_number(ada.game(), profile::count_of(ItemNumber::dirt)), 0);
    // The address is the exception among the stored values: it is replaced at login, while the
    // count, country and name stay.
    EXPECT_EQ(profile_text(ada.game(), profile::ip), "198.51.100.2");
    EXPECT_EQ(ada.game().identity.country, "UK");
    EXPECT_EQ(ada.game().identity.username, "Countess");
}

TEST_F(LoginScreen, EachRefusalIsExplained) {
    ada.try_register("Ada");
    const auto registering = [&](auto name, auto password) {
        ada.try_register(name, password);
        return ada.last_line().text;
    };
    EXPECT_EQ(registering("Ada", "secret"), "Sorry, this username is already taken.");
    // Five letters are refused here, and the six of "secret" pass in the last registration below.
    EXPECT_EQ(registering("Bob", "short"), "Sorry, your password is too short, pick another one!");
    EXPECT_EQ(registering("B b", "secret"), "Sorry, this username is invalid.");
    EXPECT_EQ(registering("", "secret"), "Please fill out all textboxes");
    EXPECT_EQ(registering("B", "secret"), "Registered, you can now login!");

    const auto logging_in = [&](auto name, auto password) {
        ada.try_log_in(name, password);
        return ada.last_line().text;
    };
    EXPECT_EQ(logging_in("Nobody", "secret"), "This account does not exist!");
    EXPECT_EQ(logging_in("Ada", "guess"), "Invalid password!");
    EXPECT_EQ(logging_in("Eve", ""), "Please fill out all textboxes");
    EXPECT_EQ(ada.room(), rm_login);
    // Of the three attempts, the one with the wrong password was the last with both boxes filled.
    // Its name and password are saved although it was refused, and the blank password after it has
    // overwritten neither.
    EXPECT_EQ(storage.read("login", "user"), "Ada");
    EXPECT_EQ(storage.secret, "guess");
}

TEST_F(LoginScreen, BansNameTheSupportAddressAndUnknownCodesSayNothing) {
    ada.clear_chat();
    // The callbacks are called directly with bare result codes, so no account has to be brought
    // into each state. Codes without a text must add no line at all.
    callback_login(ada.game(), 24);
    callback_register(ada.game(), 0);
    EXPECT_THAT(ada.chat(), IsEmpty());
    for (const int code : {7, 8, 10}) {
        ada.clear_chat();
        callback_login(ada.game(), code);
        EXPECT_THAT(ada.chat(), ElementsAre(EndsWith("mistake, contact support@tolvane.example")));
    }
}

TEST_F(LoginScreen, ThePasswordIsNeverShownNorSavedInTheClear) {
    ada.try_register("Ada", "hunter22");
    storage.write("login", "user", "Ada");
    storage.write("login", "pass", "hunter22");
    ada.launch_to_login();
    EXPECT_TRUE(ada.sees("Ada"));
    // Ten stars stand for a password of eight characters, so the mask does not give away its
    // length.
    EXPECT_TRUE(ada.sees("**********"));

    // Dismissing the prompt leaves the loaded password in place, and the login below depends on
    // that. The prompt itself must open empty, not with the saved text.
    ada.fill_in(obj_textbox_password, std::nullopt);
    EXPECT_EQ(ada.machine.dialogs.prompts.back().text, "");
    EXPECT_EQ(ada.machine.dialogs.prompts.back().echo, Dialogs::Echo::masked);

    ada.click(obj_button_login);
    ada.wait_for(rm_worlds);
    EXPECT_EQ(storage.secret, "hunter22");
    // The plain "pass" entry written above must be gone or changed by now, since every stored
    // entry is searched and only storage.secret may hold the password.
    for (const auto& [key, text] : storage.entries) {
        EXPECT_NE(text, "hunter22") << key.second;
    }
}

TEST_F(LoginScreen, NoCommandLeadsPastIt) {
    // With a yes lined up, a confirmation question could not be what holds the player back.
    ada.machine.dialogs.question_answers = {true};
    ada.say("/enter home");
    EXPECT_EQ(ada.room(), rm_login);
}

} // namespace
} // namespace tolvane
