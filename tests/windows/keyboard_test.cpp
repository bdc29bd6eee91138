/*
 * Presses the keys of the on-screen keyboard and checks what they type and how the other windows
 * make room for it. The keyboard can be opened alone, when its keys end up in the engine's typed
 * text, or by the focus of a text box once that is switched on. Opening and closing take several
 * frames, so tests settle before they look at final positions, and some act in the middle of a
 * movement on purpose.
 */
#include "windows/window_user.h"

#include <numeric>

namespace tolvane {
namespace {

class OnScreenKeys : public WindowsWorld {
protected:
    void open_alone() {
        shs_show_keyboard(ada.windows);
        settle();
    }

    // A lit key is known by a colour that differs from the theme's text colour, so the keyboard
    // must be open and settled.
    bool shift_is_lit() {
        return ada.element(wt_keyboard, "keyboard.shiftkey").style->color != ink;
    }

    const Color ink = rgb(100, 71, 27); ///< The theme's text colour.
    WindowUser& ada = join();
    std::string& typed = ada.engine.input.typed;
};

TEST_F(OnScreenKeys, APlayerRegistersAndLogsInWithThePointerAlone) {
    // Mixes small and capital letters, a space, a digit and symbols, so typing it needs Shift as
    // well as changes between the key sets.
    const std::string password = "p#S \\1<";
    shs_show_toggle_keyboard(ada.windows, 1);
    shs_show_login(ada.windows);
    settle();
    ada.click(wt_login, "login.register");
    settle();
    ada.type_on_screen("Adalinx");
    // Takes back the wrong last letter, so the name becomes "Adaline" when the e follows.
    ada.press_key("Delete");
    ada.type_on_screen("e");
    ada.click(wt_register, "register.mail");
    ada.type_on_screen("ada@mail.example");
    for (const char* box : {"register.password", "register.password-again"}) {
        ada.click(wt_register, box);
        ada.type_on_screen(password);
    }
    ada.click(wt_register, "register.register");
    settle();
    EXPECT_TRUE(shs_info_isloggedin(ada.client));
    EXPECT_EQ(shs_self_name(ada.client), "Adaline");

    // The same password from a real keyboard opens the account.
    shs_logout(ada.client);
    WindowUser& again = join();
    shs_show_login(again.windows);
    settle();
    again.fill_in({"Adaline", password});
    settle();
    again.tap(Key::enter);
    settle();
    EXPECT_TRUE(shs_info_isloggedin(again.client));
}

TEST_F(OnScreenKeys, TheThreeSetsTypeAllOfPrintableAscii) {
    open_alone();
    // Printable ASCII runs from the space, 32, to the tilde, 126, which makes 95 characters.
    std::string printable(95, ' ');
    std::iota(printable.begin(), printable.end(), ' ');
    ada.type_on_screen(printable);
    EXPECT_EQ(typed, printable);
}

TEST_F(OnScreenKeys, ShiftHoldsForOneKeyAndItsLightTellsTheTruth) {
    open_alone();
    // Shift is used up by the next key: A stays capital and B becomes small. Pressing it twice
    // cancels it, so C is small, and the full stop uses it up too, so D is small. Together that
    // gives "Abc.d".
    for (const char* key : {"Shift", "A", "B", "Shift", "Shift", "C", "Shift", ".", "D"}) {
        ada.press_key(key);
    }
    EXPECT_EQ(typed, "Abc.d");

    // Each round goes through the sets and back to the letters. The press at its end lights Shift
    // for the second round, which shows that a change of set neither clears the light nor sets it.
    for (const bool shifted : {false, true}) {
        for (const char* key : {"123", "+=%", "ABC"}) {
            ada.press_key(key);
            settle();
        }
        EXPECT_EQ(shift_is_lit(), shifted);
        ada.press_key("Shift");
    }
}

TEST_F(OnScreenKeys, OtherWindowsMakeRoomUntilTheCloseKeyIsPressed) {
    // A value of 0.3 counts as off, so the login window's text box does not bring up the keyboard.
    shs_show_toggle_keyboard(ada.windows, 0.3);
    shs_show_login(ada.windows);
    EXPECT_FALSE(ada.is_open(wt_keyboard));
    open_alone();
    const Element& panel = ada.element(wt_keyboard, "window");
    const Element& backdrop = ada.element(wt_login, "overlay");
    EXPECT_EQ(panel.y2, picture_area.bottom);
    EXPECT_EQ(backdrop.y2, panel.y1);

    // The focus is gone at once, while the keyboard stays open until it has slid away. Only then
    // does the login window's backdrop get its full height back.
    ada.click(wt_keyboard, "keyboard.closekey");
    EXPECT_EQ(ada.focus(), "");
    settle();
    EXPECT_FALSE(ada.is_open(wt_keyboard));
    EXPECT_EQ(backdrop.y2, picture_area.bottom);
}

TEST_F(OnScreenKeys, APressOnATextBoxTurnsBackAClosingKeyboard) {
    shs_show_toggle_keyboard(ada.windows, 1);
    shs_show_login(ada.windows);
    settle();
    ada.click(wt_keyboard, "keyboard.closekey");
    frames(20); // The panel is gone, but the closing has not ended.
    // The press has to cancel the closing. If the closing went on to its end, the keyboard would
    // vanish under a focused box.
    ada.click(wt_login, "login.password");
    settle();
    EXPECT_TRUE(ada.is_open(wt_keyboard));
    EXPECT_EQ(ada.element(wt_keyboard, "window").y2, picture_area.bottom);
    EXPECT_EQ(ada.focus(), "login.password");
}

TEST_F(OnScreenKeys, AFocusedBoxPushedOverTheTopComesBackButTheToastStays) {
    // The low room leaves little space above the keyboard. It is entered one frame early, so that
    // the windows open in its size.
    room_go_to(ada.engine, ada.engine.rooms.add({.height = 430}));
    frames(1);
    shs_show_register(ada.windows);
    shs_show_message(ada.windows, "Toast");
    open_alone();
    settle();
    // Shows that the focused box had really been pushed out at the top, since otherwise the next
    // check would prove little. The toast has no focused box and must not move along.
    EXPECT_LT(ada.windows.ui.input.zoom_focus_pos, -5);
    EXPECT_NEAR(ada.element(wt_register, "register.username").y1, 0, 6);
    EXPECT_EQ(ada.element(wt_message, "window").y1, 0);
}

} // namespace
} // namespace tolvane
