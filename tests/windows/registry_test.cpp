/*
 * Checks the rules that windows share whatever their kind: which types are valid, when a theme
 * takes effect, where windows are placed, how they stack, how they close and what they cost when
 * idle. Documents can be replaced by the game, and controls are then routed by element name and
 * not by the window that contains them. Most tests open windows, let them settle and read the
 * elements or the recorded draw calls.
 */
#include "support/allocations.h"
#include "windows/window_kinds.h"
#include "windows/window_user.h"

namespace tolvane {
namespace {

class Registry : public WindowsWorld {
protected:
    WindowUser& ada = join();
    Windows& windows = ada.windows;
};

TEST_F(Registry, AnUnknownWindowTypeIsFatal) {
    const std::string past_the_last = std::to_string(window_type_end);
    EXPECT_EQ(fatal_error_of([&] { shs_show_replace(windows, window_type_end, ""); }),
              "Unknown window to replace: " + past_the_last + "; Must be a wt_* constant.");
    // The debug line is written before the type is checked, so it is there even for a call that
    // fails.
    EXPECT_EQ(ada.machine.system.debug_lines.back(), "Replacing window " + past_the_last);
    EXPECT_EQ(fatal_error_of([&] { shs_show_isopen(windows, WindowType{-1}); }),
              "Unknown window: -1; Must be a wt_* constant.");
}

TEST_F(Registry, AThemeChangeReachesOnlyWindowsBuiltAfterIt) {
    shs_show_login(windows);
    // Login is already built and keeps its colour, although it is drawn again in later frames.
    // Friends is built after both changes and shows them.
    shs_show_set_constant(windows, "c_text", 255);
    shs_show_set_constant(windows, "txt_friends", "Pals");
    shs_show_friends(windows);
    settle();
    EXPECT_EQ(ada.machine.canvas.find("Login")->color, rgb(100, 71, 27))
        << "the theme's text colour";
    EXPECT_EQ(ada.machine.canvas.find("Pals")->color, 255u);
}

TEST_F(Registry, WindowsFollowTheRoomOrKeepToTheirRectangle) {
    shs_show_friends(windows);
    settle();
    const Element& panel = ada.element(wt_friends, "window");
    EXPECT_EQ(panel.area().centre(), picture_area.centre());

    room_go_to(ada.engine, ada.engine.rooms.add({.width = 800, .height = 600}));
    frames(2);
    // The centre of the 800 by 600 room. The panel was built in another room and has to move
    // without being reopened.
    EXPECT_EQ(panel.area().centre(), (Point{400, 300}));

    shs_show_set_position(windows, 100, 50, 700, 550);
    frames(1);
    EXPECT_EQ(ada.element(wt_friends, "overlay").area(), (Rect{100, 50, 700, 550}));
}

TEST_F(Registry, AGamesOwnDocumentIsShownAndRoutedByItsNames) {
    shs_show_replace(windows, wt_friends,
                     bare_document("<label name[login.close] style[box]>Ours</label>"
                                   "<canvas name[friends.container] />"));
    // Replacing a document does not open its window.
    EXPECT_FALSE(ada.is_open(wt_friends));
    shs_show_login(windows);
    shs_show_friends(windows);
    settle();
    EXPECT_TRUE(ada.sees("Ours"));

    // The element lies in the friends window but bears the login window's name, so it is the login
    // window that closes.
    ada.click(wt_friends, "login.close");
    settle();
    EXPECT_FALSE(ada.is_open(wt_login));
    EXPECT_TRUE(ada.is_open(wt_friends));
}

TEST_F(Registry, WindowsStackInAFixedOrderWhicheverOpensFirst) {
    shs_show_keyboard(windows);
    shs_show_message(windows, "Toast");
    shs_show_friends(windows);
    shs_show_statistics(windows);
    shs_show_achievements(windows);
    shs_show_login(windows);
    settle();
    std::vector<const DrawCall*> calls;
    for (const char* text : {"Login", "Achievements", "Statistics", "Friends", "Toast", "Shift"}) {
        // The pointers lead into the canvas's recording, where a later call has a higher address.
        // Sorted pointers therefore mean that Login was drawn first and the keyboard's Shift last,
        // on top.
        calls.push_back(ada.machine.canvas.find(text));
        // A null pointer must stop the test here, as it could pass for a call in sorted order.
        ASSERT_NE(calls.back(), nullptr) << text;
    }
    EXPECT_TRUE(std::ranges::is_sorted(calls));
}

TEST_F(Registry, EachBuiltInWindowClosesByItsCloseControl) {
    // The update window asks for its progress once it is open. At 0 the game is not ended during
    // the loop.
    windows.update.progress = [](Client&) { return 0.0; };
    for (const WindowKind& kind : window_kinds) {
        SCOPED_TRACE(kind.document);
        window_open(windows, kind.type);
        settle();
        // The other names are there for a game's own documents.
        const auto built_in = std::ranges::find_if(kind.close.names, [&](std::string_view name) {
            // The list of names may have empty entries, and a name may be missing from the
            // built-in document. The first that exists is clicked.
            return !name.empty() && window_find(windows, kind.type, name) != ElementId::none;
        });
        if (built_in != kind.close.names.end()) {
            ada.click(kind.type, *built_in);
            settle();
        }
        // Only the update window is expected to remain open.
        EXPECT_EQ(ada.is_open(kind.type), kind.type == wt_update);
    }

    shs_show_replace(windows, wt_highscore,
                     bare_document("<label name[highscore.close] style[box]>Done</label>"));
    window_open(windows, wt_highscore);
    settle();
    ada.click(wt_highscore, "highscore.close");
    settle();
    EXPECT_FALSE(ada.is_open(wt_highscore));
}

TEST_F(Registry, IdleWindowsAllocateNothing) {
    shs_show_login(windows);
    shs_show_friends(windows);
    shs_show_keyboard(windows);
    shs_show_message(windows, "Toast");
    settle();
    // Recording draw calls would allocate by itself and spoil the count.
    ada.machine.canvas.recording = false;
    const auto before = allocation_count();
    // Stepped and drawn directly, since frames() would count the engine's and the service's
    // allocations too.
    XWindow_totalstep(windows);
    XWindow_totaldraw(windows);
    EXPECT_EQ(allocation_count(), before);
}

} // namespace
} // namespace tolvane
