// What libFuzzer calls. TARGET names the target of this program.
#include "fuzz/targets.h"

/// Keeps what only the first input does, such as recording the prologue, out of the coverage.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tolvane::TARGET.play({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::TARGET.play({data, size});
    return 0;
}
