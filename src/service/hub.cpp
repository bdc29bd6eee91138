#include "service/hub.h"

#include "service/dispatcher.h"
#include "service/greeting.h"
#include "service/ini.h"
#include "service/intake.h"
#include "service/login.h"
#include "service/send.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace tolvane::service {
namespace {

/// Pings and deadlines need no finer clock, and many updates a second may come.
constexpr std::chrono::milliseconds watch_interval{15};

/// How long news of others may wait for more of it, for each player online, and at most. So those
/// online hear of a burst of logins in a few writes, not one for each, and the writes that news
/// costs in a second stay the same however many are online: a write to a client costs the service
/// more than all else that it does for that client at a login.
constexpr std::chrono::microseconds news_delay_per_player{250};
constexpr std::chrono::milliseconds longest_news_delay{500};

/// Too little to overflow a queue, which would cost another client its last messages.
constexpr std::chrono::seconds advance_at_stop{10};

/// Long enough to type a name and a password. Whatever a connection sends meanwhile, even a login
/// that is refused, buys it no more time once the service is full.
constexpr std::chrono::seconds longest_wait_for_login{30};

bool has_too_many_neighbours(const Hub& hub, const Peer& peer) {
    const auto is_neighbour = [&](const auto& other) {
        return other.second.address == peer.address && !other.second.ending;
    };
    return !is_own_machine(peer) &&
           std::count_if(hub.peers.begin(), hub.peers.end(), is_neighbour) >
               hub.settings.limits.connections_per_address;
}

/// All the time it has gone without a login. A login that it leaves again does not start the
/// count anew, or one guest login now and then would keep a place for good.
std::chrono::microseconds time_without_login(const Peer& peer, std::chrono::microseconds now) {
    return peer.without_login_before + (now - peer.without_login_since);
}

/// Of the connections that have gone without a login for longer than a login takes, the one that
/// has gone longest. A player who is logged in is never turned out for a newcomer.
Peer* longest_idle_without_login(Hub& hub, std::chrono::microseconds now) {
    Peer* idlest = nullptr;
    for (auto& [connection, peer] : hub.peers) {
        if (!peer.player && !peer.ending &&
            time_without_login(peer, now) > longest_wait_for_login &&
            (!idlest || time_without_login(peer, now) > time_without_login(*idlest, now))) {
            idlest = &peer;
        }
    }
    return idlest;
}

/// A full service makes room for a newcomer if it can.
bool is_one_too_many(Hub& hub, Peer& newcomer) {
    const auto is_open = [](const auto& peer) { return !peer.second.ending; };
    // Those being closed count only once the service seems full, so that most openings cost
    // nothing for the connections already open.
    if (hub.peers.size() <= hub.settings.limits.connections ||
        static_cast<std::size_t>(std::count_if(hub.peers.begin(), hub.peers.end(), is_open)) <=
            hub.settings.limits.connections) {
        return false;
    }
    Peer* idlest = longest_idle_without_login(hub, newcomer.opened);
    if (idlest) {
        end_connection(*idlest, "it gave its place to a newcomer");
    }
    return !idlest;
}

void give_due_answer(Hub& hub, Peer& peer, std::chrono::microseconds now) {
    if (!peer.due_answer || now < peer.answer_due || peer.ending) {
        return;
    }
    // Another answer to the same address or account may have gone out since.
    peer.answer_due =
        wrong_answer_time(hub.guesses, peer.address, peer.guessed_account, peer.answer_due);
    if (now >= peer.answer_due) {
        note_wrong_answer(hub.guesses, peer.address, peer.guessed_account, now);
        std::exchange(peer.due_answer, nullptr)();
        dispatch_messages(hub, peer);
    }
}

/// So that an account's owner who mistypes is not kept waiting behind those who guess at it.
void give_due_answers(Hub& hub, std::vector<Peer*> waiting, std::chrono::microseconds now) {
    std::erase_if(waiting, [](const Peer* peer) { return !peer->due_answer; });
    std::sort(waiting.begin(), waiting.end(), [](const Peer* a, const Peer* b) {
        return std::tie(a->wrong_before, a->guessed) < std::tie(b->wrong_before, b->guessed);
    });
    for (Peer* peer : waiting) {
        give_due_answer(hub, *peer, now);
    }
}

void finish_errand(Hub& hub, Peer& peer) {
    if (!peer.errand || peer.errand->state == Errand::State::waiting) {
        return;
    }
    if (std::exchange(peer.errand, nullptr)->state == Errand::State::failed) {
        end_connection(peer, "its password could not be hashed");
    }
    if (!peer.ending) {
        std::exchange(peer.after_errand, nullptr)();
        dispatch_messages(hub, peer);
    }
}

/// While these wait, their changes gather, and later go out as one.
void send_changed_lists(Hub& hub) {
    if (!hub.list_allowance.is_overdrawn(hub.host.uptime())) {
        const std::size_t before = hub.queues.bytes_queued;
        send_changed_session_list(hub);
        send_changed_highscores(hub);
        hub.list_allowance.spend(hub.queues.bytes_queued - before);
    }
}

/// Bytes that have waited less than this tell nothing of a client: one that reads all it can may
/// be that far behind when it is busy, or when a flood has only just come.
constexpr std::chrono::milliseconds reading_lag{500};

/// How much a connection holds, and how long the oldest of that has waited: the first to go when
/// all queues are full. Not since its link was last empty, which a client that reads all it can
/// under a flood may never be.
double holding(std::size_t held, std::chrono::microseconds held_for) {
    return static_cast<double>(held) * static_cast<double>(held_for.count());
}

/// What the queues hold in memory, news that waits included. The game INI that is kept built for
/// the next login is the hub's own, as the INI itself is, whether or not a queue holds it too.
std::size_t queued_output(const Hub& hub) {
    const std::size_t held = hub.queues.meter->held;
    return held - std::min(held, hub.game_ini_frames ? hub.game_ini_frames->cost() : 0) +
           hub.queues.unsealed;
}

/// Makes room in the queues that together hold more than their budget. Only those that hold more
/// than an even share of it, and have held it for a while, are closed, so a client that reads
/// keeps its place.
void close_slow_consumers(Hub& hub, std::chrono::microseconds now) {
    // What a connection holds is what its link has yet to send: what was queued for it in this
    // update, or waits as news, it could not have read yet. Each backlog is read once, since the
    // writers go on sending, and figures that change during the sort would give it no order.
    std::vector<std::pair<std::size_t, Peer*>> holders;
    for (auto& [connection, peer] : hub.peers) {
        const std::size_t held = peer.ending ? 0 : peer.link->backlog();
        if (held > 0) {
            holders.emplace_back(held, &peer);
        }
    }
    const std::size_t share = hub.queues.budget / std::max<std::size_t>(holders.size(), 1);
    std::vector<std::pair<double, Peer*>> ranked;
    for (const auto& [held, holder] : holders) {
        const auto held_for = now - oldest_unsent(*holder).value_or(now);
        if (held > share && held_for >= reading_lag) {
            ranked.emplace_back(holding(held, held_for), holder);
        }
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [weight, holder] : ranked) {
        if (queued_output(hub) <= hub.queues.budget) {
            return;
        }
        end_connection(*holder, "a slow consumer, it held the most while all queues were full");
        discard_queued(*holder);
    }
}

/// Once the oldest news has waited long enough, delivers all of it to all those online, with all
/// that was queued before it.
void deliver_news(Hub& hub, std::chrono::microseconds now) {
    SendQueues& queues = hub.queues;
    const auto news_delay = std::min<std::chrono::microseconds>(
        news_delay_per_player * std::ssize(hub.players), longest_news_delay);
    if (queues.news.empty() || (now - queues.news_since < news_delay && !queues.hurry)) {
        return;
    }
    for (Player* player : hub.players) {
        deliver(player->peer);
    }
    forget_read_news(queues);
}

/// Commits and delivers, and returns the connections that are to be closed, in the order in which
/// they were opened.
std::vector<ConnectionId> deliver_all(Hub& hub) {
    send_changed_lists(hub);
    hub.store.commit();
    const std::chrono::microseconds now = hub.host.uptime();
    if (queued_output(hub) > hub.queues.budget) {
        close_slow_consumers(hub, now);
    }
    deliver_news(hub, now);
    std::vector<Peer*> due = std::exchange(hub.queues.due, {});
    std::sort(due.begin(), due.end(), [](const Peer* a, const Peer* b) { return a->id < b->id; });
    std::vector<ConnectionId> ended;
    for (Peer* peer : due) {
        deliver(*peer);
        peer->due = false;
        if (peer->ending) {
            hub.host.log("closed the connection of " + peer->address + ": " + peer->ending);
            ended.push_back(peer->id);
        }
    }
    return ended;
}

bool is_waiting(const Peer& peer) {
    return is_kept_waiting(peer) || peer.unfinished > 0;
}

/// Gives those that wait for something their turn, in the order in which they were opened.
void look_at_waiting(Hub& hub, std::chrono::microseconds now) {
    std::vector<Peer*> waiting;
    for (const ConnectionId connection : std::exchange(hub.waiting, {})) {
        waiting.push_back(&hub.peers.at(connection));
    }
    // What happens to one of them here leaves the others no more to wait for than before.
    for (Peer* peer : waiting) {
        finish_errand(hub, *peer);
    }
    give_due_answers(hub, waiting, now);
    for (Peer* peer : waiting) {
        if (peer->held_back) {
            dispatch_messages(hub, *peer);
        }
        if (peer->unfinished > 0) {
            count_unfinished(hub, *peer);
        }
        if (is_waiting(*peer)) {
            hub.waiting.insert(peer->id);
        }
    }
}

/// Watches each connection about every `watch_interval`: a share of them at each update, taken in
/// turn, so that no update has to look at every connection.
void watch_some(Hub& hub, std::chrono::microseconds now) {
    const auto due = static_cast<std::size_t>(
        static_cast<double>(hub.peers.size()) *
        static_cast<double>((now - hub.last_watch).count()) /
        static_cast<double>(std::chrono::microseconds(watch_interval).count()));
    if (due == 0) {
        return;
    }
    const std::size_t share = std::min(due, hub.peers.size());
    // The time that the share stands for, so that what the rounding leaves goes to the next turn.
    hub.last_watch = share == hub.peers.size()
                         ? now
                         : hub.last_watch + std::chrono::microseconds(watch_interval) *
                                                static_cast<std::int64_t>(share) /
                                                static_cast<std::int64_t>(hub.peers.size());
    auto next = hub.peers.lower_bound(hub.next_watched);
    for (std::size_t count = share; count > 0; --count, ++next) {
        if (next == hub.peers.end()) {
            next = hub.peers.begin();
        }
        watch_connection(next->second, now);
        watch_unfinished(next->second, now);
    }
    hub.next_watched = next == hub.peers.end() ? ConnectionId{} : next->first;
}

} // namespace

