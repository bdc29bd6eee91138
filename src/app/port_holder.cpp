#include "app/port_holder.h"

#include <fstream>
#include <sstream>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

/// The first process with a descriptor for the socket.
std::optional<pid_t> process_with(const std::string& inode) {
    const std::string link = "socket:[" + inode + "]";
    std::error_code unreadable;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", unreadable)) {
        const std::string id = process.path().filename();
        if (id.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        for (const fs::directory_entry& descriptor :
             fs::directory_iterator(process.path() / "fd", unreadable)) {
            if (fs::read_symlink(descriptor.path(), unreadable) == link) {
                return std::stoi(id);
            }
        }
    }
    return std::nullopt;
}

/// The state letter of /proc/PID/stat follows the name in parentheses. The name may hold
/// parentheses itself, so the last one counts.
bool is_stopped(const fs::path& proc) {
    std::ifstream file(proc / "stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    const std::size_t name_end = stat.rfind(") ");
    return name_end != std::string::npos && name_end + 2 < stat.size() &&
           (stat[name_end + 2] == 'T' || stat[name_end + 2] == 't');
}

} // namespace

std::optional<Listener> listener_of(int port) {
    constexpr std::string_view listening = "0A";
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream lines(table);
        std::string line;
        std::getline(lines, line); // The names of the columns.
        while (std::getline(lines, line)) {
            // sl, local, remote, state, queues, timer, retransmits, uid, timeout, inode.
            std::istringstream columns(line);
            std::string number, local, remote, state, queues, timer, retransmits, timeout;
            Listener found;
            columns >> number >> local >> remote >> state >> queues >> timer >> retransmits >>
                found.user >> timeout >> found.inode;
            const std::size_t colon = local.rfind(':');
            if (columns && state == listening && colon != std::string::npos &&
                std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<ListeningProcess> process_of(const Listener& listener) {
    const std::optional<pid_t> id = process_with(listener.inode);
    if (!id) {
        return std::nullopt;
    }
    const fs::path proc = "/proc/" + std::to_string(*id);
    ListeningProcess process{.id = *id};
    std::ifstream name(proc / "comm");
    std::getline(name, process.name);
    std::error_code unreadable;
    process.program = fs::read_symlink(proc / "exe", unreadable);
    process.stopped = is_stopped(proc);
    return process;
}

} // namespace tolvane
