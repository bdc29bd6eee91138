/*
 * Checks how command lines and settings files become the options of the game and of its service.
 * Most tests read a command line through the fixture, often with a `--config` file written just
 * before, and compare the parsed fields or the text of the `UsageError`. One test goes the whole
 * way round: the arguments made for a started service are read back by the service's own reader.
 */
#include "app/local_service.h"

#include "platform/platform.h"
#include "support/temporary_directory.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Options : testing::Test {
    TemporaryDirectory directory;
    std::ostringstream help;

    // The result is empty when help was asked for, so a test of `--help` has to call
    // `read_game_options` itself.
    GameOptions read(std::vector<std::string> arguments) {
        return read_game_options(std::move(arguments), help).value();
    }

    std::string settings_file(std::string_view text) {
        const std::string path = directory.path / "settings.ini";
        // The unnamed stream is closed at the end of the statement, so the text is in the file
        // before its path is used.
        std::ofstream(path) << text;
        return path;
    }

    // Answers "none" if nothing is thrown. No test expects that text, so a mistake that is
    // accepted fails its check.
    std::string complaint_about(std::vector<std::string> arguments) {
        try {
            read(std::move(arguments));
            return "none";
        } catch (const UsageError& error) {
            return error.what();
        }
    }
};

TEST_F(Options, ANamedHostIsAlsoAskedForTheAddressAndNoLocalServiceIsUsed) {
    // `--handshake` takes the four numbers after it, and -2 is one of them although it begins like
    // an option.
    GameOptions options = read({"-update", "--host", "friend.example", "--port", "4000",
                                "--handshake", "1", "-2", "3.5", "4"});
    EXPECT_EQ(options.game.service.port, 4000);
    EXPECT_THAT(options.game.service.credentials.handshake, ElementsAre(1, -2, 3.5, 4));
    // The lookup address gets a port of its own, 25580, and not the 4000 of the service. A lookup
    // host that is given by name stays as it was written.
    EXPECT_EQ(options.game.ip_lookup_host, "friend.example:25580");
    EXPECT_FALSE(options.local_service);
    EXPECT_EQ(read({"--host", "a", "--ip-lookup-host", "b"}).game.ip_lookup_host, "b");
}

