// Room for fields that few elements use, so that the rows of a long list do not pay for them.
#pragma once

#include <memory>

namespace tolvane {

/// Reads as a default `Fields`, and takes memory only once it is reached through a non-const path.
template <class Fields>
class Sparse {
public:
    const Fields& operator*() const { return fields ? *fields : defaults; }
    const Fields* operator->() const { return &**this; }

    Fields& operator*() {
        if (!fields) {
            fields = std::make_unique<Fields>();
        }
        return *fields;
    }
    Fields* operator->() { return &**this; }

private:
    static inline const Fields defaults{};
    std::unique_ptr<Fields> fields;
};

} // namespace tolvane
