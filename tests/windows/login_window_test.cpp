/*
 * Plays the login window from the typed name to the answer of the service. The name is looked up
 * while it is typed, and the result decides whether the window offers a password box or a guest
 * login, so tests settle after typing before they rely on either. A login marks the window as
 * waiting until its answer arrives, even when the game's own login calls get in between. The
 * window reports to the instance that opened it, with user event 15 after a login and 14 after a
 * plain close.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

class LoginForm : public WindowsWorld {
protected:
    // The account exists before the window opens, so "Adaline" leads to the password box and other
    // names to the guest login.
    LoginForm() {
        ada.make_account("Adaline");
        shs_show_login(ada.windows, ada.server);
        settle();
    }

    // Exactly one of the two may be visible. That holds only at rest, because both can show for a
    // moment while one fades into the other, so settle first.
    bool offers_guest_login() {
        const bool guest = ada.element(wt_login, "login.guest").style->alpha > 0;
        EXPECT_NE(guest, ada.element(wt_login, "login.password").style->alpha > 0);
        return guest;
    }

    /// Leaves the window's login on the way for a while.
    void log_in_slowly() {
        ada.fill_in({"Adaline", std::string(good_password)});
        settle();
        // The delay is set after settling, when the name has been looked up, so it holds up the
        // login alone.
        service.set_delay(ada.machine.network, 20);
        ada.tap(Key::enter);
        // A failed ASSERT leaves only this helper, and the test that called it carries on.
        ASSERT_TRUE(ada.windows.login.isloggingin);
    }

    WindowUser& ada = join();
    /// A finish script of the game's own, and the codes that it received.
    std::vector<double> game_answers;
    // Uses ada's engine, so it has to be declared after ada.
    const ScriptId game_finish =
        ada.engine.scripts.add({"finish", [this](std::span<const Value> arguments) {
                                    game_answers.push_back(to_number(arguments[0]));
                                    return Value();
                                }});
};

TEST_F(LoginForm, AnAccountLogsInWithItsMaskedPassword) {
    ada.type("Adaline");
    settle();
    EXPECT_FALSE(offers_guest_login());
    // With the account known, Enter in the name box moves on to the password. The next Enter sends
    // the login.
    ada.tap(Key::enter);
    ada.type(good_password);
    EXPECT_TRUE(ada.sees("***********"));
    EXPECT_FALSE(ada.sees(good_password));

    ada.tap(Key::enter);
    frames(4);
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_FALSE(shs_self_isguest(ada.client));
    EXPECT_TRUE(ada.is_open(wt_login)) << "It is still sliding out.";
    settle();
    EXPECT_FALSE(ada.is_open(wt_login));
    EXPECT_THAT(ada.user_events, ElementsAre(15));
}

TEST_F(LoginForm, ANameWithoutAnAccountLogsInAsAGuestWhateverThePassword) {
    // The password is filled in as well, but the name has no account, so it is ignored and the
    // guest login goes through.
    ada.fill_in({"Stranger", "unused"});
    settle();
    EXPECT_TRUE(offers_guest_login());
    ada.click(wt_login, "login.login");
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_TRUE(shs_self_isguest(ada.client));
}

TEST_F(LoginForm, TheModeFollowsTheNameAsItIsTyped) {
    ada.type("Adalin");
    // Five frames start the change to the guest login. The last letter then completes a name with
    // an account and has to turn that change round.
    frames(5);
    ada.type("e"); // While the password box is still folding away.
    settle();
    settle();
    EXPECT_FALSE(offers_guest_login());
    ada.tap(Key::backspace);
    settle();
    EXPECT_TRUE(offers_guest_login());
}

TEST_F(LoginForm, AnAttemptBeforeTheAccountIsKnownIsDroppedAndTheNextOneWorks) {
    // Types straight into the system and clicks at once, so the login is pressed before the name
    // has been looked up. That press is dropped and not kept for later, as the check after
    // settling shows.
    ada.machine.system.type("Stranger");
    ada.click(wt_login, "login.login");
    settle();
    EXPECT_FALSE(shs_info_isloggedin(ada.client));
    ada.tap(Key::enter);
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
}

TEST_F(LoginForm, APressWhileTheWindowSlidesOutAfterItsLoginSendsNoSecond) {
    ada.fill_in({"Adaline", std::string(good_password)});
    settle();
    ada.tap(Key::enter);
    // Stops at the first frame that is logged in, since a fixed wait could miss the time in which
    // the window slides out. The limit of 30 keeps a failed login from looping on.
    for (int frame = 0; frame < 30 && !shs_info_isloggedin(ada.client); ++frame) {
        frames(1);
    }
    ASSERT_TRUE(shs_info_isloggedin(ada.client));
    ASSERT_TRUE(ada.is_open(wt_login));
    ada.tap(Key::enter);
    settle();
    EXPECT_EQ(ada.element(wt_login, "login.error").text, "");
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    // A second login would show up as an error text or as another event.
    EXPECT_THAT(ada.user_events, ElementsAre(15));
}

TEST_F(LoginForm, ALoginThatTheConnectionLosesFreesTheWindowAndSaysSo) {
    ada.fill_in({"Adaline", std::string(good_password)});
    settle();
    service.set_delay(ada.machine.network, 200);
    // After this, Tab leads back to the name box, where the last letter is deleted and typed
    // again. That causes a new lookup while the login is still on its way.
    ada.tap(Key::enter);
    ada.tap(Key::tab);
    ada.tap(Key::backspace);
    ada.type("e"); // The name again, whose account is known: that must not end the wait.
    frames(20);
    ASSERT_EQ(ada.element(wt_login, "login.username").text, "Adaline");
    EXPECT_TRUE(ada.windows.login.isloggingin);

    // The client notices the loss only when it sends something, so an unrelated request follows.
    // The window must then stop waiting and show the reason.
    service.detach(ada.machine.network);
    shs_login_player_has_account(ada.client, "Someone"); // Finds out as this is sent.
    settle();
    EXPECT_FALSE(ada.windows.login.isloggingin);
    EXPECT_TRUE(ada.sees("Connection lost!"));
    EXPECT_EQ(ada.element(wt_login, "login.error").style->alpha, 1);
}

TEST_F(LoginForm, ALoginThatTheGameTakesOverStillFreesTheWindow) {
    log_in_slowly();
    // Puts the game's finish script in the place of the window's own while the login is on its
    // way. The window does not get the answer, so it neither closes nor sends event 15, but it
    // must stop waiting all the same.
    shs_login_execute(ada.client, game_finish);
    settle();
    ASSERT_FALSE(game_answers.empty());
    EXPECT_EQ(game_answers.front(), 0) << "the game's script takes the window's answer";
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_FALSE(ada.windows.login.isloggingin);
    EXPECT_TRUE(ada.is_open(wt_login));
    EXPECT_EQ(ada.element(wt_login, "login.error").text, "");
    EXPECT_THAT(ada.user_events, ElementsAre());
}

TEST_F(LoginForm, ALoginOfTheGameRefusedOnTheSpotLeavesTheWindowWaitingForItsOwn) {
    log_in_slowly();
    // A password of 256 characters is refused without asking the service, so the game has its
    // answer within two frames while the delayed login is still open.
    shs_login_set_password(ada.client, std::string(256, 'x'));
    shs_login_execute(ada.client, game_finish);
    frames(2);
    ASSERT_EQ(game_answers.size(), 1u) << "the refusal";
    EXPECT_TRUE(ada.windows.login.isloggingin) << "its own login is still on the way";
    settle();
    // The second answer is that of the window's own login, and it ends the waiting.
    EXPECT_EQ(game_answers.size(), 2u);
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_FALSE(ada.windows.login.isloggingin);
}

TEST_F(LoginForm, AWrongPasswordShakesTheWindowAndIsTypedOver) {
    ada.fill_in({"Adaline", "guess"});
    settle();
    const Element& panel = ada.element(wt_login, "window");
    const double left = panel.x1;
    ada.click(wt_login, "login.login");
    // Five frames lead into the shake. Afterwards the window must stand exactly where it was,
    // without an offset that adds up over several failures.
    frames(5);
    EXPECT_NE(panel.x1, left);
    settle();
    EXPECT_EQ(panel.x1, left);
    EXPECT_EQ(ada.machine.canvas.find("Wrong password!")->alpha, 1);

    // The failed login leaves the old password selected, so typing replaces "guess" instead of
    // adding to it, and it also fades out the error.
    ada.type(good_password);
    settle();
    EXPECT_EQ(ada.element(wt_login, "login.error").style->alpha, 0);
    ada.tap(Key::enter);
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
}

TEST_F(LoginForm, OnlyThePasswordsOwnFaultsSelectThePassword) {
    // Calls the handler directly, without a login. The order makes the focus change back and
    // forth, so a box that merely kept its focus would be noticed.
    for (const int code : {1, 2, 3, 4, 24, 99}) {
        XHandler_login_callback(ada.windows, code);
        EXPECT_EQ(ada.focus(), code == 1 || code == 3 ? "login.password" : "login.username");
        EXPECT_EQ(ada.element(wt_login, "login.error").text,
                  shs_login_error_tostring(ada.client, code));
    }
}

TEST_F(LoginForm, ARefusedGuestCanTryAgainWithoutRetypingTheName) {
    // A value of 0.5 turns guests off. The string after it is reported and changes nothing, and
    // 0.51 further down turns them on again.
    shs_show_set_allowguest(ada.windows, 0.5);
    shs_show_set_allowguest(ada.windows, "1");
    EXPECT_THAT(ada.errors(),
                ElementsAre("shs_show_set_allowguest expects the first parameter to be a real"));
    ada.type("Stranger");
    settle();
    EXPECT_FALSE(offers_guest_login());
    ada.click(wt_login, "login.login");
    settle();
    EXPECT_TRUE(ada.sees("You must login with an account."));
    EXPECT_FALSE(shs_info_isloggedin(ada.client));

    shs_show_set_allowguest(ada.windows, 0.51);
    // The name is still in its box, so allowing guests and clicking again is enough.
    ada.click(wt_login, "login.login");
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
}

TEST_F(LoginForm, ClosingTellsTheCallerOnceUnlessItIsReopenedOrGone) {
    ada.click(wt_login, "login.close");
    // Reopened while it slides out, the window stays and the first close sends no event. That
    // leaves a single 14 from the second close.
    shs_show_login(ada.windows, ada.server);
    settle();
    EXPECT_TRUE(ada.is_open(wt_login));
    ada.click(wt_login, "login.close");
    settle();
    EXPECT_THAT(ada.user_events, ElementsAre(14));

    // No instance has this number, so the window closes without telling anyone. The events are not
    // cleared in between, and the same single 14 shows that none was added.
    shs_show_login(ada.windows, InstanceId{12345});
    settle();
    ada.click(wt_login, "login.close");
    settle();
    EXPECT_FALSE(ada.is_open(wt_login));
    EXPECT_THAT(ada.user_events, ElementsAre(14));
}

TEST_F(LoginForm, ADocumentWithoutItsElementsComplainsButCarriesOn) {
    shs_show_replace(ada.windows, wt_login, bare_document(""));
    // Without its boxes the login has nothing to send and does nothing, without a complaint. The
    // callback does complain, once, because it has no element for its error text.
    XHandler_login(ada.windows);
    settle();
    EXPECT_FALSE(shs_info_isloggedin(ada.client));
    XHandler_login_callback(ada.windows, 3);
    EXPECT_THAT(ada.errors(), ElementsAre("Could not find login.error element"));
}

} // namespace
} // namespace tolvane
