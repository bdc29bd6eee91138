// The screens on the real canvas, with the real fonts. Each leaves its picture in pictures/.
#include "game/art.h"
#include "game/captions.h"
#include "game/moderation/standing.h"
#include "game/profile.h"
#include "support/picture/picture.h"
#include "support/scenario/scenario.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

/// The most that the chat box and the banner cover.
constexpr Rect chat_area = Rect::sized(0, 0, 900, 168);
constexpr Rect banner_area = Rect::sized(292, 678, 728, 90);

// Shared edges count as enclosed, so a rectangle encloses itself. A caller that wants a margin has
// to shrink the outer one first.
bool encloses(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

struct Screens : testing::Test {
    // Set before any test launches the game, so that every frame is drawn on the real canvas and
    // bounds come from real fonts.
    Screens() { mod.canvas = &picture.canvas(); }

    /// Everything lies on the screen and in the open, and apart from all but the panel it is on.
    void expect_tidy() {
        std::vector<Rect> earlier;
        // Each instance is compared with those listed before it, so a panel has to come earlier in
        // the list than whatever lies on it.
        for (const auto& instance : mod.engine().instances.all) {
            const std::optional<Rect> bounds = instance_bounds(mod.engine(), *instance);
            // Instances without bounds or already gone take up no room, so they are left out of
            // the count below as well.
            if (!bounds || instance->gone) {
                continue;
            }
            SCOPED_TRACE(instance->object->name);
            EXPECT_TRUE(encloses(picture_area, *bounds));
            EXPECT_FALSE(bounds->overlaps(chat_area));
            EXPECT_FALSE(mod.machine.advertising.banner && bounds->overlaps(banner_area));
            for (const Rect& other : earlier) {
                // Shrinking the earlier one by a pixel on each side demands a real margin. On a
                // panel from 0 to 100, a button from 1 to 50 passes and one from 0 to 50 fails, as
                // would an exact duplicate.
                EXPECT_TRUE(!bounds->overlaps(other) || encloses(other.grown(-1), *bounds));
            }
            earlier.push_back(*bounds);
        }
        // An empty screen would pass every check above.
        EXPECT_GE(earlier.size(), 2);
    }

    void look_at(std::string_view name) {
        SCOPED_TRACE(name);
        expect_tidy();
        // The expectations before this do not stop the test, so an untidy screen is saved too and
        // can be looked at.
        picture.save(name);
    }

    // Declared before the scenario and so destroyed after it: the player holds a pointer to this
    // canvas.
    Picture picture;
    Scenario scenario{{.news = "Sofas, columns and ice have arrived! Break a column for a chance "
                               "of a sofa, and visit world START to see what others have built."}};
    Actor& mod = scenario.add_actor();
};

TEST_F(Screens, NothingOverlapsOrHides) {
    mod.launch();
    scenario.run(60);
    look_at("screen_loading");
    mod.wait_for(rm_login);
    look_at("screen_login");
    mod.try_register(moderator_name);
    mod.log_in(moderator_name);
    mod.machine.dialogs.question_answers = {true};
    mod.fill_in(obj_button_mod_username, "Warden");
    mod.click(obj_button_mod_undercover);
    mod.say("Hello, #1 builders!");
    // Sent to the player's own new name in lower case, which puts a private line in the chat next
    // to the public one.
    mod.say("/msg warden a private word");
    look_at("screen_worlds");
    profile_write(mod.game(), profile::gems, 1234.5);
    mod.open_tab(rm_store);
    look_at("screen_store");
    mod.open_tab(rm_quests);
    look_at("screen_quests");
    self_ban(mod.game(), 60, "testing");
    // The ban needs some steps to take the player to its screen before the picture is taken.
    scenario.run(50);
    look_at("screen_banned");
}

TEST_F(Screens, ALongTextIsCutToItsRoom) {
    mod.launch();
    Engine& engine = mod.engine();
    // text_width takes no font and depends on the one set here, while caption_clipped is given its
    // own.
    engine.pen.font = fnt_default;
    EXPECT_EQ(caption_clipped(engine, "short", fnt_default, 200), "short");

    const std::string word = caption_clipped(engine, std::string(300, 'W'), fnt_default, 200);
    EXPECT_THAT(word, testing::EndsWith("W..."));
    // The upper bound includes the dots, and the lower one catches a cut that throws away more
    // than it must.
    EXPECT_THAT(text_width(engine, word), testing::AllOf(testing::Gt(170), testing::Le(200)));

    // The last argument limits the lines, and # starts a new one: two of the four lines are kept,
    // with the dots at the end of the second.
    EXPECT_EQ(caption_clipped(engine, "one#two#three#four", fnt_default, 200, 2), "one#two...");
}

TEST_F(Screens, PagesPartBetweenWordsAndLoseNothingBeforeTheLast) {
    using testing::ElementsAre;
    mod.launch();
    const auto pages = [&](std::string_view text) {
        // A page here is 100 wide and one line high, and there are at most three of them.
        return caption_pages(mod.engine(), text, fnt_default, 100, 1, 3);
    };
    // Empty text still gives one page, so a caller can count on a first one.
    EXPECT_THAT(pages(""), ElementsAre(""));
    EXPECT_THAT(pages("Sofas##"), ElementsAre("Sofas"));
    EXPECT_THAT(pages("Sofas and columns"), ElementsAre("Sofas and", "columns"));
    // A word is split only when it is too wide for a line by itself: six letters fit here, and the
    // other two move on.
    EXPECT_THAT(pages("WWWWWWWW"), ElementsAre("WWWWWW", "WW"));
    // Text is lost only past the last page, where dots mark the missing d.
    EXPECT_THAT(pages("a#b#c#d"), ElementsAre("a", "b", "c..."));
}

} // namespace
} // namespace tolvane
