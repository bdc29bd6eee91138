// fuzz-seeds TARGET DIRECTORY: writes that target's seeds into the directory.
#include "fuzz/targets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int count, char** arguments) {
    using namespace tolvane;
    const auto target =
        std::ranges::find(fuzz_targets, count == 3 ? arguments[1] : "", &FuzzTarget::name);
    if (target == fuzz_targets.end()) {
        std::cerr << "Usage: fuzz-seeds TARGET DIRECTORY\n";
        return 2;
    }
    // Read only now, since a wrong number of arguments has already led to the usage text.
    const std::filesystem::path directory = arguments[2];
    std::filesystem::create_directories(directory);
    int number = 0;
    for (const Bytes& seed : (*target)->seeds()) {
        // Numbers start at 1. A file of the same name is overwritten, but higher numbers from an
        // earlier run stay in the directory.
        std::ofstream file(directory / ("seed-" + std::to_string(++number)), std::ios::binary);
        std::ranges::copy(seed, std::ostreambuf_iterator(file));
    }
}
