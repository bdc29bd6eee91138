// HTTP requests that run beside the game, holding up neither a frame nor the exit.
#pragma once

#include "engine/host.h"

namespace tolvane {

class HttpRequests {
public:
    HttpRequests();

    /// Starts a GET. Whatever becomes of it, it gets exactly one reply.
    void start(std::string_view url);

    /// The oldest reply not yet handed over.
    std::optional<HttpReply> next_reply();

private:
    struct Mailbox;
    /// Shared with the requests' threads, which may outlive this object.
    std::shared_ptr<Mailbox> mailbox;
};

} // namespace tolvane
