// Ownership of the objects that C libraries hand out.
#pragma once

#include <memory>

namespace tolvane {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

/// An object that is given back with `release`.
template <class Object, auto release>
using Owned = std::unique_ptr<Object, Releaser<release>>;

} // namespace tolvane
