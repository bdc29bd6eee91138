#include "game/ip_lookup.h"

#include "game/game.h"
#include "game/save_file.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace tolvane {
namespace {

/// The pieces of `text` between its `separator`s, empty ones included.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> found;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        found.push_back(text.substr(start, end - start));
        if (end == text.size()) {
            return found;
        }
        start = end + 1;
    }
}

/// Whether `part` is a number up to `largest`, unsigned, in at most `digits` digits of `base`.
bool is_number(std::string_view part, int base, std::size_t digits, unsigned largest) {
    unsigned number = 0;
    const char* const last = part.data() + part.size();
    const auto [end, error] = std::from_chars(part.data(), last, number, base);
    return !part.empty() && part.size() <= digits && error == std::errc() && end == last &&
           number <= largest;
}

/// Four decimal numbers up to 255 between dots, none with a leading zero.
bool is_ipv4_address(std::string_view text) {
    const auto parts = pieces(text, '.');
    return parts.size() == 4 && std::ranges::all_of(parts, [](std::string_view part) {
               return is_number(part, 10, 3, 255) && (part.size() == 1 || part[0] != '0');
           });
}

/// How many groups of 16 bits `text` holds between its colons, each of one to four hex digits,
/// or a dotted quad that counts as two at the end where `quad_may_end`; none if it holds other.
std::optional<int> group_count(std::string_view text, bool quad_may_end) {
    const auto groups = pieces(text, ':');
    int count = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const bool quad =
            quad_may_end && i + 1 == groups.size() && groups[i].find('.') != std::string_view::npos;
        if (quad ? !is_ipv4_address(groups[i]) : !is_number(groups[i], 16, 4, 0xFFFF)) {
            return std::nullopt;
        }
        count += quad ? 2 : 1;
    }
    return count;
}

/// Eight groups, or fewer around one "::" that stands for at least one group of zeros.
bool is_ipv6_address(std::string_view text) {
    const std::size_t gap = text.find("::");
    if (gap == std::string_view::npos) {
        return group_count(text, true) == 8;
    }
    const std::string_view before = text.substr(0, gap);
    const std::string_view after = text.substr(gap + 2);
    const std::optional<int> head = before.empty() ? 0 : group_count(before, false);
    const std::optional<int> tail = after.empty() ? 0 : group_count(after, true);
    return head && tail && *head + *tail < 8;
}

} // namespace

bool is_ip_address(std::string_view text) {
    return is_ipv4_address(text) || is_ipv6_address(text);
}

void ip_lookup_start(Game& game) {
    game.engine.host.network.http_get("http://" + game.settings.ip_lookup_host + "/ip.php");
}

void ip_lookup_finish(Game& game, const HttpReply& reply) {
    const bool succeeded = reply.status >= 200 && reply.status < 300;
    if (const std::string address(trimmed(reply.body)); succeeded && is_ip_address(address)) {
        game.identity.ip = address;
        save_write(game.engine.host.storage, saved::ip, address);
    }
}

} // namespace tolvane
