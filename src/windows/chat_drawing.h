// One frame of the chat overlay: its keys, its animation and its picture.
#pragma once

namespace tolvane {

struct Windows;

/// Does nothing while the overlay is off. A drawchat script draws each line in the overlay's place,
/// from x, y, the sender's name and id, the text, the wrap width, the vertical scale and the
/// colour.
void shs_chat_draw(Windows& windows);

} // namespace tolvane
