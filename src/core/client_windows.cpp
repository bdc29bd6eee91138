/*
 * Supplies a `ClientWindows` that does nothing, so that a client can call its windows without a
 * test for null.
 */
#include "core/client_windows.h"

namespace tolvane {
namespace {

struct NoWindows final : ClientWindows {
    void init() override {}
    void total_step() override {}
    void total_draw() override {}
    // The same as `chat_bind_rectangle`.
    int chat_bind() const override { return 0; }
    void chat_draw() override {}
    void chat_line_received(ChatLine) override {}
    void show_message(std::string_view) override {}
    void login_callback(int) override {}
    void register_callback(int) override {}
};

} // namespace

ClientWindows& no_windows() {
    // One object can serve all clients, since it has no fields.
    static NoWindows stateless;
    return stateless;
}

} // namespace tolvane
