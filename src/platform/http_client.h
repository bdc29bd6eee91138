// The HTTP client, in a module of its own beside the program: the library that it is made with
// loads the system's whole TLS stack, which the first request waits for rather than every start.
#pragma once

#include <cstddef>

extern "C" {

/// Hands `body` each part of the body as it comes, with `reader`.
using HttpBodyReader = void (*)(void* body, const char* bytes, std::size_t count);

/// GETs `url`, each step of it given up after `patience_seconds`. Returns the reply's status, or
/// -1 when there is no reply or its body would exceed `longest_body` bytes.
int tolvane_http_get(const char* url, int patience_seconds, std::size_t longest_body,
                     HttpBodyReader reader, void* body);
}

namespace tolvane {

/// The module's file name, and the name of its one function.
constexpr const char* http_client_module = "tolvane-http.so";
constexpr const char* http_client_function = "tolvane_http_get";

} // namespace tolvane
