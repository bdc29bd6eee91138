/*
 * Turns a window document into a laid-out element tree and later adds markup to it. Loading cuts
 * out the three sections, reads the constants before the styles, whose parser is given them, and
 * builds the tree from both. The two maps are then filed under the root's id, where
 * append_children looks them up for markup that arrives later.
 */
#include "ui/document.h"

#include "engine/report.h"
#include "engine/rooms.h"
#include "ui/layout.h"
#include "ui/markup.h"
#include "ui/traversal.h"
#include "ui/tree.h"
#include "ui/ui.h"

namespace tolvane {
namespace {

constexpr int layouts_at_load = 10;

std::string_view section_of(std::string_view document, const std::string& name) {
    const std::string opening = '<' + name + '>';
    const std::string closing = "</" + name + '>';
    const std::size_t begin = document.find(opening);
    const std::size_t end = document.find(closing);
    if (begin == std::string_view::npos || end == std::string_view::npos) {
        throw FatalError("Window document lacks " +
                         (begin == std::string_view::npos ? opening : closing));
    }
    if (end < begin) {
        throw FatalError("Window document has " + closing + " before " + opening);
    }
    // The first cut ends before the closing tag and the second drops the opening one: with begin
    // 0, end 10 and an opening tag of 8 characters, 2 characters remain. The view points into the
    // caller's text.
    return document.substr(begin, end - begin).substr(opening.size());
}

} // namespace

ElementId wle_load(Ui& ui, std::string_view document) {
    const std::string_view constants_section = section_of(document, "constants");
    const std::string_view styles_section = section_of(document, "styles");
    const std::string_view layout_section = section_of(document, "layout");

    ConstantMap constants = wle_parse_valuelist(constants_section, &ui.constant_map);
    // Names already present are skipped by insert, so the document's own constants win over the
    // theme's.
    constants.insert(ui.constant_map.begin(), ui.constant_map.end());
    StyleData styles;
    wle_parse_styles(styles_section, styles, &constants);
    const ElementId root = parse_window_layout(ui, layout_section, styles, constants);
    // Moved only now, since the parse above still reads both maps and yields the root that keys
    // them.
    ui.stylemap[root] = std::move(styles);
    ui.constantmap[root] = std::move(constants);

    load_default_fonts(ui);
    const Room& room = room_current(ui.engine);
    for (int pass = 0; pass < layouts_at_load; ++pass) {
        wle_position(ui, root, {0, 0, room.width, room.height});
    }
    return root;
}

void wle_replace_children(Ui& ui, ElementId root, ElementId container, std::string_view markup) {
    wle_destroy(ui, container, true);
    // The container itself has to survive the call above, because its record is used again here.
    append_children(ui, root, container, markup);
}

void append_children(Ui& ui, ElementId root, ElementId container, std::string_view markup) {
    // Any ancestor may have a cache that lists the old children: each child of a scroll box does.
    for (ElementId id = container; id != ElementId::none; id = ui.elements[id].parent) {
        wle_invalidate_cache(ui, id);
    }
    ui.elements[root].content_changed = true;
    ui.elements[container].content_changed = true;
    wle_parse_layout(ui, markup, wle_get_styledata(ui, root), wle_get_constantdata(ui, root),
                     container);
}

} // namespace tolvane
