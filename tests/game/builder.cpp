/*
 * Stands the players on the floor ten columns apart and empties their chats.
 */
#include "builder.h"

namespace tolvane {

InWorld::InWorld() {
    stand(ada, Cell{20, floor_row}.corner());
}

SharedWorld::SharedWorld() {
    stand(bob, Cell{30, floor_row}.corner());
    scenario.settle();
    ada.clear_chat();
    bob.clear_chat();
}

} // namespace tolvane
