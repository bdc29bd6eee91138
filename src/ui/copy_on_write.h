// Fields that many elements have alike, so that the rows of a long list hold them once.
#pragma once

#include <memory>

namespace tolvane {

/// Reads as a default `Fields` at first. Copies share their memory until one of them is edited.
template <class Fields>
class CopyOnWrite {
public:
    const Fields& operator*() const { return fields ? *fields : defaults; }
    const Fields* operator->() const { return &**this; }

    /// The fields, for this holder alone to change. Keep the reference only until the next copy.
    Fields& edit() {
        if (fields.use_count() != 1) {
            fields = std::make_shared<Fields>(**this);
        }
        return *fields;
    }

private:
    static inline const Fields defaults{};
    std::shared_ptr<Fields> fields;
};

} // namespace tolvane
