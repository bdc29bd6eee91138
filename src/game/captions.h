// Text that stays readable on any ground.
#pragma once

#include "engine/draw.h"
#include "engine/text.h"

namespace tolvane {

/// The black copies under a caption.
enum class Backing {
    none,
    shadow,    ///< One pixel right and down.
    shadow_up, ///< One pixel left and up.
    outline,   ///< One pixel to each side.
};

struct CaptionStyle {
    FontId font;
    Color color = white;
    Backing backing = Backing::shadow;
    Align horizontal = Align::centre;
    Align vertical = Align::centre;
    double max_width = no_wrap; ///< A wider text is scaled down to this.
    double wrap_width = no_wrap;
};

/// Draws `text` aligned on `anchor`, and leaves the pen as it was. Allocates nothing. A "#" breaks
/// the line, so what a player wrote goes through `text_escape` first.
void draw_caption(Engine& engine, Point anchor, std::string_view text, const CaptionStyle& style);

/// `text`, cut short with an ellipsis if it would take more than `lines` lines of `width`.
std::string caption_clipped(Engine& engine, std::string_view text, FontId font, double width,
                            int lines = 1);

/// `text` in pages of `lines` lines of `width`, parted between words where it has any. There is at
/// least one, and only what is left after `most_pages` is cut.
std::vector<std::string> caption_pages(Engine& engine, std::string_view text, FontId font,
                                       double width, int lines, std::size_t most_pages);

/// Gems, counts and seconds as a player sees them: whole, rounded down.
std::string whole_number_text(double number);

} // namespace tolvane
