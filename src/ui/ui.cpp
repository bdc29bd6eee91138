/*
 * Sets up a layout engine that borrows `engine` and `keyboard`, so both must outlive it.
 */
#include "ui/ui.h"

#include "ui/theme.h"

namespace tolvane {

Ui wle_init(Engine& engine, OnScreenKeyboard* keyboard) {
    return {.engine = engine, .keyboard = keyboard, .constant_map = default_theme()};
}

} // namespace tolvane
