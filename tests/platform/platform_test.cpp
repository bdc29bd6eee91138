/*
 * Runs the real platform on SDL's dummy video and sound drivers, with input pushed into SDL's own
 * event queue. A dialog blocks until it is answered, so the tests queue its events before they
 * call it, and afterwards read what is left to see what the game would get. The advertising, the
 * pacer and the mixer are tested by themselves further down, without a platform.
 */
#include "engine/assets.h"
#include "platform/house_advertising.h"
#include "platform/loopback.h"
#include "platform/mixer.h"
#include "platform/pacer.h"
#include "platform/platform.h"
#include "support/picture/picture.h"
#include "support/temporary_directory.h"
#include "utf8/utf8.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::Field;
using Kind = InputEvent::Kind;

// SDL copies the event into its queue, so a local one will do.
void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void press(SDL_Keycode code, Uint8 repeat = 0, Uint16 modifiers = 0) {
    push({.key = {
              .type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code, .mod = modifiers}}});
}

void type(const char* text) {
    SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
    // The event has a fixed buffer; longer text would be cut without notice.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    push(event);
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's pixels.
void touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    push({.tfinger = {.type = type, .fingerId = finger, .x = x, .y = y}});
}

// A base class of the fixture, because bases are built before members: the variables must be set
// before the Platform member starts SDL.
struct WithoutDevices {
    WithoutDevices() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

struct RealPlatform : WithoutDevices, testing::Test {
    TemporaryDirectory data;
    Platform platform{"Test", data.path, asset("icon.svg")};
    Host host = platform.host();

    // The later tests reckon with a window of 704 by 584. Reading the input here throws away
    // whatever starting and resizing left in the queue.
    RealPlatform() {
        resize(704, 584);
        input();
    }

    void resize(int width, int height) {
        SDL_Window* window = nullptr;
        // Tries window ids upwards from 1 until one exists, so it would never end without a
        // window.
        for (Uint32 id = 1; !window; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        SDL_SetWindowSize(window, width, height);
        // An empty frame lets the canvas meet the new size before the test goes on.
        host.canvas.begin_frame(black);
        host.canvas.end_frame();
    }

    std::vector<InputEvent> input() {
        std::vector<InputEvent> events;
        while (auto event = host.system.next_input()) {
            events.push_back(*event);
        }
        return events;
    }

    // Takes the key of each event whatever its kind, so it suits tests that leave only key events
    // behind. It also empties the queue.
    std::vector<Key> keys() {
        std::vector<Key> codes;
        for (const InputEvent& event : input()) {
            codes.push_back(event.key);
        }
        return codes;
    }
};

TEST_F(RealPlatform, OnlyBackspaceRepeats) {
    // Each key is pressed and then repeated. Only Backspace comes through twice, and the mute key,
    // which the game has no code for, not at all.
    for (const SDL_Keycode code :
         std::array<SDL_Keycode, 5>{SDLK_w, SDLK_7, SDLK_F4, SDLK_MUTE, SDLK_BACKSPACE}) {
        press(code);
        press(code, 1);
    }
    EXPECT_EQ(keys(),
              (std::vector{key_of('W'), key_of('7'), Key::f4, Key::backspace, Key::backspace}));
}

TEST_F(RealPlatform, TheMouseAndEachFingerLandInThePicture) {
    // The picture of 1408 by 768 is shown at half size, 704 by 384, with bands of (584 - 384) / 2
    // = 100 above and below. The mouse at (50, 110) thus lands at (100, 20), and the finger at
    // (0.75, 0.5), window pixel (528, 292), at (1056, 384). SDL numbers its fingers from its own
    // count, so finger 0 must still differ from the mouse.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 50, .y = 110}});
    touch(SDL_FINGERDOWN, 0, 0.25F, 0.5F);
    touch(SDL_FINGERDOWN, 1, 0.75F, 0.5F);
    touch(SDL_FINGERUP, 0, 0.25F, 0.5F);
    const std::vector<InputEvent> events = input();
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[0].position, (Point{100, 20}));
    EXPECT_EQ(events[0].button, Button::right);
    EXPECT_EQ(events[2].position, (Point{1056, 384}));
    EXPECT_EQ((std::set{events[0].finger, events[1].finger, events[2].finger}).size(), 3U);
    EXPECT_EQ(events[3].finger, events[1].finger);
    EXPECT_EQ(events[3].kind, Kind::pointer_up);
}

TEST_F(RealPlatform, APressBesideThePictureIsNoPressButALetGoCounts) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // Row 99 is the last one above the picture. The release still counts, so a button let go
        // outside does not stay held in the game.
        push({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 50, .y = 99}});
    }
    EXPECT_THAT(input(), ElementsAre(Field(&InputEvent::kind, Kind::pointer_up)));
}

