#include "app/log_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tolvane {

void begin_anew_past(const std::filesystem::path& path, std::uintmax_t longest) {
    std::error_code unknown;
    if (const std::uintmax_t size = std::filesystem::file_size(path, unknown);
        !unknown && size > longest) {
        std::filesystem::rename(path, path.string() + ".1", unknown);
    }
}

LogFile::LogFile(std::filesystem::path its_path, std::uintmax_t its_longest, int its_also_as)
    : path(std::move(its_path)), longest(its_longest), also_as(its_also_as) {
    std::error_code ignored; // Opening says why, should this fail.
    std::filesystem::create_directories(path.parent_path(), ignored);
    open();
}

LogFile::~LogFile() {
    close(descriptor);
}

void LogFile::write(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    const std::scoped_lock lock(writing);
    // Each line is one write, which a file opened to append takes whole.
    if (::write(descriptor, text.data(), text.size()) < 0) {
        return; // A full disk loses the line, and the service goes on.
    }
    if (lseek(descriptor, 0, SEEK_END) > static_cast<off_t>(longest)) {
        try {
            open();
        } catch (const std::system_error&) {
            // The old file takes the lines until the new one can be made.
        }
    }
}

void LogFile::open() {
    begin_anew_past(path, longest);
    const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (opened < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
    }
    if (also_as >= 0) {
        dup2(opened, also_as);
    }
    if (descriptor >= 0) {
        close(descriptor);
    }
    descriptor = opened;
}

} // namespace tolvane
