/*
 * Drives the chat overlay with simulated keys and script calls, then reads back the log, the drawn
 * texts and the reported errors. Ada is logged in with her overlay on before each test starts, and
 * other users can join the same world and receive her lines a few frames later. Lines go into a
 * log that the overlay draws from the bottom of its box upwards, so expected lists of texts begin
 * with the newest line. The line being typed comes before them all, at the very bottom.
 */
#include "windows/window_user.h"

namespace tolvane {
namespace {

constexpr Color blue = rgb(0, 0, 255);

class Chat : public WindowsWorld {
protected:
    // The members below are initialised before this body runs, so ada and windows can be used
    // here. The overlay is switched on with a string, which the toggle accepts as well as a
    // number.
    Chat() {
        shs_message_reporting(ada.client, 0);
        ada.log_in("Adaline");
        shs_chat_toggle(windows, "1");
    }

    WindowUser& join_as(std::string_view name) {
        WindowUser& other = join();
        other.log_in(name);
        return other;
    }

    // The first Enter opens the line and the second one sends it, so no line may be open when this
    // is called. The three frames give the text time to reach the other users.
    void say(std::string_view text) {
        ada.tap(Key::enter);
        ada.type(text);
        ada.tap(Key::enter);
        frames(3);
    }

    // Throws when the text was not drawn, which fails the test with the text's name instead of
    // following a null pointer.
    const DrawCall& drawn(std::string_view text) {
        const DrawCall* call = ada.machine.canvas.find(text);
        return call ? *call : throw std::out_of_range("Not drawn: " + std::string(text));
    }

    /// The overlay's box, which is the first thing drawn.
    Rect box() { return ada.machine.canvas.calls.at(0).area; }

