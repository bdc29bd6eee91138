// Writing a message to a client as the list of its fields. Each field names its form on the wire,
// and takes only a value of that form's own C++ type, so a count of the wrong width cannot slip in.
#pragma once

#include "service/peer.h"

#include <concepts>
#include <type_traits>
#include <variant>

namespace tolvane::service {

/// Whether a `T` is written as a `Number` without a conversion: it is one, an enumeration over one,
/// or, for a byte, a flag.
template <typename T, typename Number>
concept written_as = std::same_as<T, Number> ||
                     (std::is_enum_v<T>&& std::same_as<std::underlying_type_t<T>, Number>) ||
                     (std::same_as<T, bool> && std::same_as<Number, std::uint8_t>);

/// A number in the form of the wire that `Number` names. Any other type, wider, narrower or of the
/// other sign, is refused at compile time: where a value must change its type, the writer says so.
template <typename Number>
struct WireNumber {
    template <typename T>
    requires written_as<T, Number>
    constexpr explicit WireNumber(T number) : value(static_cast<Number>(number)) {}

    Number value;
};

using U8 = WireNumber<std::uint8_t>;
using U16 = WireNumber<std::uint16_t>;
using U32 = WireNumber<std::uint32_t>;
using S32 = WireNumber<std::int32_t>;
using S64 = WireNumber<std::int64_t>;
using F32 = WireNumber<float>;
using F64 = WireNumber<double>;

/// A wire string: a u16 count of bytes, then the bytes.
struct String {
    constexpr explicit String(std::string_view text) : value(text) {}

    std::string_view value;
};

/// Bytes that are copied as they are, such as a part of a message that was checked on its way in.
struct Bytes {
    constexpr explicit Bytes(wire::ByteSpan bytes) : value(bytes) {}

    wire::ByteSpan value;
};

/// A player id as an index of the receiver's player cache.
struct Reference {
    PlayerId player;
};

/// A variable record. It always carries its name, since only that form keeps a number exact.
struct Record {
    std::string_view name;
    const Value* value;
};

using Field = std::variant<U8, U16, U32, S32, S64, F32, F64, String, Bytes, Reference, Record>;
using Fields = std::initializer_list<Field>;

/// What `in` has read since `start` was its unread part: bytes that are checked, to be passed on.
inline wire::ByteSpan read_since(wire::ByteSpan start, const wire::Reader& in) {
    return start.first(start.size() - in.remaining());
}

/// Queues the message for the next update. A client whose queue overflows loses its connection.
void send(Peer& to, wire::ToClient id, Fields fields = {});

/// Queues frames that others may be sent too, behind what was queued for `to` before.
void send(Peer& to, const std::shared_ptr<const Frames>& frames);

/// The same message to each of `players` but `except`, built once and held once for all of them.
void send(std::span<Player* const> players, wire::ToClient id, Fields fields,
          const Player* except = nullptr);

/// Sends news of others that may wait a little for more of it, such as that someone has come: a
/// burst of logins then costs each client one write, not one for each login. The news is kept
/// once, and each of `audience` reads it at its next write, in its place among what it is sent
/// meanwhile, so a login costs those online nothing until then. It is charged as a copy for each
/// of its `readers`, as many as its audience has now.
void send_news(SendQueues& queues, const Audience& audience, std::size_t readers,
               const std::shared_ptr<const Frames>& frames);
void send_news(SendQueues& queues, const Audience& audience, std::size_t readers, wire::ToClient id,
               Fields fields);

/// Has `to`, who has just come online, read the news that comes from now on.
void start_reading_news(Peer& to);
/// Queues the news that `to` has yet to read. It must read it before anything changes that decides
/// whom news is for: its session, or whether it is online.
void read_news(Peer& to);
/// Has `to` read what news it has yet to, and no more: it is going offline.
void stop_reading_news(Peer& to);
/// Forgets the news that all those online have read.
void forget_read_news(SendQueues& queues);

/// Has the next update close the connection, after what it was sent until now, news included.
/// Safe in the middle of a loop over players.
void end_connection(Peer& peer, const char* reason);

/// Messages built once, for any number of receivers.
class SharedFrameWriter {
public:
    void add(wire::ToClient id, Fields fields = {});
    /// The frames added so far, counted by the meter of `queues`. The writer starts anew.
    std::shared_ptr<const Frames> finish(const SendQueues& queues);

private:
    FrameBuffer buffer;
};

/// Messages that tell of each of a list of players, kept built in the list's order: whoever joins
/// the list is sent all of it as one share, instead of a message for each player, and then added
/// to it.
class PlayerFrames {
public:
    /// What is added from now on tells of `player`, until the next start.
    void start(PlayerId player);
    void add(wire::ToClient id, Fields fields = {});
    /// Takes out all that tells of `player`; the rest stays in order. Room that is left mostly
    /// empty is given back.
    void remove(PlayerId player);
    /// Forgets everything, for a list that is cheaper to build again than to mend.
    void clear();
    bool is_empty() const { return entries.empty(); }
    /// Of its frames.
    std::size_t size() const { return buffer.frames.size(); }
    /// What its bytes and references take in memory.
    std::size_t cost() const;
    /// A copy of all of it, counted by the meter of `queues`.
    std::shared_ptr<const Frames> share(const SendQueues& queues) const;

private:
    /// Where the part of a player begins.
    struct Entry {
        PlayerId player;
        std::size_t bytes_from;
        std::size_t references_from;
    };

    FrameBuffer buffer;
    std::vector<Entry> entries;
};

/// Queues a copy of all that `frames` holds, unless the copy would overflow the queue, whose
/// connection then ends without it.
void send(Peer& to, const PlayerFrames& frames);

/// Says why a request was refused, where the protocol has no answer of its own for that.
void send_error(Peer& to, std::string_view text);

/// Writes a variable record in the form of `Record`.
void write_record(wire::Writer& out, std::string_view name, const Value& value);

/// Fills in the references of `frames` from the receiver's `players`, puts the definition of a
/// player that is new to it before the frame that first names it, and appends the frames to `out`.
void bind_references(wire::PlayerSendCache& players, wire::ByteSpan frames,
                     std::span<const UnboundReference> references, std::vector<std::uint8_t>& out);

/// Forgets the frames that the peer has written and not yet sealed.
void forget_unsent(Peer& to);

/// Forgets what waits for the client, here and in its link.
void discard_queued(Peer& to);

/// When the oldest of the bytes that its link has yet to send was handed to it, if it has any.
std::optional<std::chrono::microseconds> oldest_unsent(Peer& peer);

/// Hands the queued messages to the link.
void deliver(Peer& to);

} // namespace tolvane::service
