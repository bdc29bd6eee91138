/*
 * Writes and reads the connection request in one fixed order, 49 bytes in all; both functions must
 * change together.
 */
#include "core/wire/credentials.h"

namespace tolvane::wire {

void write_connection_request(Writer& out, const ConnectionRequest& request) {
    out.f64(request.version).u8(request.constant).f64(request.game_id);
    for (const double value : request.handshake) {
        out.f64(value);
    }
}

ConnectionRequest read_connection_request(Reader& in) {
    // Braced initializers run from left to right, so the fields are read in stream order.
    ConnectionRequest request{.version = in.f64(), .constant = in.u8(), .game_id = in.f64()};
    for (double& value : request.handshake) {
        value = in.f64();
    }
    return request;
}

} // namespace tolvane::wire
