/*
 * Fetches one address and passes the body on in pieces, giving the HTTP status or -1. The reader
 * may already have had some of the body when a transfer fails, so what it collected counts only
 * once the result is known.
 */
#include "platform/http_client.h"

#include <httplib.h>

#include <string>

int tolvane_http_get(const char* address, int patience_seconds, std::size_t longest_body,
                     HttpBodyReader reader, void* body) try {
    const std::string url = address;
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos) {
        return -1;
    }
    const std::size_t path_start = url.find('/', scheme_end + 3);
    httplib::Client client(url.substr(0, path_start));
    if (!client.is_valid()) {
        return -1;
    }
    const std::chrono::seconds patience{patience_seconds};
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    client.set_write_timeout(patience);

    std::size_t received = 0;
    const auto result = client.Get(path_start == std::string::npos ? "/" : url.substr(path_start),
                                   [&](const char* bytes, std::size_t count) {
                                       received += count;
                                       // Checked before the reader is called, so it never gets
                                       // more than longest_body bytes. Returning false cancels the
                                       // request, which then ends in -1.
                                       if (received > longest_body) {
                                           return false;
                                       }
                                       reader(body, bytes, count);
                                       return true;
                                   });
    return result ? result->status : -1;
} catch (const std::exception&) {
    // The library throws on an unknown scheme and on a port that is no number.
    return -1;
}
