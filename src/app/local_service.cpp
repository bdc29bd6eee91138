#include "app/local_service.h"

#include "app/log_file.h"
#include "app/port_holder.h"
#include "engine/report.h"

#include "core/wire/credentials.h"
#include "core/wire/frames.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A service answers at once, but one that has just got the port may still be opening its store.
constexpr auto answer_time = 5s;
constexpr auto start_time = 20s;
/// Far more than a service's first answer; anything that sends more without one is a stranger.
constexpr std::size_t longest_answer = 64 << 10;

/// Where this machine reaches a service that listens on `listen`.
std::string own_address(const std::string& listen) {
    return listen == "0.0.0.0" ? "127.0.0.1" : listen == "::" ? "::1" : listen;
}

/// Closes the descriptor when it goes.
struct Descriptor {
    explicit Descriptor(int open = -1) : number(open) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number, other.number);
        return *this;
    }
    ~Descriptor() {
        if (number >= 0) {
            close(number);
        }
    }

    int number;
};

/// Whether `descriptor` becomes ready for `events` before `deadline`.
bool await(const Descriptor& descriptor, short events, Clock::time_point deadline) {
    pollfd wanted{.fd = descriptor.number, .events = events, .revents = 0};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready =
            poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

/// What a port of this machine answers a connection request with.
enum class Answer {
    nothing,  ///< Nothing listens there.
    service,  ///< A service of this game accepts it.
    stranger, ///< Whatever it sent is not a service's answer.
    closed,   ///< It ended the connection without a byte, as a full service does.
    silent,   ///< It took no connection, or gave no answer, in time.
};

/// Connects to `address` and `port` on this machine by `deadline`. Without a socket, the answer
/// says why: nothing listens, or the listener takes no connection.
std::pair<Descriptor, Answer> connect_to(const std::string& address, int port,
                                         Clock::time_point deadline) {
    sockaddr_storage storage{};
    socklen_t size = 0;
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v4;
    } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
               inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v6;
    } else {
        throw NoLocalService("The service's address " + address + " is none of this machine's");
    }
    Descriptor socket_(socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket_.number < 0 ||
        (connect(socket_.number, reinterpret_cast<sockaddr*>(&storage), size) != 0 &&
         errno != EINPROGRESS)) {
        return {Descriptor(), Answer::nothing};
    }
    // A listener whose queue of connections is full lets the connection wait for minutes.
    if (!await(socket_, POLLOUT, deadline)) {
        return {Descriptor(), Answer::silent};
    }
    int failure = 0;
    socklen_t failure_size = sizeof failure;
    getsockopt(socket_.number, SOL_SOCKET, SO_ERROR, &failure, &failure_size);
    if (failure != 0) {
        return {Descriptor(), Answer::nothing};
    }
    return {std::move(socket_), Answer::service};
}

