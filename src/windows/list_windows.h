// The four windows that show one of the client's lists, in the service's order. Each call fills its
// window anew and opens it; a later change of the list shows only at the next call.
#pragma once

#include <cstdint>

namespace tolvane {

struct Windows;

/// A list that the service has not defined is an error, and leaves the window as it is.
void shs_show_highscore(Windows& windows, std::int64_t list);

/// Every achievement, reached or not.
void shs_show_achievements(Windows& windows);

/// Every statistic with its value.
void shs_show_statistics(Windows& windows);

/// Every friend, online or not.
void shs_show_friends(Windows& windows);

} // namespace tolvane
