// The state of the layout engine, which turns window documents into trees of elements and then
// lays them out, animates them, feeds them input and draws them.
#pragma once

#include "ui/constants.h"
#include "ui/element.h"
#include "ui/events.h"
#include "ui/fonts.h"
#include "ui/styles.h"
#include "ui/text_box.h"

#include <set>

namespace tolvane {

struct Engine;

struct Ui {
    Engine& engine;
    OnScreenKeyboard* keyboard = nullptr; ///< Null where there is none.

    ElementStore elements;
    int wincache_counter = 0; ///< The number of the next traversal cache.

    ConstantMap constant_map; ///< The theme, which each document copies when it is loaded.
    // What each loaded document defined, by its root.
    std::map<ElementId, ConstantMap> constantmap;
    std::map<ElementId, StyleData> stylemap;
    WindowFonts fonts;

    /// The elements with a running tween, so that no frame has to search a long list for them.
    std::set<ElementId> tweening;
    double tween_factor = 1; ///< 60 divided by the frame rate.

    UiEvents events;
    TextInput input;
};

/// A layout engine with the default theme and no elements.
Ui wle_init(Engine& engine, OnScreenKeyboard* keyboard = nullptr);

} // namespace tolvane
