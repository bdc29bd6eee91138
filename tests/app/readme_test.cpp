/*
 * Runs `define_greeter` on two clients that share one local service, and checks what the first of
 * them hears.
 */
#include "core/client.h"
#include "support/headless_host.h"
#include "support/service/local_service.h"

#include <gmock/gmock.h>

void define_greeter(tolvane::Client& client, std::string name, std::vector<std::string>& heard);

namespace tolvane {
namespace {

struct Greeter {
    // The order of the members matters: the engine is built from the machine's host, and the
    // client from the engine.
    HeadlessHost machine;
    Engine engine{machine.host()};
    Client client{engine};
    std::vector<std::string> heard;

    void start(LocalService& service, const std::string& name) {
        service.attach(machine.network);
        define_greeter(client, name, heard);
        engine_start(engine);
    }
};

TEST(Readme, ItsExampleGreetsEveryone) {
    Greeter first;
    Greeter second;
    LocalService service;
    first.start(service, "Maple");
    for (int frame = 0; frame < 20; ++frame) {
        // The second client starts ten frames late, so the first hears its own greeting before the
        // newcomer's.
        if (frame == 10) {
            second.start(service, "Birch");
        }
        engine_frame(first.engine);
        engine_frame(second.engine);
        service.tick();
    }
    EXPECT_THAT(first.heard, testing::ElementsAre("Hello from Maple", "Hello from Birch"));
    EXPECT_THAT(first.machine.dialogs.errors, testing::IsEmpty());
}

} // namespace
} // namespace tolvane
