// Memory that the allocator keeps resident after it was freed. Once large buffers have come and
// gone, as those of an attack that has ended, it would hand little of it back by itself, and the
// service would go on holding most of what the attack made it hold.
#pragma once

#include <cstddef>

namespace tolvane::service {

class SpareMemory {
public:
    /// Gives the system back the memory that is freed but still resident, once there is markedly
    /// more of it than the last time. Cheap when there is not; call it every few seconds.
    void give_back_if_grown();

private:
    std::size_t left_last_time = 0; ///< What stayed resident and unused after the last time.
};

} // namespace tolvane::service
