// What the hub needs of the world around it. The server fills these with sockets, threads and
// clocks; a test fills them with memory and a clock that it moves.
#pragma once

#include "core/wire/reader.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tolvane::service {

/// The way out to one client. Destroying it closes the connection, behind what was written.
struct Link {
    virtual ~Link() = default;

    /// Takes all of `bytes`, never waits, and never calls the hub.
    virtual void write(wire::ByteSpan bytes) = 0;
    /// How many of the bytes written have yet to leave.
    virtual std::size_t backlog() const = 0;
};

/// Work that is too slow for the hub's thread, and touches nothing of the hub.
struct Errand {
    enum class State { waiting, done, failed };

    std::function<void()> work;
    std::atomic<State> state = State::waiting;

    void run() noexcept {
        try {
            work();
            state = State::done;
        } catch (const std::exception&) {
            state = State::failed;
        }
    }
};

struct HubHost {
    virtual ~HubHost() = default;

    /// A clock that never goes back.
    virtual std::chrono::microseconds uptime() = 0;
    /// Seconds since 1970.
    virtual double calendar_seconds() = 0;
    /// Runs the errand on any thread, unless it has expired by then; `hub_update` should follow.
    /// Errands of one `turn`, such as one address, take turns with those of the others.
    virtual void run_aside(std::weak_ptr<Errand> errand, const std::string& turn) = 0;
    virtual void log(std::string_view line) = 0;
};

} // namespace tolvane::service
