#include "service/spare_memory.h"

#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace tolvane::service {
namespace {

/// Less is not worth a walk through the allocator's free lists.
constexpr std::size_t margin = 16 << 20;

std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident_pages = 0;
    statm >> pages >> resident_pages;
    return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// Resident memory that the allocator does not hand out now. The program, its stacks and the rest
/// count in as well, but they stay much the same.
std::size_t resident_unused() {
    const struct mallinfo2 counts = mallinfo2();
    const std::size_t used = counts.uordblks + counts.hblkhd;
    const std::size_t now = resident();
    return now > used ? now - used : 0;
}

} // namespace

void SpareMemory::give_back_if_grown() {
    const std::size_t unused = resident_unused();
    if (unused < left_last_time + margin) {
        return;
    }
    malloc_trim(0);
    left_last_time = resident_unused();
}

} // namespace tolvane::service
