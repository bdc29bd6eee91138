// The web page "/ip.php", which tells a caller its own address.
#pragma once

#include <memory>
#include <string>

namespace tolvane::service {

/// Serves on threads of its own for as long as it lives.
class IpLookup {
public:
    /// Port 0 picks a free one. Throws `ServiceError` when it cannot listen.
    IpLookup(const std::string& address, int port);
    ~IpLookup();

    int port() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

} // namespace tolvane::service
