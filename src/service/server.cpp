#include "service/server.h"

#include "service/errand_queue.h"
#include "service/hub.h"
#include "service/ip_lookup.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <netinet/tcp.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace tolvane::service {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

constexpr auto update_interval = 100ms;
constexpr auto update_gap = 250us;
/// How long a client whose connection is ended has to read its last messages.
constexpr auto farewell_time = 2s;
/// One read takes at most this much, so that a client who floods cannot starve the others.
constexpr std::size_t read_size = 16 << 10;
constexpr int reads_at_stop = 256;
constexpr auto longest_silence = 60s;
constexpr int ticks_per_roll_call = 50;

/// Enough that a login need not wait for a flood of them, and few enough for the memory.
int errand_threads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 2, 4);
}

tcp::acceptor listen_on(asio::io_context& io, const std::string& address, int port) {
    const std::string cannot = "cannot listen on " + address + ":" + std::to_string(port) + ": ";
    if (!std::in_range<std::uint16_t>(port)) {
        throw ServiceError(Failure::network, cannot + "there is no such port");
    }
    try {
        const auto endpoints = tcp::resolver(io).resolve(address, std::to_string(port));
        return {io, endpoints.begin()->endpoint()};
    } catch (const std::system_error& error) {
        const bool in_use = error.code() == asio::error::address_in_use;
        throw ServiceError(in_use ? Failure::port_in_use : Failure::network,
                           cannot + error.code().message());
    }
}

/// Since pings may go unanswered, only TCP can find a machine that has vanished. Its probes do
/// while nothing is on its way; see `has_vanished` for the rest of the time.
void tune(tcp::socket& socket) {
    std::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    socket.set_option(tcp::socket::keep_alive(true), ignored);
    for (const auto& [option, value] :
         {std::pair{TCP_KEEPIDLE, 30}, {TCP_KEEPINTVL, 10}, {TCP_KEEPCNT, 3}}) {
        setsockopt(socket.native_handle(), IPPROTO_TCP, option, &value, sizeof value);
    }
}

/// Whether the other machine has long stopped acknowledging what it is sent. The system would go on
/// trying for a quarter of an hour, and all that time its player could not log in again.
bool has_vanished(tcp::socket& socket) {
    tcp_info info{};
    socklen_t size = sizeof info;
    getsockopt(socket.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size);
    return info.tcpi_retransmits > 0 &&
           std::chrono::milliseconds(info.tcpi_last_ack_recv) > longest_silence;
}