Hub::Hub(Settings chosen, HubHost& any_host)
    : settings(std::move(chosen)), host(any_host),
      store(settings.data_dir), queues{.limit = settings.limits.send_queue,
                                       .budget = settings.limits.queued_output},
      list_allowance(settings.limits.allowance, host.uptime()) {
    load_game_ini(*this);
    measure_blocks(*this);
}

ConnectionId hub_open(Hub& hub, std::unique_ptr<Link> link, std::string address) {
    const ConnectionId connection{++hub.connections_opened};
    Peer& peer = hub.peers[connection];
    peer.id = connection;
    peer.link = std::move(link);
    peer.address = std::move(address);
    peer.opened = hub.host.uptime();
    peer.without_login_since = peer.last_received = peer.opened;
    peer.allowance = Allowance(hub.settings.limits.allowance, peer.opened);
    peer.queues = &hub.queues;
    if (has_too_many_neighbours(hub, peer) || is_one_too_many(hub, peer)) {
        end_connection(peer, "there are too many connections");
    }
    return connection;
}

void hub_receive(Hub& hub, ConnectionId connection, wire::ByteSpan bytes) {
    const auto found = hub.peers.find(connection);
    if (found != hub.peers.end() && !found->second.ending) {
        Peer& peer = found->second;
        peer.last_received = hub.host.uptime();
        wire::append_received(peer.inbox, bytes);
        dispatch_messages(hub, peer);
        count_unfinished(hub, peer);
        if (is_waiting(peer)) {
            hub.waiting.insert(connection);
        }
    }
}