TEST_F(RealPlatform, AResizeLosesTheSurfacesSoThatTheyArePaintedSharpAgain) {
    const SurfaceId surface = host.canvas.create_surface(10, 10);
    // The width alone sets the scale here, 704 / 1408, so a taller window changes nothing and the
    // surface survives. At 900 wide the scale grows to about 0.64 and the surface is lost.
    resize(704, 600);
    EXPECT_TRUE(host.canvas.surface_exists(surface));
    resize(900, 600);
    EXPECT_FALSE(host.canvas.surface_exists(surface));
}

TEST_F(RealPlatform, APromptKeepsItsKeysFromTheGameAndTellsEmptyFromCancelled) {
    SDL_SetClipboardText("pasted\n");
    type("typed ");
    press(SDLK_v, 0, KMOD_LCTRL);
    press(SDLK_RETURN);
    // The repeat of the Enter that closed the prompt is swallowed too, so the game sees nothing
    // but the D.
    press(SDLK_RETURN, 1);
    press(SDLK_d);
    EXPECT_EQ(host.dialogs.prompt("Chat message", "", Dialogs::Echo::plain, {}), "typed pasted");
    EXPECT_EQ(keys(), std::vector{key_of('D')});

    press(SDLK_RETURN);
    EXPECT_EQ(host.dialogs.prompt("Name", "", Dialogs::Echo::plain, {}), "");
    // Copying from a masked prompt must leave the clipboard as it was.
    press(SDLK_c, 0, KMOD_LCTRL);
    press(SDLK_ESCAPE);
    EXPECT_EQ(host.dialogs.prompt("Password", "secret", Dialogs::Echo::masked, {}), std::nullopt);
    EXPECT_STREQ((Owned<char, SDL_free>(SDL_GetClipboardText()).get()), "pasted\n");
}

TEST_F(RealPlatform, APromptCutsAPasteWhereItStopsFitting) {
    SDL_SetClipboardText("żółw☃ and more");
    type("ab");
    // After "ab" there is room for four more characters, so the paste stops after "żółw" and the
    // "c" finds no room.
    press(SDLK_v, 0, KMOD_LCTRL);
    type("c");
    press(SDLK_RETURN);
    const auto six_at_most = [](std::string_view text) { return utf8_length(text) <= 6; };
    EXPECT_EQ(host.dialogs.prompt("Chat message", "", Dialogs::Echo::plain, six_at_most), "abżółw");
}

TEST_F(RealPlatform, TheSpaceThatAnswersAQuestionTypesNothing) {
    // The first press answers the question. Its text, the repeat and the text of the repeat must
    // all be dropped, while the X after them arrives as both key and text.
    for (const Uint8 repeat : {0, 1}) {
        press(SDLK_SPACE, repeat);
        type(" ");
    }
    press(SDLK_x);
    type("x");
    EXPECT_TRUE(host.dialogs.question("Sure?"));
    EXPECT_THAT(input(),
                ElementsAre(Field(&InputEvent::key, key_of('X')), Field(&InputEvent::text, "x")));
}

