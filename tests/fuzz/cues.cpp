/*
 * Turns a stream of bytes into network traffic and player actions for the engine. Ordinary
 * messages in the stream are passed on whole, while those with the cue id are taken out and either
 * deliver raw bytes or are handed to the caller to act on. The same bytes always lead to the same
 * actions.
 */
#include "fuzz/cues.h"

#include "core/wire/strings.h"
#include "engine/input.h"
#include "support/headless_host.h"

namespace tolvane {
namespace {

/// In the picture or a little beyond it.
Point read_position(wire::Reader& in) {
    // Two statements fix the order of the reads; as arguments of one call they could happen either
    // way round.
    const double x = in.u16() % 2048;
    const double y = in.u16() % 1024;
    return {x, y};
}

} // namespace

Bytes cue(Cue kind, Fields fields) {
    return framed({cue_id, kind, bytes_of(fields)});
}

void play_stream(wire::ByteSpan input, wire::Direction direction,
                 const std::function<void(wire::ByteSpan)>& deliver,
                 const std::function<void(Cue, wire::Reader&)>& obey) {
    // While a message is handled, input still starts at its first byte and rest just after it. The
    // difference between them is the whole frame, header included, and the loop then moves input
    // up.
    wire::ByteSpan rest = input;
    for (; auto message = wire::take_frame(rest, direction); input = rest) {
        if (message->mid != cue_id) {
            deliver(input.first(input.size() - rest.size()));
        } else if (const Cue kind{message->u8()}; kind == Cue::raw_bytes) {
            // Only the payload goes out, without its frame, so a stream can carry bytes that form
            // no valid message.
            deliver(message->unread());
        } else {
            obey(kind, *message);
        }
    }
    // What remains forms no complete frame. It is delivered as it stands, so a cut-off message
    // also reaches the receiver.
    deliver(input);
}

void read_player_input(wire::Reader& in, ScriptedSystem& player) {
    // The remainder maps any byte to a gesture, so no input is wasted on an unknown one.
    switch (static_cast<Gesture>(in.u8() % static_cast<int>(Gesture::count))) {
    case Gesture::move: return player.move_pointer(read_position(in));
    case Gesture::press: return player.press(read_position(in));
    case Gesture::release: return player.release(read_position(in));
    case Gesture::key_down: return player.key_down(Key{in.u8()});
    case Gesture::key_up: return player.key_up(Key{in.u8()});
    // The cast makes the byte signed, so 255 turns the wheel by -1.
    case Gesture::wheel: return player.turn_wheel(static_cast<std::int8_t>(in.u8()));
    default: return player.type(wire::read_terminated_text(in));
    }
}

void append(Bytes& stream, wire::ByteSpan more) {
    // The added bytes must not lie inside the stream itself, since growing it can move the memory
    // they are read from.
    stream.insert(stream.end(), more.begin(), more.end());
}

} // namespace tolvane