bool hub_holds_back(const Hub& hub, ConnectionId connection) {
    const auto found = hub.peers.find(connection);
    return found != hub.peers.end() && found->second.held_back;
}

void hub_hurry(Hub& hub) {
    hub.queues.hurry = true;
    for (auto& [connection, peer] : hub.peers) {
        peer.allowance.advance(advance_at_stop);
    }
}

void hub_close(Hub& hub, ConnectionId connection) {
    if (const auto found = hub.peers.find(connection); found != hub.peers.end()) {
        log_out(hub, found->second);
        forget_unfinished(hub, found->second);
        std::erase(hub.queues.due, &found->second);
        hub.waiting.erase(connection);
        forget_unsent(found->second);
        hub.peers.erase(found);
    }
}

void hub_update(Hub& hub) {
    const std::chrono::microseconds now = hub.host.uptime();
    hub.queues.now = now;
    look_at_waiting(hub, now);
    // After the answers, whose wrong guesses place the errands that wait.
    hand_out_errands(hub.errands, hub.guesses, hub.host);
    watch_some(hub, now);
    // Telling the others who has gone may overflow another queue.
    for (auto ended = deliver_all(hub); !ended.empty(); ended = deliver_all(hub)) {
        for (const ConnectionId connection : ended) {
            hub_close(hub, connection);
        }
    }
}

void start_errand(Hub& hub, Peer& peer, std::string_view account, std::function<void()> work,
                  std::function<void()> then) {
    peer.errand = std::make_shared<Errand>();
    peer.errand->work = std::move(work);
    peer.after_errand = std::move(then);
    queue_errand(hub.errands, peer.errand, peer.address, lower_case(account));
    hand_out_errands(hub.errands, hub.guesses, hub.host);
}

} // namespace tolvane::service
