/*
 * Turns markup into a tree of elements with a small state machine. Each character either changes
 * the parser's position or is appended to the string that the position gathers. A tag's name
 * creates an element, its bracketed values are applied to that element one at a time, and ">"
 * attaches it to the innermost open element, opens it or closes one. Whatever is not well formed
 * ends in a FatalError. markup_escape is the counterpart for text that is to pass through this
 * reader unharmed, so the two must agree on which characters are special.
 */
#include "ui/markup.h"

#include "engine/report.h"
#include "ui/slots.h"
#include "ui/tree.h"
#include "ui/ui.h"
#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane {
namespace {

// Several names may share a type, as label and button do. The closing tag is still compared by
// name, so a button cannot be closed as a label.
constexpr std::pair<std::string_view, ElementType> tags[] = {
    {"label", ElementType::label},      {"button", ElementType::label},
    {"textbox", ElementType::text_box}, {"arrow", ElementType::arrow},
    {"multielement", ElementType::row}, {"container", ElementType::container},
    {"canvas", ElementType::canvas},    {"scrollbox", ElementType::scroll_box},
};

// Maps a parameter to the member of States that it fills. Most events can be written with or
// without "on", but hover and unhover have the short form alone.
constexpr std::pair<std::string_view, StateMap States::*> state_parameters[] = {
    {"hover", &States::on_hover},
    {"unhover", &States::on_unhover},
    {"open", &States::on_open},
    {"onopen", &States::on_open},
    {"close", &States::on_close},
    {"onclose", &States::on_close},
    {"special", &States::on_special},
    {"onspecial", &States::on_special},
    {"unspecial", &States::on_unspecial},
    {"onunspecial", &States::on_unspecial},
    {"extrawindow", &States::on_extrawindow},
    {"onextrawindow", &States::on_extrawindow},
    {"unextrawindow", &States::on_unextrawindow},
    {"onunextrawindow", &States::on_unextrawindow},
    {"error", &States::on_error},
    {"onerror", &States::on_error},
    {"unerror", &States::on_unerror},
    {"onunerror", &States::on_unerror},
};

template <class Meaning, std::size_t size>
std::optional<Meaning> look_up(const std::pair<std::string_view, Meaning> (&table)[size],
                               std::string_view name) {
    const auto* found = std::ranges::find(table, name, [](const auto& row) { return row.first; });
    return found != std::end(table) ? std::optional(found->second) : std::nullopt;
}

// "@" is not in the set. A backslash before it stays in the text, and text_content removes it.
bool is_escapable(char character) {
    return std::string_view("<>/\\[],").find(character) != std::string_view::npos;
}

bool is_line_break(char character) {
    return character == '\r' || character == '\n';
}

/// Reads markup in one pass, a character at a time.
class MarkupParser {
public:
    enum class Outermost { any_number, exactly_one };

    // Keeps references to its arguments, which must outlive it. The reading state is set up here
    // and not by parse, so a parser serves for a single call.
    MarkupParser(Ui& into, std::string_view source, const StyleData& known_styles,
                 const ConstantMap* known_constants)
        : ui(into), markup(source), styles(known_styles), constants(known_constants) {}

    ElementId parse(ElementId parent_of_outermost, Outermost allowed) {
        parent = parent_of_outermost;
        outermost = allowed;
        for (; at < markup.size(); ++at) {
            // May itself move `at` on by one, when a backslash takes the next character with it.
            read(markup[at]);
        }
        check_complete();
        close_text_box_chain();
        return result;
    }

private:
    /// Error texts quote these numbers.
    enum class Position { tag_name = 1, parameter_name, parameter_value, text, before_first_tag };

    // These characters are special in text and values too. An unescaped "/" is dropped there, and
    // an unescaped comma or bracket in text is a fatal error. A line break is counted and leaves
    // nothing behind, so text broken after "a" and going on with "b" reads "ab".
    void read(char character) {
        switch (character) {
        case '\r':
        case '\n': ++line; break;
        case '<': begin_tag(); break;
        case '>': end_tag(); break;
        case '\\': read_backslash(); break;
        case ' ':
        case '\t': read_blank(character); break;
        case '/': (in_first_word ? closing : self_closing) = true; break;
        case '[': begin_values(); break;
        case ',': end_value(); break;
        case ']': end_values(); break;
        default: append(character);
        }
    }

