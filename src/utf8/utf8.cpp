#include "utf8/utf8.h"

#include <algorithm>
#include <bit>

namespace tolvane {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

std::string with_letters_moved(std::string_view text, char from, char to) {
    constexpr int letter_count = 26;
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c < from + letter_count) {
            c = static_cast<char>(c - from + to);
        }
    }
    return result;
}

} // namespace

char32_t utf8_next(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4 || offset + length - 1 > text.size()) {
        return replacement_character;
    }
    char32_t code = lead & (0x7F >> length);
    for (const char byte : text.substr(offset, length - 1)) {
        if ((byte & 0xC0) != 0x80) {
            return replacement_character;
        }
        code = code << 6 | (byte & 0x3F);
    }
    offset += length - 1;
    return code <= 0x10FFFF ? code : replacement_character;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size(); ++length) {
        utf8_next(text, offset);
    }
    return length;
}

std::size_t utf8_offset(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (; index > 0 && offset < text.size(); --index) {
        utf8_next(text, offset);
    }
    return offset;
}

std::string_view utf8_slice(std::string_view text, std::size_t first, std::size_t count) {
    text.remove_prefix(utf8_offset(text, first));
    return text.substr(0, utf8_offset(text, count));
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return text.substr(0, 0);
    }
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

std::string lower_case(std::string_view text) {
    return with_letters_moved(text, 'A', 'a');
}

bool same_in_lower_case(std::string_view one, std::string_view other) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return one.size() == other.size() &&
           std::equal(one.begin(), one.end(), other.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string upper_case(std::string_view text) {
    return with_letters_moved(text, 'a', 'A');
}

} // namespace tolvane
