// Binary Data Blocks: bytes that the service stores under a number. The game opens one, reads and
// writes a local copy, and closes it, which sends back the range that has changed.
#pragma once

#include "core/actions.h"
#include "core/argument.h"
#include "core/wire/frames.h"

#include <unordered_map>

namespace tolvane {

// The type codes of the values in a block. Any other code is a fatal error.
inline constexpr int bdb_u8 = 301;
inline constexpr int bdb_u16 = 302;
inline constexpr int bdb_u32 = 303;
inline constexpr int bdb_s8 = 304;
inline constexpr int bdb_s16 = 305;
inline constexpr int bdb_s32 = 306;
inline constexpr int bdb_string = 307;
inline constexpr int bdb_f32 = 308;
inline constexpr int bdb_f64 = 309;

/// How a value of one type lies in a block.
struct BlockField {
    enum class Kind { unsigned_integer, signed_integer, floating, text };

    Kind kind;
    std::size_t width; ///< In bytes; of a text, that of its length.
};

/// Empty while `min` is not below `max`.
struct ChangedRange {
    int min = 1 << 30;
    int max = -1;
};

struct DataBlock {
    ScriptId callback_open = ScriptId::none;
    /// The local copy, always followed by one spare byte that no read reaches.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(32);
    int position = 0;
    bool opened = false; ///< From the arrival of its bytes until it is closed.
    int locked = 0;      ///< As the service last sent it.
    ChangedRange changed;
};

/// By block id. None is ever removed, not even by logout.
using DataBlocks = std::unordered_map<int, DataBlock>;

/// Asks for a block. `callback`, a `ScriptId`, is called with the id when its bytes have arrived.
/// A callback that is no script, or a block that is open already, is a fatal error.
void shs_bdb_open(Client& client, int id, bool lock, const Argument& callback);
/// The same, whatever the callback.
void xShs_bdb_open(Client& client, int id, bool lock, ScriptId callback);

/// The block; null if it was never asked for. One that is not open shows an error, hidden errors or
/// not. Every function below starts with this, and then goes on with the local copy if there is
/// one.
DataBlock* xShs_bdb_get(Client& client, int id);

/// Sends the changed range, or else releases the lock if there is one.
void shs_bdb_close(Client& client, int id);

/// Sets the position, kept within the local copy.
void shs_bdb_seek(Client& client, int id, int position);
int shs_bdb_tell(Client& client, int id);
/// The size of the local copy, its spare byte included.
int shs_bdb_size(Client& client, int id);

/// Reads a value and moves past it. One that is not all there gives 0 or the empty text, and the
/// position stays.
Value shs_bdb_read(Client& client, int id, int type);
/// A text reads as the number that it spells.
double shs_bdb_read_real(Client& client, int id, int type);
std::string shs_bdb_read_string(Client& client, int id);

/// Writes a value, turned into that type, and moves past it; the copy grows to hold it. An integer
/// loses its fraction and keeps its low bytes. Writing what is there already is no change.
void shs_bdb_write(Client& client, int id, int type, const Argument& value);
void shs_bdb_write_real(Client& client, int id, int type, double number);
void shs_bdb_write_string(Client& client, int id, std::string_view text);

/// Reads `count` bytes as pairs of capital hex digits; "00" for each one past the end.
std::string shs_bdb_read_hex(Client& client, int id, int count);
/// Writes a byte for each pair of hex digits. Any other character, or a missing last one, is 0.
void shs_bdb_write_hex(Client& client, int id, std::string_view hex);

/// The field of a type code.
BlockField XShs_bdb_translate_type(int type);

void receive_bdb_contents(Client& client, wire::Message& in);
void receive_bdb_lock(Client& client, wire::Message& in);
void handle_bdb_opened(Client& client, const Action& action);

} // namespace tolvane
