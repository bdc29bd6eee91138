#include "platform/file_storage.h"
#include "support/temporary_directory.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tolvane {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct RealStorage : testing::Test {
    TemporaryDirectory temporary;
    const fs::path directory = temporary.path / "not" / "yet";
    FileStorage storage{directory};

    /// Whether any file of the test holds `text`.
    bool on_disk(std::string_view text) const {
        for (const auto& entry : fs::recursive_directory_iterator(temporary.path)) {
            std::ostringstream contents;
            contents << std::ifstream(entry.is_regular_file() ? entry.path() : "").rdbuf();
            if (contents.str().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RealStorage, AnyTextSurvivesAsAValueOrAName) {
    const std::vector texts{""s,     " padded "s, "two\nlines\r\n"s, "[a]\nb=c"s, "#;\\n\\"s,
                            "100%"s, "%41"s,      "żółw ☃"s,         "\xff\xc3"s, "nul\0nul"s};
    for (const std::string& text : texts) {
        storage.write(text, text, text);
    }
    FileStorage next_run(directory);
    for (const std::string& text : texts) {
        EXPECT_EQ(next_run.read(text, text), text);
    }
    EXPECT_EQ(next_run.read("a", "b"), std::nullopt);
}

TEST_F(RealStorage, TwoGamesKeepEachOthersEntries) {
    FileStorage other(directory);
    storage.erase("login", "user");
    storage.write("login", "user", "ada");
    other.write("login", "ip", "10.0.0.1");
    storage.write("last_visited", "1", "start");
    other.erase("login", "user");
    EXPECT_EQ(storage.read("login", "user"), std::nullopt);
    EXPECT_TRUE(on_disk("[login]\nip=10.0.0.1\n"));
    EXPECT_EQ(other.read("last_visited", "1"), "start");
}

TEST_F(RealStorage, TheFileIsReplacedAndNeverWrittenInPlace) {
    storage.write("login", "user", "ada");
    fs::create_hard_link(directory / "save.ini", temporary.path / "save.ini");
    storage.write("login", "user", "bob");
    EXPECT_EQ(FileStorage(temporary.path).read("login", "user"), "ada");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(RealStorage, ADamagedFileReadsAsEmptyAndCanBeWrittenAgain) {
    fs::create_directories(directory);
    std::ofstream(directory / "save.ini") << "[login]\nuser=ada\n\x01\x02 rubbish\n[";
    EXPECT_EQ(storage.read("login", "user"), std::nullopt);
    storage.write("login", "user", "bob");
    EXPECT_EQ(storage.read("login", "user"), "bob");
}

TEST_F(RealStorage, AFailedWriteIsTold) {
    std::ofstream(temporary.path / "not") << "a directory";
    testing::internal::CaptureStderr();
    storage.write("login", "user", "ada");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Could not save"));
}

TEST_F(RealStorage, WithoutAKeyringTheSecretLastsOneRunAndReachesNoFile) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    testing::internal::CaptureStderr();
    EXPECT_EQ(storage.read_secret(), std::nullopt);
    storage.write_secret("hunter1");
    storage.write_secret("hunter2");
    storage.write("login", "user", "ada");
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(storage.read_secret(), "hunter2");
    EXPECT_EQ(FileStorage(directory).read_secret(), std::nullopt);
    EXPECT_FALSE(on_disk("hunter"));
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1);
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("hunter")));
}

TEST_F(RealStorage, TheKeyringKeepsOneSecretForEachDirectory) {
    // The test runs itself again beside a keyring of its own, well away from the developer's.
    if (!std::getenv("TOLVANE_TEST_KEYRING")) {
        const std::string command = "TOLVANE_TEST_KEYRING=1 '" WITH_KEYRING "' '" +
                                    temporary.path.string() + "' '" +
                                    fs::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter=RealStorage.TheKeyring*";
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(fs::exists(temporary.path / "data/keyrings/login.keyring"));
        EXPECT_FALSE(on_disk("hunter"));
        return;
    }
    EXPECT_EQ(storage.read_secret(), std::nullopt);
    storage.write_secret("hunter1");
    storage.write_secret("hunter2 ☃");
    FileStorage(temporary.path / "other").write_secret("another");
    storage.write("login", "user", "ada");

    EXPECT_EQ(FileStorage(directory).read_secret(), "hunter2 ☃");
    EXPECT_EQ(FileStorage(directory / "../yet/").read_secret(), "hunter2 ☃");
    EXPECT_EQ(FileStorage(temporary.path / "other").read_secret(), "another");
}

} // namespace
} // namespace tolvane