/// One client's socket. Nothing here ever waits for the client.
struct Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(tcp::socket accepted) : socket(std::move(accepted)) {}

    tcp::socket socket;
    asio::steady_timer farewell{socket.get_executor()};
    ConnectionId id{};
    std::vector<std::uint8_t> queue; ///< Empty unless some of it is still to be sent.
    std::size_t queue_sent = 0;
    bool finishing = false;
    bool awaiting_room = false;
    bool unflushed = false; ///< It has been written to since the last flush.

    /// Returns how many of the bytes are dealt with. Those for a broken socket count as such, and
    /// it stays open: what the client sent before it went is still to be read.
    std::size_t write_now(wire::ByteSpan bytes) {
        std::error_code error;
        const std::size_t sent = socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
        return error && error != asio::error::would_block ? bytes.size() : sent;
    }

    wire::ByteSpan backlog() const { return wire::ByteSpan(queue).subspan(queue_sent); }

    /// Only queues the bytes: `flush` sends them.
    void write(wire::ByteSpan bytes) { queue.insert(queue.end(), bytes.begin(), bytes.end()); }

    /// Safe on any thread while nothing else touches the connection, since it only sends.
    void flush() {
        if (!awaiting_room) {
            queue_sent += write_now(backlog());
        }
    }

    /// What follows a flush, on the service's thread.
    void after_flush() {
        unflushed = false;
        drop_sent();
        if (!queue.empty() && !awaiting_room) {
            await_room();
        }
        hang_up_if_finished();
    }

    void drop_sent() {
        if (queue_sent > queue.size() / 2) {
            queue = std::vector(backlog().begin(), backlog().end());
            queue_sent = 0;
        }
    }

    void await_room() {
        awaiting_room = true;
        socket.async_wait(tcp::socket::wait_write,
                          [self = shared_from_this()](std::error_code error) {
                              self->awaiting_room = false;
                              if (!error) {
                                  self->flush();
                                  self->after_flush();
                              }
                          });
    }

    void hang_up_if_finished() {
        if (finishing && queue.empty()) {
            std::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    /// Closing at once could reset the connection before the client has read why it was kicked.
    void finish() {
        finishing = true;
        hang_up_if_finished();
        farewell.expires_after(farewell_time);
        farewell.async_wait([weak = weak_from_this()](std::error_code) {
            if (const auto self = weak.lock()) {
                self->close();
            }
        });
    }

    void close() {
        std::error_code ignored;
        socket.close(ignored);
    }
};

using Connections = std::vector<std::shared_ptr<Connection>>;

struct TcpLink final : Link {
    TcpLink(std::shared_ptr<Connection> open, Connections& any_unflushed)
        : connection(std::move(open)), unflushed(any_unflushed) {}
    ~TcpLink() override { connection->finish(); }

    void write(wire::ByteSpan bytes) override {
        connection->write(bytes);
        if (!std::exchange(connection->unflushed, true)) {
            unflushed.push_back(connection);
        }
    }
    std::size_t backlog() const override { return connection->backlog().size(); }

    std::shared_ptr<Connection> connection;
    Connections& unflushed;
};

/// Threads that send for the service's thread, which waits for them: so the bytes of one update
/// leave together, and before those of the next.
class Senders {
public:
    explicit Senders(int count) {
        for (int thread = 0; thread < count; ++thread) {
            threads.emplace_back([this] { serve(); });
        }
    }

    ~Senders() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    /// Flushes every connection, sharing them out, and returns once all are flushed.
    void flush(const Connections& all) {
        if (all.size() < smallest_shared || threads.empty()) {
            return flush_from(all);
        }
        {
            const std::lock_guard lock(mutex);
            batch = &all;
            next = 0;
            busy = threads.size();
            ++round;
        }
        wake.notify_all();
        flush_from(all);
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return busy == 0; });
        batch = nullptr;
    }

private:
    static constexpr std::size_t smallest_shared = 32;

    void flush_from(const Connections& all) {
        for (std::size_t index = next++; index < all.size(); index = next++) {
            all[index]->flush();
        }
    }

    void serve() {
        std::uint64_t seen = 0;
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || round != seen; });
            if (stopping) {
                return;
            }
            seen = round;
            const Connections& all = *batch;
            lock.unlock();
            flush_from(all);
            lock.lock();
            if (--busy == 0) {
                finished.notify_one();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    const Connections* batch = nullptr;
    std::atomic<std::size_t> next = 0;
    std::size_t busy = 0;
    std::uint64_t round = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

/// The service's own thread sends too.
int sending_threads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8) - 1;
}

} // namespace

struct Server::Running final : HubHost {
    Running(Settings settings, Reports any_reports)
        : reports(std::move(any_reports)), acceptor(listen_on(io, settings.listen, settings.port)),
          port(acceptor.local_endpoint().port()),
          ip_lookup(acceptor.local_endpoint().address().to_string(), settings.http_port),
          hub(std::in_place, std::move(settings), *this) {
        tick();
        thread = std::thread([this] { serve(); });
    }

    ~Running() override {
        asio::post(io, [this] { stop(); });
        thread.join();
    }

    std::chrono::microseconds uptime() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    double calendar_seconds() override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    void run_aside(std::weak_ptr<Errand> errand, const std::string& turn) override {
        errands.add(std::move(errand), turn);
    }

    void log(std::string_view line) override {
        if (reports.log) {
            reports.log(line);
        }
    }

    void serve() {
        try {
            io.run();
        } catch (const std::exception& error) {
            if (reports.failed) {
                reports.failed(error.what());
            }
        }
        for (const auto& [id, connection] : connections) {
            connection->close();
        }
        std::error_code ignored;
        acceptor.close(ignored);
        hub.reset();
    }

    /// A game that holds the service stops it right after sending its last changes.
    void stop() {
        hub_hurry(*hub);
        for (const auto& [id, connection] : connections) {
            for (int count = 0; count < reads_at_stop && read(*connection) == Read::some; ++count) {
            }
        }
        update();
        io.stop();
    }

    void tick() {
        update_soon();
        accept();
        if (++ticks % ticks_per_roll_call == 0) {
            close_vanished();
        }
        timer.expires_after(update_interval);
        timer.async_wait([this](std::error_code) { tick(); });
    }

