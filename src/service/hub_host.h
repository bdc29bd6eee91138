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

/// What the queued output of all connections holds in memory, whichever thread queues or frees it.
struct OutputMeter {
    std::atomic<std::size_t> held = 0;
};

/// Whole frames that never change once built, so that any number of queues may hold them at the
/// cost of one. Each receiver binds the references with its own player cache as they leave.
class Frames {
public:
    Frames(std::vector<std::uint8_t> whole, std::vector<UnboundReference> unbound,
           std::shared_ptr<OutputMeter> counted_by);
    ~Frames();
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    /// What they take in memory, as their meter counts it.
    std::size_t cost() const {
        return bytes.capacity() + references.capacity() * sizeof(UnboundReference);
    }

    const std::vector<std::uint8_t> bytes;
    const std::vector<UnboundReference> references;
    /// Shared, since a writer thread may free the frames after the hub has gone.
    const std::shared_ptr<OutputMeter> meter;
};

/// One queue's hold on frames. What the queue spends on the entry itself counts as held, since a
/// message of a few bytes sent to thousands costs more in entries than in bytes.
class Queued {
public:
    static constexpr std::size_t entry_cost = 64;

    explicit Queued(std::shared_ptr<const Frames> held);
    Queued(Queued&& other) noexcept : frames(std::move(other.frames)) {}
    Queued& operator=(Queued&& other) noexcept;
    ~Queued() { release(); }

    const Frames& operator*() const { return *frames; }
    const Frames* operator->() const { return frames.get(); }
    explicit operator bool() const { return frames != nullptr; }

private:
    void release();

    std::shared_ptr<const Frames> frames;
};

/// The way out to one client. Destroying it closes the connection, behind what was written.
struct Link {
    virtual ~Link() = default;

    /// Takes the queued frames out of `frames`, never waits, and never calls the hub. Their
    /// references are yet to be bound, in order, with a player cache that the link keeps.
    virtual void write_frames(std::vector<Queued>& frames) = 0;
    /// How many of the bytes written have yet to leave.
    virtual std::size_t backlog() const = 0;
    /// Forgets what has yet to leave, for a client that is not going to read it.
    virtual void discard() {}
};

/// A link that takes bytes as they are to leave: the frames are bound here, as they are written.
struct ByteLink : Link {
    /// Takes all of `bytes`, never waits, and never calls the hub.
    virtual void write(wire::ByteSpan bytes) = 0;
    void write_frames(std::vector<Queued>& frames) final;

private:
    wire::PlayerSendCache players;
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
