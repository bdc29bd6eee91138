#include "service/service_process.h"
#include "service/socket_party.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr ObjectId obj_crate{9};

/// Waits until the service has dealt with all that the client has sent.
void round_trip(Party& party, Gamer& gamer) {
    shs_script_set_data_update_result(gamer.client, gamer.recorder("result"));
    party.frame();
    shs_optimize_request_data_update(gamer.client, 0, 0, "");
    ASSERT_TRUE(party.until([&] { return !gamer.calls().empty(); }));
}

struct ServiceProgram : testing::Test, SocketParty {
    TemporaryDirectory directory;
    std::optional<ServiceProcess> process;

    ServiceProgram() { kill_and_start(); }

    void kill_and_start() {
        process.reset();
        gamers.clear();
        port = process.emplace(directory.path).port;
        EXPECT_NE(port, 0) << process->errors();
    }

    void open_block(Gamer& gamer) {
        shs_bdb_open(gamer.client, 1, true, gamer.recorder("opened"));
        ASSERT_TRUE(until([&] { return !gamer.calls().empty(); }));
    }
};

TEST_F(ServiceProgram, PlayersMeetInAWorldAndFindTheirValuesAgainAfterAKill) {
    Gamer& adele = member("Adele");
    Gamer& boris = member("Boris");
    Gamer& cleo = guest("Cleo");
    enter(adele, "start");
    enter(boris, "start");
    enter(cleo, "cave");
    shs_self_set(adele.client, "x", 640);
    EXPECT_TRUE(until([&] { return seen(boris, adele, "x").real() > 639; }));
    EXPECT_EQ(seen(boris, adele, "room"), Value(0));

    shs_ini_player_write(adele.client, "items", "gems", 41);
    shs_ini_game_write(adele.client, "start", "96", "00200001");
    ASSERT_TRUE(until([&] { return shs_ini_game_exists(cleo.client, "start", "96"); }));
    EXPECT_EQ(seen(cleo, adele, "room"), Value(-1));
    EXPECT_EQ(seen(cleo, adele, "x"), Value(0));

    kill_and_start();
    Gamer& back = connect();
    ASSERT_EQ(log_in(back, "Adele"), 0);
    EXPECT_EQ(shs_ini_player_read(back.client, "items", "gems"), Value(41));
    EXPECT_EQ(shs_ini_game_read(back.client, "start", "96"), Value("00200001"));
    EXPECT_EQ(process->end(SIGTERM), 0);
}

TEST_F(ServiceProgram, TwoClientsSyncInstancesHandOneOverAndDestroyIt) {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    for (Gamer& gamer : gamers) {
        object_define(gamer.engine, obj_crate, {.name = "obj_crate"});
    }
    InstanceId own{};
    for (const int kind : {is_onetime, is_extended, is_full}) {
        own = instance_create(adele.engine, obj_crate, {64, 32}).id;
        shs_instance_sync(adele.client, own, kind);
    }
    ASSERT_TRUE(until([&] { return instances_of(boris.engine, obj_crate).size() == 3; }));
    Instance& copy = *instances_of(boris.engine, obj_crate).back();

    shs_instance_handover(adele.client, own);
    ASSERT_TRUE(until([&] { return shs_instance_is_owner(boris.client, copy.id); }));
    copy.x = 500;
    EXPECT_TRUE(until([&] { return instance_find(adele.engine, own)->x > 499; }));
    instance_destroy(boris.engine, copy);
    EXPECT_TRUE(until([&] { return !instance_find(adele.engine, own); }));
}

TEST_F(ServiceProgram, ALockedBlockIsSharedAndOutlivesAKill) {
    for (const char* name : {"Adele", "Boris"}) {
        Gamer& gamer = guest(name);
        open_block(gamer);
        const double count = shs_bdb_read_real(gamer.client, 1, bdb_u8);
        shs_bdb_seek(gamer.client, 1, 0);
        shs_bdb_write(gamer.client, 1, bdb_u8, count + 1);
        shs_bdb_close(gamer.client, 1);
        round_trip(*this, gamer);
    }
    open_block(gamers.front());
    kill_and_start();
    Gamer& cleo = guest("Cleo");
    open_block(cleo);
    EXPECT_EQ(xShs_bdb_get(cleo.client, 1)->locked, 1);
    EXPECT_EQ(shs_bdb_read_real(cleo.client, 1, bdb_u8), 2);
}

