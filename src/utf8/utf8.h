// UTF-8 text counted in characters. A byte that fits no sequence counts as one character. It
// builds on nothing else, so that every folder may use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

/// Returns the code point at byte `offset`, which must lie inside `text`, and moves `offset` past
/// it. A stray byte reads as U+FFFD.
char32_t utf8_next(std::string_view text, std::size_t& offset);

/// The number of characters in `text`.
std::size_t utf8_length(std::string_view text);

/// The byte at which character `index` (from 0) starts; the text's size when there are fewer.
std::size_t utf8_offset(std::string_view text, std::size_t index);

/// At most `count` characters, from character `first` (from 0) on.
std::string_view utf8_slice(std::string_view text, std::size_t first,
                            std::size_t count = std::string_view::npos);

/// How many characters the longest start of `text` has that `accepts` takes. `accepts` is asked
/// about some starts only, halving the range between one that it takes and one that it refuses,
/// so it should take every start shorter than one that it takes. The empty start is never asked
/// about: it counts as taken.
template <typename Accepts>
std::size_t utf8_longest_start(std::string_view text, const Accepts& accepts) {
    std::size_t taken = 0;
    std::size_t refused = utf8_length(text);
    if (refused == 0 || accepts(text)) {
        return refused;
    }
    while (refused - taken > 1) {
        const std::size_t middle = taken + (refused - taken) / 2;
        (accepts(utf8_slice(text, 0, middle)) ? taken : refused) = middle;
    }
    return taken;
}

/// `text` without the spaces, tabs and line breaks at either end.
std::string_view trimmed(std::string_view text);

/// `text` with A to Z in lower case. Other letters stay, so every machine agrees on a name.
std::string lower_case(std::string_view text);

/// Whether the two are the same in `lower_case`, found without building either.
bool same_in_lower_case(std::string_view one, std::string_view other);

/// `text` with a to z in upper case.
std::string upper_case(std::string_view text);

} // namespace tolvane
