#include "service/send.h"

#include "service/sessions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

/// Appends the frames, with their references, to those of `to`.
void append_frames(FrameBuffer& to, const Frames& frames) {
    const std::size_t offset = to.frames.size();
    to.frames.bytes(frames.bytes);
    for (const UnboundReference& reference : frames.references) {
        to.references.push_back(
            {reference.frame + offset,
             reference.at == binding_only ? binding_only : reference.at + offset,
             reference.player});
    }
}

/// A copy of the frames of `from`, counted by the meter of `queues`.
std::shared_ptr<const Frames> copy_of(const FrameBuffer& from, const SendQueues& queues) {
    const wire::ByteSpan bytes = from.frames.written();
    return std::make_shared<const Frames>(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
        std::vector<UnboundReference>(from.references.begin(), from.references.end()),
        queues.meter);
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
    auto frames = copy_of(from, queues);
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

/// Whether `more` bytes would take what waits for the client past the limit of its queue.
bool would_overflow(const Peer& to, std::size_t more) {
    return to.queued_bytes + to.unsent.frames.size() + more > to.queues->limit;
}

/// A client whose queue overflows loses its connection and all that waited for it, its link's
/// included: it would never read that, and it would crowd the budget of all queues meanwhile.
void overflow(Peer& to) {
    end_connection(to, queue_full);
    discard_queued(to);
}

void check_limit(Peer& to) {
    if (would_overflow(to, 0)) {
        overflow(to);
    }
}

void count_queued(Peer& to, std::size_t bytes) {
    to.bytes_queued += bytes;
    to.queues->bytes_queued += bytes;
    mark_due(to);
    check_limit(to);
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

} // namespace

void send(Peer& to, wire::ToClient id, Fields fields) {
    // The news may overflow the queue, which ends the connection before the message.
    read_news(to);
    if (!to.ending) {
        const std::size_t written = write_message(to.unsent, id, fields);
        to.queues->unsealed += written;
        count_queued(to, written);
    }
}

namespace {

/// Appends the frames to what `to` has written itself, which is sealed after them.
void copy_frames(Peer& to, const Frames& frames) {
    append_frames(to.unsent, frames);
    to.queues->unsealed += frames.bytes.size();
}

/// Queues the frames behind all else, as a copy of its own when that costs less than a share.
void append_shared(Peer& to, const std::shared_ptr<const Frames>& frames) {
    if (frames->bytes.size() <= copied_at_most) {
        return copy_frames(to, *frames);
    }
    seal_unsent(to);
    to.queued.emplace_back(frames);
    to.queued_bytes += frames->bytes.size();
}

bool is_for(const Audience& audience, const Peer& peer) {
    if (&peer == audience.except) {
        return false;
    }
    const Session* session = peer.player->session;
    switch (audience.where) {
    case Audience::Where::anywhere: return true;
    case Audience::Where::in_session: return session && session->id == audience.session;
    case Audience::Where::outside_session: return session && session->id != audience.session;
    }
    return false;
}

/// One message as frames that many may hold.
std::shared_ptr<const Frames> shared_message(const SendQueues& queues, wire::ToClient id,
                                             Fields fields) {
    SharedFrameWriter shared;
    shared.add(id, fields);
    return shared.finish(queues);
}

/// The message, built once, to each of `players` but `except`.
void queue_for_all(std::span<Player* const> players, wire::ToClient id, Fields fields,
                   const Player* except) {
    if (players.empty() || (players.size() == 1 && players.front() == except)) {
        return;
    }
    const std::shared_ptr<const Frames> frames =
        shared_message(*players.front()->peer.queues, id, fields);
    for (Player* player : players) {
        if (player != except) {
            send(player->peer, frames);
        }
    }
}

} // namespace

void send(Peer& to, const std::shared_ptr<const Frames>& frames) {
    read_news(to);
    if (!to.ending) {
        append_shared(to, frames);
        count_queued(to, frames->bytes.size());
    }
}

void send(Peer& to, const PlayerFrames& frames) {
    read_news(to);
    if (to.ending || frames.is_empty()) {
        return;
    }
    // Players' variables can make the copy far larger than the queue, which could not hold it.
    if (would_overflow(to, frames.size())) {
        return overflow(to);
    }
    send(to, frames.share(*to.queues));
}

void send(std::span<Player* const> players, wire::ToClient id, Fields fields,
          const Player* except) {
    queue_for_all(players, id, fields, except);
}

void send_news(SendQueues& queues, const Audience& audience, std::size_t readers,
               const std::shared_ptr<const Frames>& frames) {
    if (readers == 0) {
        return;
    }
    if (queues.news.empty()) {
        queues.news_since = queues.now;
    }
    if (audience.except) {
        audience.except->left_out_until = queues.first_news + queues.news.size() + 1;
    }
    queues.news.push_back({frames, audience});
    queues.bytes_queued += readers * frames->bytes.size();
}

void send_news(SendQueues& queues, const Audience& audience, std::size_t readers, wire::ToClient id,
               Fields fields) {
    if (readers > 0) {
        send_news(queues, audience, readers, shared_message(queues, id, fields));
    }
}

void start_reading_news(Peer& to) {
    to.news_read = to.queues->first_news + to.queues->news.size();
}

namespace {

/// Runs of at least this many news are read as one share, which those in the same place share.
constexpr std::size_t merged_from = 2;
/// The runs kept until the news is forgotten: most readers are in a few places at most.
constexpr std::size_t merged_at_most = 16;

std::optional<SessionId> session_of(const Peer& peer) {
    const Session* session = peer.player->session;
    return session ? std::optional(session->id) : std::nullopt;
}

/// The news from `from` until `until` for those in `session` whom none of it leaves out, built
/// once for all of them.
const std::shared_ptr<const Frames>& merged_news(SendQueues& queues, const Peer& reader,
                                                 std::uint64_t from, std::uint64_t until) {
    const std::optional<SessionId> session = session_of(reader);
    for (const MergedNews& merged : queues.merged_news) {
        if (merged.from == from && merged.until == until && merged.session == session) {
            return merged.frames;
        }
    }
    if (queues.merged_news.size() == merged_at_most) {
        queues.merged_news.erase(queues.merged_news.begin());
    }
    FrameBuffer run;
    for (std::uint64_t next = from; next < until; ++next) {
        const News& news = queues.news[next - queues.first_news];
        if (is_for(news.audience, reader)) {
            append_frames(run, *news.frames);
        }
    }
    auto frames =
        std::make_shared<const Frames>(run.frames.take(), std::move(run.references), queues.meter);
    return queues.merged_news.emplace_back(from, until, session, std::move(frames)).frames;
}

} // namespace

void read_news(Peer& to) {
    if (!to.news_read) {
        return;
    }
    SendQueues& queues = *to.queues;
    const std::uint64_t end = queues.first_news + queues.news.size();
    // Whoever is online has read all that was forgotten.
    const std::uint64_t from = std::max(*to.news_read, queues.first_news);
    to.news_read = end;
    if (to.ending || from == end) {
        return;
    }
    bool has_read = false;
    if (end - from >= merged_from && to.left_out_until <= from) {
        const std::shared_ptr<const Frames>& merged = merged_news(queues, to, from, end);
        if (!merged->bytes.empty() || !merged->references.empty()) {
            append_shared(to, merged);
            has_read = true;
        }
    } else {
        for (std::uint64_t next = from; next < end; ++next) {
            const News& news = queues.news[next - queues.first_news];
            if (is_for(news.audience, to)) {
                append_shared(to, news.frames);
                has_read = true;
            }
        }
    }
    if (has_read) {
        mark_due(to);
        check_limit(to);
    }
}

void stop_reading_news(Peer& to) {
    read_news(to);
    to.news_read.reset();
}

void forget_read_news(SendQueues& queues) {
    queues.first_news += queues.news.size();
    queues.news.clear();
    queues.merged_news.clear();
}

void end_connection(Peer& peer, const char* reason) {
    // Its news may overflow the queue, which ends the connection for that.
    read_news(peer);
    if (!peer.ending) {
        peer.ending = reason;
        mark_due(peer);
    }
}

void SharedFrameWriter::add(wire::ToClient id, Fields fields) {
    write_message(buffer, id, fields);
}

std::shared_ptr<const Frames> SharedFrameWriter::finish(const SendQueues& queues) {
    return take_frames(buffer, queues);
}

namespace {

/// Gives back the room of a build that has lost most of what it held, such as one that the
/// variables of many who have gone had swelled.
void give_back_room(FrameBuffer& buffer) {
    wire::Writer& frames = buffer.frames;
    if (frames.capacity() > largest_kept_buffer && frames.size() < frames.capacity() / 4) {
        wire::Writer fitted(frames.size());
        fitted.bytes(frames.written());
        frames = std::move(fitted);
        buffer.references.shrink_to_fit();
    }
}

} // namespace

void PlayerFrames::start(PlayerId player) {
    entries.push_back({player, buffer.frames.size(), buffer.references.size()});
}

void PlayerFrames::add(wire::ToClient id, Fields fields) {
    write_message(buffer, id, fields);
}

void PlayerFrames::remove(PlayerId player) {
    const auto found = std::find_if(entries.begin(), entries.end(), [player](const Entry& entry) {
        return entry.player == player;
    });
    if (found == entries.end()) {
        return;
    }
    const bool is_last = found + 1 == entries.end();
    const std::size_t bytes_until = is_last ? buffer.frames.size() : found[1].bytes_from;
    const std::size_t references_until =
        is_last ? buffer.references.size() : found[1].references_from;
    const std::size_t bytes = bytes_until - found->bytes_from;
    const std::size_t references = references_until - found->references_from;

    buffer.frames.erase(found->bytes_from, bytes);
    const auto first_reference =
        buffer.references.begin() + static_cast<std::ptrdiff_t>(found->references_from);
    const auto moved_up = buffer.references.erase(
        first_reference, first_reference + static_cast<std::ptrdiff_t>(references));
    for (auto reference = moved_up; reference != buffer.references.end(); ++reference) {
        reference->frame -= bytes;
        if (reference->at != binding_only) {
            reference->at -= bytes;
        }
    }
    for (auto entry = entries.erase(found); entry != entries.end(); ++entry) {
        entry->bytes_from -= bytes;
        entry->references_from -= references;
    }
    give_back_room(buffer);
}

void PlayerFrames::clear() {
    buffer.frames.clear();
    buffer.references.clear();
    entries.clear();
    give_back_room(buffer);
}

std::size_t PlayerFrames::cost() const {
    return buffer.frames.capacity() + buffer.references.capacity() * sizeof(UnboundReference);
}

std::shared_ptr<const Frames> PlayerFrames::share(const SendQueues& queues) const {
    return copy_of(buffer, queues);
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

/// A player's definition, with index 0 and player 0, and where those two are. It is copied whole
/// into the room of `copied_size` bytes, which the next bytes then overwrite: a copy of a size
/// known here costs less than one of any size.
struct DefinitionForm {
    static constexpr std::size_t copied_size = 16;

    DefinitionForm() {
        wire::Writer payload;
        payload.u8(0).s64(0);
        wire::Writer frame;
        wire::write_frame(frame, wire::Direction::to_client,
                          static_cast<std::uint8_t>(wire::ToClient::player_definition),
                          payload.written());
        size = frame.size();
        index_at = size - payload.size();
        std::copy_n(frame.written().begin(), size, bytes.begin());
    }

    std::array<std::uint8_t, copied_size> bytes{};
    std::size_t size = 0;
    std::size_t index_at = 0; ///< The player's id follows it.
};

const DefinitionForm& definition_form() {
    static const DefinitionForm form;
    return form;
}

/// The number whose bytes in memory are `number`'s, lowest first.
constexpr std::uint64_t little_endian(std::uint64_t number) {
    if constexpr (std::endian::native == std::endian::little) {
        return number;
    } else {
        std::uint64_t reversed = 0;
        for (int byte = 0; byte < 8; ++byte, number >>= 8) {
            reversed = reversed << 8 | (number & 0xff);
        }
        return reversed;
    }
}

/// Fills output that was sized for all that it is to hold, and the room of a definition's copy
/// beyond it: a login has every receiver bind the newcomer, and the newcomer everyone, so this is
/// written a few bytes at a time.
struct Filler {
    std::uint8_t* at;

    void copy(wire::ByteSpan bytes) {
        if (!bytes.empty()) {
            std::memcpy(at, bytes.data(), bytes.size());
            at += bytes.size();
        }
    }

    void define(const DefinitionForm& form, std::uint8_t index, PlayerId player) {
        // Read first, since bytes written through `at` might be the form's for all the compiler
        // knows.
        const std::size_t index_at = form.index_at;
        const std::size_t size = form.size;
        std::memcpy(at, form.bytes.data(), DefinitionForm::copied_size);
        at[index_at] = index;
        // One store of the whole id: bytes stored one by one and then read as one would wait.
        const std::uint64_t id = little_endian(static_cast<std::uint64_t>(player));
        std::memcpy(at + index_at + 1, &id, sizeof id);
        at += size;
    }
};

} // namespace

void bind_references(wire::PlayerSendCache& players, wire::ByteSpan frames,
                     std::span<const UnboundReference> references, std::vector<std::uint8_t>& out) {
    // Bound first, in order, so that the output is sized once: each reference's byte takes the
    // place of its own, and each new player adds a definition.
    thread_local std::vector<wire::Binding> bindings;
    bindings.clear();
    std::size_t definitions = 0;
    for (std::size_t each = 0; each < references.size(); ++each) {
        // One named again at once is still the most recently used, which binding it would keep.
        if (each > 0 && references[each].player == references[each - 1].player) {
            bindings.push_back({bindings.back().index, false});
            continue;
        }
        const wire::Binding binding = players.bind(references[each].player);
        bindings.push_back(binding);
        definitions += binding.is_new;
    }
    const DefinitionForm& form = definition_form();
    const std::size_t start = out.size();
    const std::size_t size = start + frames.size() + definitions * form.size;
    out.resize(size + DefinitionForm::copied_size);
    Filler fill{out.data() + start};

    std::size_t copied = 0;
    for (std::size_t first = 0; first < references.size();) {
        // A frame's players are all defined before it, in the order of its fields.
        const std::size_t frame_start = references[first].frame;
        fill.copy(frames.subspan(copied, frame_start - copied));
        copied = frame_start;
        std::size_t end = first;
        for (; end < references.size() && references[end].frame == frame_start; ++end) {
            if (bindings[end].is_new) {
                fill.define(form, bindings[end].index, references[end].player);
            }
        }
        for (std::size_t each = first; each < end; ++each) {
            if (references[each].at != binding_only) {
                fill.copy(frames.subspan(copied, references[each].at - copied));
                *fill.at++ = bindings[each].index;
                copied = references[each].at + 1;
            }
        }
        first = end;
    }
    fill.copy(frames.subspan(copied));
    out.resize(size);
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
    read_news(to);
    seal_unsent(to);
    if (to.queued.empty()) {
        return;
    }
    note_handed(to);
    to.link->write_frames(to.queued);
    to.queued.clear();
    to.queued_bytes = 0;
    if (to.link->backlog() > to.queues->limit) {
        overflow(to);
    }
}

} // namespace tolvane::service
