// The engine's host on a real machine: a window and everything behind it.
#pragma once

#include "engine/host.h"

#include <filesystem>

namespace tolvane {

/// Where the game keeps its files unless told otherwise: "tolvane" under the XDG data home.
std::filesystem::path default_data_directory();

/// Where the game keeps what it can make again: "tolvane" under the XDG cache home.
std::filesystem::path default_cache_directory();

/// A process has one at a time.
class Platform {
public:
    /// Opens the window. Throws a `FatalError` that says why when it cannot. Without a
    /// `cache_directory`, nothing is cached on disk.
    Platform(const std::string& title, const std::filesystem::path& data_directory,
             std::string_view icon_svg, const std::filesystem::path& cache_directory = {});
    ~Platform();

    /// Valid for as long as the platform lives.
    Host host();

    /// Sleeps until the next of the 60 steps of a second is due.
    void wait_for_step();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace tolvane
