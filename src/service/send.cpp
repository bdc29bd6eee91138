#include "service/send.h"

namespace tolvane::service {
namespace {

/// Buffers that a burst has grown beyond this are given back.
constexpr std::size_t largest_kept_buffer = 16 << 10;

constexpr const char* queue_full = "it stopped reading";

void frame(Peer& to, wire::ToClient id, const wire::Writer& payload) {
    const std::size_t before = to.unsent.size();
    wire::write_frame(to.unsent, wire::Direction::to_client, static_cast<std::uint8_t>(id),
                      payload.written());
    to.bytes_queued += to.unsent.size() - before;
    to.queues->bytes_queued += to.unsent.size() - before;
    mark_due(to);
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

    void operator()(Reference reference) {
        const wire::Binding binding = to.player_references.bind(reference.player);
        if (binding.is_new) {
            frame(to, wire::ToClient::player_definition,
                  wire::Writer().u8(binding.index).s64(reference.player));
        }
        out.u8(binding.index);
    }
};

} // namespace

void send(Peer& to, wire::ToClient id, Fields fields) {
    if (to.ending) {
        return;
    }
    to.message.clear();
    for (const Field& field : fields) {
        std::visit(FieldWriter{to}, field);
    }
    // Only a text from the settings can be too long, and half a message would be worse than none.
    if (!to.message.failed()) {
        frame(to, id, to.message);
    }
    if (to.unsent.size() > to.queues->limit) {
        to.unsent = {};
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

void deliver(Peer& to) {
    if (to.unsent.size() == 0) {
        return;
    }
    to.link->write(to.unsent.written());
    if (to.unsent.size() > largest_kept_buffer) {
        to.unsent = {};
        to.message = {};
    }
    to.unsent.clear();
    if (to.link->backlog() > to.queues->limit) {
        end_connection(to, queue_full);
    }
}

} // namespace tolvane::service
