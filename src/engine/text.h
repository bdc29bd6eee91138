// Measuring and drawing text in the pen's font. "#", a line feed and CR LF each break the line;
// "\#" is the character "#".
#pragma once

#include "engine/geometry.h"

#include <limits>
#include <string>
#include <string_view>

namespace tolvane {

struct Engine;

inline constexpr double no_wrap = std::numeric_limits<double>::infinity();

struct TextStyle {
    /// Lines break at blanks to stay within this width, measured before scaling. A word that is
    /// wider stands on a line of its own.
    double wrap_width = no_wrap;
    double xscale = 1;
    double yscale = 1;
};

/// The width of the widest line.
double text_width(Engine& engine, std::string_view text, double wrap_width = no_wrap);

/// The height of all lines; 0 for the empty text.
double text_height(Engine& engine, std::string_view text, double wrap_width = no_wrap);

/// Draws `text` in the pen's colour and alpha, aligned on `anchor` and scaled about it.
void draw_text(Engine& engine, Point anchor, std::string_view text, const TextStyle& style = {});

/// `text` with every "#" escaped, so that it is drawn as it reads.
std::string text_escape(std::string_view text);

} // namespace tolvane
