/*
 * Turns a country code into the number, name and languages that a client is told when it logs in.
 * The search runs over a fixed table and has no failure to report: a code that the table lacks
 * still gives a usable answer.
 */
#include "service/location.h"

#include "utf8/utf8.h"

namespace tolvane::service {
namespace {

struct Country {
    const char* code;
    std::uint32_t iso_number;
    const char* name;
    const char* languages;
};

// Codes stand in upper case, since the search compares them with an upper-cased input and would
// never match a lower-case row. Numbers drop the leading zeros of the ISO form: 032 would be read
// as octal, 26. Languages are joined by commas without spaces.
constexpr Country countries[] = {
    {"AR", 32, "Argentina", "es"},
    {"AT", 40, "Austria", "de"},
    {"AU", 36, "Australia", "en"},
    {"BE", 56, "Belgium", "nl,fr,de"},
    {"BR", 76, "Brazil", "pt"},
    {"CA", 124, "Canada", "en,fr"},
    {"CH", 756, "Switzerland", "de,fr,it"},
    {"CN", 156, "China", "zh"},
    {"CZ", 203, "Czechia", "cs"},
    {"DE", 276, "Germany", "de"},
    {"DK", 208, "Denmark", "da"},
    {"EE", 233, "Estonia", "et"},
    {"EG", 818, "Egypt", "ar"},
    {"ES", 724, "Spain", "es"},
    {"FI", 246, "Finland", "fi,sv"},
    {"FR", 250, "France", "fr"},
    {"GB", 826, "United Kingdom", "en"},
    {"GR", 300, "Greece", "el"},
    {"HU", 348, "Hungary", "hu"},
    {"ID", 360, "Indonesia", "id"},
    {"IE", 372, "Ireland", "en,ga"},
    {"IN", 356, "India", "hi,en"},
    {"IT", 380, "Italy", "it"},
    {"JP", 392, "Japan", "ja"},
    {"KR", 410, "South Korea", "ko"},
    {"LT", 440, "Lithuania", "lt"},
    {"LV", 428, "Latvia", "lv"},
    {"MX", 484, "Mexico", "es"},
    {"NG", 566, "Nigeria", "en"},
    {"NL", 528, "Netherlands", "nl"},
    {"NO", 578, "Norway", "no"},
    {"NZ", 554, "New Zealand", "en,mi"},
    {"PH", 608, "Philippines", "tl,en"},
    {"PL", 616, "Poland", "pl"},
    {"PT", 620, "Portugal", "pt"},
    {"RO", 642, "Romania", "ro"},
    {"RU", 643, "Russia", "ru"},
    {"SE", 752, "Sweden", "sv"},
    {"TH", 764, "Thailand", "th"},
    {"TR", 792, "Turkey", "tr"},
    {"UA", 804, "Ukraine", "uk"},
    {"US", 840, "United States", "en"},
    {"VN", 704, "Vietnam", "vi"},
    {"ZA", 710, "South Africa", "zu,xh,af,en"},
};

} // namespace

Location location_of(std::string_view code) {
    const std::string wanted = upper_case(code);
    for (const Country& country : countries) {
        if (wanted == country.code) {
            return {country.iso_number, wanted, country.name, country.languages};
        }
    }
    // "xx" comes out as number 0, code and name "XX", and no languages.
    return {0, wanted, wanted, ""};
}

} // namespace tolvane::service
