#include "app/port_holder.h"

#include "utf8/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <arpa/inet.h>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

/// Whether `found` holds for an entry of `folder`. Processes come and go while /proc is read, so
/// an entry that vanishes, or a folder that cannot be read, is passed over rather than thrown.
template <typename Test>
bool any_entry(const fs::path& folder, Test found) {
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        if (found(*entry)) {
            return true;
        }
    }
    return false;
}

/// The first process with a descriptor for the socket.
std::optional<pid_t> process_with(const std::string& inode) {
    const std::string link = "socket:[" + inode + "]";
    std::optional<pid_t> holder;
    any_entry("/proc", [&](const fs::directory_entry& process) {
        const std::string id = process.path().filename();
        const auto is_link = [&](const fs::directory_entry& descriptor) {
            std::error_code unreadable;
            return fs::read_symlink(descriptor.path(), unreadable) == link;
        };
        if (id.find_first_not_of("0123456789") == std::string::npos &&
            any_entry(process.path() / "fd", is_link)) {
            holder = std::stoi(id);
        }
        return holder.has_value();
    });
    return holder;
}

/// The name as the system's tools show it: any process may name itself, and a control character
/// in it would act on the terminal or the message box that shows it, so each becomes '?', as a
/// byte that is no UTF-8 does.
std::string shown_name(std::string_view name) {
    constexpr char32_t stray = 0xFFFD; // How `utf8_next` reads a byte that is no UTF-8.
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t start = at;
        const char32_t point = utf8_next(name, at);
        const bool is_control = point < 0x20 || (point >= 0x7f && point < 0xa0);
        shown +=
            is_control || point == stray ? std::string_view("?") : name.substr(start, at - start);
    }
    return shown;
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

/// How the system's table writes an address of `size` bytes: each of its 32-bit words in hex, as
/// this machine holds the word.
std::string table_form(const void* address, std::size_t size) {
    std::string form;
    for (std::size_t at = 0; at < size; at += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, static_cast<const std::uint8_t*>(address) + at, 4);
        std::array<char, 9> digits{};
        std::snprintf(digits.data(), digits.size(), "%08X", word);
        form += digits.data();
    }
    return form;
}

/// The local addresses, as the table writes them, of the listeners that take a connection to
/// `address`: that one, the machine's every address, and for IPv4 the same as an IPv6 socket sees
/// it.
std::vector<std::string> listening_forms(const std::string& address) {
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        return {table_form(&v6, sizeof v6), table_form(&in6addr_any, sizeof v6)};
    }
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) != 1) {
        return {};
    }
    const in_addr any{.s_addr = htonl(INADDR_ANY)};
    in6_addr mapped{};
    mapped.s6_addr[10] = mapped.s6_addr[11] = 0xff;
    std::memcpy(&mapped.s6_addr[12], &v4, sizeof v4);
    return {table_form(&v4, sizeof v4), table_form(&any, sizeof any),
            table_form(&mapped, sizeof mapped), table_form(&in6addr_any, sizeof mapped)};
}

} // namespace

std::optional<Listener> listener_of(const std::string& address, int port) {
    const std::vector<std::string> forms = listening_forms(address);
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
                std::stoi(local.substr(colon + 1), nullptr, 16) == port &&
                std::ranges::find(forms, local.substr(0, colon)) != forms.end()) {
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
    std::ifstream comm(proc / "comm");
    std::string name((std::istreambuf_iterator<char>(comm)), {});
    if (name.ends_with('\n')) {
        name.pop_back();
    }
    process.name = shown_name(name);
    std::error_code unreadable;
    process.program = fs::read_symlink(proc / "exe", unreadable);
    process.stopped = is_stopped(proc);
    return process;
}

} // namespace tolvane
