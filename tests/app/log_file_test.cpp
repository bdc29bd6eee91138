/*
 * Floods a log from two threads and checks that it stays within two files, the current one and the
 * one before it, with the newest line kept.
 */
#include "app/log_file.h"

#include "support/temporary_directory.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(LogFile, AFloodOfLinesKeepsTheNewestWithinTwiceTheBound) {
    TemporaryDirectory directory;
    const fs::path path = directory.path / "store" / "service.log";
    constexpr std::uintmax_t longest = 1000;
    {
        // The old file holds 1001 letters and a line break, 1002 bytes in all, so it is over the
        // bound before the log opens it.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << std::string(longest + 1, 'o') << '\n';
    }
    LogFile log(path, longest);
    EXPECT_EQ(text_of(path.string() + ".1").size(), longest + 2) << "begun anew when opened";
    std::vector<std::thread> writers;
    for (const char* name : {"ann", "bob"}) {
        writers.emplace_back([&log, name] {
            for (int line = 0; line < 500; ++line) {
                log.write(std::string(name) + " came " + std::to_string(line));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    log.write("the last line");

    const std::string newest = text_of(path);
    const std::string last = text_of(path.string() + ".1");
    // The allowance of 20 leaves room for one line past the bound: the longest here is 14 bytes
    // with its line break.
    EXPECT_LE(newest.size(), longest + 20);
    EXPECT_LE(last.size(), longest + 20);
    EXPECT_TRUE(newest.ends_with("the last line\n"));
    // The pattern must match the whole file, so a torn or mixed line fails it, as would the old
    // letters.
    EXPECT_THAT(last, testing::MatchesRegex("((ann|bob) came [0-9]+\n)+"));
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 2);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace tolvane
