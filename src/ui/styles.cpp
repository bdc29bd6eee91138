/*
 * Reads style sheets made of nested blocks into named lists of slot values, and finds them again
 * by name. The parser strips all whitespace and walks the rest once with a single cursor, keeping
 * the open blocks on a stack so that each property lands in the innermost one. Property names
 * become slots, and shorthands spread one value over four of them. Errors are thrown as
 * FatalError, and styles entered before the error stay in the caller's StyleData.
 */
#include "ui/styles.h"

#include "engine/report.h"
#include "ui/slots.h"
#include "ui/ui.h"
#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane {
namespace {

/// Each block repeats the names of all around it, so without a limit a small sheet could ask for
/// any amount of memory.
constexpr std::size_t longest_style_name = 1024;

// One name that gives the same value to four slots. The shorthand has no slot of its own.
struct Shorthand {
    std::string_view name;
    std::array<std::string_view, 4> properties;
};

constexpr Shorthand background{"background",
                               {"background-1", "background-2", "background-3", "background-4"}};
constexpr Shorthand shorthands[] = {
    background,
    {"margin", {"margin-left", "margin-right", "margin-top", "margin-bottom"}},
    {"padding", {"padding-left", "padding-right", "padding-top", "padding-bottom"}},
};

/// The style's entry for `slot`, which starts as `value` if it is new.
StyleEntry& add_if_unset(StyleMap& style, Slot slot, const Value& value) {
    // An existing entry is returned unchanged, and the caller decides whether to overwrite it. Use
    // the reference at once, since a later addition may move the entries.
    const auto found = std::ranges::find(style, slot, &StyleEntry::slot);
    return found != style.end() ? *found : style.emplace_back(StyleEntry{slot, value});
}

// A shorthand only fills gaps, while a full name overwrites. With margin 5 and margin-left 2 the
// left margin is 2 and the others are 5, in whichever order they are written.
void apply_property(StyleMap& style, std::string_view name, std::string_view value_text,
                    const ConstantMap* constants) {
    const auto* shorthand = std::ranges::find(shorthands, name, &Shorthand::name);
    const bool is_shorthand = shorthand != std::end(shorthands);
    const Slot slot = wle_hashname(name);
    // Slot::children also stands for an unknown name, so "children" itself is refused here too.
    // Shorthands have to be let through first, because `wle_hashname` does not know them either.
    if (!is_shorthand && slot == Slot::children) {
        throw FatalError("Unknown parameter: " + std::string(name));
    }
    const Value value = wle_parse_value(value_text, constants, name);
    // Any background makes the alpha 1 unless the style already has one. A background-alpha
    // written later still replaces it, as it goes through the overwriting branch below.
    if (name == background.name || std::ranges::count(background.properties, name) > 0) {
        add_if_unset(style, wle_hashname("background-alpha"), 1);
    }
    if (is_shorthand) {
        for (const std::string_view property : shorthand->properties) {
            add_if_unset(style, wle_hashname(property), value);
        }
    } else {
        // Has to happen while parsing, because `apply_style` writes the finished entries without
        // asking.
        require_settable(slot, value);
        add_if_unset(style, slot, value).value = value;
    }
}

class StyleParser {
public:
    // The names and values handed around are views into `code`, so it must not change after the
    // constructor.
    StyleParser(std::string_view sheet, StyleData& into, const ConstantMap* known)
        : section(sheet), code(sheet), styles(into), constants(known) {
        // Spaces inside values go as well: "a b" becomes "ab".
        std::erase_if(code, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    }

    void parse() {
        while (at < code.size()) {
            if (code[at] == '}') {
                close_block();
                continue;
            }
            // In "box:{width:10;}" this takes "box" and leaves the cursor on '{', which opens a
            // block. The next round takes "width", finds '1' and reads a property up to the ';'.
            const std::string_view name = take_until(':');
            if (at < code.size() && code[at] == '{') {
                open_block(name);
            } else {
                read_property(name);
            }
        }
    }

private:
    struct Block {
        std::string name;
        std::shared_ptr<StyleMap> style;
    };

    std::string_view take_until(char separator) {
        const std::size_t end = code.find(separator, at);
        if (end == std::string::npos) {
            fail_here(std::string("missing '") + separator + "'");
        }
        const std::string_view taken = std::string_view(code).substr(at, end - at);
        at = end + 1;
        return taken;
    }

    void open_block(std::string_view name) {
        // A block "title" inside "box" is named "box.title".
        Block block{open.empty() ? "" : open.back().name + '.', std::make_shared<StyleMap>()};
        block.name += name;
        if (block.name.size() > longest_style_name) {
            fail_here("style name too long");
        }
        // Entered while still empty. The map is shared with the block on the stack, so properties
        // read later appear in `styles` too.
        styles.emplace(block.name, block.style);
        open.push_back(std::move(block));
        ++at;
    }

    void close_block() {
        if (open.empty()) {
            fail("too many } at pos " + position() + " in code " + code);
        }
        open.pop_back();
        ++at;
    }

    void read_property(std::string_view name) {
        if (open.empty()) {
            fail("property '" + std::string(name) + "' out of bounds: '" + std::string(section) +
                 "'");
        }
        apply_property(*open.back().style, name, take_until(';'), constants);
    }

    std::string position() const {
        // Counts characters from 1, in the text without whitespace, so it can be lower than the
        // position in the sheet.
        return std::to_string(utf8_length(std::string_view(code).substr(0, at)) + 1);
    }

    [[noreturn]] void fail_here(const std::string& problem) const {
        const std::string_view rest = std::string_view(code).substr(at);
        fail(problem + " at pos " + position() + " near " + std::string(utf8_slice(rest, 0, 100)));
    }

    [[noreturn]] static void fail(const std::string& problem) {
        throw FatalError("Error while parsing styles: " + problem);
    }

    std::string_view section;
    std::string code; ///< The section without its whitespace.
    StyleData& styles;
    const ConstantMap* constants;
    std::size_t at = 0;
    std::vector<Block> open; ///< Innermost last.
};

} // namespace

void wle_parse_styles(std::string_view section, StyleData& styles, const ConstantMap* constants) {
    StyleParser(section, styles, constants).parse();
}

// Expects the full dotted name. The reference points into `styles` and is good only as long as
// that entry stays.
const std::shared_ptr<const StyleMap>& wle_find_style(const StyleData& styles,
                                                      std::string_view name) {
    const auto found = styles.find(name);
    if (found == styles.end()) {
        throw FatalError("Undefined style name '" + std::string(name) + "'");
    }
    return found->second;
}

const StyleData* wle_get_styledata(const Ui& ui, ElementId root) {
    const auto found = ui.stylemap.find(root);
    return found != ui.stylemap.end() ? &found->second : nullptr;
}

} // namespace tolvane
