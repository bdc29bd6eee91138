// The option parser has a reader of its own, but that one cuts a text short at any "#" and drops a
// name's later lines, both without a word.
#include "app/settings_file.h"

#include "app/usage_error.h"

#include <algorithm>
#include <istream>
#include <optional>

namespace tolvane {
namespace {

constexpr std::string_view blanks = " \t\r";
constexpr std::string_view name_characters = "abcdefghijklmnopqrstuvwxyz0123456789-_";

void skip_blanks(std::string_view& rest) {
    rest.remove_prefix(std::min(rest.find_first_not_of(blanks), rest.size()));
}

std::string_view take_front(std::string_view& rest, std::size_t count) {
    const std::string_view front = rest.substr(0, count);
    rest.remove_prefix(front.size());
    return front;
}

/// Takes `mark` if it is the next thing after blanks.
bool take_mark(std::string_view& rest, char mark) {
    skip_blanks(rest);
    const bool found = rest.starts_with(mark);
    rest.remove_prefix(found ? 1 : 0);
    return found;
}

bool is_at_end(std::string_view rest) {
    return take_mark(rest, '#') || rest.empty();
}

/// Takes a text in quotes, or else all that stands before a comment or one of `stops`.
std::optional<std::string> take_text(std::string_view& rest, std::string_view stops) {
    for (const char quote : {'"', '\''}) {
        if (std::string_view quoted = rest; take_mark(quoted, quote)) {
            const std::string text(take_front(quoted, quoted.find(quote)));
            rest = quoted;
            return take_mark(rest, quote) ? std::optional(text) : std::nullopt;
        }
    }
    std::string_view bare =
        take_front(rest, std::min({rest.find(" #"), rest.find("\t#"), rest.find_first_of(stops)}));
    skip_blanks(bare);
    return std::string(bare.substr(0, bare.find_last_not_of(blanks) + 1));
}

/// Takes what follows a "[", up to and with its "]". False if that is no list.
bool take_list(std::string_view& rest, std::vector<std::string>& texts) {
    for (bool more = true; !take_mark(rest, ']'); more = take_mark(rest, ',')) {
        const std::optional<std::string> text = take_text(rest, ",]");
        if (!more || !text) {
            return false;
        }
        texts.push_back(*text);
    }
    return true;
}

std::optional<Setting> parse_line(std::string_view rest) {
    skip_blanks(rest);
    Setting setting{std::string(take_front(rest, rest.find_first_not_of(name_characters)))};
    if (setting.name.empty() || !take_mark(rest, '=')) {
        return std::nullopt;
    }
    if (std::string_view list = rest; take_mark(list, '[')) {
        return take_list(list, setting.values) && is_at_end(list) ? std::optional(setting)
                                                                  : std::nullopt;
    }
    const std::optional<std::string> text = take_text(rest, "");
    if (!text || !is_at_end(rest)) {
        return std::nullopt;
    }
    setting.values.push_back(*text);
    return setting;
}

} // namespace

std::vector<Setting> read_settings_file(std::istream& file) {
    std::vector<Setting> settings;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (is_at_end(line) || line.starts_with(';')) {
            continue;
        }
        const std::optional<Setting> setting = parse_line(line);
        if (!setting) {
            throw UsageError("Line " + std::to_string(number) +
                             " of the settings file is not of the form name = value");
        }
        const auto known = std::ranges::find(settings, setting->name, &Setting::name);
        if (known != settings.end()) {
            std::ranges::copy(setting->values, std::back_inserter(known->values));
        } else if (!setting->values.empty()) {
            settings.push_back(*setting);
        }
    }
    return settings;
}

} // namespace tolvane
