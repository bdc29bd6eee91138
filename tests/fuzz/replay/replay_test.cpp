/*
 * Runs each fuzz target as an ordinary test, once over its own seeds and once over the files
 * stored for it, where any exception is a failure.
 */
#include "fuzz/targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tolvane {
namespace {

struct Fuzzed : testing::TestWithParam<const FuzzTarget*> {
    const FuzzTarget& target = *GetParam();
};

TEST_P(Fuzzed, TakesItsSeeds) {
    for (const Bytes& seed : target.seeds()) {
        ASSERT_FALSE(seed.empty());
        EXPECT_NO_THROW(target.play(seed));
    }
}

TEST_P(Fuzzed, SurvivesItsCorpus) {
    // The directory bears the target's name and must exist, even if it is empty, or the iterator
    // throws.
    for (const auto& entry :
         std::filesystem::directory_iterator(CORPUS / std::filesystem::path(target.name))) {
        std::ifstream file(entry.path(), std::ios::binary);
        const Bytes input(std::istreambuf_iterator<char>(file), {});
        EXPECT_NO_THROW(target.play(input)) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(, Fuzzed, testing::ValuesIn(fuzz_targets),
                         [](const auto& each) { return std::string(each.param->name); });

} // namespace
} // namespace tolvane
