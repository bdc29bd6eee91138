// The layout markup of a window document:
//
//     <canvas name[window] style[window, border] open[window.open]>
//         <label property[font=@f_title]>@txt_login</label>
//         <textbox name[user] style[textbox] />
//     </canvas>
#pragma once

#include "ui/styles.h"

namespace tolvane {

/// Deeper markup is refused, which bounds every recursion over a tree.
inline constexpr std::size_t max_markup_depth = 128;

/// Makes the elements of `markup` and chains its text boxes for Tab and Enter. The outermost
/// elements become children of `parent`, unless that is none. Returns the last of them, or none
/// for markup without a tag. Markup that is not well formed is a fatal error.
ElementId wle_parse_layout(Ui& ui, std::string_view markup, const StyleData* styles,
                           const ConstantMap* constants, ElementId parent);

/// The same for a whole window, which must be exactly one outermost element.
ElementId parse_window_layout(Ui& ui, std::string_view markup, const StyleData& styles,
                              const ConstantMap& constants);

/// `text` made safe to paste between two tags: it is never read as markup or as a constant. It
/// comes out unchanged, but for its leading spaces and its line breaks.
std::string markup_escape(std::string_view text);

} // namespace tolvane
