/*
 * Draws a board as a control and writes its title, its description and a fixed prompt, all placed
 * from the corner that `draw_control` returns.
 */
#include "game/economy/board.h"

#include "game/art.h"
#include "game/captions.h"
#include "game/colors.h"
#include "game/screens/controls.h"

namespace tolvane {

void draw_board(Engine& engine, const Instance& board, std::string_view title,
                std::string_view description) {
    const Point corner = draw_control(engine, board);
    const auto write = [&](double y, std::string_view text, CaptionStyle style) {
        // `style` is a copy, so these shared settings leave the caller's value alone.
        style.vertical = Align::start;
        style.max_width = 420;
        draw_caption(engine, corner + Point{240, y}, text, style);
    };
    write(48, title, {fnt_menu, white, Backing::outline});
    write(112, description, {fnt_default, white, Backing::outline});
    write(240, "(Click/Tap on me to continue)", {fnt_default, cyan, Backing::none});
}

} // namespace tolvane