/// Whether a service of this game answers a connection request on the port. Anything else that
/// listens there is a stranger, which the game must not take for its service.
Answer ask(const std::string& address, int port, const wire::Credentials& credentials) {
    const Clock::time_point deadline = Clock::now() + answer_time;
    const auto [socket_, failure] = connect_to(address, port, deadline);
    if (socket_.number < 0) {
        return failure;
    }
    wire::Writer request;
    wire::Writer frame;
    wire::write_connection_request(
        request, {.game_id = credentials.game_id, .handshake = credentials.handshake});
    wire::write_special_frame(frame, static_cast<std::uint8_t>(wire::ToService::connection_request),
                              request.written());
    if (send(socket_.number, frame.written().data(), frame.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(frame.size())) {
        return Answer::stranger;
    }
    std::vector<std::uint8_t> received;
    while (received.size() < longest_answer) {
        if (!await(socket_, POLLIN, deadline)) {
            return Answer::silent;
        }
        std::array<std::uint8_t, 512> bytes{};
        const ssize_t count = recv(socket_.number, bytes.data(), bytes.size(), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return received.empty() ? Answer::closed : Answer::stranger;
        }
        received.insert(received.end(), bytes.begin(), bytes.begin() + count);
        wire::ByteSpan stream(received);
        if (const auto first = wire::take_frame(stream, wire::Direction::to_client)) {
            return wire::ToClient{first->mid} == wire::ToClient::connection_accepted
                       ? Answer::service
                       : Answer::stranger;
        }
    }
    return Answer::stranger;
}

/// Why the port gives this game no service, from what it answered and what holds it, with what
/// the player can do about it. `program` is the service that this game would start.
std::string why_refused(int port, Answer answer, const std::optional<ListeningProcess>& holder,
                        const fs::path& program) {
    const std::string number = std::to_string(port);
    // The system keeps the first 15 bytes of a process's name.
    const bool is_service = holder && holder->name == program.filename().string().substr(0, 15);
    if (is_service) {
        const std::string process = std::to_string(holder->id);
        const std::string which =
            "The service on port " + number + " (" + holder->name + ", process " + process + ")";
        // A second service needs ports of its own, and a store of its own: the one that runs holds
        // this user's.
        constexpr std::string_view own_service =
            "play on a service of your own with --port, --http-port and --store-dir";
        std::error_code unknown;
        if (answer == Answer::closed && fs::equivalent(holder->program, program, unknown)) {
            return "The service on port " + number +
                   " is full, and lets no more games in for now. Try again in a while, or " +
                   std::string(own_service);
        }
        if (answer == Answer::closed) {
            return which +
                   " turned this game away: it is full, or of another version of the game. Try "
                   "again in a while, or " +
                   std::string(own_service);
        }
        // It takes the signal to end only once it goes on, since it ends by storing what it holds.
        if (holder->stopped) {
            return which + " is stopped, and answers no game. Let it go on with kill -CONT " +
                   process + ", or end it with kill " + process + " and then kill -CONT " +
                   process + ", then start the game again";
        }
        const std::string end = "kill " + process + " (kill -9 " + process + " if it stays)";
        return which + " does not answer. Wait a moment and start the game again, or end it with " +
               end;
    }
    const std::string what =
        holder ? holder->name + " (process " + std::to_string(holder->id) + "), which is"
               : "something that is";
    return "Port " + number + " of this machine is taken by " + what +
           " no service of this game. Choose another with --port";
}

/// Looks at what listens on the port. Throws when it is no service of this user and this game
/// that lets the game in.
bool is_running(const std::string& address, const service::Settings& settings,
                const fs::path& program) {
    const int port = settings.port;
    if (port == 0) {
        return false;
    }
    const std::optional<Listener> listener = listener_of(address, port);
    if (listener && listener->user != getuid()) {
        throw NoLocalService("Port " + std::to_string(port) +
                             " of this machine is another user's. Play on a service of your own "
                             "with --port, or on theirs with --host " +
                             address);
    }
    const Answer answer = ask(address, port, settings.credentials);
    if (answer == Answer::nothing || answer == Answer::service) {
        return answer == Answer::service;
    }
    // Looked up after the answer, so that what is said of the process holds for it now.
    const std::optional<Listener> holding = listener_of(address, port);
    throw NoLocalService(
        why_refused(port, answer, holding ? process_of(*holding) : std::nullopt, program));
}

/// The log of a service that a game started, for what it says before it opens the log itself.
Descriptor open_log(const fs::path& path) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    begin_anew_past(path, longest_log);
    Descriptor log(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (log.number < 0) {
        throw NoLocalService("Cannot write the service's log " + path.string() + ": " +
                             std::strerror(errno));
    }
    return log;
}

/// The last complaint that the service wrote to its log after `offset`.
std::string complaint_in(const fs::path& log, std::streamoff offset) {
    std::ifstream file(log);
    file.seekg(offset);
    std::string line;
    std::string complaint = "it ended without saying why";
    constexpr std::string_view mark = "tolvane-service: ";
    while (std::getline(file, line)) {
        if (const std::size_t found = line.find(mark); found != std::string::npos) {
            complaint = line.substr(found + mark.size());
        }
    }
    return complaint;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// This environment with `own` in place of any of the secret variables.
std::vector<std::string>
environment_with(const std::vector<std::pair<std::string, std::string>>& own) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (std::ranges::none_of(salt_variables, [&](std::string_view name) {
                return text.starts_with(std::string(name) + "=");
            })) {
            variables.emplace_back(text);
        }
    }
    for (const auto& [name, value] : own) {
        variables.push_back(name + "=" + value);
    }
    return variables;
}

