#include "service/send.h"

#include <algorithm>

namespace tolvane::service {
namespace {

/// Buffers that a burst has grown beyond this are given back.
constexpr std::size_t largest_kept_buffer = 16 << 10;

constexpr const char* queue_full = "it stopped reading";

void frame(Peer& to, wire::ToClient id, const wire::Writer& payload) {
    const std::size_t before = to.unsent.size();
    wire::write_frame(to.unsent, wire::Direction::to_client, static_cast<std::uint8_t>(id),
                      payload.written());
    const std::size_t after = to.unsent.size();
    for (const UnboundReference& reference : to.message_references) {
        to.references.push_back({before, after - payload.size() + reference.at, reference.player});
    }
    to.bytes_queued += after - before;
    to.queues->bytes_queued += after - before;
    mark_due(to);
}

/// A message that was not sent still binds its players, as the receiver's cache would have.
void bind_only(Peer& to) {
    for (const UnboundReference& reference : to.message_references) {
        to.references.push_back({to.unsent.size(), binding_only, reference.player});
    }
}

struct FieldWriter {
    Peer& to;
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

void append(std::vector<std::uint8_t>& out, wire::ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

void send(Peer& to, wire::ToClient id, Fields fields) {
    if (to.ending) {
        return;
    }
    to.message.clear();
    to.message_references.clear();
    for (const Field& field : fields) {
        std::visit(FieldWriter{to}, field);
    }
    // Only a text from the settings can be too long, and half a message would be worse than none.
    if (!to.message.failed()) {
        frame(to, id, to.message);
    } else {
        bind_only(to);
    }
    if (to.unsent.size() > to.queues->limit) {
        to.unsent = {};
        to.references.clear();
        end_connection(to, queue_full);
    }
}

void send(std::span<Player* const> players, wire::ToClient id, Fields fields,
          const Player* except) {
    for (Player* player : players) {
        if (player != except) {
            send(player->peer, id, fields);
        }
    }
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

void bind_references(wire::PlayerSendCache& players, wire::ByteSpan frames,
                     std::span<const UnboundReference> references, std::vector<std::uint8_t>& out) {
    std::size_t copied = 0;
    for (auto reference = references.begin(); reference != references.end();) {
        const std::size_t frame_start = reference->frame;
        append(out, frames.subspan(copied, frame_start - copied));
        copied = frame_start;
        // A frame's players are all defined before it, in the order of its fields.
        const auto frame_end = std::find_if(reference, references.end(), [&](const auto& each) {
            return each.frame != frame_start;
        });
        thread_local std::vector<std::uint8_t> indexes;
        indexes.clear();
        for (auto each = reference; each != frame_end; ++each) {
            const wire::Binding binding = players.bind(each->player);
            indexes.push_back(binding.index);
            if (binding.is_new) {
                wire::Writer definition;
                wire::write_frame(definition, wire::Direction::to_client,
                                  static_cast<std::uint8_t>(wire::ToClient::player_definition),
                                  wire::Writer().u8(binding.index).s64(each->player).written());
                append(out, definition.written());
            }
        }
        for (auto each = reference; each != frame_end; ++each) {
            if (each->at != binding_only) {
                append(out, frames.subspan(copied, each->at - copied));
                out.push_back(indexes[static_cast<std::size_t>(each - reference)]);
                copied = each->at + 1;
            }
        }
        reference = frame_end;
    }
    append(out, frames.subspan(copied));
}

void Link::write_frames(wire::ByteSpan frames, std::span<const UnboundReference> references) {
    if (references.empty()) {
        return write(frames);
    }
    if (!players) {
        players = std::make_unique<wire::PlayerSendCache>();
    }
    bound.clear();
    bind_references(*players, frames, references, bound);
    write(bound);
}

void deliver(Peer& to) {
    if (to.unsent.size() == 0) {
        return;
    }
    to.link->write_frames(to.unsent.written(), to.references);
    if (to.unsent.size() > largest_kept_buffer) {
        to.unsent = {};
        to.message = {};
    }
    to.unsent.clear();
    to.references.clear();
    if (to.link->backlog() > to.queues->limit) {
        end_connection(to, queue_full);
    }
}

} // namespace tolvane::service
