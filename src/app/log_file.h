// A log file that never outgrows its bound: past it, the file is begun anew and the last one kept
// beside it, so that a service that runs for weeks, or is flooded, cannot fill the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace tolvane {

/// The size past which a log is begun anew.
inline constexpr std::uintmax_t longest_log = 4 << 20;

/// Moves the file at `path` to the same name with ".1" added, if it is longer than `longest`.
void begin_anew_past(const std::filesystem::path& path, std::uintmax_t longest);

class LogFile {
public:
    /// Appends to the file at `path`, making it and its directory if missing. `also_as`, when not
    /// negative, is a descriptor that is made to write to the same file, so that what the program
    /// writes there otherwise (standard error, say) follows the log. Throws `std::system_error`.
    LogFile(std::filesystem::path path, std::uintmax_t longest, int also_as = -1);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Writes the line and a line end in one piece. Safe on any thread.
    void write(std::string_view line);

private:
    void open();

    const std::filesystem::path path;
    const std::uintmax_t longest;
    const int also_as;
    std::mutex writing;
    int descriptor = -1;
};

} // namespace tolvane
