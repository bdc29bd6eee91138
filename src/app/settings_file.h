// The syntax of the file that `--config` names: a `name = value` on each line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane {

struct Setting {
    std::string name;
    std::vector<std::string> values;
};

/// A value is a text, in quotes or not, or a list of them: `[a, "b, c"]`. Outside quotes, a "#"
/// after a blank starts a comment. A name that is repeated gathers all its values. Throws
/// `UsageError` with the number of a bad line, but not its text, which might hold a secret.
std::vector<Setting> read_settings_file(std::istream& file);

} // namespace tolvane