    void append(char character) {
        switch (position) {
        case Position::tag_name: tag_name += character; break;
        case Position::parameter_name: parameter += character; break;
        case Position::parameter_value: value += character; break;
        case Position::text: text += character; break;
        case Position::before_first_tag: break;
        }
    }

    void read_backslash() {
        // A backslash before an ordinary character, or at the very end, is itself text, and the
        // character after it is read as usual.
        const bool escapes = at + 1 < markup.size() && is_escapable(markup[at + 1]);
        if (position == Position::text && text.empty()) {
            text_starts_escaped = escapes;
        }
        append(escapes ? markup[++at] : '\\');
    }

    void read_blank(char blank) {
        in_first_word = false;
        // Spaces before the first character of a text are dropped, but tabs are kept. Blanks in
        // parameter names and values vanish altogether, which is why "window, border" gives the
        // style names "window" and "border".
        const bool is_leading_space = blank == ' ' && text.empty();
        if (position == Position::tag_name) {
            end_tag_name(100);
        } else if (position == Position::text && !is_leading_space) {
            text += blank;
        }
    }

    void begin_tag() {
        // The text gathered so far is left alone, because a closing tag still has to hand it to
        // its element.
        position = Position::tag_name;
        in_first_word = true;
        self_closing = false;
    }

    void end_tag_name(std::size_t excerpt_length) {
        const std::optional<ElementType> type = look_up(tags, tag_name);
        if (!type) {
            throw FatalError("Unknown tag name: '" + tag_name + "'" + where(excerpt_length));
        }
        // `current` is reset at each ">", so an element here means that a second "<" came before
        // the first tag was finished.
        if (current != ElementId::none) {
            reject("Unexpected token '<' inside a tag");
        }
        // A closing tag makes no element. It only has its name checked against the table here, and
        // against the open element in close_element.
        if (!closing) {
            current = wle_create(ui, *type);
            ui.elements[current].style.edit().tag_name = tag_name;
            if (type == ElementType::text_box) {
                chain_text_box();
            }
        }
        position = Position::parameter_name;
        parameter.clear();
        value.clear();
    }

    void end_tag() {
        // With no blank after the name, as in "<label>", nothing has ended the name yet and no
        // element exists.
        if (position == Position::tag_name) {
            end_tag_name(150);
        }
        check_tag_finished();
        // Done once the parameters have all been applied, since they change the style.
        if (current != ElementId::none) {
            share_style(ui, current);
        }
        if (closing) {
            close_element();
        } else if (self_closing) {
            add_complete_element();
        } else {
            open_element();
        }
        position = Position::text;
        current = ElementId::none;
        tag_name.clear();
        // Cleared after the branches above, which still read the name and the text. As opening a
        // child also clears the text, an element keeps only what follows its last child.
        text.clear();
        closing = text_starts_escaped = false;
    }

    void check_tag_finished() const {
        if (!in_tag()) {
            reject("Unexpected token '>' outside a tag");
        }
        // Outside brackets, a leftover parameter name is one that never got its "[", as in "<label
        // name>".
        if (position == Position::parameter_value || !parameter.empty()) {
            const std::string what =
                position == Position::parameter_value ? "parameter" : "tagname";
            throw FatalError("SHWLS: Unfinished " + what + " " + tag_name + " at position " +
                             std::to_string(characters_read() + 1) + " near parameter name " +
                             parameter);
        }
        if (closing && self_closing) {
            reject("Tag '" + tag_name + "' is both closing and self-closing");
        }
    }

