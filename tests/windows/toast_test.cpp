/*
 * Follows toasts frame by frame through a queue in which one message window shows one text after
 * another. A toast stands for display_frames and then slides out for slide_frames, and the next
 * text takes its place when the slide ends. The exception is a toast whose time ran out: a new
 * text turns it back in the middle of its slide.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

constexpr int display_frames = 300;
constexpr int slide_frames = 31;

class Toasts : public WindowsWorld {
protected:
    const std::string& text() { return ada.element(wt_message, "message.title").text; }

    WindowUser& ada = join();
    Windows& windows = ada.windows;
};

TEST_F(Toasts, TextsFollowOneAnotherAndTheBoxFitsEach) {
    shs_show_message(windows, "First");
    // Numbers are shown with two decimals, hence "12.50" below.
    shs_show_message(windows, 12.5);
    shs_show_message(windows, "A third, and a much longer one");
    for (const char* expected : {"First", "12.50", "A third, and a much longer one"}) {
        EXPECT_EQ(text(), expected);
        frames(display_frames);
        const Rect box = ada.element(wt_message, "window").area();
        EXPECT_EQ(box.left, 20);
        EXPECT_NEAR(box.width(), ada.machine.canvas.find(expected)->area.width() + 40 + 32, 1);
        // A toast lasts 300 + 31 = 331 frames. After 330 it still has its own text and the window
        // is open, and the single frame below brings the next text or closes the window.
        frames(slide_frames - 1);
        EXPECT_EQ(text(), expected);
        EXPECT_TRUE(ada.is_open(wt_message));
        frames(1);
    }
    EXPECT_FALSE(ada.is_open(wt_message));
}

TEST_F(Toasts, ATextTurnsBackAToastWhoseTimeRanOutButWaitsForOneThatWasDismissed) {
    shs_show_message(windows, "First");
    // Stops 12 frames into the slide of 31, while the window can still turn back.
    frames(display_frames + 12);
    shs_show_message(windows, "Second");
    EXPECT_EQ(text(), "Second");
    settle();
    EXPECT_TRUE(ada.sees("Second"));

    ada.click(wt_message, "message.close");
    shs_show_message(windows, "Third");
    // After a click on close the slide runs to its end first, so the new text waits in the queue.
    EXPECT_EQ(text(), "Second");
    settle();
    EXPECT_TRUE(ada.sees("Third"));

    ada.click(wt_message, "message.close");
    frames(slide_frames);
    EXPECT_FALSE(ada.is_open(wt_message));
    shs_show_message(windows, "Fourth");
    EXPECT_EQ(text(), "Fourth");
}

TEST_F(Toasts, TheClientsNoticesArriveHere) {
    ada.log_in("Adaline");
    frames(125); // Notices are held back for two seconds after a login.
    join().log_in("Grace");
    settle();
    EXPECT_TRUE(ada.sees("Grace logged in"));
}

TEST_F(Toasts, ANameInANoticeShowsItsHashButTheGamesTextBreaksAtIt) {
    show_notice(ada.client, Notice::friend_online, "Bo#b");
    shs_show_message(windows, "Two#lines");
    settle();
    EXPECT_THAT(ada.texts(), ElementsAre("Bo#b is online"));
    // Exactly the life of the first toast, after which the queued one is on show.
    frames(display_frames + slide_frames);
    EXPECT_THAT(ada.texts(), ElementsAre("Two", "lines"));
}

TEST_F(Toasts, ADocumentWithoutATitleIsFatal) {
    shs_show_replace(windows, wt_message, bare_document(""));
    EXPECT_EQ(fatal_error_of([&] { shs_show_message(windows, "Lost"); }),
              "Message screen needs a 'message.title'-element to function properly");
}

} // namespace
} // namespace tolvane
