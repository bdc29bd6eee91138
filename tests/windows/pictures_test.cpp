// Every window through the real renderer, into pictures/window_THEME_NAME.png.
#include "game/art.h"
#include "game/window_theme.h"
#include "support/picture/picture.h"
#include "windows/window_user.h"

namespace tolvane {
namespace {

/// A canvas must outlive the engines that draw on it.
struct Easel {
    // The canvas handed to ada's engine in place of the machine's own, and the one that the pixel
    // counts read back.
    Picture picture;
};

// Easel has to stay the first base. Bases are built in the order listed and destroyed in reverse,
// so the picture exists before WindowsWorld and goes after the users it holds.
class WindowPictures : protected Easel,
                       public WindowsWorld,
                       public testing::WithParamInterface<const char*> {
protected:
    WindowPictures() {
        // The parameter is a bare C string, so it is compared as a std::string and not by address.
        // The theme is set before a test opens its first window because a theme change does not
        // reach windows already built.
        if (GetParam() == std::string("game")) {
            art_define(ada.engine);
            window_theme_set(windows);
        }
        shs_message_reporting(ada.client, 0);
    }

    /// Lets things come to rest without drawing, since each frame is slow, and then draws one.
    void shoot(const std::string& name) {
        Instance& server = *instance_find(ada.engine, ada.server);
        settle();
        server.visible = true;
        frames(1);
        // Leaves the server hidden until the next shot, so a test that wants its frames drawn in
        // between must show it again itself.
        server.visible = false;
        picture.save("window_" + std::string(GetParam()) + "_" + name);
    }

    /// Whether the element shows a fair number of pixels in its text's colour.
    bool is_inked(WindowType type, std::string_view name) {
        const Element& element = ada.element(type, name);
        // The bound is strict: 30 matching pixels fail and 31 pass.
        return picture.count(element.area(), element.style->color, 24) > 30;
    }

    /// Whether the list shows rows in `ink`, on a ground light enough to read them.
    bool is_legible(WindowType type, std::string_view container, Color ink) {
        const Rect area = ada.element(type, container).area();
        // More than half the area has to be near white. A list of 200 by 100 needs over 10000 such
        // pixels besides its ink.
        return picture.count(area, ink, 24) > 30 &&
               picture.count(area, white, 32) > area.width() * area.height() / 2;
    }

    // Plays the closing slot directly, without a click on a control. It runs no frames, so the
    // window finishes closing in the settling of the next shot.
    void close(WindowType type) { window_play(windows, type, Slot::on_close); }

    WindowUser& ada = join(&picture.canvas());
    Windows& windows = ada.windows;
};

TEST_P(WindowPictures, Forms) {
    ada.make_account("Adaline");
    shs_show_login(windows);
    shoot("login");
    EXPECT_TRUE(is_inked(wt_login, "title") && is_inked(wt_login, "login.login"));
    ada.type("Ada");
    shoot("login_guest");
    EXPECT_TRUE(is_inked(wt_login, "login.guest"));
    // The first text goes into the box that already holds "Ada", which makes it "Adaline", the
    // account made above. The second is not that account's password, so the login is refused.
    ada.fill_in({"line", "a guess"});
    settle();
    ada.click(wt_login, "login.login");
    shoot("login_error");
    EXPECT_TRUE(is_inked(wt_login, "login.error"));

    ada.click(wt_login, "login.register");
    shoot("register");
    EXPECT_TRUE(is_inked(wt_register, "register.register"));

    ada.fill_in({"Adaline2", "ada@mail.example", "top secret", "top secret"});
    // The network goes before Enter is tapped, so the registration meets a lost connection instead
    // of an answer.
    service.detach(ada.machine.network);
    ada.tap(Key::enter);
    shoot("register_connection_lost");
    EXPECT_TRUE(is_inked(wt_register, "register.error"));
}

TEST_P(WindowPictures, Keyboard) {
    shs_show_toggle_keyboard(windows, true);
    shs_show_register(windows);
    shoot("keyboard_letters");
    EXPECT_TRUE(is_inked(wt_keyboard, "keyboard.key"));
    ada.press_key("Shift");
    shoot("keyboard_shift");
    // press_key() runs just two frames. The settling in shoot() gives the new key set time to
    // arrive before it is drawn.
    ada.press_key("123");
    shoot("keyboard_numbers");
    ada.press_key("+=%");
    shoot("keyboard_symbols");
}

TEST_P(WindowPictures, Lists) {
    const char* names[] = {"Grace", "Linus", "Margaret", "Dennis", "Barbara", "Edsger", "Frances"};
    for (int rank = 0; rank < 40; ++rank) {
        // The number keeps names apart when the seven repeat: rank 8 is "Linus56" with 7280
        // points. The last, rank 39, is "Barbara273" with 615, so the scores stay positive.
        store_score(best_builders, names[rank % 7] + std::to_string(rank * 7), 9000 - rank * 215);
    }
    ada.log_in("Adaline");
    // "first" here and "placed" below are keys that service_settings() defines.
    shs_achievement_reach(ada.client, "first");
    shs_statistic_set(ada.client, "placed", 1204);
    // Friends are put straight into the client's records, so no accounts have to exist for them.
    ada.client.friends.records.add(1, {1, "Grace", true});
    ada.client.friends.records.add(2, {2, "Linus", false});

    shs_show_highscore(windows, best_builders);
    shoot("highscores");
    EXPECT_TRUE(is_legible(wt_highscore, "highscores.container", black));
    close(wt_highscore);
    shs_show_achievements(windows);
    shoot("achievements");
    EXPECT_TRUE(is_legible(wt_achievements, "achievements.container", black));
    close(wt_achievements);
    shs_show_statistics(windows);
    shoot("statistics");
    EXPECT_TRUE(is_legible(wt_statistics, "statistics.container", black));
    close(wt_statistics);
    shs_show_friends(windows);
    shoot("friends");
    EXPECT_TRUE(is_legible(wt_friends, "friends.container", rgb(0, 128, 0)));
}

TEST_P(WindowPictures, ToastChatAndUpdate) {
    ada.log_in("Adaline");
    shs_chat_toggle(windows, true);
    shs_chat_local(windows, "Welcome to the server.", rgb(0, 96, 0));
    chat_log_announce(windows, {.text = "Who built the tower?", .sender_name = "Grace"});
    shs_chat(windows, "I did, and it is the #1 in town.", black);
    frames(20);
    shs_show_message(windows, "Achievement unlocked: Build a house");
    shoot("message_and_chat");
    EXPECT_TRUE(is_inked(wt_message, "message.title"));
    EXPECT_GT(picture.count(windows.chat.box, black, 24), 100);
    close(wt_message);

    // The shot above left the server hidden. It is shown again for the frames that the key and the
    // typing run.
    instance_find(ada.engine, ada.server)->visible = true;
    ada.tap(Key::enter);
    ada.type("Come and see");
    shoot("chat_typing");
    shs_chat_toggle(windows, false);

    ada.client.updates = {.update_avaiable = true, .received_update = true};
    // The stubs stand in for a real download. Progress stays at 0.6 because a full bar would end
    // the game.
    windows.update = {.start = [](Client&) {}, .progress = [](Client&) { return 0.6; }};
    shs_show_update(windows);
    settle();
    shoot("update");
    EXPECT_TRUE(is_inked(wt_update, "title"));
}

// The parameter doubles as the test's suffix, as in Forms/default, so it has to be made of
// characters that googletest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Themes, WindowPictures, testing::Values("default", "game"),
                         [](const auto& theme) { return theme.param; });

} // namespace
} // namespace tolvane
