#include "windows/list_windows.h"

#include "core/client.h"
#include "ui/document.h"
#include "ui/markup.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

struct ListKind {
    WindowType type;
    std::string_view container;
    std::string_view row_style;
    std::string_view left_style;
    std::string_view right_style;
    std::string_view missing_element;
};

constexpr ListKind highscore_list = {
    wt_highscore,
    "highscores.container",
    "highscores.item",
    "highscores.item.name",
    "highscores.item.score",
    "The highscore screen needs a 'highscore-container' and a 'highscore-title' element to "
    "function properly"};

constexpr ListKind achievement_list = {
    wt_achievements,
    "achievements.container",
    "achievements.item",
    "achievements.item.title",
    "achievements.item.reached",
    "The achievement screen needs an 'achievements.container' element to function properly"};

constexpr ListKind statistic_list = {
    wt_statistics,
    "statistics.container",
    "statistics.item",
    "statistics.item.title",
    "statistics.item.value",
    "The statistics screen needs an 'statistics.container' element to function properly"};

constexpr ListKind friend_list = {
    wt_friends,
    "friends.container",
    "friends.item",
    "friends.item.name",
    "friends.item.status",
    "The friends screen needs an 'friends.container' element to function properly"};

struct ListRow {
    std::string left;
    std::string right;
    std::string_view state; ///< If any, the style nested in each label's own that colours it.
};

void append_label(std::string& markup, std::string_view style, std::string_view state,
                  std::string_view text) {
    markup.append("<label style[").append(style);
    if (!state.empty()) {
        markup.append(",").append(style).append(".").append(state);
    }
    markup.append("]>").append(markup_escape(text)).append("</label>");
}

/// Opens the window with `count` new rows. False, after an error box, if it has no container.
bool show_list(Windows& windows, const ListKind& kind, int count,
               const std::function<ListRow(int index)>& row_at) {
    window_build(windows, kind.type);
    const ElementId container = window_find(windows, kind.type, kind.container);
    if (container == ElementId::none) {
        dialog_error(windows.client.engine, kind.missing_element);
        return false;
    }
    const ElementId root = window_root(windows, kind.type);
    wle_replace_children(windows.ui, root, container, "");
    std::string markup;
    for (int index = 0; index < count; ++index) {
        const ListRow row = row_at(index);
        markup.assign("<multielement style[").append(kind.row_style).append("]>");
        // The left label is always the service's text, and a "#" in it must not break the row.
        append_label(markup, kind.left_style, row.state, text_escape(row.left));
        append_label(markup, kind.right_style, row.state, row.right);
        markup.append("</multielement>");
        append_children(windows.ui, root, container, markup);
    }
    window_open(windows, kind.type);
    return true;
}

} // namespace

void shs_show_highscore(Windows& windows, std::int64_t list) {
    constexpr std::string_view title = "highscores.title";
    const Client& client = windows.client;
    window_build(windows, wt_highscore);
    if (!shs_highscore_list_exists(client, list)) {
        dialog_error(client.engine, "shs_show_highscore: Highscore list does not exist");
        return;
    }
    if (window_find(windows, wt_highscore, title) == ElementId::none) {
        dialog_error(client.engine, highscore_list.missing_element);
        return;
    }
    const auto row_at = [&](int position) {
        return ListRow{shs_highscore_name(client, list, position),
                       to_text(shs_highscore_score(client, list, position))};
    };
    if (show_list(windows, highscore_list, shs_highscore_count(client, list), row_at)) {
        window_set_text(windows, wt_highscore, title,
                        text_escape(shs_highscore_list_title(client, list)));
    }
}

void shs_show_achievements(Windows& windows) {
    const Client& client = windows.client;
    show_list(windows, achievement_list, shs_achievement_count(client), [&](int index) {
        const std::string name = shs_achievement_find(client, index);
        const bool reached = shs_achievement_isreached(client, name);
        return ListRow{shs_achievement_description(client, name),
                       theme_text(windows, reached ? "@txt_reached" : "@txt_not_reached"),
                       reached ? "reached" : "notreached"};
    });
}

void shs_show_statistics(Windows& windows) {
    const Client& client = windows.client;
    show_list(windows, statistic_list, shs_statistic_count(client), [&](int index) {
        const std::string name = shs_statistic_find(client, index);
        return ListRow{shs_statistic_description(client, name),
                       number_to_text(shs_statistic_get(client, name))};
    });
}

void shs_show_friends(Windows& windows) {
    const Client& client = windows.client;
    show_list(windows, friend_list, shs_friend_count(client), [&](int index) {
        const std::int64_t user = shs_friend_get(client, index);
        const bool online = shs_friend_isonline(client, user);
        return ListRow{shs_friend_name(client, user),
                       theme_text(windows, online ? "@txt_online" : "@txt_offline"),
                       online ? "online" : "offline"};
    });
}

} // namespace tolvane