TEST_F(RealPlatform, ClosingTheWindowEndsEveryDialogAndThenTheGame) {
    // One quit closes each dialog in turn and is still there for the game afterwards, exactly
    // once. The error text also goes to the error stream, so it is not lost when its dialog cannot
    // stay up.
    push({.type = SDL_QUIT});
    EXPECT_FALSE(host.dialogs.question("Sure?"));
    testing::internal::CaptureStderr();
    host.dialogs.error("Oh dear");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Oh dear\n");
    const std::vector<InputEvent> events = input();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].kind, Kind::quit);
}

TEST_F(RealPlatform, TheSocketIsReadWhileADialogIsUp) {
    Loopback peer;
    const auto socket = host.network.open_socket();
    ASSERT_TRUE(socket->connect("127.0.0.1", peer.port, 10s));
    peer.answer();
    // More than the system's buffers hold.
    constexpr std::size_t size = 14 << 20;
    // Enter is pushed only once everything is written, and that can only happen if the socket is
    // read while the message waits. Were it not read, the write would give up after its time limit
    // and the Enter would still come, so the test fails rather than hangs. The thread is declared
    // after the peer and the socket, so it is joined before they go.
    std::jthread sender([&] {
        EXPECT_TRUE(peer.write(std::string(size, 'x')));
        press(SDLK_RETURN);
    });
    host.dialogs.message("Wait");
    std::vector<std::uint8_t> received;
    EXPECT_TRUE(eventually([&] { return socket->receive(received), received.size() == size; }));
}

TEST_F(RealPlatform, OpensNothingButWebPages) {
    testing::internal::CaptureStderr();
    host.system.open_url("file:///bin/sh");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not open file:///bin/sh\n");
}

TEST_F(RealPlatform, TheBrowserGetsTheAddressAsItIsAndNoneOfOurSockets) {
    const std::filesystem::path opener = data.path / "xdg-open", told = data.path / "xdg-open.told";
    std::ofstream(opener) << R"sh(#!/bin/sh
        { echo "$1"; ls -l /proc/$$/fd/ | grep -v ' [012] ->' | grep -c socket; } >"$0.part"
        mv "$0.part" "$0.told")sh";
    permissions(opener, std::filesystem::perms::owner_all);
    // Copied, because setenv may overwrite the memory that getenv points to.
    const std::string path = getenv("PATH");
    setenv("PATH", (data.path.string() + ":" + path).c_str(), 1);
    const Loopback peer;
    const auto socket = host.network.open_socket();
    ASSERT_TRUE(socket->connect("127.0.0.1", peer.port, 10s));
    // A shell would expand the $(b) and stop at the semicolon, so the address arrives whole only
    // if none is involved.
    host.system.open_url("https://a.example/$(b);c");
    setenv("PATH", path.c_str(), 1);

    ASSERT_TRUE(eventually([&] { return exists(told); }));
    std::string url, sockets;
    std::ifstream(told) >> url >> sockets;
    EXPECT_EQ(url, "https://a.example/$(b);c");
    EXPECT_EQ(sockets, "0");
}

TEST_F(RealPlatform, AnInterstitialTakesTheInputUntilItIsClosed) {
    host.advertising.initialise("unit");
    host.advertising.load_interstitial();
    host.advertising.show_interstitial();
    // The A is swallowed by the interstitial, but the release of S passes, so a key held since
    // before does not stay down in the game. Escape closes it and is swallowed as well.
    press(SDLK_a);
    push({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_s}}});
    press(SDLK_ESCAPE);
    press(SDLK_d);
    EXPECT_EQ(keys(), (std::vector{key_of('S'), key_of('D')}));
}

