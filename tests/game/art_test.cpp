/*
 * Defines the game's sprites in an engine on a headless host, then checks the drawing behind every
 * number below the table's limit.
 */
#include "game/art.h"

#include "engine/engine.h"
#include "support/headless_host.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Art, EverySpriteHasADrawingOfItsSizeThatTheLoaderCanShow) {
    HeadlessHost machine;
    Engine engine(machine.host());
    art_define(engine);

    // An empty table would skip the loop and pass.
    ASSERT_GT(engine.sprites.limit(), 0);
    for (int number = 0; number < engine.sprites.limit(); ++number) {
        const Sprite* sprite = engine.sprites.find(SpriteId{number});
        ASSERT_NE(sprite, nullptr) << "sprite " << number;
        SCOPED_TRACE(sprite->name);
        const std::string svg{sprite->svg};
        // Frames lie side by side: four of 32 by 32 need `0 0 128 32`.
        EXPECT_THAT(svg,
                    HasSubstr("viewBox=\"0 0 " + std::to_string(sprite->width * sprite->frames) +
                              " " + std::to_string(sprite->height) + "\""));
        for (const char* ignored : {"<use", "<text", "<clipPath", "<mask", "<filter"}) {
            EXPECT_THAT(svg, Not(HasSubstr(ignored)));
        }
    }
}

} // namespace
} // namespace tolvane
