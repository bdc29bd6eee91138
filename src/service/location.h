// Where the players are said to be. A service among friends has one country for all of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::service {

struct Location {
    std::uint32_t iso_number = 0;
    std::string code;
    std::string name;
    std::string languages;
};

/// The country with that two-letter code, in either case. One that is not known is named by its
/// code, and has the number 0 and no languages.
Location location_of(std::string_view code);

} // namespace tolvane::service
