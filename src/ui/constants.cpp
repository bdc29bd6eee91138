/*
 * Turns the written values of the document language into numbers and texts, and keeps the
 * constants that stand for them. `wle_parse_valuelist` splits a section into names and raw values,
 * and hands each value to `wle_parse_value`, which tells the kinds apart by their first character
 * before it tries keywords and numbers. Malformed input ends in a `FatalError`.
 */
#include "ui/constants.h"

#include "engine/report.h"
#include "ui/ui.h"
#include "utf8/utf8.h"

#include <charconv>

namespace tolvane {
namespace {

constexpr std::pair<std::string_view, double> keywords[] = {
    {"true", 1},
    {"false", 0},
    {"max", size_max},
    {"min", size_min},
    {"preferred", size_preferred},
    {"top", 0},
    {"bottom", 1},
    {"stretch", number_of(SpriteFill::stretch)},
    {"crop-center", number_of(SpriteFill::crop_center)},
    {"crop", number_of(SpriteFill::crop)},
    {"scale", number_of(SpriteFill::scale)},
    {"sin", number_of(TweenType::sin)},
    {"ease", number_of(TweenType::ease)},
    {"shake", number_of(TweenType::shake)},
};

bool is_quote(char character) {
    return character == '\'' || character == '"';
}

// Works up digit by digit in a double, so long input cannot overflow an integer: "ff" gives 15,
// then 15 * 16 + 15 = 255. No digits at all give 0.
std::optional<double> parse_hexadecimal(std::string_view digits) {
    double number = 0;
    for (const char& character : digits) {
        int digit = 0;
        if (std::from_chars(&character, &character + 1, digit, 16).ec != std::errc{}) {
            return std::nullopt;
        }
        number = number * 16 + digit;
    }
    return number;
}

std::optional<double> parse_numeric(std::string_view text) {
    if (text.starts_with('$')) {
        return parse_hexadecimal(text.substr(1));
    }
    for (const auto& [keyword, number] : keywords) {
        if (text == keyword) {
            return number;
        }
    }
    return parse_number(text);
}

/// The last character goes whether or not it is a quote.
std::string_view unquoted(std::string_view text) {
    // Counted in characters, not bytes. A quoted ab has length 4, so 2 characters are taken from
    // position 1. A lone quote gives the empty text.
    const std::size_t length = utf8_length(text);
    return length < 2 ? std::string_view{} : utf8_slice(text, 1, length - 2);
}

const Value& constant_named(std::string_view name, const ConstantMap* constants) {
    if (!constants) {
        throw FatalError("Cannot use constants here: " + std::string(name));
    }
    const auto found = constants->find(name);
    if (found == constants->end()) {
        throw FatalError("Constant does not exist: " + std::string(name));
    }
    return found->second;
}

// `rest` must not be empty, since its first character is named.
FatalError unexpected_token(std::string_view rest) {
    return FatalError(std::string("SHWML: Unexpected token '") + rest.front() + "' near " +
                      std::string(utf8_slice(rest, 0, 100)));
}

} // namespace

Value wle_parse_value(std::string_view text, const ConstantMap* constants, std::string_view owner) {
    if (text.empty()) {
        return 0;
    }
    if (is_quote(text.front())) {
        return unquoted(text);
    }
    if (text.front() == '@') {
        return constant_named(text, constants);
    }
    if (const std::optional<double> number = parse_numeric(text)) {
        return *number;
    }
    throw FatalError("Cannot read the value '" + std::string(text) + "'" +
                     (owner.empty() ? "" : " of '" + std::string(owner) + "'"));
}

ConstantMap wle_parse_valuelist(std::string_view section, const ConstantMap* constants) {
    ConstantMap defined;
    std::string name;
    std::string value;
    bool in_value = false;
    // While set, ";" and ":" are plain text, and so are line breaks and tabs. Only the same kind
    // of quote closes it, so the other kind may stand inside.
    std::optional<char> open_quote;
    for (std::size_t at = 0; at < section.size(); ++at) {
        const char character = section[at];
        if (open_quote) {
            value += character;
            if (character == open_quote) {
                open_quote.reset();
            }
        } else if (character == ';') {
            // An entry is stored only at its ";". A repeated name is ignored, but its value is
            // still parsed and can still throw. The lookup uses `constants`, not `defined`, so an
            // entry cannot refer to an earlier one of the same section.
            defined.emplace(name, wle_parse_value(value, constants, name));
            name.clear();
            value.clear();
            in_value = false;
        } else if (in_value ? character == ':' : is_quote(character)) {
            throw unexpected_token(section.substr(at));
        } else if (character == ':') {
            in_value = true;
        } else if (is_quote(character)) {
            // The quotes stay in `value`, because `wle_parse_value` knows a text by them.
            value += character;
            open_quote = character;
        } else if (character != '\r' && character != '\n' && character != '\t') {
            (in_value ? value : name) += character;
        }
    }
    return defined;
}

void wle_set_constant(Ui& ui, const Value& name, Value value) {
    // Unlike in a constants section, the latest definition wins here.
    ui.constant_map.insert_or_assign('@' + to_text(name), std::move(value));
}

const ConstantMap* wle_get_constantdata(const Ui& ui, ElementId root) {
    // `constantmap` holds a map for each root, apart from the theme's `constant_map`. The pointer
    // returned leads into it, and is good only while that entry exists.
    const auto found = ui.constantmap.find(root);
    return found != ui.constantmap.end() ? &found->second : nullptr;
}

} // namespace tolvane
