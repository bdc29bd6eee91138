// The three places where bytes from outside come in, each made ready for a fuzzer.
#pragma once

#include "support/peer/bytes.h"

#include <array>

namespace tolvane {

struct FuzzTarget {
    std::string_view name;
    /// Plays one input from a fresh start. Throws when the input brings about what none should.
    void (*play)(wire::ByteSpan input);
    /// Real traffic or real documents, for the fuzzer to start from.
    std::vector<Bytes> (*seeds)();
};

/// Messages of the service, and cues, for a game that stands in a world. Only the service's
/// `fatal` message may end the game.
extern const FuzzTarget game_target;

/// Messages of clients, and cues, for the service. An honest client looks on: it must be able to
/// read all it is sent, and only a moderator may have it thrown out.
extern const FuzzTarget service_target;

/// A window document, then a zero byte and what the player does. A malformed document may be
/// refused with a fatal error.
extern const FuzzTarget document_target;

inline constexpr std::array fuzz_targets{&game_target, &service_target, &document_target};

} // namespace tolvane
