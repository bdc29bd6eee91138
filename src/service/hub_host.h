// What the hub needs of the world around it. The server fills these with sockets, threads and
// clocks; a test fills them with memory and a clock that it moves.
#pragma once

#include "core/wire/reader.h"
#include "core/wire/send_caches.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::service {

/// A player reference in queued frames, whose byte the receiver's player cache fills in as the
/// frames leave. So the cache can live on whichever thread writes to the client.
struct UnboundReference {
    std::size_t frame; ///< Where its frame begins. A new player's definition goes before it.
    std::size_t at;    ///< Where its byte is, or `binding_only` for a frame that was dropped.
    PlayerId player;
};

inline constexpr std::size_t binding_only = SIZE_MAX;

/// The way out to one client. Destroying it closes the connection, behind what was written.
struct Link {
    virtual ~Link() = default;

    /// Takes all of `bytes`, never waits, and never calls the hub.
    virtual void write(wire::ByteSpan bytes) = 0;
    /// The same for frames whose references are yet to be bound, in the order of `references`.
    /// Unless a link does that itself, it is done here, with a cache that the link keeps.
    virtual void write_frames(wire::ByteSpan frames, std::span<const UnboundReference> references);
    /// How many of the bytes written have yet to leave.
    virtual std::size_t backlog() const = 0;

private:
    std::unique_ptr<wire::PlayerSendCache> players;
    std::vector<std::uint8_t> bound;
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
    /// Errands of one `turn`, such as one address, take turns with those of the others, and all
    /// those of a lower `standing`, such as fewer recent wrong guesses, go first.
    virtual void run_aside(std::weak_ptr<Errand> errand, const std::string& turn, int standing) = 0;
    /// How many errands `run_aside` runs at the same time. The hub hands it no more than that, so
    /// that it can choose the next one by what it knows when a thread frees.
    virtual int errands_at_once() = 0;
    virtual void log(std::string_view line) = 0;
};

} // namespace tolvane::service
