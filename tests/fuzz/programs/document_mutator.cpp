// Changing a document in ways that mostly leave it well formed. Few changes to its bare bytes get
// past the loader, and so to the layout, the tweens and the drawing.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t limit);

namespace tolvane {
namespace {

using Dice = std::minstd_rand;

constexpr std::string_view awkward_values[] = {
    "0",   "1",    "-1",   "2",     "3",      "7",      "0.001", "0.5", "40",  "5000",
    "1e9", "-1e9", "1e19", "1e308", "-1e308", "1e-308", "''",    "min", "max", "preferred",
};

/// The place behind one of the marks; the end if there is none.
std::size_t behind_any(std::string_view marks, const std::string& text, Dice& dice) {
    const std::size_t mark = text.find_first_of(marks, dice() % text.size());
    return mark == std::string::npos ? text.size() : mark + 1;
}

void replace_value(std::string& text, Dice& dice) {
    const std::size_t start = behind_any(":=", text, dice);
    text.replace(start, text.find_first_of(";,]{", start) - start,
                 awkward_values[dice() % std::size(awkward_values)]);
}

/// Asks libFuzzer for a word of the dictionary that ends with `mark`, and puts it behind another.
void insert_word(char mark, std::string& text, Dice& dice) {
    for (int tries = 0; tries < 50; ++tries) {
        std::uint8_t word[40]{};
        const std::size_t size = LLVMFuzzerMutate(word, 0, sizeof word);
        if (size > 1 && word[size - 1] == mark) {
            text.insert(behind_any({&mark, 1}, text, dice), std::string(word, word + size));
            return;
        }
    }
}

/// Puts some of what follows a tag into an element of its own.
void wrap(std::string& text, Dice& dice) {
    constexpr const char* tags[] = {"canvas", "container", "multielement", "scrollbox"};
    const std::string tag = tags[dice() % std::size(tags)];
    const std::size_t start = behind_any(">", text, dice);
    if (const std::size_t end = text.find("</", start); end != std::string::npos) {
        text.insert(end, "</" + tag + ">").insert(start, "<" + tag + " style[s]>");
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t limit, unsigned seed) {
    Dice dice(seed);
    if (size == 0 || dice() % 2) {
        return LLVMFuzzerMutate(data, size, limit);
    }
    std::string text(data, data + size);
    switch (dice() % 8) {
    case 0: wrap(text, dice); break;
    case 1: insert_word('>', text, dice); break;
    case 2:
    case 3: insert_word(';', text, dice); break;
    default: replace_value(text, dice);
    }
    return text.copy(reinterpret_cast<char*>(data), limit);
}

} // namespace tolvane
