// How long a movement takes from one client, through the real service, to the others of its world.
#include "core/wire/compact_movement.h"
#include "core/wire/frames.h"
#include "core/wire/strings.h"
#include "service/server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <optional>
#include <sstream>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using Clock = std::chrono::steady_clock;
using wire::ToClient;
using wire::ToService;

constexpr int players_per_world = 20;
constexpr microseconds movement_interval = 1'000'000us / 15;
constexpr microseconds measured_time = 4s;
constexpr microseconds time_for_stragglers = 500ms;
/// Far longer than a burst of logins takes, unless each costs more the more are online.
constexpr auto logins_time_limit = 60s;
/// One thread could not read for all the clients without adding delays of its own.
constexpr int crowd_count = 3;

long checked(long result) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    return result;
}

struct Descriptor {
    explicit Descriptor(int opened) : number(static_cast<int>(checked(opened))) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { close(number); }

    int number;
};

/// As little of a client as it takes to stand in a world.
struct Walker {
    Descriptor socket{::socket(AF_INET, SOCK_STREAM, 0)};
    std::vector<std::uint8_t> unparsed;
    int others = 0; ///< In its world, who are each sent its movements.

    void send(const wire::Writer& frames) {
        checked(::send(socket.number, frames.written().data(), frames.size(), MSG_NOSIGNAL));
    }

    /// Waits for bytes, and calls `hear` with each message that they complete and the time at
    /// which the last of the bytes reached this end of the connection.
    void receive(const auto& hear) {
        std::array<std::uint8_t, 16384> bytes;
        iovec into{.iov_base = bytes.data(), .iov_len = bytes.size()};
        alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(timespec))> control{};
        msghdr read{.msg_iov = &into,
                    .msg_iovlen = 1,
                    .msg_control = control.data(),
                    .msg_controllen = control.size()};
        const long count = checked(recvmsg(socket.number, &read, 0));
        if (count == 0) {
            throw std::runtime_error("the service closed a connection");
        }
        const Clock::time_point arrived = arrival(read);
        unparsed.insert(unparsed.end(), bytes.begin(), bytes.begin() + count);
        wire::ByteSpan rest = unparsed;
        while (auto message = wire::take_frame(rest, wire::Direction::to_client)) {
            hear(*message, arrived);
        }
        unparsed.erase(unparsed.begin(), unparsed.end() - std::ssize(rest));
    }

    /// The system stamps what arrives with its calendar clock, which is turned into ours here.
    /// Without a stamp, the bytes count as arriving now.
    static Clock::time_point arrival(msghdr& read) {
        const Clock::time_point now = Clock::now();
        for (cmsghdr* header = CMSG_FIRSTHDR(&read); header; header = CMSG_NXTHDR(&read, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp{};
                std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
                const auto stamped = std::chrono::system_clock::time_point(
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::seconds(stamp.tv_sec) +
                        std::chrono::nanoseconds(stamp.tv_nsec)));
                return now - std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::system_clock::now() - stamped);
            }
        }
        return now;
    }
};

void add_frame(wire::Writer& frames, ToService id, const wire::Writer& payload) {
    wire::write_frame(frames, wire::Direction::to_service, static_cast<std::uint8_t>(id),
                      payload.written());
}

/// A guest login, and unless `into_world` is false, the request for a world; the two happen to
/// have one layout.
wire::Writer arrival(int number, bool into_world = true) {
    const wire::Credentials credentials;
    wire::Writer frames;
    wire::Writer request;
    wire::write_connection_request(
        request, {.game_id = credentials.game_id, .handshake = credentials.handshake});
    wire::write_special_frame(frames, static_cast<std::uint8_t>(ToService::connection_request),
                              request.written());
    for (const auto& [id, text] :
         {std::pair{ToService::login, "walker" + std::to_string(number)},
          {ToService::session_create, std::to_string(number / players_per_world)}}) {
        if (id == ToService::login || into_world) {
            wire::Writer payload;
            wire::XServer_writestring(payload.u8(0), text);
            add_frame(frames, id, payload);
        }
    }
    return frames;
}

