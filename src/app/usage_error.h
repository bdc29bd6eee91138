// How a mistake in the options or the settings file is told.
#pragma once

#include <stdexcept>

namespace tolvane {

/// Its text is one line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