/// Starts the program in a session of its own, with none of the game's files, terminal, signal
/// settings or working directory, which it would keep from being removed or unmounted: its output
/// goes to `log`, and its first line to `first_line`.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const Descriptor& log, const Descriptor& first_line) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, first_line.number, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, log.number, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments.front().c_str(), &actions, &attributes,
                                    pointers_to(arguments).data(), pointers_to(environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw NoLocalService("Cannot start " + arguments.front() + ": " + std::strerror(failure));
    }
    return child;
}

/// The service's first line, which tells where it listens; nothing if it ends or keeps silent.
std::optional<std::string> first_line_of(const Descriptor& output, Clock::time_point deadline) {
    std::string text;
    while (await(output, POLLIN, deadline)) {
        char bytes[256];
        const ssize_t count = read(output.number, bytes, sizeof bytes);
        if (count <= 0) {
            return std::nullopt;
        }
        text.append(bytes, static_cast<std::size_t>(count));
        if (const std::size_t end = text.find('\n'); end != std::string::npos) {
            return text.substr(0, end);
        }
    }
    return std::nullopt;
}

/// The ports in the service's first line: "listening on ADDRESS:PORT, IP lookup on port PORT, ...".
std::pair<int, int> ports_in(const std::string& line) {
    constexpr std::string_view lookup = ", IP lookup on port ";
    const std::size_t comma = line.find(lookup);
    const std::size_t colon = line.rfind(':', comma);
    if (comma == std::string::npos || colon == std::string::npos) {
        throw NoLocalService("The service began with an unknown line: " + line);
    }
    return {std::atoi(line.c_str() + colon + 1), std::atoi(line.c_str() + comma + lookup.size())};
}

/// Starts the service with the game's options. Returns its process, and the end of the pipe that
/// its first line comes through.
std::pair<pid_t, Descriptor> launch(const fs::path& program, const LocalServiceOptions& service,
                                    const Descriptor& log) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw NoLocalService(std::string("Cannot start the service: ") + std::strerror(errno));
    }
    Descriptor output(ends[0]);
    const Descriptor input(ends[1]);
    std::vector<std::string> arguments = {program.string()};
    std::ranges::copy(service.arguments, std::back_inserter(arguments));
    arguments.push_back("--port=" + std::to_string(service.settings.port));
    arguments.push_back("--http-port=" + std::to_string(service.settings.http_port));
    const pid_t child =
        spawn(std::move(arguments), environment_with(service.environment), log, input);
    return {child, std::move(output)};
}

} // namespace

LocalServiceFinder::LocalServiceFinder(LocalServiceOptions chosen, fs::path program_path)
    : service(std::move(chosen)), program(std::move(program_path)),
      address(own_address(service.settings.listen)), given{address, service.settings.port,
                                                           service.settings.http_port} {}

void LocalServiceFinder::begin(std::function<void(const FoundService&)> found) {
    search = std::async(std::launch::async, [this, found = std::move(found)] {
        FoundService running = find_now();
        found(running);
        return running;
    });
}

FoundService LocalServiceFinder::find_or_start() {
    found_last.reset();
    found_last = search.valid() ? search.get() : find_now();
    return *found_last;
}

FoundService LocalServiceFinder::find_now() {
    reap();
    if (is_running(address, service.settings, program)) {
        return {address, service.settings.port, service.settings.http_port};
    }
    return start();
}