TEST(HouseAdvertising, LoadsShowsAndCloses) {
    HouseAdvertising advertising;
    Picture picture;
    const auto paint = [&] {
        picture.canvas().begin_frame(white);
        advertising.paint(picture.canvas());
        picture.canvas().end_frame();
    };
    const auto result = [](std::string type, std::string loaded) {
        return AdvertisingResult{{"type", type}, {"loaded", loaded}};
    };
    // Before initialise a load fails with "0" and there is nothing to show. Results wait in a
    // queue and come out in the order of the calls.
    advertising.load_interstitial();
    advertising.show_interstitial();
    advertising.initialise("unit");
    advertising.add_banner("unit", 3);
    advertising.move_banner({336, 768 - advertising.banner_height()});
    advertising.load_interstitial();
    EXPECT_EQ(advertising.next_result(), result("interstitial_load", "0"));
    EXPECT_EQ(advertising.next_result(), result("banner_load", "1"));
    EXPECT_EQ(advertising.next_result(), result("interstitial_load", "1"));
    EXPECT_EQ(advertising.next_result(), std::nullopt);
    paint();
    picture.save("advertising_banner");
    // Row 687 is the last one above a banner of 80 rows at the bottom, and row 767 lies inside the
    // banner.
    EXPECT_EQ(picture.pixel(704, 687), white);
    EXPECT_NE(picture.pixel(704, 767), white);

    advertising.remove_banner();
    EXPECT_EQ(advertising.banner_width(), 0);
    advertising.show_interstitial();
    const auto click = [&](Point position) {
        advertising.intercept({.kind = Kind::pointer_down, .position = position});
        advertising.intercept({.kind = Kind::pointer_up, .position = position});
        paint();
    };
    // A click in the middle does not close the interstitial; the coral button does.
    click(picture_area.centre());
    picture.save("advertising_interstitial");
    ASSERT_EQ(picture.pixel(1105, 130), palette::coral.base);
    click({1105, 130});
    EXPECT_EQ(picture.pixel(704, 767), white);
    advertising.show_interstitial();
    EXPECT_FALSE(advertising.intercept({.kind = Kind::wheel})) << "one load is one showing";
}

TEST(Pacer, MakesUpForShortDelaysOnly) {
    Pacer pacer;
    // A made-up time, so the test never really waits.
    const Pacer::Clock::time_point start{1h};
    auto due = pacer.next_step(start);
    for (int step = 0; step < 60; ++step) {
        // Each call comes 3 ms late, and every tenth 40 ms late. The 60 steps still span one
        // second, as each step is reckoned from when the last was due and not from the call. After
        // a gap of seconds the pacer starts afresh at the current time instead of catching up.
        due = pacer.next_step(due + (step % 10 == 0 ? 40ms : 3ms));
    }
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(due - start), 1s);
    EXPECT_EQ(pacer.next_step(start + 5s), start + 5s);
    EXPECT_GT(pacer.next_step(start + 5s), start + 5s + 16ms);
}

TEST(Mixer, ASoundEndsUnlessItLoops) {
    const WithoutDevices without_devices;
    // The sv suffix keeps the zero bytes inside the header; a plain literal would end at the
    // first.
    const std::string wav = std::string("RIFF\x24\x04\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0"
                                        "\x40\x1f\0\0\1\0\x08\0data\0\x04\0\0"sv) +
                            std::string(1024, 'x');
    // The same bytes in their own storage, so that stopping hum must leave beep alone although
    // they sound alike.
    const std::string copy = wav;
    const Sound hum{"hum", wav}, beep{"beep", copy};
    Mixer mixer;
    mixer.play({"damaged", "RIFF"}, true);
    mixer.play(hum, true);
    mixer.play(beep, false);
    // The damaged sound never counts, and beep runs out by itself, which leaves the looping hum.
    EXPECT_TRUE(eventually([&] { return mixer.playing() == 1; }));
    mixer.play(beep, true);
    mixer.stop(hum);
    EXPECT_EQ(mixer.playing(), 1U);
    mixer.stop_all();
    EXPECT_EQ(mixer.playing(), 0U);
}

} // namespace
} // namespace tolvane
