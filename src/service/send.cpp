#include "service/send.h"

#include <algorithm>

namespace tolvane::service {
namespace {

/// Buffers that a burst has grown beyond this are given back.
constexpr std::size_t largest_kept_buffer = 16 << 10;

constexpr const char* queue_full = "it stopped reading";

/// Frames this short cost each queue less as a copy of its own than as a share.
constexpr std::size_t copied_at_most = 2 * Queued::entry_cost;

struct FieldWriter {
    FrameBuffer& to;
    wire::Writer& out = to.message;

    void operator()(U8 number) { out.u8(number.value); }
    void operator()(U16 number) { out.u16(number.value); }
    void operator()(U32 number) { out.u32(number.value); }
    void operator()(S32 number) { out.s32(number.value); }
    void operator()(S64 number) { out.s64(number.value); }
    void operator()(F32 number) { out.f32(number.value); }
    void operator()(F64 number) { out.f64(number.value); }
    void operator()(String string) { wire::XServer_writestring(out, string.value); }
    void operator()(Bytes bytes) { out.bytes(bytes.value); }
    void operator()(Record record) { write_record(out, record.name, *record.value); }

    /// The byte is filled in as the frame leaves.
    void operator()(Reference reference) {
        to.message_references.push_back({0, out.size(), reference.player});
        out.u8(0);
    }
};

/// Returns the bytes that the message added to the frames.
std::size_t write_message(FrameBuffer& to, wire::ToClient id, Fields fields) {
    to.message.clear();
    to.message_references.clear();
    for (const Field& field : fields) {
        std::visit(FieldWriter{to}, field);
    }
    const std::size_t before = to.frames.size();
    // Only a text from the settings can be too long, and half a message would be worse than none.
    // A message that was not sent still binds its players, as the receiver's cache would have.
    if (to.message.failed()) {
        for (const UnboundReference& reference : to.message_references) {
            to.references.push_back({before, binding_only, reference.player});
        }
        return 0;
    }
    wire::write_frame(to.frames, wire::Direction::to_client, static_cast<std::uint8_t>(id),
                      to.message.written());
    const std::size_t after = to.frames.size();
    for (const UnboundReference& reference : to.message_references) {
        to.references.push_back(
            {before, after - to.message.size() + reference.at, reference.player});
    }
    return after - before;
}

/// A buffer that a burst has grown is handed over whole, and starts again empty. Any other is
/// copied, so that it keeps its room for the next frames.
std::shared_ptr<const Frames> take_frames(FrameBuffer& from, const SendQueues& queues) {
    if (from.frames.size() > largest_kept_buffer) {
        auto frames = std::make_shared<const Frames>(
            from.frames.take(), std::exchange(from.references, {}), queues.meter);
        from = {};
        return frames;
    }
    const wire::ByteSpan bytes = from.frames.written();
    auto frames = std::make_shared<const Frames>(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
        std::vector<UnboundReference>(from.references.begin(), from.references.end()),
        queues.meter);
    from.frames.clear();
    from.references.clear();
    return frames;
}

/// What `to` has written itself goes into its queue ahead of what comes next.
void seal_unsent(Peer& to) {
    if (to.unsent.frames.size() == 0 && to.unsent.references.empty()) {
        return;
    }
    to.queues->unsealed -= to.unsent.frames.size();
    to.queued.emplace_back(take_frames(to.unsent, *to.queues));
    to.queued_bytes += to.queued.back()->bytes.size();
}

void count_queued(Peer& to, std::size_t bytes, bool may_wait = false) {
    to.bytes_queued += bytes;
    to.queues->bytes_queued += bytes;
    if (may_wait && !to.queues->hurry) {
        mark_later(to);
    } else {
        mark_due(to);
    }
    if (to.queued_bytes + to.unsent.frames.size() > to.queues->limit) {
        forget_unsent(to);
        to.queued.clear();
        to.queued_bytes = 0;
        end_connection(to, queue_full);
    }
}

/// Whatever way the frames come, news included, their time of waiting begins as they are handed
/// to the link. Those of one moment share a run, and a run may last a part of the time that the
/// oldest has waited: so a link that never empties keeps a few hundred runs, not one for each
/// update, and its oldest byte seems at most that part older than it is.
void note_handed(Peer& to) {
    constexpr std::chrono::milliseconds moment{1};
    constexpr int parts_of_the_wait = 32;
    const std::chrono::microseconds now = to.queues->now;
    const std::chrono::microseconds waited = now - oldest_unsent(to).value_or(now);
    const auto longest_run =
        std::max<std::chrono::microseconds>(moment, waited / parts_of_the_wait);
    std::deque<HandedRun>& runs = to.unsent_runs;
    to.handed += to.queued_bytes;
    if (!runs.empty() && now - runs.back().at < longest_run) {
        runs.back().until = to.handed;
    } else {
        runs.push_back({to.handed, now});
    }
}

void append(std::vector<std::uint8_t>& out, wire::ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

void send(Peer& to, wire::ToClient id, Fields fields) {
    if (!to.ending) {
        const std::size_t written = write_message(to.unsent, id, fields);
        to.queues->unsealed += written;
        count_queued(to, written);
    }
}

namespace {

/// Appends the frames to what `to` has written itself, which is sealed after them.
void copy_frames(Peer& to, const Frames& frames) {
    FrameBuffer& unsent = to.unsent;
    const std::size_t offset = unsent.frames.size();
    unsent.frames.bytes(frames.bytes);
    to.queues->unsealed += frames.bytes.size();
    for (const UnboundReference& reference : frames.references) {
        unsent.references.push_back(
            {reference.frame + offset,
             reference.at == binding_only ? binding_only : reference.at + offset,
             reference.player});
    }
}

void queue_shared(Peer& to, const std::shared_ptr<const Frames>& frames, bool may_wait) {
    if (to.ending) {
        return;
    }
    if (frames->bytes.size() <= copied_at_most) {
        copy_frames(to, *frames);
        return count_queued(to, frames->bytes.size(), may_wait);
    }
    seal_unsent(to);
    to.queued.emplace_back(frames);
    to.queued_bytes += frames->bytes.size();
    count_queued(to, frames->bytes.size(), may_wait);
}

} // namespace

void send(Peer& to, const std::shared_ptr<const Frames>& frames) {
    queue_shared(to, frames, false);
}

void send_news(Peer& to, const std::shared_ptr<const Frames>& frames) {
    queue_shared(to, frames, true);
}

namespace {

/// The message, built once, to each of `players` but `except`.
void queue_for_all(std::span<Player* const> players, wire::ToClient id, Fields fields,
                   const Player* except, bool may_wait) {
    if (players.empty() || (players.size() == 1 && players.front() == except)) {
        return;
    }
    SharedFrameWriter shared;
    shared.add(id, fields);
    const std::shared_ptr<const Frames> frames = shared.finish(*players.front()->peer.queues);
    for (Player* player : players) {
        if (player != except) {
            queue_shared(player->peer, frames, may_wait);
        }
    }
}

} // namespace

void send(std::span<Player* const> players, wire::ToClient id, Fields fields,
          const Player* except) {
    queue_for_all(players, id, fields, except, false);
}

void send_news(std::span<Player* const> players, wire::ToClient id, Fields fields) {
    queue_for_all(players, id, fields, nullptr, true);
}

void SharedFrameWriter::add(wire::ToClient id, Fields fields) {
    write_message(buffer, id, fields);
}

std::shared_ptr<const Frames> SharedFrameWriter::finish(const SendQueues& queues) {
    return take_frames(buffer, queues);
}

void send_error(Peer& to, std::string_view text) {
    send(to, wire::ToClient::server_error, {String{text}});
}

void write_record(wire::Writer& out, std::string_view name, const Value& value) {
    out.u8(value.is_text() ? wire::inline_text : wire::inline_number);
    wire::XServer_writestring(out, name);
    if (value.is_text()) {
        wire::XServer_writestring(out, value.text());
    } else {
        out.f64(value.real());
    }
}

namespace {

/// A player's definition, with index 0 and player 0, and where those two are.
struct DefinitionForm {
    DefinitionForm() {
        wire::Writer payload;
        payload.u8(0).s64(0);
        wire::write_frame(frame, wire::Direction::to_client,
                          static_cast<std::uint8_t>(wire::ToClient::player_definition),
                          payload.written());
        index_at = frame.size() - payload.size();
    }

    wire::Writer frame;
    std::size_t index_at = 0; ///< The player's id follows it.
};

const DefinitionForm& definition_form() {
    static const DefinitionForm form;
    return form;
}

/// Written without a writer of its own: a login has every receiver define the newcomer.
void append_definition(std::vector<std::uint8_t>& out, wire::Binding binding, PlayerId player) {
    const DefinitionForm& form = definition_form();
    const std::size_t at = out.size();
    append(out, form.frame.written());
    out[at + form.index_at] = binding.index;
    for (std::size_t byte = 0; byte < sizeof player; ++byte) {
        out[at + form.index_at + 1 + byte] =
            static_cast<std::uint8_t>(static_cast<std::uint64_t>(player) >> (8 * byte));
    }
}

} // namespace

void bind_references(wire::PlayerSendCache& players, wire::ByteSpan frames,
                     std::span<const UnboundReference> references, std::vector<std::uint8_t>& out) {
    // Bound first, in order, so that the output is sized once.
    thread_local std::vector<wire::Binding> bindings;
    bindings.clear();
    std::size_t definitions = 0;
    for (const UnboundReference& reference : references) {
        bindings.push_back(players.bind(reference.player));
        definitions += bindings.back().is_new;
    }
    out.reserve(out.size() + frames.size() + definitions * definition_form().frame.size());

    std::size_t copied = 0;
    for (std::size_t first = 0; first < references.size();) {
        // A frame's players are all defined before it, in the order of its fields.
        const std::size_t frame_start = references[first].frame;
        append(out, frames.subspan(copied, frame_start - copied));
        copied = frame_start;
        std::size_t end = first;
        for (; end < references.size() && references[end].frame == frame_start; ++end) {
            if (bindings[end].is_new) {
                append_definition(out, bindings[end], references[end].player);
            }
        }
        for (std::size_t each = first; each < end; ++each) {
            if (references[each].at != binding_only) {
                append(out, frames.subspan(copied, references[each].at - copied));
                out.push_back(bindings[each].index);
                copied = references[each].at + 1;
            }
        }
        first = end;
    }
    append(out, frames.subspan(copied));
}

Frames::Frames(std::vector<std::uint8_t> whole, std::vector<UnboundReference> unbound,
               std::shared_ptr<OutputMeter> counted_by)
    : bytes(std::move(whole)), references(std::move(unbound)), meter(std::move(counted_by)) {
    meter->held += cost();
}

Frames::~Frames() {
    meter->held -= cost();
}

Queued::Queued(std::shared_ptr<const Frames> held) : frames(std::move(held)) {
    frames->meter->held += entry_cost;
}

Queued& Queued::operator=(Queued&& other) noexcept {
    if (this != &other) {
        release();
        frames = std::move(other.frames);
    }
    return *this;
}

void Queued::release() {
    if (frames) {
        frames->meter->held -= entry_cost;
        frames.reset();
    }
}

void ByteLink::write_frames(std::vector<Queued>& frames) {
    bound.clear();
    for (const Queued& each : frames) {
        bind_references(players, each->bytes, each->references, bound);
    }
    frames.clear();
    write(bound);
}

void forget_unsent(Peer& to) {
    to.queues->unsealed -= to.unsent.frames.size();
    to.unsent = {};
}

void discard_queued(Peer& to) {
    forget_unsent(to);
    to.queued.clear();
    to.queued_bytes = 0;
    to.link->discard();
    to.unsent_runs.clear();
}

std::optional<std::chrono::microseconds> oldest_unsent(Peer& peer) {
    // What binding adds for players new to the client counts as unsent as well, which at worst
    // keeps a run a little longer than its bytes.
    const std::size_t backlog = peer.link->backlog();
    const std::size_t sent = peer.handed - std::min(peer.handed, backlog);
    std::deque<HandedRun>& runs = peer.unsent_runs;
    while (!runs.empty() && (backlog == 0 || runs.front().until <= sent)) {
        runs.pop_front();
    }
    return runs.empty() ? std::nullopt : std::optional(runs.front().at);
}

void deliver(Peer& to) {
    seal_unsent(to);
    if (to.queued.empty()) {
        return;
    }
    note_handed(to);
    to.link->write_frames(to.queued);
    to.queued.clear();
    to.queued_bytes = 0;
    if (to.link->backlog() > to.queues->limit) {
        end_connection(to, queue_full);
    }
}

} // namespace tolvane::service