FoundService LocalServiceFinder::start() {
    const fs::path& log_path = service.settings.log_file;
    const Descriptor log = open_log(log_path);
    const std::streamoff offset = lseek(log.number, 0, SEEK_END);
    auto [child, output] = launch(program, service, log);
    children.push_back(child);
    const Clock::time_point deadline = Clock::now() + start_time;
    if (const std::optional<std::string> line = first_line_of(output, deadline)) {
        // A port that was left to the service is kept, to be found again after a restart.
        std::tie(service.settings.port, service.settings.http_port) = ports_in(*line);
        return {address, service.settings.port, service.settings.http_port, true};
    }
    if (Clock::now() >= deadline) {
        // It is the player's own, and may yet start, so it is left to go on.
        throw NoLocalService("The service has not started within " +
                             std::to_string(start_time.count()) +
                             " s, and may still be opening its store. Start the game again in a "
                             "moment; the service's log is " +
                             log_path.string());
    }
    reap();
    // Another game may have started one at the same moment, and got the port first.
    if (is_running(address, service.settings, program)) {
        return {address, service.settings.port, service.settings.http_port};
    }
    throw NoLocalService("The service could not start: " + complaint_in(log_path, offset) +
                         ". Its log is " + log_path.string());
}

void LocalServiceFinder::reap() {
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

fs::path service_program() {
    std::error_code unknown;
    return fs::read_symlink("/proc/self/exe", unknown).parent_path() / "tolvane-service";
}

std::vector<std::string> unused_options(const LocalServiceOptions& service, int port) {
    std::vector<std::string> lines;
    for (const std::string& option : service.given) {
        lines.push_back(option + " does not take effect: the service that already runs on port " +
                        std::to_string(port) + " keeps its own settings");
    }
    return lines;
}

std::optional<std::string> old_store_hint(const fs::path& data_dir, const fs::path& store_dir) {
    std::error_code unknown;
    const fs::path old_store = data_dir / "service.db";
    if (!fs::exists(old_store, unknown) || fs::equivalent(data_dir, store_dir, unknown)) {
        return std::nullopt;
    }
    return old_store.string() + " is an older game's store, and no longer used: the accounts and " +
           "worlds of this machine are in " + (store_dir / "service.db").string() +
           ". To play on with the old ones, quit every game and service, then move the old " +
           "service.db there (see \"Settings and data\" in the README)";
}

namespace {

/// Finds the service again before each connection to it.
class FindingSocket final : public Socket {
public:
    FindingSocket(std::unique_ptr<Socket> inner, LocalServiceFinder& its_finder,
                  Dialogs& its_dialogs)
        : socket(std::move(inner)), finder(its_finder), dialogs(its_dialogs) {}

    bool connect(std::string_view address, int port, std::chrono::milliseconds timeout) override {
        if (address != finder.host() || port != finder.given_port()) {
            return socket->connect(address, port, timeout);
        }
        const bool first = finder.searching();
        try {
            const FoundService found = finder.find_or_start();
            return socket->connect(found.host, found.port, timeout);
        } catch (const NoLocalService& error) {
            if (first) {
                // At its start the game has nothing to play on: it ends on the message.
                throw FatalError(error.what());
            }
            dialogs.error(error.what());
            return false;
        }
    }
    std::ptrdiff_t send(std::span<const std::uint8_t> bytes) override {
        return socket->send(bytes);
    }
    void receive(std::vector<std::uint8_t>& bytes) override { socket->receive(bytes); }

private:
    std::unique_ptr<Socket> socket;
    LocalServiceFinder& finder;
    Dialogs& dialogs;
};

} // namespace

std::unique_ptr<Socket> FindingNetwork::open_socket() {
    return std::make_unique<FindingSocket>(network.open_socket(), finder, dialogs);
}

void FindingNetwork::http_get(std::string_view url) {
    const std::string aimed =
        "http://" + lookup_host_of(finder.host(), finder.given_http_port()) + "/";
    const std::optional<FoundService>& found = finder.last_found();
    if (!found || !url.starts_with(aimed)) {
        network.http_get(url);
        return;
    }
    network.http_get("http://" + lookup_host_of(found->host, found->http_port) + "/" +
                     std::string(url.substr(aimed.size())));
}

} // namespace tolvane