/// The whole text of a file; empty if there is none, or if it went while it was read, as the files
/// of a process that ends do.
std::string text_of(const std::filesystem::path& path) {
    std::ifstream file(path);
    try {
        return {std::istreambuf_iterator<char>(file), {}};
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

/// The letter that the system gives the process's state, such as 'T' for stopped and 'Z' for
/// ended; 0 when there is no such process.
char state_of(pid_t id) {
    const std::string stat = text_of("/proc/" + std::to_string(id) + "/stat");
    const std::size_t name_end = stat.rfind(") ");
    return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

/// Whether the process is there and has not ended. One that has ended and is a child of this one
/// is waited for.
bool is_running(pid_t id) {
    const char state = state_of(id);
    if (state == 0 || state == 'Z') {
        waitpid(id, nullptr, WNOHANG);
        return false;
    }
    return true;
}

/// Two ports that nothing listens on now.
std::pair<int, int> free_ports() {
    int ports[2]{};
    int sockets[2]{};
    for (int index : {0, 1}) {
        sockets[index] = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(sockets[index], reinterpret_cast<sockaddr*>(&address), size);
        getsockname(sockets[index], reinterpret_cast<sockaddr*>(&address), &size);
        ports[index] = ntohs(address.sin_port);
    }
    close(sockets[0]);
    close(sockets[1]);
    return {ports[0], ports[1]};
}

sockaddr_in loopback(int port, in_addr_t host = INADDR_LOOPBACK) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(host)}};
}

/// A socket of this process that listens on the port, and never accepts a connection.
std::shared_ptr<void> listener_on(int port, int backlog, in_addr_t host = INADDR_LOOPBACK) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port, host);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    listen(listener, backlog);
    return std::shared_ptr<void>(nullptr, [=](void*) { close(listener); });
}

/// A connection to the port on its way, which need not have been taken.
int connection_to(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_in address = loopback(port);
    connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return connection;
}

/// The sockets that the process has open, by the number the system gives each.
std::set<std::string> sockets_of(pid_t id) {
    std::set<std::string> numbers;
    std::error_code gone;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(id) + "/fd", gone)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), gone);
        if (target.starts_with("socket:[")) {
            numbers.insert(target.substr(8, target.size() - 9));
        }
    }
    return numbers;
}

/// Whether the process holds a TCP connection to `port` that neither end has closed.
bool is_connected(pid_t id, int port) {
    const std::set<std::string> own = sockets_of(id);
    std::istringstream table(text_of("/proc/net/tcp"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream columns(line);
        std::string number, local, remote, state, queues, timer, retransmits, user, timeout, inode;
        columns >> number >> local >> remote >> state >> queues >> timer >> retransmits >> user >>
            timeout >> inode;
        if (state == "01" && std::stoi(remote.substr(remote.find(':') + 1), nullptr, 16) == port &&
            own.contains(inode)) {
            return true;
        }
    }
    return false;
}

/// The processes whose parent this one is, those that have ended included.
std::vector<pid_t> children() {
    std::vector<pid_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (!std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const std::string stat = text_of(entry.path() / "stat");
        const std::size_t name_end = stat.rfind(") ");
        int parent = 0;
        if (name_end != std::string::npos &&
            std::sscanf(stat.c_str() + name_end + 2, "%*c %d", &parent) == 1 &&
            parent == getpid()) {
            ids.push_back(std::stoi(name));
        }
    }
    return ids;
}

/// Games that share the service of one machine: a home of their own, a port that no real service
/// has, and no display. Whatever the test starts is ended with it, the services that the games
/// start included: they are this process's once their game has gone.
struct SameMachine : testing::Test, SocketParty {
    TemporaryDirectory home;
    const std::filesystem::path store = home.path / "share" / "tolvane";
    int http_port = 0;
    std::map<std::string, pid_t> games;

    SameMachine() {
        std::tie(port, http_port) = free_ports();
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        setenv("HOME", home.path.c_str(), 1);
        setenv("XDG_DATA_HOME", (home.path / "share").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home.path / "no-bus").string()).c_str(),
               1);
    }

    /// Once the games have gone, every process that is left of the test is a child of this one,
    /// which is ended by its id, and nothing else is: a number in the log may be another's by now.
    ~SameMachine() override {
        gamers.clear();
        for (const auto& [name, id] : games) {
            kill(id, SIGKILL);
            waitpid(id, nullptr, 0);
        }
        for (const pid_t id : children()) {
            kill(id, SIGKILL);
            waitpid(id, nullptr, 0);
        }
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    /// Starts a game for the player, whose own files are in a directory of that name.
    void start(const std::string& player, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {GAME_PROGRAM,  "--debug",
                                              "--port",      std::to_string(port),
                                              "--http-port", std::to_string(http_port),
                                              "--data-dir",  home.path / player,
                                              "--idle-exit", "2"};
        std::ranges::move(more, std::back_inserter(arguments));
        std::vector<char*> pointers;
        for (std::string& argument : arguments) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_of(player).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t id = 0;
        EXPECT_EQ(posix_spawn(&id, GAME_PROGRAM, &actions, nullptr, pointers.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        games[player] = id;
    }

    /// Ends the player's game with `signal`, and returns the status that `waitpid` gives.
    int end(const std::string& player, int signal) {
        int status = -1;
        kill(games.at(player), signal);
        waitpid(games.at(player), &status, 0);
        games.erase(player);
        return status;
    }

    std::filesystem::path log_of(const std::string& player) const {
        return home.path / (player + ".log");
    }

    bool has_connected(const std::string& player) {
        return until_true(
            [&] { return text_of(log_of(player)).find("Connected!") != std::string::npos; });
    }

    /// Every service that has started here, the earliest first.
    std::vector<pid_t> services() const {
        std::vector<pid_t> ids;
        const std::string log = text_of(store / "service.log");
        const std::regex started(R"(, process (\d+), store in )");
        for (auto found = std::sregex_iterator(log.begin(), log.end(), started);
             found != std::sregex_iterator(); ++found) {
            ids.push_back(std::stoi((*found)[1]));
        }
        return ids;
    }

    /// Waits up to 30 s for `done`, without frames of the clients.
    static bool until_true(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

TEST_F(SameMachine, TheSecondGamePlaysOnWhenTheFirstQuitsAndARestartBringsTheServiceBack) {
    start("first", {"--news", "Ice for everyone"});
    ASSERT_TRUE(has_connected("first"));
    std::filesystem::create_directories(home.path / "second");
    std::ofstream(home.path / "second" / "service.db") << "an older game's store";
    start("second", {"--moderator", "TL_Birch"});
    ASSERT_TRUE(has_connected("second"));
    ASSERT_EQ(services().size(), 1U);
    const pid_t first_service = services().front();
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(first_service) + "/cwd"),
              "/");
    const std::string second_log = text_of(log_of("second"));
    const std::size_t unused = second_log.find(
        "tolvane: --moderator does not take effect: the service that already runs on port " +
        std::to_string(port));
    EXPECT_NE(unused, std::string::npos) << second_log;
    EXPECT_LT(second_log.find("service.db is an older game's store"), unused) << second_log;
    EXPECT_THAT(text_of(log_of("first")), Not(HasSubstr("does not take effect")));

    Gamer& maple = member("Maple");
    EXPECT_EQ(shs_ini_game_read(maple.client, "system", "news"), "Ice for everyone");
    shs_ini_game_write(maple.client, "meadow", "96", "00200001");
    round_trip(*this, maple);
    gamers.clear();

    EXPECT_EQ(end("first", SIGTERM), 0);
    // Longer than the service takes to ping, and than it idles before it stops.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_TRUE(is_running(first_service));
    EXPECT_TRUE(is_connected(games.at("second"), port));
    EXPECT_EQ(count_of(text_of(log_of("second")), "Sending connection request"), 1);

    kill(first_service, SIGKILL);
    ASSERT_TRUE(until_true([&] { return !is_running(first_service); }));
    end("second", SIGKILL);
    start("second");
    ASSERT_TRUE(has_connected("second"));
    ASSERT_EQ(services().size(), 2U);
    const pid_t second_service = services().back();
    EXPECT_TRUE(is_running(second_service));
    Gamer& back = connect();
    ASSERT_EQ(log_in(back, "Maple"), 0);
    EXPECT_EQ(shs_ini_game_read(back.client, "meadow", "96"), Value("00200001"));
    gamers.clear();

    EXPECT_EQ(end("second", SIGTERM), 0);
    ASSERT_TRUE(until_true([&] { return !is_running(second_service); }));
    EXPECT_THAT(text_of(store / "service.log"),
                HasSubstr("stopping, since no client has been connected for 2 s"));
}

TEST_F(SameMachine, AGameThatLeavesThePortsToItsServicePlaysAndLooksUpItsAddressThere) {
    port = 0;
    http_port = 0;
    start("first");
    ASSERT_TRUE(has_connected("first")) << text_of(log_of("first"));
    EXPECT_EQ(services().size(), 1U);
    // The lookup is answered by the service, which says where the game connects from.
    EXPECT_TRUE(until_true([&] {
        return text_of(home.path / "first" / "save.ini").find("127.0.0.1") != std::string::npos;
    })) << text_of(log_of("first"));
    EXPECT_EQ(end("first", SIGTERM), 0);
}

TEST(IdleExit, ConnectionsThatComeAndGoBetweenTwoLooksKeepTheServiceUp) {
    TemporaryDirectory store;
    ServiceProcess service(store.path, {"--idle-exit", "2"});
    ASSERT_NE(service.port, 0) << service.errors();
    // As a game does: it asks whether the service is there, and then connects to play.
    const auto ask = [&] { BareConnection(service.port).send(connection_request()); };
    for (int look = 0; look < 10; ++look) {
        ask();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_THAT(service.errors(), Not(HasSubstr("stopping")));
    std::string log;
    for (int second = 0; second < 10 && log.find("stopping") == std::string::npos; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        log += service.errors();
    }
    EXPECT_THAT(log, HasSubstr("stopping, since no client has been connected for 2 s"));
}

TEST_F(SameMachine, TwoGamesThatStartAServiceAtOnceEndOnTheSameOne) {
    start("first");
    start("second");
    ASSERT_TRUE(has_connected("first"));
    ASSERT_TRUE(has_connected("second"));
    const std::vector<pid_t> started = services();
    ASSERT_EQ(started.size(), 1U);
    EXPECT_TRUE(is_connected(games.at("first"), port));
    EXPECT_TRUE(is_connected(games.at("second"), port));
    EXPECT_EQ(end("first", SIGTERM), 0);
    EXPECT_EQ(end("second", SIGTERM), 0);
    // Whatever the games started, the service that lost included, ends by itself.
    EXPECT_TRUE(until_true([&] { return std::ranges::none_of(children(), is_running); }));
}

TEST_F(SameMachine, WithoutAServiceToPlayOnTheGameSaysWhyAndEndsOnceThePlayerHasSeenIt) {
    using Held = std::pair<std::shared_ptr<void>, std::string>;
    const std::string number = std::to_string(port);
    const auto on_the_port = [&](std::vector<std::string> options) {
        options.insert(options.end(), {"--port", number});
        auto service = std::make_shared<ServiceProcess>(home.path / "by hand", options);
        EXPECT_NE(service->port, 0) << service->errors();
        return service;
    };
    const auto stranger = [&](const std::shared_ptr<void>& listener) {
        std::string name;
        std::getline(std::ifstream("/proc/self/comm"), name);
        return Held{listener,
                    "Port " + number + " of this machine is taken by " + name + " (process " +
                        std::to_string(getpid()) +
                        "), which is no service of this game. Choose another with --port"};
    };
    const std::function<Held()> stopped = [&] {
        const auto service = on_the_port({});
        const pid_t id = service->process();
        const std::string process = std::to_string(id);
        kill(id, SIGSTOP);
        // The player's way of ending it works: a stopped service takes the signal to end only
        // once it goes on.
        const auto ended_as_told = [service, id](void*) {
            kill(id, SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(state_of(id), 'T');
            kill(id, SIGCONT);
            EXPECT_TRUE(until_true([&] { return state_of(id) == 'Z'; }));
        };
        return Held{std::shared_ptr<void>(nullptr, ended_as_told),
                    "The service on port " + number + " (tolvane-service, process " + process +
                        ") is stopped, and answers no game. Let it go on "
                        "with kill -CONT " +
                        process + ", or end it with kill " + process + " and then kill -CONT " +
                        process + ", then start the game again"};
    };
    // Each holds what a service needs, and never lets go by itself.
    const std::function<Held()> cases[] = {
        [&] {
            return Held{std::make_shared<ServiceProcess>(store),
                        "The service could not start: the store " +
                            (store / "service.db").string() +
                            " is in use by another service. Its log is " +
                            (store / "service.log").string()};
        },
        // A stranger, which may name itself anything, is named as the system's tools show it.
        [&] {
            std::string own(16, '\0');
            prctl(PR_GET_NAME, own.data());
            prctl(PR_SET_NAME, "\x1b]0;\x07odd\xc2\x9b\xc3\xa4");
            return Held{
                std::shared_ptr<void>(nullptr, [listener = listener_on(port, 8),
                                                own](void*) { prctl(PR_SET_NAME, own.c_str()); }),
                "Port " + number + " of this machine is taken by ?]0;?odd?\xc3\xa4 (process " +
                    std::to_string(getpid()) +
                    "), which is no service of this game. Choose another with --port"};
        },
        // Its queue of connections is full, so a connection to it waits for minutes.
        [&] {
            std::shared_ptr<void> listener = listener_on(port, 0);
            std::vector<int> waiting(3);
            for (int& socket_ : waiting) {
                socket_ = connection_to(port);
            }
            return stranger(std::shared_ptr<void>(nullptr, [=](void*) {
                for (const int socket_ : waiting) {
                    close(socket_);
                }
                (void)listener;
            }));
        },
        stopped,
        // Strangers on other addresses of the machine are none of the game's concern, though they
        // listen on the port too, and the system lists some of them before the service.
        [&] {
            auto [service, why] = stopped();
            std::vector<std::shared_ptr<void>> beside;
            for (in_addr_t host = INADDR_LOOPBACK + 1; host <= INADDR_LOOPBACK + 16; ++host) {
                beside.push_back(listener_on(port, 8, host));
            }
            return Held{std::shared_ptr<void>(nullptr, [=](void*) { (void)service, (void)beside; }),
                        why};
        },
        // Its one place is a player's, who keeps it.
        [&] {
            const auto service = on_the_port({"--max-connections", "1"});
            EXPECT_TRUE(shs_info_isloggedin(guest("Holder").client));
            return Held{std::shared_ptr<void>(nullptr,
                                              [this, service](void*) {
                                                  gamers.clear();
                                                  (void)service;
                                              }),
                        "The service on port " + number +
                            " is full, and lets no more games in for now. Try again in a while, "
                            "or play on a service of your own with --port, --http-port and "
                            "--store-dir"};
        },
    };
    for (const auto& hold : cases) {
        const auto [held, why] = hold();
        start("first");
        EXPECT_TRUE(until_true([&] { return count_of(text_of(log_of("first")), why) > 0; }))
            << text_of(log_of("first"));
        // As when the player closes the window on the message.
        const int status = end("first", SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
        EXPECT_EQ(services().size(), 0U);
    }
}

} // namespace
} // namespace tolvane