    WindowUser& ada = join();
    Windows& windows = ada.windows;
};

TEST_F(Chat, LinesTypedInTheOverlayReachOthersAndTheirsShowInIt) {
    WindowUser& grace = join_as("Grace");
    shs_chat_colors(windows, blue, white, 0.8);
    // Typed while no line is open, so it must not turn up in the line that the next Enter opens.
    ada.type("left over");
    ada.tap(Key::enter);
    ada.type("we're #1");
    frames(12);
    EXPECT_TRUE(shs_chat_istyping(windows));
    // Only the start is compared, because a blinking cursor may follow the text while it is being
    // typed.
    EXPECT_THAT(ada.texts(), ElementsAre(testing::StartsWith("Adaline: we're #1")));

    ada.tap(Key::enter);
    EXPECT_FALSE(shs_chat_istyping(windows));
    EXPECT_THAT(ada.texts(), ElementsAre("Adaline: we're #1"));
    frames(3);
    ASSERT_EQ(shs_chat_num(grace.windows), 1) << "Her log fills although her overlay is off.";
    EXPECT_EQ(shs_chat_get_text(grace.windows, 0), "we're #1");
    EXPECT_EQ(shs_chat_get_color(grace.windows, 0), blue);
    EXPECT_EQ(shs_chat_get_sender(grace.windows, 0), shs_self_playerid(ada.client));
    EXPECT_EQ(shs_chat_get_sendername(grace.windows, 0), "Adaline");

    shs_chat(grace.windows, "hello", 255);
    frames(3);
    // The newest line is drawn first, so the last call is Adaline's line and the one before it
    // belongs to Grace's. It shows the overlay's second colour, white, and after settling the line
    // has its own colour, 255.
    EXPECT_EQ(ada.machine.canvas.calls.at(ada.machine.canvas.calls.size() - 2).color, white)
        << "The newest line flashes.";
    settle();
    EXPECT_THAT(ada.texts(), ElementsAre("Grace: hello", "Adaline: we're #1"));
    // The line has 12 characters of 8 pixels, hence 96, and lies 20 pixels high on the lower edge:
    // 768 - 20 = 748.
    EXPECT_EQ(drawn("Grace: hello").area, Rect::sized(5, 748, 96, 20));
    EXPECT_EQ(drawn("Grace: hello").color, 255u);
    EXPECT_EQ(drawn("Adaline: we're #1").alpha, 1);
}

TEST_F(Chat, AnEmptyOrDiscardedLineIsNotSentAndAnOverlayThatIsOffHasNoKeys) {
    say("");
    // From here on F1 opens a line, and a second F1 discards it. The Enter after that finds no
    // open line to send.
    shs_chat_keys(windows, Key::f1, Key::enter, Key::alt);
    ada.tap(Key::f1);
    ada.type("never mind");
    ada.tap(Key::f1);
    ada.tap(Key::enter);
    EXPECT_EQ(shs_chat_num(windows), 0);

    // A value of 0.5 still counts as off, and a box that is off reacts to no key and draws
    // nothing.
    shs_chat_toggle(windows, 0.5);
    ada.tap(Key::f1);
    EXPECT_FALSE(shs_chat_istyping(windows));
    EXPECT_TRUE(ada.machine.canvas.calls.empty());
}

TEST_F(Chat, TheTeamKeyKeepsLinesFromOtherTeams) {
    WindowUser& grace = join_as("Grace");
    shs_team_join(ada.client, 1);
    shs_team_join(grace.client, 2);
    ada.tap(Key::control);
    EXPECT_FALSE(shs_chat_team_only_get(windows)) << "It acts only while typing.";
    // Opens a line, switches to team only, and closes the line again with nothing in it, which
    // sends nothing. The switch outlasts the line, so "our plan" stays within team 1.
    ada.tap(Key::enter);
    ada.tap(Key::control);
    ada.tap(Key::enter);
    say("our plan");
    shs_chat_team_only_set(windows, 0);
    say("good luck");
    ASSERT_EQ(shs_chat_num(grace.windows), 1);
    EXPECT_EQ(shs_chat_get_text(grace.windows, 0), "good luck");
}

TEST_F(Chat, TheVerifyScriptDecidesWhatIsSent) {
    WindowUser& grace = join_as("Grace");
    // Gives one answer of each sort: false for "rude", a string for "odd" and true for "kind". The
    // string is reported and counts as a refusal, so "kind" alone reaches the logs, the sender's
    // own included.
    const auto verify = [](std::span<const Value> arguments) {
        return arguments[0] == "odd" ? Value("yes") : Value(arguments[0] == "kind");
    };
    shs_script_set_chat_verify(ada.client, ada.engine.scripts.add({"verify", verify}));
    for (const char* text : {"rude", "odd", "kind"}) {
        shs_chat(windows, text, black);
    }
    frames(3);
    EXPECT_EQ(shs_chat_num(windows), 1);
    EXPECT_EQ(shs_chat_num(grace.windows), 1);
    EXPECT_THAT(ada.errors(), ElementsAre("The script set by shs_script_set_chat_verify returns a "
                                          "string instead of true or false."));
}

TEST_F(Chat, LocalLinesHaveNoSenderAndTheLogEndsWhereItEnds) {
    // An empty local line is not logged at all, so "Welcome" has index 0 and index 1 already lies
    // past the end.
    shs_chat_local(windows, "", blue);
    shs_chat_local(windows, "Welcome", blue);
    // No frame runs between writing the line and this check, so both times are the same.
    EXPECT_EQ(shs_chat_get_time(windows, 0), clock_milliseconds(ada.engine));
    EXPECT_EQ(shs_chat_get_sender(windows, 0), -77);
    EXPECT_TRUE(shs_chat_get_text(windows, 1).is_missing());
    EXPECT_TRUE(shs_chat_get_text(windows, -1).is_missing());
    frames(1);
    EXPECT_THAT(ada.texts(), ElementsAre("Welcome"));
}

TEST_F(Chat, TheBoxLiesWhereItIsBound) {
    frames(1);
    EXPECT_EQ(box(), (Rect{0, 568, 1408, 768}));
    // The corners are given lower right first, and the box still comes out with its edges in
    // order.
    shs_chat_bind_pos(windows, 300, 400, 100, 50);
    frames(1);
    EXPECT_EQ(box(), (Rect{100, 50, 300, 400}));
    shs_chat_bind_room(windows, chat_edge_top, 150);
    frames(1);
    EXPECT_EQ(box(), (Rect{0, 0, 1408, 150}));

    // Two views are visible now, but the overlay belongs to view 7 alone and the line must be
    // drawn once. The box covers the lowest 50 pixels of that view: 400 - 50 = 350.
    ada.engine.views[0].visible = true;
    ada.engine.views[7] = {.visible = true, .area = {200, 100, 600, 400}};
    shs_chat_bind_view(windows, 7, chat_edge_bottom, 50);
    shs_chat_local(windows, "once", black);
    frames(1);
    EXPECT_EQ(box(), (Rect{200, 350, 600, 400}));
    EXPECT_THAT(ada.texts(), ElementsAre("once"));
}

TEST_F(Chat, WrongArgumentsAreReportedAndChangeNothing) {
    shs_chat(windows, 1, 1);
    shs_chat_local(windows, "text", "red");
    shs_chat_bind_pos(windows, 1, 2, 3, "4");
    shs_chat_bind_room(windows, "top", 10);
    shs_chat_bind_view(windows, 0, 0, "high");
    shs_chat_bind_view(windows, 8, 0, 10);
    shs_chat_bind_view(windows, -1, 0, 10);
    shs_chat_colors(windows, 1, "grey", 1);
    const std::string reals =
        ": Expected all arguments to be reals, but found one or more strings.";
    const std::string views = "shs_chat_bind_view: There are only 8 views (0-7), but got view ";
    // Each of the eight calls above adds exactly one error, in the order of the calls. Views 8 and
    // -1 lie just outside the range on either side.
    EXPECT_THAT(
        ada.errors(),
        ElementsAre(
            "shs_chat: Expected the first argument to be a string, and the second one to be a real",
            "server_chat_local: One or more arguments are not of the right type (string, real)",
            "shs_chat_bind_pos" + reals, "shs_chat_bind_room" + reals, "shs_chat_bind_view" + reals,
            views + "8 as argument.", views + "-1 as argument.", "shs_chat_colors" + reals));
    frames(1);
    EXPECT_EQ(box(), (Rect{0, 568, 1408, 768}));
    EXPECT_THAT(ada.texts(), ElementsAre());

    // No script call sets this value, so it is written directly. The errors read above are not
    // repeated, and the new one stands alone.
    windows.chat.bind = -1;
    shs_chat_draw(windows);
    EXPECT_THAT(ada.errors(), ElementsAre(testing::StartsWith("Unknown way to draw chat set.")));
}

TEST_F(Chat, OnlyTheLinesThatFitAreDrawnAndTheTopOneIsSquashed) {
    shs_chat_bind_pos(windows, 0, 100, 400, 150);
    for (int line = 1; line <= 100; ++line) {
        shs_chat_local(windows, std::to_string(line), black);
    }
    frames(1);
    EXPECT_THAT(ada.texts(), ElementsAre("100", "99", "98"));
    EXPECT_EQ(drawn("98").area, (Rect{5, 100, 21, 110}));

    // Lines are taller in this font, and two of them already fill the box.
    shs_chat_set_font(windows, ada.engine.fonts.add({.size = 15}));
    frames(1);
    EXPECT_THAT(ada.texts(), ElementsAre("100", "99"));
}

TEST_F(Chat, ATopLineIsNeverScaledByInfinityNorMirrored) {
    shs_chat_bind_pos(windows, 0, 100, 60, 110);
    // The line has a name but no text, so there is no text height to divide by. The name keeps its
    // 20 pixels although the box is only 10 high.
    chat_log_announce(windows, {.sender_name = "Mute"});
    frames(1);
    EXPECT_EQ(drawn("Mute: ").area.height(), 20);
    // The name with its colon takes 12 × 8 = 96 pixels in a box 60 wide, so "hi" is drawn apart
    // from it. No height is left for it, and it must come out as 0 and not as a negative height,
    // which would mirror the text.
    chat_log_announce(windows, {.text = "hi", .sender_name = "Longwinded"});
    frames(1);
    EXPECT_EQ(drawn("hi").area.height(), 0);
}

TEST_F(Chat, ADrawchatScriptDrawsEveryLineInTheOverlaysPlace) {
    std::vector<std::vector<Value>> calls;
    // The arguments are copied, because the span is only a view of the caller's values. The list
    // is captured by reference, so no frame may run after the test body ends.
    const auto record = [&](std::span<const Value> arguments) {
        calls.emplace_back(arguments.begin(), arguments.end());
        return Value();
    };
    shs_script_set_drawchat(ada.client, ada.engine.scripts.add({"drawchat", record}));
    shs_chat_local(windows, "#1", blue);
    chat_log_announce(windows, {.text = "a#b", .color = blue, .sender = 7, .sender_name = "Bo#b"});
    ada.tap(Key::enter);
    ada.type("#2");
    frames(12);
    // Forgets the calls of the frames so far, so that the list below holds those of a single
    // frame.
    calls.clear();
    ada.machine.system.now = 12'000'000; // The cursor has just come on.
    frames(1);
    const Value self = shs_self_playerid(ada.client);
    // The script gets the position, the sender's name and number, the text, a limit on the right,
    // alpha and colour. The typed line comes first at 748, and each older line is 20 pixels
    // higher. Every # arrives unchanged, and the overlay itself draws no text.
    EXPECT_THAT(calls, ElementsAre(ElementsAre(5, 748, "Adaline", self, "#2|", 1398, 1, black),
                                   ElementsAre(5, 728, "Bo#b", 7, "a#b", 1408, 1, blue),
                                   ElementsAre(5, 708, "", -77, "#1", 1408, 1, blue)));
    EXPECT_THAT(ada.texts(), ElementsAre());
}

TEST_F(Chat, AHashInANameOrALineIsDrawnAsItIs) {
    ada.client.identity.name = "Ada#1";
    chat_log_announce(windows, {.text = "a#b", .sender = 7, .sender_name = "Bo#b"});
    ada.tap(Key::enter);
    ada.type("c#d");
    frames(12);
    EXPECT_THAT(ada.texts(), ElementsAre(testing::StartsWith("Ada#1: c#d"), "Bo#b: a#b"));
    // One line's height of 20 shows that the # did not break the line.
    EXPECT_EQ(drawn("Bo#b: a#b").area.height(), 20);
}

} // namespace
} // namespace tolvane
