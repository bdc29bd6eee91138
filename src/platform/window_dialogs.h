// Modal boxes in the game's window, over its last picture.
#pragma once

#include "platform/dialog_box.h"
#include "platform/tcp_network.h"
#include "platform/window.h"

namespace tolvane {

/// While a box is up it takes all the window's input, and keeps the sockets read.
class WindowDialogs final : public Dialogs {
public:
    WindowDialogs(Window& game_window, TcpNetwork& game_network)
        : window(game_window), network(game_network) {}

    std::optional<std::string> prompt(std::string_view caption, std::string_view text, Echo echo,
                                      const Fits& fits) override;
    bool question(std::string_view text) override;
    void message(std::string_view text) override;
    void error(std::string_view text) override;

private:
    /// Returns the box as the player left it.
    DialogBox run(DialogKind kind, std::string_view text, std::string_view answer = {},
                  const Fits& fits = {});
    bool take_input(DialogBox& box);
    void show(DialogBox& box, bool caret_lit);

    Window& window;
    TcpNetwork& network;
};

} // namespace tolvane
