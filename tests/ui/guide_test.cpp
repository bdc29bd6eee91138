/*
 * Runs the guide's own example through a window's life, so the documentation cannot drift from the
 * code unnoticed. The markup is cut out of the guide, loaded, shown, used with the mouse and the
 * keyboard, shaken and closed. Between steps enough frames pass for the animations, and the checks
 * read the elements, the events and the painted pixels.
 */
#include "ui/markup.h"
#include "ui/ui_fixture.h"

#include <fstream>
#include <sstream>

namespace tolvane {
namespace {

using testing::Contains;

/// The first block of markup in docs/window-documents.md.
std::string example_in_guide() {
    std::ostringstream file;
    file << std::ifstream(WINDOW_GUIDE).rdbuf();
    const std::string guide = file.str();
    constexpr std::string_view fence = "```xml\n";
    // Without a fence, or without the file, `find` gives `npos` and `substr` throws
    // `std::out_of_range`, so a missing example fails the test.
    const std::string rest = guide.substr(guide.find(fence)).substr(fence.size());
    return rest.substr(0, rest.find("```"));
}

using GuideTest = UiPictureTest;

TEST_F(GuideTest, TheExampleOpensTakesANoteShakesAndCloses) {
    root = wle_load(ui, example_in_guide());
    // Loading alone shows nothing: the panel waits outside the picture until `wle_show` lets it
    // move in.
    EXPECT_FALSE(the("panel").area().overlaps(picture_area));
    wle_show(ui, root);
    frames(20);
    EXPECT_EQ(the("panel").area().centre(), picture_area.centre());
    EXPECT_EQ(the("entry").editing->tip_text, "Leave a note");

    // The `@`, the comma and the `<` all mean something in markup, so the note comes back
    // unchanged only if it is escaped below.
    const std::string note = "@you: nice world, <3";
    user.click(the("entry").area().centre());
    user.type(note);
    frames(2);
    user.click(the("sign").area().centre());
    frames(2);
    EXPECT_THAT(take_events(), Contains("sign mouse-press"));
    wle_replace_children(ui, root, id("notes"),
                         "<label style[notes.note]>" + markup_escape(the("entry").text) +
                             "</label>");
    frames(8);
    picture.save("ui_guide");
    EXPECT_EQ(ui.elements[the("notes").children.at(0)].text, note);
    EXPECT_GT(picture.count(the("notes").area(), rgb(100, 71, 27), 30), 100) << "the note";
    EXPECT_GT(picture.count(the("sign").area(), rgb(60, 180, 80)), 3000) << "the lit button";

    wle_perform(ui, root, Slot::on_error, true);
    // Few enough frames to catch the panel in mid-shake, well to the right of its resting place.
    frames(3);
    EXPECT_GT(the("panel").area().centre().x, picture_area.centre().x + 10);
    wle_close(ui, root);
    frames(20);
    EXPECT_THAT(events, Contains("overlay !tween"));
    EXPECT_FALSE(the("panel").area().overlaps(picture_area));
}

} // namespace
} // namespace tolvane
