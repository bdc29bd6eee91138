#include "service/server.h"

#include "service/errand_queue.h"
#include "service/hub.h"
#include "service/ip_lookup.h"
#include "service/send.h"
#include "service/spare_memory.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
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
/// What one call to send gathers at most, of bound bytes that wait at the front of a queue.
constexpr std::size_t gathered_at_most = 64 << 10;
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

struct Writer;

/// Frames on their way out of one connection. Those that name players are bound just before they
/// leave, so that a connection holds a copy of its own only of what is about to be sent.
struct Outgoing {
    explicit Outgoing(Queued frames) : shared(std::move(frames)) {}
    Outgoing(Outgoing&&) noexcept = default;
    Outgoing& operator=(Outgoing&&) = delete;
    ~Outgoing() {
        if (shared) {
            shared->meter->held -= bound.capacity();
        }
    }

    wire::ByteSpan bytes() const { return shared->references.empty() ? shared->bytes : bound; }

    /// Returns how many bytes the binding added, for the definitions of players new to the client.
    std::size_t bind(wire::PlayerSendCache& players) {
        is_bound = true;
        if (shared->references.empty()) {
            return 0;
        }
        bind_references(players, shared->bytes, shared->references, bound);
        shared->meter->held += bound.capacity();
        return bound.size() - shared->bytes.size();
    }

    Queued shared;
    std::vector<std::uint8_t> bound;
    bool is_bound = false;
};

/// One client's socket. It is read on the service's thread and written on the connection's own
/// writer thread. Nothing here ever waits for the client.
struct Connection : std::enable_shared_from_this<Connection> {
    Connection(tcp::socket accepted, Writer& its_writer, std::size_t its_share)
        : socket(std::move(accepted)), writer(its_writer), share(its_share) {}

    tcp::socket socket;
    asio::steady_timer farewell{socket.get_executor()};
    ConnectionId id{};
    Writer& writer;
    const std::size_t share; ///< The number of its writer.
    bool listed = false;     ///< It is among the service's connections to hand to their writers.

    /// What the service's thread has written and the writer has yet to take.
    std::mutex handover;
    std::vector<Queued> handed;
    bool finishing = false;
    std::atomic<std::size_t> backlog = 0; ///< Written and not yet sent.

    /// Held while the descriptor or the queue is used on the writer's thread, or while the
    /// service's closes the one or empties the other.
    std::mutex descriptor;
    bool open = true;
    bool awaiting_room = false; ///< Its writer polls it for room.
    // The writer's own, under `descriptor`.
    wire::PlayerSendCache players; ///< As the client's own cache will be.
    std::deque<Outgoing> queue;    ///< Empty once all is sent.
    std::size_t queue_sent = 0;    ///< Of the first in `queue`.

    /// Only queues the frames: its writer binds their references and sends them.
    void write(std::vector<Queued>& frames) {
        const std::lock_guard lock(handover);
        for (Queued& each : frames) {
            backlog += each->bytes.size();
            handed.push_back(std::move(each));
        }
        frames.clear();
    }

    /// Empties the queue at once, which frees what only it held.
    void discard() {
        const std::lock_guard lock(descriptor);
        {
            const std::lock_guard handing(handover);
            handed.clear();
        }
        queue.clear();
        queue_sent = 0;
        backlog = 0;
    }

    /// Closing at once could reset the connection before the client has read why it was kicked.
    void finish();
    void close();
};

using Connections = std::vector<std::shared_ptr<Connection>>;

/// A thread that sends for the connections given to it, in the order in which their bytes were
/// handed over, and never makes the service's thread wait for a client or for itself.
struct Writer {
    Writer() : thread([this] { serve(); }) {}

    ~Writer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        signal();
        thread.join();
        close(poll);
        close(wake);
    }

    /// Has the writer send what the connections hold, soon.
    void hand(const Connections& connections) {
        {
            const std::lock_guard lock(mutex);
            ready.insert(ready.end(), connections.begin(), connections.end());
            ++handed;
        }
        signal();
    }

    /// Returns once the writer has tried to send everything handed to it so far.
    void wait_until_tried() {
        std::unique_lock lock(mutex);
        tried.wait(lock, [this, wanted = handed] { return done >= wanted; });
    }

    /// Stops polling a connection that is being closed, and lets it go soon. Called with its
    /// `descriptor` held.
    void forget(Connection& connection) {
        if (!connection.awaiting_room) {
            return;
        }
        epoll_ctl(poll, EPOLL_CTL_DEL, connection.socket.native_handle(), nullptr);
        {
            const std::lock_guard lock(mutex);
            ready.push_back(connection.shared_from_this());
        }
        signal();
    }

