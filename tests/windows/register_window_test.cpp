/*
 * Drives the registration form as a player would, by typing, tabbing and clicking, and checks what
 * the window shows and what state it leaves in the client. The form is reached in two ways: opened
 * on its own it ends with a toast, while from the login window it goes on to log the new player
 * in, and from_ls tells the two apart. Whether a registration succeeds, is refused or loses its
 * connection, the password kept in the registration state must be empty afterwards and the window
 * free for another try.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

class RegisterForm : public WindowsWorld {
protected:
    // Settles before the click because the link is clicked at its centre, which moves while the
    // window slides in.
    void follow_register_link() {
        shs_show_login(ada.windows, ada.server);
        settle();
        ada.click(wt_login, "login.register");
        settle();
    }

    // In the order in which Tab visits the boxes: username, mail, password and the password again.
    // The last two must match.
    const Texts good_form = {"Adaline", "ada@mail.example", "top secret", "top secret"};
    WindowUser& ada = join();
};

TEST_F(RegisterForm, OnItsOwnItEndsWithAToast) {
    shs_show_register(ada.windows);
    settle();
    ada.fill_in(good_form);
    // The password boxes must not draw what was typed into them.
    EXPECT_FALSE(ada.sees("top secret"));
    ada.tap(Key::enter);
    ada.tap(Key::enter); // Ignored while the first is unanswered, or it would be refused.
    settle();
    EXPECT_FALSE(ada.is_open(wt_register));
    EXPECT_TRUE(ada.sees("Registration Complete"));
    // Registering alone does not log in. Only the path through the login window does that.
    EXPECT_FALSE(shs_info_isloggedin(ada.client));
    EXPECT_EQ(ada.windows.registration.password, "");
}

TEST_F(RegisterForm, FromTheLoginWindowItLogsInEvenANameThatHadNoAccountAMomentAgo) {
    shs_show_login(ada.windows);
    ada.type("Adaline");
    settle();
    // Makes the client learn that the name is free. The login after the registration must not be
    // held back by that outdated answer.
    ASSERT_EQ(shs_login_player_has_account(ada.client, "Adaline"), 0);
    follow_register_link();
    // The login window is still there but has moved up until its lower edge is at or above the top
    // of the picture.
    EXPECT_LE(ada.element(wt_login, "window").y2, 0);
    EXPECT_EQ(ada.focus(), "register.username");

    ada.fill_in(good_form);
    ada.click(wt_register, "register.register");
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_FALSE(shs_self_isguest(ada.client));
    EXPECT_FALSE(ada.is_open(wt_register) || ada.is_open(wt_login) || ada.is_open(wt_message));
    // Exactly one user event, number 15, may reach the game from the whole sequence.
    EXPECT_THAT(ada.user_events, ElementsAre(15));
    EXPECT_FALSE(ada.windows.registration.from_ls);
}

TEST_F(RegisterForm, TheLoginThatFollowsKeepsTheLoginWindowBusyUntilItsAnswer) {
    follow_register_link();
    ada.fill_in(good_form);
    ada.click(wt_register, "register.register");
    // The bound of 30 frames ends the loop if the login never succeeds, and the check after it
    // then fails.
    for (int frame = 0; frame < 30 && !shs_info_isloggedin(ada.client); ++frame) {
        XHandler_login(ada.windows); // Login, pressed again and again as the window comes back.
        frames(1);
    }
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    // An empty error together with the single event below shows that the repeated presses had no
    // effect of their own.
    EXPECT_EQ(ada.element(wt_login, "login.error").text, "");
    EXPECT_THAT(ada.user_events, ElementsAre(15));
}

TEST_F(RegisterForm, ARegistrationThatTheConnectionLosesFreesTheWindowAndSaysSo) {
    // The loss comes either before the form is sent or while it waits for its answer. Each case
    // gets a user of its own, since the network is detached for good.
    for (const bool while_it_waits : {false, true}) {
        WindowUser& user = join();
        // Holds the answer back past the three frames that the second case waits. Without the
        // delay the registration could be complete before the connection goes.
        service.set_delay(user.machine.network, 30);
        shs_show_register(user.windows);
        settle();
        user.fill_in(good_form);
        if (!while_it_waits) {
            service.detach(user.machine.network);
        }
        user.tap(Key::enter);
        if (while_it_waits) {
            frames(3);
            service.detach(user.machine.network);
            shs_login_player_has_account(user.client, "Someone"); // Finds out as this is sent.
        }
        settle();
        EXPECT_FALSE(user.windows.registration.isregistering) << while_it_waits;
        EXPECT_EQ(user.windows.registration.password, "");
        EXPECT_TRUE(user.sees("Connection lost!"));
        EXPECT_EQ(user.element(wt_register, "register.error").style->alpha, 1);
    }
}

TEST_F(RegisterForm, AFormTooLongToSendIsReportedAndCanBeMended) {
    shs_show_register(ada.windows);
    settle();
    ada.fill_in(good_form);
    // Set directly on the element instead of typed. 70000 bytes exceed the limit of 65535 that the
    // message names.
    ada.element(wt_register, "register.mail").text = std::string(70'000, 'm');
    // Calls the handler without running a frame, so the checks below see what it did at once.
    XHandler_register(ada.windows);
    EXPECT_THAT(ada.errors(),
                ElementsAre("A text of more than 65535 bytes cannot be sent to the server."));
    // Nothing was sent, so no answer will come to clear this flag. The failure itself has to, or
    // the form would stay blocked.
    EXPECT_FALSE(ada.windows.registration.isregistering);
    EXPECT_EQ(ada.windows.registration.password, "");
}

TEST_F(RegisterForm, ClosingItBringsTheLoginWindowBack) {
    follow_register_link();
    ada.click(wt_register, "register.close");
    settle();
    EXPECT_FALSE(ada.is_open(wt_register));
    EXPECT_EQ(ada.element(wt_login, "window").area().centre(), picture_area.centre());
    // Abandoning the form is not a login, so the game hears of no user event.
    EXPECT_THAT(ada.user_events, ElementsAre());
    EXPECT_FALSE(ada.windows.registration.from_ls);
}

TEST_F(RegisterForm, ARefusalShowsItsReasonAndSelectsTheBoxAtFault) {
    ada.make_account("Taken");
    struct Case {
        Texts form;
        const char* reason;
        const char* focus;
    };
    const Case cases[] = {
        {{"Adaline", "a@b.c", "secret", "secrets"},
         "The passwords aren't the same",
         "register.password-again"},
        {{"Adaline", "nowhere", "secret", "secret"}, "E-Mail is not valid", "register.mail"},
        {{"Taken", "a@b.c", "secret", "secret"},
         "Username has already been taken",
         "register.username"},
        {{"Adaline", "Taken@mail.example", "secret", "secret"},
         "E-Mail has already been taken",
         "register.mail"},
        {{"Ada", "a@b.c", "secret", "secret"},
         "Username needs to be at least 4 characters",
         "register.username"},
        {{"Adaline", "a@b.c", "short", "short"},
         "Password needs to be at least 6 characters",
         "register.password"},
        {{"Ada<>", "a@b.c", "secret", "secret"},
         "Username contains invalid characters",
         "register.password-again"}, // Where it was.
    };
    for (const Case& refused : cases) {
        WindowUser& user = join();
        shs_show_register(user.windows);
        frames(20);
        user.fill_in(refused.form);
        user.tap(Key::enter);
        frames(35);
        EXPECT_EQ(user.element(wt_register, "register.error").style->alpha, 1);
        EXPECT_TRUE(user.sees(refused.reason)) << refused.reason;
        EXPECT_EQ(user.focus(), refused.focus) << refused.reason;
        EXPECT_EQ(user.windows.registration.password, "");
        EXPECT_FALSE(user.windows.registration.isregistering);
        // Detached first, because the service must not keep a network whose user is destroyed on
        // the next line. The reference to the user dangles after that, so nothing may use it
        // below.
        service.detach(user.machine.network);
        users.pop_back();
    }
}

TEST_F(RegisterForm, TypingFoldsARefusalAwayAndTheCorrectedFormIsAccepted) {
    shs_show_register(ada.windows);
    settle();
    ada.fill_in({"Adaline", "ada@mail.example", "top secret", "typo"});
    ada.tap(Key::enter);
    settle();
    const Element& error = ada.element(wt_register, "register.error");
    EXPECT_GT(error.area().height(), 0);

    // The refusal left the repeated password selected, so this replaces "typo". Added to it, the
    // text would still differ from the first password.
    ada.type("top secret");
    settle();
    EXPECT_EQ(error.style->alpha, 0);
    ada.tap(Key::enter);
    settle();
    EXPECT_TRUE(ada.sees("Registration Complete"));
}

TEST_F(RegisterForm, ARefusalWithNowhereToShowIsFatal) {
    // The bare document has no element of that name. The callback is called directly with a
    // refusal, so no server is involved.
    shs_show_replace(ada.windows, wt_register, bare_document(""));
    EXPECT_EQ(fatal_error_of([&] { XHandler_register_callback(ada.windows, 2); }),
              "register.error element not found");
}

} // namespace
} // namespace tolvane