void enter_world(Walker& walker, int number, int port) {
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(static_cast<std::uint16_t>(port)),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    checked(
        connect(walker.socket.number, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    const int on = 1;
    checked(setsockopt(walker.socket.number, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on));
    checked(setsockopt(walker.socket.number, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on));
    walker.send(arrival(number));
    for (bool in_world = false; !in_world;) {
        walker.receive([&](wire::Message& in, Clock::time_point) {
            in_world |= ToClient{in.mid} == ToClient::current_session && in.u16() != 0;
        });
    }
}

/// The walkers of one thread. Each movement's x is the microsecond in which it was sent.
struct Crowd {
    std::deque<Walker> walkers;
    Descriptor watcher{epoll_create1(0)};
    Clock::time_point start;
    std::size_t movements_sent = 0;
    std::size_t movements_due = 0;     ///< Of all that were sent, one to each other of its world.
    std::vector<float> delays_ms;      ///< Until the movement reached the receiving socket.
    std::vector<float> read_delays_ms; ///< Until this thread had read it.

    microseconds now() const { return since_start(Clock::now()); }

    microseconds since_start(Clock::time_point time) const {
        return std::chrono::duration_cast<microseconds>(time - start);
    }

    void add(int number, int port, int count) {
        Walker& walker = walkers.emplace_back();
        // The last world holds those that are left, who may be fewer.
        const int world_start = number / players_per_world * players_per_world;
        walker.others = std::min(players_per_world, count - world_start) - 1;
        enter_world(walker, number, port);
        epoll_event wanted{.events = EPOLLIN, .data = {.ptr = &walker}};
        checked(epoll_ctl(watcher.number, EPOLL_CTL_ADD, walker.socket.number, &wanted));
    }

    void move(Walker& walker) {
        wire::Writer payload;
        const wire::FullMovement movement{{static_cast<double>(now().count()), 64}, {4, 180}};
        const int code = wire::XServer_write4d(payload, {true, true, true, true}, movement);
        wire::Writer frames;
        add_frame(frames, wire::id_after(ToService::movement_first, code), payload);
        walker.send(frames);
        movements_due += static_cast<std::size_t>(walker.others);
    }

    void hear(wire::Message& in, Clock::time_point arrived) {
        const ToClient id{in.mid};
        if (id >= ToClient::movement_first && id <= ToClient::movement_last) {
            in.u8();
            const int code = in.mid - static_cast<int>(ToClient::movement_first);
            const double sent = wire::read_compact_movement(in, code, {}).position.x;
            const auto delay_ms = [&](microseconds at) {
                return static_cast<float>((static_cast<double>(at.count()) - sent) / 1000);
            };
            delays_ms.push_back(delay_ms(since_start(arrived)));
            read_delays_ms.push_back(delay_ms(now()));
        }
    }

    /// Reads what has arrived, waiting a millisecond for it. False when nothing had.
    bool listen() {
        std::array<epoll_event, 64> ready;
        const int count = epoll_wait(watcher.number, ready.data(), ready.size(), 1);
        for (int i = 0; i < count; ++i) {
            static_cast<Walker*>(ready[i].data.ptr)
                ->receive(
                    [this](wire::Message& in, Clock::time_point arrived) { hear(in, arrived); });
        }
        return count > 0;
    }

    /// The walkers take turns, evenly spread over the interval.
    void walk() {
        while (now() < measured_time + time_for_stragglers) {
            const auto due = std::min(now(), measured_time) * walkers.size() / movement_interval;
            while (movements_sent < due) {
                move(walkers[movements_sent++ % walkers.size()]);
            }
            listen();
        }
    }
};

/// Both ends of every connection are in this process.
void allow_many_sockets() {
    rlimit limit{};
    checked(getrlimit(RLIMIT_NOFILE, &limit));
    limit.rlim_cur = limit.rlim_max;
    checked(setrlimit(RLIMIT_NOFILE, &limit));
}

/// The delays until arrival are the service's; those until the clients had read them add the
/// clients' own, which share the machine with it.
void report(benchmark::State& state, const std::span<const Crowd> crowds) {
    std::vector<float> delays;
    std::vector<float> read_delays;
    std::size_t expected = 0;
    for (const Crowd& crowd : crowds) {
        delays.insert(delays.end(), crowd.delays_ms.begin(), crowd.delays_ms.end());
        read_delays.insert(read_delays.end(), crowd.read_delays_ms.begin(),
                           crowd.read_delays_ms.end());
        expected += crowd.movements_due;
    }
    if (delays.size() != expected) {
        return state.SkipWithError("not every movement arrived in time");
    }
    if (delays.empty()) {
        return state.SkipWithError("no world has two players, so nothing was relayed");
    }
    std::sort(delays.begin(), delays.end());
    std::sort(read_delays.begin(), read_delays.end());
    state.counters["p50_ms"] = delays[delays.size() / 2];
    state.counters["p99_ms"] = delays[delays.size() * 99 / 100];
    state.counters["read_p99_ms"] = read_delays[read_delays.size() * 99 / 100];
    state.counters["relayed"] = static_cast<double>(delays.size());
}

void relay(benchmark::State& state) {
    allow_many_sockets();
    service::Settings settings{.port = 0, .http_port = 0};
    settings.limits.players = settings.limits.connections =
        static_cast<std::size_t>(state.range(0));
    const service::Server server(std::move(settings));
    std::array<Crowd, crowd_count> crowds;
    for (int number = 0; number < state.range(0); ++number) {
        crowds[number % crowd_count].add(number, server.port(), static_cast<int>(state.range(0)));
    }
    for (Crowd& crowd : crowds) {
        while (crowd.listen()) {
        }
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::vector<std::future<void>> walks;
        for (Crowd& crowd : crowds) {
            crowd.start = start;
            walks.push_back(std::async(std::launch::async, &Crowd::walk, &crowd));
        }
        for (std::future<void>& walk : walks) {
            walk.get();
        }
    }
    report(state, crowds);
}

/// Guests that log in all at once, and read all that they are sent.
struct Burst {
    explicit Burst(int count) : walkers(static_cast<std::size_t>(count)) {}

    void arrive(int port) {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        for (std::size_t number = 0; number < walkers.size(); ++number) {
            Walker& walker = walkers[number];
            checked(connect(walker.socket.number, reinterpret_cast<const sockaddr*>(&address),
                            sizeof address));
            walker.send(arrival(static_cast<int>(number), false));
            epoll_event wanted{.events = EPOLLIN, .data = {.ptr = &walker}};
            checked(epoll_ctl(watcher.number, EPOLL_CTL_ADD, walker.socket.number, &wanted));
        }
    }

    /// Reads until every guest has its login answer. False if that took longer than any should.
    bool await_answers() {
        const Clock::time_point deadline = Clock::now() + logins_time_limit;
        std::size_t answered = 0;
        std::array<epoll_event, 64> ready;
        while (answered < walkers.size() && Clock::now() < deadline) {
            const int count = epoll_wait(watcher.number, ready.data(), ready.size(), 10);
            for (int index = 0; index < count; ++index) {
                static_cast<Walker*>(ready[index].data.ptr)
                    ->receive([&](wire::Message& in, Clock::time_point) {
                        answered += ToClient{in.mid} == ToClient::login_answer;
                    });
            }
        }
        return answered == walkers.size();
    }

    std::deque<Walker> walkers;
    Descriptor watcher{epoll_create1(0)};
};

/// A burst of logins into a service that nobody is logged in to: each one is told to all who came
/// before it, so this shows whether a login costs more the more players are online.
void logins(benchmark::State& state) {
    allow_many_sockets();
    const auto count = static_cast<std::size_t>(state.range(0));
    Clock::duration bursts{};
    for (auto _ : state) {
        state.PauseTiming();
        service::Settings settings{.port = 0, .http_port = 0};
        settings.limits.players = settings.limits.connections = count;
        std::optional<service::Server> server(std::in_place, std::move(settings));
        std::optional<Burst> burst(std::in_place, static_cast<int>(count));
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        burst->arrive(server->port());
        if (!burst->await_answers()) {
            return state.SkipWithError("not every login was answered in time");
        }
        bursts += Clock::now() - start;
        state.PauseTiming();
        burst.reset();
        server.reset();
        state.ResumeTiming();
    }
    state.counters["per_login_ms"] =
        std::chrono::duration<double, std::milli>(bursts).count() /
        static_cast<double>(count * static_cast<std::size_t>(state.iterations()));
}

// One iteration outlasts the time that a benchmark is given, so there is no second.
BENCHMARK(relay)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

/// Other numbers of clients, such as `TOLVANE_RELAY_CLIENTS=30,50` for relay/30 and relay/50.
const bool other_crowds = [] {
    const char* const chosen = std::getenv("TOLVANE_RELAY_CLIENTS");
    std::istringstream counts(chosen ? chosen : "");
    for (std::string count; std::getline(counts, count, ',');) {
        if (const int clients = std::atoi(count.c_str()); clients > 0) {
            benchmark::RegisterBenchmark("relay", relay)
                ->Arg(clients)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();
BENCHMARK(logins)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvane
