#include "service/socket_party.h"

#include <gtest/gtest.h>

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {
namespace {

constexpr ObjectId obj_crate{9};

/// `tolvane-service` in a process of its own.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::filesystem::path& data_dir) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const char* arguments[] = {SERVICE_PROGRAM, "--port",         "0",    "--http-port", "0",
                                   "--data-dir",    data_dir.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&id, arguments[0], &actions, nullptr, const_cast<char**>(arguments),
                              environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        FILE* output = fdopen(ends[0], "r");
        EXPECT_EQ(std::fscanf(output, "listening on 127.0.0.1:%d", &port), 1);
        std::fclose(output);
    }

    ~ServiceProcess() { end(SIGKILL); }

    /// Returns the status that `waitpid` gives.
    int end(int signal) {
        int status = -1;
        if (id > 0) {
            kill(id, signal);
            waitpid(std::exchange(id, 0), &status, 0);
        }
        return status;
    }

    int port = 0;

private:
    pid_t id = 0;
};

struct ServiceProgram : testing::Test, SocketParty {
    TemporaryDirectory directory;
    std::optional<ServiceProcess> process;

    ServiceProgram() { kill_and_start(); }

    void kill_and_start() {
        process.reset();
        gamers.clear();
        port = process.emplace(directory.path).port;
    }

    void open_block(Gamer& gamer) {
        shs_bdb_open(gamer.client, 1, true, gamer.recorder("opened"));
        ASSERT_TRUE(until([&] { return !gamer.calls().empty(); }));
    }

    /// Waits until the service has dealt with all that the client has sent.
    void round_trip(Gamer& gamer) {
        shs_script_set_data_update_result(gamer.client, gamer.recorder("result"));
        frame();
        shs_optimize_request_data_update(gamer.client, 0, 0, "");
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
        round_trip(gamer);
    }
    open_block(gamers.front());
    kill_and_start();
    Gamer& cleo = guest("Cleo");
    open_block(cleo);
    EXPECT_EQ(xShs_bdb_get(cleo.client, 1)->locked, 1);
    EXPECT_EQ(shs_bdb_read_real(cleo.client, 1, bdb_u8), 2);
}

} // namespace
} // namespace tolvane
