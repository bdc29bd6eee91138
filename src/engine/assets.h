// The files of assets/, compiled into the program.
#pragma once

#include <string_view>

namespace tolvane {

/// The text of the file at `path` below assets/, such as "sprites/spr_gem.svg". It lives as long
/// as the program. Asking for a file that is not there is a fatal error.
std::string_view asset(std::string_view path);

} // namespace tolvane
