/*
 * Keeps local copies of blocks that the service stores, and turns values into bytes and back.
 * `xShs_bdb_open` files a record and sends a request; `receive_bdb_contents` later fills the copy
 * and queues an action, from which `handle_bdb_opened` runs the callback. Reads go through
 * `read_field` and writes through `write_bytes`, and both work at the block's one position. Writes
 * widen a single changed range, which `shs_bdb_close` sends back.
 */
#include "core/data_blocks.h"

#include "core/client.h"
#include "utf8/utf8.h"

#include <algorithm>

namespace tolvane {
namespace {

using Kind = BlockField::Kind;

/// By type code, from `bdb_u8` on.
constexpr BlockField fields[] = {
    {Kind::unsigned_integer, 1},
    {Kind::unsigned_integer, 2},
    {Kind::unsigned_integer, 4},
    {Kind::signed_integer, 1},
    {Kind::signed_integer, 2},
    {Kind::signed_integer, 4},
    {Kind::text, 2},
    {Kind::floating, 4},
    {Kind::floating, 8},
};

constexpr std::string_view hex_digits = "0123456789ABCDEF";

/// In place of an offset: nothing has changed, and the lock is released.
constexpr int release_only = -1;

// Looks up with `find`, since `operator[]` would create a record for an id that was never asked
// for.
DataBlock* find_block(Client& client, int id) {
    const auto found = client.data_blocks.find(id);
    return found == client.data_blocks.end() ? nullptr : &found->second;
}

int size_of(const DataBlock& block) {
    return static_cast<int>(block.buffer.size());
}

Value decode(wire::Reader& in, BlockField field) {
    const std::size_t unused_bits = 64 - 8 * field.width;
    switch (field.kind) {
    case Kind::unsigned_integer: return static_cast<double>(in.unsigned_bytes(field.width));
    case Kind::signed_integer:
        // Shifting the value to the top and back down as a signed number copies its sign bit into
        // the bits above it: the byte 0xC8 comes out as -56, not 200.
        return static_cast<double>(
            static_cast<std::int64_t>(in.unsigned_bytes(field.width) << unused_bits) >>
            unused_bits);
    case Kind::floating: return field.width == sizeof(float) ? in.f32() : in.f64();
    case Kind::text: break;
    }
    return XServer_readstring(in);
}

void encode(wire::Writer& out, BlockField field, const Value& value) {
    const double number = to_number(value);
    if (field.kind == Kind::text) {
        XServer_writestring(out, to_text(value));
    } else if (field.kind != Kind::floating) {
        // Only the low bytes are kept, so 300 written as `bdb_u8` is stored as 44.
        out.unsigned_bytes(Value(number).integer(), field.width);
    } else if (field.width == sizeof(float)) {
        out.f32(number);
    } else {
        out.f64(number);
    }
}

Value read_field(DataBlock& block, BlockField field) {
    // The buffer has at least its spare byte at all times, even after contents of length 0, so
    // this subtraction cannot wrap.
    const wire::ByteSpan data = wire::ByteSpan(block.buffer).first(block.buffer.size() - 1);
    wire::Reader in(data);
    in.bytes(block.position);
    Value value = decode(in, field);
    // The position moves only after a complete read, by as much as `decode` consumed; for a text
    // that depends on its stored length.
    if (!in.failed()) {
        block.position = static_cast<int>(data.size() - in.remaining());
    }
    return value;
}

void write_bytes(DataBlock& block, wire::ByteSpan bytes) {
    const int start = block.position;
    // The offset after the last byte written. In a fresh buffer of 32, two bytes at 29 end at 31
    // and are compared with what is there; at 30 they end at 32, cover the spare byte and count as
    // changed at once. The size test has to come first, as it keeps `std::equal` within the
    // buffer.
    const int end = start + static_cast<int>(bytes.size());
    // The service does not have the spare byte, so a write that reaches it is always a change.
    if (end >= size_of(block) || !std::equal(bytes.begin(), bytes.end(), &block.buffer[start])) {
        // One range covers all changes: writes from 4 to 6 and from 20 to 21 leave 4 to 21, so the
        // bytes between them are sent too.
        block.changed = {std::min(block.changed.min, start), std::max(block.changed.max, end)};
    }
    // Growing to `end + 1` leaves a new spare byte after the data, and must happen before the
    // copy. A write inside the buffer never shrinks it.
    block.buffer.resize(std::max(size_of(block), end + 1));
    std::ranges::copy(bytes, &block.buffer[start]);
    block.position = end;
}

/// The value of the character at `offset`, which is moved past it.
std::size_t take_hex_digit(std::string_view hex, std::size_t& offset) {
    if (offset == hex.size()) {
        return 0;
    }
    const std::size_t digit = hex_digits.find(hex[offset]);
    // Steps over the whole character, so one of several bytes takes the place of a single digit.
    utf8_next(hex, offset);
    return digit == std::string_view::npos ? 0 : digit;
}

void send_range(Client& client, int id, int offset, wire::ByteSpan bytes) {
    wire::Writer& out = XServer_preparesend(client);
    out.s32(id).s32(offset).s32(static_cast<std::int32_t>(bytes.size()));
    if (out.size() + bytes.size() > out.capacity()) {
        debug_line(client.engine,
                   "Resizing send buffer to fit " + std::to_string(bytes.size()) + " more bytes");
    }
    // The bytes are appended inside the argument of this log call, so removing the line would send
    // the header without its data.
    debug_line(client.engine, "Sending bytes: " + std::to_string(out.bytes(bytes).size()));
    XServer_send(client, wire::ToService::bdb_close);
}

} // namespace

void shs_bdb_open(Client& client, int id, bool lock, const Argument& callback) {
    if (!client.engine.scripts.find(to_script(callback))) {
        throw FatalError("shs_bdb_open: third argument must be a valid script");
    }
    xShs_bdb_open(client, id, lock, to_script(callback));
}

void xShs_bdb_open(Client& client, int id, bool lock, ScriptId callback) {
    DataBlock& block = client.data_blocks[id];
    // `opened` turns true only when the answer arrives, so a second request before then is not
    // refused, and its callback replaces the first.
    if (block.opened) {
        throw FatalError("shs_bdb_open: Binary Data Block already opened");
    }
    block.callback_open = callback;
    block.changed = {};
    XServer_preparesend(client).s32(id);
    XServer_send(client, lock ? wire::ToService::bdb_open_locked : wire::ToService::bdb_open);
}

DataBlock* xShs_bdb_get(Client& client, int id) {
    DataBlock* block = find_block(client, id);
    if (!block || !block->opened) {
        dialog_error(client.engine, "Binary Data Block: Trying to access a closed block.");
    }
    return block;
}

void shs_bdb_close(Client& client, int id) {
    DataBlock* block = xShs_bdb_get(client, id);
    if (!block) {
        return;
    }
    // `max` is exclusive, so the length is `max - min`. Both branches send the same message:
    // `release_only` in place of the offset marks a bare release, and no length follows it.
    if (const auto [min, max] = block->changed; min < max) {
        send_range(client, id, min, wire::ByteSpan(block->buffer).subspan(min, max - min));
    } else if (block->locked != 0) {
        XServer_preparesend(client).s32(id).s32(release_only);
        XServer_send(client, wire::ToService::bdb_close);
    }
    block->opened = false;
    debug_line(client.engine, "Closing BDB " + std::to_string(id));
}

void shs_bdb_seek(Client& client, int id, int position) {
    if (DataBlock* block = xShs_bdb_get(client, id)) {
        block->position = std::clamp(position, 0, size_of(*block));
    }
}

int shs_bdb_tell(Client& client, int id) {
    const DataBlock* block = xShs_bdb_get(client, id);
    return block ? block->position : 0;
}

int shs_bdb_size(Client& client, int id) {
    const DataBlock* block = xShs_bdb_get(client, id);
    return block ? size_of(*block) : 0;
}

Value shs_bdb_read(Client& client, int id, int type) {
    DataBlock* block = xShs_bdb_get(client, id);
    if (!block) {
        // The type is not checked on this path: an unknown code gives 0 here but throws once there
        // is a block.
        return type == bdb_string ? Value("") : Value(0);
    }
    return read_field(*block, XShs_bdb_translate_type(type));
}

double shs_bdb_read_real(Client& client, int id, int type) {
    return to_number(shs_bdb_read(client, id, type));
}

std::string shs_bdb_read_string(Client& client, int id) {
    return to_text(shs_bdb_read(client, id, bdb_string));
}

void shs_bdb_write(Client& client, int id, int type, const Argument& value) {
    DataBlock* block = xShs_bdb_get(client, id);
    if (block && require_sendable(client, value.text())) {
        // The value is encoded on its own first, because `write_bytes` needs all its bytes to
        // measure and compare them.
        wire::Writer encoded;
        encode(encoded, XShs_bdb_translate_type(type), value.value());
        write_bytes(*block, encoded.written());
    }
}

void shs_bdb_write_real(Client& client, int id, int type, double number) {
    shs_bdb_write(client, id, type, number);
}

void shs_bdb_write_string(Client& client, int id, std::string_view text) {
    shs_bdb_write(client, id, bdb_string, text);
}

std::string shs_bdb_read_hex(Client& client, int id, int count) {
    DataBlock* block = xShs_bdb_get(client, id);
    std::string hex;
    for (; block && count > 0; --count) {
        const std::int64_t byte = read_field(*block, XShs_bdb_translate_type(bdb_u8)).integer();
        // The high half comes first: 0xAF gives 10 and 15, hence "AF".
        hex += {hex_digits[byte >> 4], hex_digits[byte & 15]};
    }
    return hex;
}

void shs_bdb_write_hex(Client& client, int id, std::string_view hex) {
    DataBlock* block = xShs_bdb_get(client, id);
    // The digit table holds capitals only, so lower-case digits are raised before the lookup.
    const std::string capitals = upper_case(hex);
    for (std::size_t offset = 0; block && offset < capitals.size();) {
        // Taken in its own statement because the operands of `|` have no fixed order of
        // evaluation. "4G" gives 0x40, and "ABC" gives 0xAB and 0xC0.
        const std::size_t high = take_hex_digit(capitals, offset);
        const auto byte = static_cast<std::uint8_t>(high << 4 | take_hex_digit(capitals, offset));
        write_bytes(*block, {&byte, 1});
    }
}

BlockField XShs_bdb_translate_type(int type) {
    // Keeps the index inside the table: 305 picks entry 4, a signed integer of two bytes, and 309
    // the last one.
    if (type < bdb_u8 || type > bdb_f64) {
        throw FatalError("shs_bdb_*: Unknown value type. The value type must be one of the bdb_* "
                         "constants");
    }
    return fields[type - bdb_u8];
}

void receive_bdb_contents(Client& client, wire::Message& in) {
    const int id = in.s32();
    const int length = in.s32();
    // A negative length would turn into a huge count, so no bytes are read for it. The copy and
    // its position then stay as they are, but the block still opens and its callback is still
    // queued.
    const wire::ByteSpan bytes = in.bytes(std::max(length, 0));
    DataBlock* block = find_block(client, id);
    if (in.failed() || !block) {
        return;
    }
    block->opened = true;
    if (length >= 0) {
        block->buffer.assign(bytes.begin(), bytes.end());
        block->buffer.push_back(0);
        block->position = 0;
        // Whatever was written before has just been replaced, and may have lain beyond the new end.
        block->changed = {};
    }
    debug_line(client.engine, "Received BDB " + std::to_string(id));
    // The callback travels with the action, so a later open cannot redirect one that is already
    // queued.
    XAction1(client, ActionType::bdb_opened, id, number_of(block->callback_open));
}

void receive_bdb_lock(Client& client, wire::Message& in) {
    const int id = in.s32();
    const int lock = in.u8();
    if (DataBlock* block = find_block(client, id); block && !in.failed()) {
        block->locked = lock;
        debug_line(client.engine, "Received Lock for BDB " + std::to_string(id));
    }
}

void handle_bdb_opened(Client& client, const Action& action) {
    script_call(client.engine, to_script(action.argument(0)), {action.from});
}

} // namespace tolvane