    void open_element() {
        // Checked before the push, so the 128th level is accepted and the 129th refused.
        if (open.size() == max_markup_depth) {
            reject("Elements are nested too deeply");
        }
        if (!open.empty()) {
            wle_add(ui, open.back(), current);
        } else if (result != ElementId::none && outermost == Outermost::exactly_one) {
            reject("More than one outermost element");
        } else {
            // With any number allowed, a later outermost element replaces an earlier one as the
            // result.
            result = current;
        }
        open.push_back(current);
    }

    void add_complete_element() {
        // Outermost elements have to be opened and closed, so `result` is set in open_element
        // alone.
        if (open.empty()) {
            reject("Self-closing tag '" + tag_name + "' outside every element");
        }
        wle_add(ui, open.back(), current);
    }

    void close_element() {
        if (open.empty()) {
            reject("Closing tag '" + tag_name + "' with no element open");
        }
        const ElementId id = open.back();
        open.pop_back();
        if (open.empty()) {
            // Inner elements were attached when they opened. An outermost one joins the given
            // parent only here, with its content already in place.
            wle_add(ui, parent, id);
        }
        Element& element = ui.elements[id];
        if (element.style->tag_name != tag_name) {
            throw FatalError("SHWLS: Wrong closing tag for '" + element.style->tag_name +
                             "': " + tag_name + "'" + where(150));
        }
        element.text = text_content();
    }

    std::string text_content() const {
        // The whole text is taken as one value, so a constant cannot be mixed with other words. A
        // text read as "\@home" becomes "@home", while one written as "\\@home" keeps its
        // backslash and reads "\@home".
        if (text.starts_with('@')) {
            return to_text(wle_parse_value(text, constants));
        }
        // A backslash that was itself escaped is text, even before an "@".
        return text.starts_with("\\@") && !text_starts_escaped ? text.substr(1) : text;
    }

    void begin_values() {
        if (position != Position::parameter_name) {
            throw FatalError("Unexpected token '['");
        }
        if (closing) {
            reject("Parameter '" + parameter + "' in a closing tag");
        }
        position = Position::parameter_value;
    }

    // Each comma applies the value before it at once, and "]" does the same for the last one, so
    // values take effect in the order they are written.
    void end_value() {
        if (position != Position::parameter_value) {
            throw FatalError("Unexpected token ','");
        }
        apply_value();
        value.clear();
    }

    void end_values() {
        end_value();
        position = Position::parameter_name;
        parameter.clear();
    }

    void apply_value() {
        Element& element = ui.elements[current];
        if (parameter == "style") {
            apply_style(element, *wle_find_style(styles, value));
        } else if (parameter == "name") {
            // A repeated value replaces the one before: "name[a,b]" leaves "b". The same holds for
            // the state parameters below, whereas several styles are applied one after another.
            element.name = value;
        } else if (parameter == "property") {
            apply_property();
        } else {
            const StateMap& state = wle_find_style(styles, value);
            const auto field = look_up(state_parameters, parameter);
            if (!field) {
                throw FatalError("Unknown parameter name '" + parameter + "'");
            }
            States& states = *element.states;
            states.*field.value() = state;
        }
    }

    void apply_property() {
        const std::string_view entry = value;
        // Splits at the first "=" only, so a value may contain more of them: "font=@f_title" gives
        // "font" and "@f_title". Both parts are views into `value`, which must stay unchanged
        // until wle_set returns.
        const std::size_t equals = entry.find('=');
        const bool whole = equals != std::string_view::npos;
        const std::string_view name = whole ? entry.substr(0, equals) : "";
        const std::string_view value_text = whole ? entry.substr(equals + 1) : "";
        wle_set(ui, current, name, wle_parse_value(value_text, constants, name));
    }

    // Links boxes in the order their tags appear. For A, B and C, both keys lead from A to B and
    // from B to C. At the end close_text_box_chain lets Tab go from C back to A, while Enter leads
    // nowhere. A lone box is its own Tab target.
    void chain_text_box() {
        if (last_text_box == ElementId::none) {
            first_text_box = current;
        } else {
            Element& previous = ui.elements[last_text_box];
            previous.editing->next_tab = previous.editing->next_enter = current;
        }
        last_text_box = current;
    }