private:
    void signal() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    void serve() {
        std::array<epoll_event, 64> events;
        for (;;) {
            const int count = epoll_wait(poll, events.data(), events.size(), -1);
            for (int index = 0; index < count; ++index) {
                if (events[index].data.ptr) {
                    send(*static_cast<Connection*>(events[index].data.ptr), true);
                } else {
                    std::uint64_t signals = 0;
                    [[maybe_unused]] const auto read = ::read(wake, &signals, sizeof signals);
                }
            }
            Connections batch;
            std::uint64_t round = 0;
            {
                const std::lock_guard lock(mutex);
                if (stopping) {
                    return;
                }
                batch.swap(ready);
                round = handed;
            }
            for (const auto& connection : batch) {
                send(*connection, false);
            }
            {
                const std::lock_guard lock(mutex);
                done = round;
            }
            tried.notify_all();
        }
    }

    /// Takes over what was handed, and sends as much as the socket takes now.
    void send(Connection& connection, bool has_room) {
        std::shared_ptr<Connection> kept; // Outlives the lock, if it was the last owner.
        const std::lock_guard lock(connection.descriptor);
        const bool finishing = take_handed(connection);
        if (has_room || !connection.open) {
            kept = stop_awaiting(connection);
        }
        if (!connection.open) {
            return;
        }
        if (!connection.awaiting_room) {
            send_now(connection);
        }
        if (!connection.queue.empty()) {
            await_room(connection);
        } else if (finishing) {
            ::shutdown(connection.socket.native_handle(), SHUT_WR);
        }
    }

    /// Queues what was handed over. Returns whether the connection is to be hung up once all is
    /// sent.
    static bool take_handed(Connection& connection) {
        const std::lock_guard lock(connection.handover);
        for (Queued& each : connection.handed) {
            connection.queue.emplace_back(std::move(each));
        }
        connection.handed.clear();
        return connection.finishing;
    }

    /// Binds the references of those next in line, here rather than on the service's thread, and
    /// gathers their bytes for one call. Returns how many it gathered.
    static std::size_t gather(Connection& connection, std::span<iovec> parts) {
        std::size_t count = 0;
        std::size_t gathered = 0;
        for (auto each = connection.queue.begin();
             each != connection.queue.end() && count < parts.size() && gathered < gathered_at_most;
             ++each) {
            if (!each->is_bound) {
                connection.backlog += each->bind(connection.players);
            }
            wire::ByteSpan bytes = each->bytes();
            if (count == 0) {
                bytes = bytes.subspan(connection.queue_sent);
            }
            parts[count++] = {const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
            gathered += bytes.size();
        }
        return count;
    }

    /// Sends until the socket takes no more. What is meant for a broken socket counts as sent, and
    /// it stays open: what the client sent before it went is still to be read.
    static void send_now(Connection& connection) {
        std::array<iovec, 64> parts;
        for (bool more = true; more && !connection.queue.empty();) {
            const std::size_t count = gather(connection, parts);
            std::size_t gathered = 0;
            for (std::size_t index = 0; index < count; ++index) {
                gathered += parts[index].iov_len;
            }
            const msghdr message{.msg_iov = parts.data(), .msg_iovlen = count};
            long sent =
                ::sendmsg(connection.socket.native_handle(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                return;
            }
            if (sent < 0) {
                connection.queue.clear();
                connection.queue_sent = 0;
                connection.backlog = 0;
                return;
            }
            // What the socket did not take all of, it has no more room for now.
            more = static_cast<std::size_t>(sent) == gathered;
            drop_sent(connection, static_cast<std::size_t>(sent));
        }
    }

    static void drop_sent(Connection& connection, std::size_t sent) {
        connection.backlog -= sent;
        // Those not yet bound were not gathered, and so not sent.
        while (!connection.queue.empty() && connection.queue.front().is_bound) {
            const std::size_t left =
                connection.queue.front().bytes().size() - connection.queue_sent;
            if (sent < left) {
                connection.queue_sent += sent;
                return;
            }
            sent -= left;
            connection.queue.pop_front();
            connection.queue_sent = 0;
        }
    }

    std::shared_ptr<Connection> stop_awaiting(Connection& connection) {
        connection.awaiting_room = false;
        const auto found = awaiting.find(&connection);
        if (found == awaiting.end()) {
            return nullptr;
        }
        std::shared_ptr<Connection> owner = std::move(found->second);
        awaiting.erase(found);
        return owner;
    }

    void await_room(Connection& connection) {
        if (connection.awaiting_room) {
            return;
        }
        epoll_event wanted{.events = EPOLLOUT | EPOLLONESHOT, .data = {.ptr = &connection}};
        const int descriptor = connection.socket.native_handle();
        if (epoll_ctl(poll, EPOLL_CTL_MOD, descriptor, &wanted) != 0) {
            epoll_ctl(poll, EPOLL_CTL_ADD, descriptor, &wanted);
        }
        connection.awaiting_room = true;
        awaiting.emplace(&connection, connection.shared_from_this());
    }

    static int added(int poll, int wake) {
        epoll_event wanted{.events = EPOLLIN, .data = {.ptr = nullptr}};
        epoll_ctl(poll, EPOLL_CTL_ADD, wake, &wanted);
        return poll;
    }

    int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    int poll = added(epoll_create1(EPOLL_CLOEXEC), wake);
    std::mutex mutex;
    std::condition_variable tried;
    Connections ready;
    std::uint64_t handed = 0; ///< Rounds of connections handed over.
    std::uint64_t done = 0;   ///< Of those, the rounds that it has tried to send.
    bool stopping = false;
    /// Those that wait for room, kept alive while the writer may hear of them.
    std::map<Connection*, std::shared_ptr<Connection>> awaiting;
    std::thread thread;
};

void Connection::finish() {
    {
        const std::lock_guard lock(handover);
        finishing = true;
    }
    writer.hand({shared_from_this()});
    farewell.expires_after(farewell_time);
    farewell.async_wait([weak = weak_from_this()](std::error_code) {
        if (const auto self = weak.lock()) {
            self->close();
        }
    });
}

void Connection::close() {
    const std::lock_guard lock(descriptor);
    if (std::exchange(open, false)) {
        writer.forget(*this);
        std::error_code ignored;
        socket.close(ignored);
    }
}

struct TcpLink final : Link {
    TcpLink(std::shared_ptr<Connection> open, Connections& any_unflushed)
        : connection(std::move(open)), unflushed(any_unflushed) {}
    ~TcpLink() override { connection->finish(); }

    void write_frames(std::vector<Queued>& frames) override {
        connection->write(frames);
        if (!std::exchange(connection->listed, true)) {
            unflushed.push_back(connection);
        }
    }
    std::size_t backlog() const override { return connection->backlog; }
    void discard() override { connection->discard(); }

    std::shared_ptr<Connection> connection;
    Connections& unflushed;
};

/// The writers, each for its share of the connections.
class Writers {
public:
    explicit Writers(std::size_t count) : writers(count), shares(count) {}

    /// The writers take turns at the new connections.
    std::size_t next_share() { return opened++ % writers.size(); }
    Writer& operator[](std::size_t share) { return writers[share]; }

    /// Hands each writer its connections among `written`.
    void hand(const Connections& written) {
        for (const auto& connection : written) {
            connection->listed = false;
            shares[connection->share].push_back(connection);
        }
        for (std::size_t index = 0; index < writers.size(); ++index) {
            if (!shares[index].empty()) {
                writers[index].hand(shares[index]);
                shares[index].clear();
            }
        }
    }

    void wait_until_tried() {
        for (Writer& writer : writers) {
            writer.wait_until_tried();
        }
    }

private:
    std::deque<Writer> writers;
    std::vector<Connections>
        shares; ///< Emptied after each hand-over, and kept so as to allocate none.
    std::size_t opened = 0;
};

/// Half the machine, since the service's own thread and the clients' need their share.
std::size_t writer_threads() {
    return static_cast<std::size_t>(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8));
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

    void run_aside(std::weak_ptr<Errand> errand, const std::string& turn, int standing) override {
        errands.add(std::move(errand), turn, standing);
    }

    int errands_at_once() override { return errand_count; }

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
        // What was written last has one try, as everything before it had.
        writers.wait_until_tried();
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
            spare_memory.give_back_if_grown();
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
        writers.hand(std::exchange(unflushed, {}));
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
        const std::size_t share = writers.next_share();
        const auto connection =
            std::make_shared<Connection>(std::move(socket), writers[share], share);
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
    /// Few, because a hash takes 64 MiB.
    const int errand_count = errand_threads();
    /// Declared after `io`, to which it posts until it ends.
    ErrandQueue errands{errand_count, [this] { asio::post(io, [this] { update_soon(); }); }};
    /// Before the hub, whose links hand their last bytes to them.
    Writers writers{writer_threads()};
    std::optional<Hub> hub;
    Connections unflushed;

    std::map<ConnectionId, std::shared_ptr<Connection>> connections;
    std::atomic<std::size_t> clients = 0; ///< The size of `connections`, for any thread.
    std::atomic<std::size_t> opened = 0;  ///< Since the start, for any thread.
    std::vector<Connection*> held_back; ///< Only a read removes a connection, so these stay valid.
    std::array<std::uint8_t, read_size> received{};
    asio::steady_timer timer{io};
    asio::steady_timer gap_timer{io};
    std::chrono::steady_clock::time_point last_update;
    std::uint64_t ticks = 0;
    SpareMemory spare_memory;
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
