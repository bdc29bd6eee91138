// An input for the game or the service is a stream of real frames. Those with an id that the
// protocol leaves unused are cues: they tell the target what else happens in between.
#pragma once

#include "core/wire/frames.h"
#include "support/peer/bytes.h"

#include <functional>

namespace tolvane {

struct ScriptedSystem;

inline constexpr std::uint8_t cue_id = 0;

/// The first byte of a cue. A target passes over those that mean nothing to it.
enum class Cue : std::uint8_t {
    wait,         ///< u8 frames.
    skip_seconds, ///< u16.
    raw_bytes,    ///< The rest goes into the stream without a frame around it.
    player_input, ///< For the game: see `read_player_input`.
    answer,       ///< For the game: the rest is the answer to its next prompt.
    ring_alarms,  ///< For the game: every alarm that is set goes off in the next frame.
    show_lists,   ///< For the game: the list windows open.
    speak_as,     ///< For the service: u8, which connection the messages now come over.
    connect,      ///< For the service: they come over a new one, which has sent nothing yet.
    hang_up,      ///< For the service: the present one closes.
};

/// A whole frame.
Bytes cue(Cue kind, Fields fields = {});

/// Hands each cue of `input` to `obey`, and all other bytes to `deliver`, in their order.
void play_stream(wire::ByteSpan input, wire::Direction direction,
                 const std::function<void(wire::ByteSpan)>& deliver,
                 const std::function<void(Cue, wire::Reader&)>& obey);

/// What a player can do, and the fields that follow this byte.
enum class Gesture : std::uint8_t {
    move,     ///< u16 x, u16 y.
    press,    ///< The same.
    release,  ///< The same.
    key_down, ///< u8.
    key_up,   ///< u8.
    wheel,    ///< s8 steps.
    type,     ///< A text that ends with a zero byte.
    count,
};

/// Queues one gesture. Any bytes spell one.
void read_player_input(wire::Reader& in, ScriptedSystem& player);

void append(Bytes& stream, wire::ByteSpan more);

} // namespace tolvane