    /// The next read of such a socket fails, which tells the hub.
    void close_vanished() {
        for (const auto& [id, connection] : connections) {
            if (has_vanished(connection->socket)) {
                connection->close();
            }
        }
    }

    /// Behind everything that is ready now, so that one commit and one write serve many messages.
    /// Updates come at most every `update_gap`, so that what arrives meanwhile leaves together.
    void update_soon() {
        if (std::exchange(update_posted, true)) {
            return;
        }
        const auto due = last_update + update_gap;
        const auto run = [this](std::error_code = {}) {
            update_posted = false;
            last_update = std::chrono::steady_clock::now();
            update();
            for (Connection* connection : std::exchange(held_back, {})) {
                await_bytes(*connection);
            }
        };
        if (std::chrono::steady_clock::now() >= due) {
            asio::post(io, run);
        } else {
            gap_timer.expires_at(due);
            gap_timer.async_wait(run);
        }
    }

    void update() {
        hub_update(*hub);
        const Connections written = std::exchange(unflushed, {});
        senders.flush(written);
        for (const auto& connection : written) {
            connection->after_flush();
        }
    }

    /// After a failure, such as having no more file descriptors, the next tick tries again.
    void accept() {
        if (std::exchange(accepting, true)) {
            return;
        }
        acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            accepting = false;
            if (!error) {
                open(std::move(socket));
                accept();
            }
        });
    }

    void open(tcp::socket socket) {
        std::error_code error;
        const tcp::endpoint caller = socket.remote_endpoint(error);
        if (error) {
            return;
        }
        tune(socket);
        const auto connection = std::make_shared<Connection>(std::move(socket));
        connection->id = hub_open(*hub, std::make_unique<TcpLink>(connection, unflushed),
                                  caller.address().to_string());
        connections.emplace(connection->id, connection);
        clients = connections.size();
        ++opened;
        await_bytes(*connection);
    }

    /// A client that is held back is not read, so that what it sends waits on its own machine.
    void await_bytes(Connection& connection) {
        if (hub_holds_back(*hub, connection.id)) {
            return held_back.push_back(&connection);
        }
        connection.socket.async_wait(tcp::socket::wait_read, [this, &connection](std::error_code) {
            if (read(connection) == Read::end) {
                hub_close(*hub, connection.id);
                connection.close();
                connections.erase(ConnectionId{connection.id});
                clients = connections.size();
            } else {
                await_bytes(connection);
            }
            update_soon();
        });
    }

    enum class Read { some, none, end };

    Read read(Connection& connection) {
        std::error_code error;
        const std::size_t count = connection.socket.read_some(asio::buffer(received), error);
        if (error) {
            return error == asio::error::would_block ? Read::none : Read::end;
        }
        hub_receive(*hub, connection.id, {received.data(), count});
        return Read::some;
    }

    const Reports reports;
    asio::io_context io{1};
    tcp::acceptor acceptor;
    const int port;
    IpLookup ip_lookup;
    /// Few, because a hash takes 64 MiB. Declared after `io`, to which it posts until it ends.
    ErrandQueue errands{errand_threads(), [this] { asio::post(io, [this] { update_soon(); }); }};
    std::optional<Hub> hub;
    Connections unflushed;
    Senders senders{sending_threads()};

    std::map<ConnectionId, std::shared_ptr<Connection>> connections;
    std::atomic<std::size_t> clients = 0; ///< The size of `connections`, for any thread.
    std::atomic<std::size_t> opened = 0;  ///< Since the start, for any thread.
    std::vector<Connection*> held_back; ///< Only a read removes a connection, so these stay valid.
    std::array<std::uint8_t, read_size> received{};
    asio::steady_timer timer{io};
    asio::steady_timer gap_timer{io};
    std::chrono::steady_clock::time_point last_update;
    std::uint64_t ticks = 0;
    bool accepting = false;
    bool update_posted = false;
    std::thread thread;
};

Server::Server(Settings settings, Reports reports)
    : running(std::make_unique<Running>(std::move(settings), std::move(reports))) {}

Server::~Server() = default;

int Server::port() const {
    return running->port;
}

int Server::http_port() const {
    return running->ip_lookup.port();
}

std::size_t Server::clients() const {
    return running->clients;
}

std::size_t Server::connections_opened() const {
    return running->opened;
}

} // namespace tolvane::service
