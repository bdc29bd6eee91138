/*
 * Decides whether a sender's message may go on to others. Its size is checked first, then two
 * throttles per kind, one for messages and one for bytes, which are made on first use and live in
 * the sender's `outflow`.
 */
#include "service/outflow.h"

#include "service/hub.h"
#include "service/send.h"

#include <utility>

namespace tolvane::service {
namespace {

struct Kind {
    RelayBound Limits::*bound;
    const char* too_long;
    const char* too_often;
};

// In the order of `Relayed`, whose value is the index. The assertion below checks the number of
// rows, not their order.
constexpr Kind kinds[] = {
    {&Limits::chat, "The chat line is too long to be passed on.",
     "Chat lines come too fast; some were not passed on."},
    {&Limits::p2p, "The P2P message is too long to be passed on.",
     "P2P messages come too fast; some were not passed on."},
    {&Limits::syncs, "The instance is too large to be synced.",
     "Instances are synced too fast; some were not passed on."},
};

static_assert(std::size(kinds) == std::tuple_size_v<decltype(Outflow::flows)>);

} // namespace

bool may_pass_on(Hub& hub, Peer& sender, Relayed relayed, std::size_t size) {
    const Kind& kind = kinds[static_cast<std::size_t>(relayed)];
    const RelayBound& bound = hub.settings.limits.*kind.bound;
    if (size > bound.longest) {
        send_error(sender, kind.too_long);
        return false;
    }
    Flow& flow = sender.outflow.flows[static_cast<std::size_t>(relayed)];
    Throttle& messages =
        flow.messages ? *flow.messages
                      : flow.messages.emplace(bound.messages_at_once, bound.messages_per_second);
    Throttle& bytes =
        flow.bytes ? *flow.bytes : flow.bytes.emplace(bound.bytes_at_once, bound.bytes_per_second);
    // Both are asked, so that both have filled up to now.
    const std::chrono::microseconds now = hub.host.uptime();
    const bool enough_messages = messages.allows(1, now);
    const bool enough_bytes = bytes.allows(static_cast<double>(size), now);
    // A flood counts as over only when both throttles are full again; a pause that merely lets one
    // more message through does not have the sender told anew.
    if (messages.is_full() && bytes.is_full()) {
        flow.told = false;
    }
    if (!enough_messages || !enough_bytes) {
        if (!std::exchange(flow.told, true)) {
            send_error(sender, kind.too_often);
        }
        return false;
    }
    // Taken only when both allow it, so a refused message costs neither throttle anything.
    messages.take(1);
    bytes.take(static_cast<double>(size));
    return true;
}

} // namespace tolvane::service
