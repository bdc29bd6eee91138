// The view of the world room: its zoom, and how it follows the avatar.
#pragma once

#include "engine/engine.h"

namespace tolvane {

View view_at_start();

/// Widens the view by one step, if it is not at its widest.
void view_zoom_out(Engine& engine);

/// Narrows the view by one step, if it is not at its narrowest.
void view_zoom_in(Engine& engine);

/// Glides one frame's way towards showing `focus`, clear of the HUD.
void view_follow(Engine& engine, Point focus);

/// Shows `focus` at once.
void view_jump(Engine& engine, Point focus);

/// Whether anything of `area` can be seen.
inline bool in_view(const Engine& engine, const Rect& area) {
    return engine.views[0].area.overlaps(area);
}

} // namespace tolvane