TEST_F(Options, TheFileSetsTheGameAndItsServiceAndTheCommandLineWins) {
    const std::string file = settings_file("# A comment\n"
                                           "port = 4000\n"
                                           "game-id = 7\n"
                                           "handshake = [1, 2, 3, 4]\n"
                                           "debug = true\n"
                                           "news = \"Ice, for everyone!\"\n"
                                           "moderator = [TL_Ann, TL_Bob]\n"
                                           "achievement = \"first=Placed a block\"\n"
                                           "highscore-list = \"3=Most gems\"\n"
                                           "support-address = help@friends.example\n"
                                           "store-dir = /srv/tolvane\n");
    const GameOptions options = read({"--config", file, "--port", "5000"});
    const service::Settings& service = options.local_service.value().settings;
    EXPECT_EQ(service.data_dir, "/srv/tolvane");
    // `store-dir` moves the service's data and its log with it, while the game's own directory
    // stays at its default.
    EXPECT_EQ(service.log_file, "/srv/tolvane/service.log");
    EXPECT_EQ(options.data_dir, default_data_directory());
    EXPECT_TRUE(options.debug);
    EXPECT_EQ(options.game.support_address, "help@friends.example");
    EXPECT_EQ(options.game.service.credentials.game_id, 7);
    EXPECT_THAT(service.credentials.handshake, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(service.port, 5000);
    EXPECT_EQ(service.news, "Ice, for everyone!");
    EXPECT_THAT(service.moderators, ElementsAre("TL_Ann", "TL_Bob"));
    EXPECT_EQ(service.achievements.at(0).text, "Placed a block");
    EXPECT_EQ(service.highscore_lists.at(0).id, 3U);
}

TEST_F(Options, TheFileLosesNoPartOfATextAndNoRepeatedLine) {
    // The traps are a carriage return at a line's end, marks and commas inside plain and quoted
    // texts, a last line without a line break, and a name that comes twice.
    const std::string file = settings_file("moderator = TL_Ann\r\n"
                                           "news = Ice, for everyone!  # A comment\n"
                                           "login-salt-2 = \" we are #1, [or] so \" # Another\n"
                                           "social-page=https://friends.example/#top\n"
                                           "handshake = 1 2  3 4\n"
                                           "statistic = []\n"
                                           "achievement = ['a=One, two]', b=Three four,]\n"
                                           "\n"
                                           "  moderator = [TL_Bob]");
    const GameOptions options = read({"--config", file});
    const service::Settings& service = options.local_service.value().settings;
    // The first and the last line both count: the list adds to the earlier value and does not
    // replace it.
    EXPECT_THAT(service.moderators, ElementsAre("TL_Ann", "TL_Bob"));
    EXPECT_EQ(service.news, "Ice, for everyone!");
    // Quotes keep the outer blanks, the comma, the brackets and the `#`, while the comment after
    // them is dropped.
    EXPECT_EQ(service.credentials.login_salt_2, " we are #1, [or] so ");
    // The `#` inside this word starts no comment, unlike the one after a blank in the news line.
    EXPECT_EQ(options.game.social_page, "https://friends.example/#top");
    EXPECT_THAT(service.credentials.handshake, ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(service.statistics.empty());
    // The quoted comma and bracket neither split nor end the list, and the comma before the real
    // end does no harm.
    EXPECT_EQ(service.achievements.at(0).text, "One, two]");
    EXPECT_EQ(service.achievements.at(1).text, "Three four");
}

TEST_F(Options, ABadLineOfTheFileIsNamedByItsNumberAlone) {
    for (const std::string line : {"login-salt-2 secret", "news = \"open", "news = 'a' b", "= 1",
                                   "moderator = [a, b", "moderator = [a,", "[section]"}) {
        // The good first line makes the bad one number 2. Comparing the whole message also shows
        // that it repeats nothing from the line, such as the salt.
        EXPECT_EQ(complaint_about({"--config", settings_file("port = 1\n" + line)}),
                  "Line 2 of the settings file is not of the form name = value")
            << line;
    }
}

TEST_F(Options, AMistakeGivesOneLineThatNamesIt) {
    // The whole list is built before the loop runs, so just one case can use `settings_file`: a
    // second would overwrite the first one's text.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--colour"}, "--colour"},
        {{"--port", "70000"}, "--port"},
        {{"--port", "many"}, "--port"},
        {{"--port", "010"}, "--port"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--host", ""}, "--host"},
        {{"--moderator", "TL_Ann, TL_Bob"}, "--moderator"},
        {{"--game-id", "nan"}, "--game-id"},
        {{"--handshake", "1", "2", "3"}, "--handshake"},
        {{"--login-salt-1", "not base64!"}, "--login-salt-1"},
        {{"--country", "Finland"}, "--country"},
        {{"--achievement", "nameless"}, "--achievement"},
        {{"--statistic", "a=1", "--statistic", "a=2"}, "--statistic"},
        {{"--highscore-list", "x=Title"}, "--highscore-list"},
        {{"--config", "/nowhere/settings.ini"}, "/nowhere/settings.ini"},
        {{"--config", settings_file("prot = 1\n")}, "prot"},
    };
    for (const auto& [arguments, named] : cases) {
        const std::string complaint = complaint_about(arguments);
        EXPECT_THAT(complaint, HasSubstr(named));
        EXPECT_EQ(complaint.find('\n'), std::string::npos) << complaint;
    }
}

TEST_F(Options, TheHelpListsTheOptionsButNoSecret) {
    // Both readers return nothing and write to the same stream, so the checks below cover the two
    // help texts together.
    EXPECT_FALSE(read_game_options({"--help"}, help));
    EXPECT_FALSE(read_service_options({"--help"}, help));
    EXPECT_THAT(help.str(), HasSubstr("--login-salt-2"));
    EXPECT_THAT(help.str(), Not(HasSubstr(wire::Credentials().login_salt_2)));
}

TEST_F(Options, AStartedServiceGetsTheGamesServiceOptionsAndTheSecretsOutsideItsCommandLine) {
    const std::string file = settings_file("news = \"-- Ice, for everyone!\"\n"
                                           "login-salt-2 = secret\n"
                                           "support-address = help@friends.example\n");
    const GameOptions options =
        read({"--config", file, "--data-dir", "/players/ann", "--moderator", "TL_Ann",
              "--moderator", "TL_Bob", "--handshake", "1", "-2", "3", "4", "--port", "4000"});
    const LocalServiceOptions& local = options.local_service.value();
    EXPECT_EQ(options.data_dir, "/players/ann");
    EXPECT_EQ(local.settings.data_dir, default_data_directory());
    // The list is exact. The news begins with dashes and is joined to its option by an equals
    // sign, so that it is not read as an option itself. The salt is absent here and travels in the
    // environment.
    EXPECT_THAT(local.arguments,
                ElementsAre("--store-dir=" + default_data_directory().string(), "--idle-exit=600",
                            "--log=" + (default_data_directory() / "service.log").string(),
                            "--moderator=TL_Ann", "--moderator=TL_Bob",
                            "--news=-- Ice, for everyone!", "--handshake", "1", "-2", "3", "4"));
    EXPECT_THAT(local.environment, ElementsAre(std::pair{"TOLVANE_LOGIN_SALT_2", "secret"}));
    // `--moderator` was given twice but is named once, and `unused_options` makes one warning of
    // each name.
    EXPECT_THAT(local.given, ElementsAre("--moderator", "--news"));
    EXPECT_THAT(unused_options(local, 4000),
                ElementsAre("--moderator does not take effect: the service that already runs on "
                            "port 4000 keeps its own settings",
                            HasSubstr("--news")));

    // What the service makes of them.
    std::vector<std::string> arguments = local.arguments;
    // The variable belongs to the whole process, so it is removed again before the next options
    // are read.
    setenv("TOLVANE_LOGIN_SALT_2", "secret", 1);
    const service::Settings service = read_service_options(arguments, help).value();
    unsetenv("TOLVANE_LOGIN_SALT_2");
    EXPECT_EQ(service.news, "-- Ice, for everyone!");
    EXPECT_THAT(service.moderators, ElementsAre("TL_Ann", "TL_Bob"));
    EXPECT_THAT(service.credentials.handshake, ElementsAre(1, -2, 3, 4));
    EXPECT_EQ(service.credentials.login_salt_2, "secret");
    EXPECT_EQ(service.idle_exit, 600);
    EXPECT_EQ(service.log_file, local.settings.log_file);
    EXPECT_EQ(read_service_options({}, help).value().idle_exit, 0);
    EXPECT_EQ(read_service_options({"--data-dir", "/old"}, help).value().data_dir, "/old");
    // The service does not work from the game's directory.
    EXPECT_EQ(read({"--store-dir", "saves"}).local_service.value().arguments.front(),
              "--store-dir=" + (std::filesystem::current_path() / "saves").string());
}

TEST_F(Options, AnOldStoreInThePlayersOwnDirectoryIsPointedOut) {
    const std::filesystem::path player = directory.path / "second-player";
    const std::filesystem::path store = directory.path / "share";
    std::filesystem::create_directories(player);
    std::filesystem::create_directories(store);
    // The player's directory holds no store yet, so there is nothing to point out. Once it has a
    // `service.db`, the hint names the path in the other directory.
    EXPECT_EQ(old_store_hint(player, store), std::nullopt);
    std::ofstream(player / "service.db").close();
    EXPECT_THAT(old_store_hint(player, store).value(), HasSubstr((store / "service.db").string()));
    EXPECT_EQ(old_store_hint(player, player), std::nullopt);
    // The dot spells the same directory differently, so comparing the two paths as text would give
    // a hint here.
    EXPECT_EQ(old_store_hint(player / ".", player), std::nullopt);
}

} // namespace
} // namespace tolvane