    void close_text_box_chain() {
        if (last_text_box != ElementId::none) {
            Element& last = ui.elements[last_text_box];
            last.editing->next_tab = first_text_box;
            last.editing->next_enter = ElementId::none;
        }
    }

    void check_complete() const {
        if (in_tag()) {
            reject("The markup ends inside tag '" + tag_name + "'");
        }
        if (!open.empty()) {
            reject("The markup ends with '" + ui.elements[open.back()].style->tag_name +
                   "' still open");
        }
        // Empty markup is acceptable for wle_parse_layout, which then returns none.
        if (result == ElementId::none && outermost == Outermost::exactly_one) {
            reject("The markup ends without any element");
        }
    }

    bool in_tag() const {
        return position != Position::text && position != Position::before_first_tag;
    }

    // `at` counts bytes, but messages count characters. This walks the markup from its start,
    // which is affordable because only error texts ask for it.
    std::size_t characters_read() const { return utf8_length(markup.substr(0, at)); }

    /// The line, the markup from three characters back, and the position code.
    std::string where(std::size_t excerpt_length) const {
        // The unsigned subtraction must not wrap near the start: after 10 characters the excerpt
        // begins at 7, after 2 at 0.
        const std::size_t first = std::max<std::size_t>(characters_read(), 3) - 3;
        return " at line " + std::to_string(line) + ": " +
               std::string(utf8_slice(markup, first, excerpt_length)) + " (" +
               std::to_string(number_of(position)) + ")";
    }

    [[noreturn]] void reject(const std::string& problem) const {
        throw FatalError("SHWLS: " + problem + where(150));
    }

    Ui& ui;
    std::string_view markup;
    const StyleData& styles;
    // May be null, and is handed to wle_parse_value as it came.
    const ConstantMap* constants;
    ElementId parent = ElementId::none;
    Outermost outermost = Outermost::any_number;

    std::size_t at = 0;
    std::size_t line = 0; ///< CR and LF count one each.
    Position position = Position::before_first_tag;
    std::string tag_name, parameter, value, text; ///< What each position has gathered.
    bool text_starts_escaped = false;
    /// No blank has come since the last "<". A "/" now makes a closing tag, and later a
    /// self-closing one.
    bool in_first_word = false;
    bool closing = false;
    bool self_closing = false;

    ElementId current = ElementId::none; ///< Made for the tag being read.
    std::vector<ElementId> open;         ///< Innermost last.
    ElementId result = ElementId::none;
    ElementId first_text_box = ElementId::none;
    ElementId last_text_box = ElementId::none;
};

} // namespace

ElementId wle_parse_layout(Ui& ui, std::string_view markup, const StyleData* styles,
                           const ConstantMap* constants, ElementId parent) {
    // Checked here because the parser takes the styles by reference.
    if (!styles) {
        throw FatalError(
            "Style data is -1 (not found). Please check your parameters to wle_parse_layout");
    }
    return MarkupParser(ui, markup, *styles, constants)
        .parse(parent, MarkupParser::Outermost::any_number);
}

ElementId parse_window_layout(Ui& ui, std::string_view markup, const StyleData& styles,
                              const ConstantMap& constants) {
    return MarkupParser(ui, markup, styles, &constants)
        .parse(ElementId::none, MarkupParser::Outermost::exactly_one);
}

std::string markup_escape(std::string_view text) {
    std::string escaped;
    // The reader drops leading spaces and line breaks, so an "@" behind them would still come
    // first and name a constant. " @a/b" therefore becomes " \@a\/b". A tab is kept by the reader
    // and so ends the start.
    bool at_start = true; // All so far will be dropped when it is read.
    for (const char character : text) {
        if (is_escapable(character) || (at_start && character == '@')) {
            escaped += '\\';
        }
        escaped += character;
        at_start = at_start && (character == ' ' || is_line_break(character));
    }
    return escaped;
}

} // namespace tolvane
