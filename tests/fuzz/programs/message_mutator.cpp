// Changing a stream message by message. Most changes to its bare bytes would break a length, and
// with it every message that follows.
#include "fuzz/cues.h"

#include <algorithm>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t limit);

namespace tolvane {
namespace {

/// Each is an id and a payload.
using Messages = std::vector<Bytes>;
using Dice = std::minstd_rand;

/// At the lengths of an input, both directions frame alike.
constexpr wire::Direction direction = wire::Direction::to_service;
constexpr std::size_t most_growth = 300;

Messages split(wire::ByteSpan stream) {
    Messages messages;
    while (const auto message = wire::take_frame(stream, direction)) {
        append(messages.emplace_back(1, message->mid), message->unread());
    }
    return messages;
}

/// Writes as many as fit, and returns their size.
std::size_t join(const Messages& messages, std::span<std::uint8_t> room) {
    std::size_t size = 0;
    for (const Bytes& message : messages) {
        const Bytes frame = framed({message});
        if (size + frame.size() <= room.size()) {
            std::ranges::copy(frame, room.data() + size);
            size += frame.size();
        }
    }
    return size;
}

Messages::iterator any_place(Messages& messages, Dice& dice) {
    return messages.begin() + static_cast<std::ptrdiff_t>(dice() % (messages.size() + 1));
}

void mutate_payload(Bytes& message, Dice& dice) {
    const std::size_t size = message.size() - 1;
    // Without room to grow, libFuzzer mostly changes fields where they stand.
    message.resize(message.size() + (size > 0 && dice() % 2 ? 0 : most_growth));
    message.resize(1 + LLVMFuzzerMutate(message.data() + 1, size, message.size() - 1));
}

void mutate(Messages& messages, Dice& dice) {
    const auto chosen = messages.begin() + static_cast<std::ptrdiff_t>(dice() % messages.size());
    switch (dice() % 12) {
    case 0: messages.erase(chosen, std::max(any_place(messages, dice), chosen + 1)); break;
    case 1: messages.erase(chosen); break;
    case 2: messages.insert(any_place(messages, dice), Bytes(*chosen)); break;
    case 3: messages.insert(any_place(messages, dice), bytes_of({cue_id, Cue::wait, 1})); break;
    case 4: chosen->front() = static_cast<std::uint8_t>(dice()); break;
    default: mutate_payload(*chosen, dice);
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t limit, unsigned seed) {
    Dice dice(seed);
    Messages messages = split({data, size});
    if (messages.empty() || dice() % 16 == 0) {
        return LLVMFuzzerMutate(data, size, limit);
    }
    mutate(messages, dice);
    return join(messages, {data, limit});
}

/// Puts a run of the second input's messages among those of the first.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t first_size,
                                                 const std::uint8_t* second,
                                                 std::size_t second_size, std::uint8_t* out,
                                                 std::size_t limit, unsigned seed) {
    Dice dice(seed);
    Messages messages = split({first, first_size});
    Messages others = split({second, second_size});
    const auto [from, to] = std::minmax({any_place(others, dice), any_place(others, dice)});
    messages.insert(any_place(messages, dice), from, to);
    return join(messages, {out, limit});
}

} // namespace tolvane
