#include "service/error.h"
#include "service/store.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace tolvane::service {
namespace {

namespace fs = std::filesystem;

struct StoreFile : testing::Test {
    TemporaryDirectory directory;
    const fs::path file = directory.path / "service.db";

    std::optional<Failure> failure_of_opening(const fs::path& where) {
        try {
            Store store(where);
            return std::nullopt;
        } catch (const ServiceError& error) {
            return error.failure;
        }
    }

    std::map<fs::path, std::string> contents() {
        std::map<fs::path, std::string> files;
        for (const fs::path& path : fs::directory_iterator(directory.path)) {
            std::ostringstream bytes;
            bytes << std::ifstream(path, std::ios::binary).rdbuf();
            files[path] = bytes.str();
        }
        return files;
    }

    void fill() {
        Store store(directory.path);
        for (int row = 0; row < 2000; ++row) {
            store.write("INSERT INTO game_ini VALUES (?, ?)",
                        {std::to_string(row), std::string(44, '1')});
        }
        store.commit();
    }

    void overwrite(std::uintmax_t offset) {
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        stream.seekp(static_cast<std::streamoff>(offset)) << std::string(5000, '?');
    }
};

TEST_F(StoreFile, IsItsOwnersAloneAndKeepsOnlyWhatWasCommitted) {
    {
        Store store(directory.path);
        store.write("INSERT INTO game_ini VALUES ('a', 1)");
        store.commit();
        store.write("INSERT INTO game_ini VALUES ('b', 2)");
        EXPECT_EQ(failure_of_opening(directory.path), Failure::store_in_use);
    }
    EXPECT_EQ(Store(directory.path).single("SELECT group_concat(key) FROM game_ini"), Value("a"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreFile, ThatIsDamagedIsRefusedAndLeftAsItIs) {
    const std::function<void()> damages[] = {
        [&] { overwrite(0); },
        [&] { overwrite(fs::file_size(file) - 20'000); },
        [&] { fs::resize_file(file, fs::file_size(file) / 2); },
        [&] { std::ofstream(file) << "not a database"; },
    };
    for (const auto& damage : damages) {
        fs::remove_all(directory.path);
        fill();
        damage();
        const auto before = contents();
        EXPECT_EQ(failure_of_opening(directory.path), Failure::store_damaged);
        EXPECT_TRUE(contents() == before);
    }
}

TEST_F(StoreFile, ThatCannotBeMadeIsReported) {
    std::ofstream(directory.path / "taken") << "a file";
    EXPECT_EQ(failure_of_opening(directory.path / "taken" / "below"), Failure::store_unusable);
}

} // namespace
} // namespace tolvane::service
