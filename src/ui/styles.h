// The style sheet of a window document: "name: { property: value; inner: { ... } }".
#pragma once

#include "ui/constants.h"

namespace tolvane {

/// By the names of a block and those around it, joined with ".".
using StyleData = std::map<std::string, std::shared_ptr<const StyleMap>, std::less<>>;

/// Adds a style for each block of `section`, holding that block's own properties only. The first
/// definition of a name wins. All whitespace is dropped, also inside quotes.
void wle_parse_styles(std::string_view section, StyleData& styles, const ConstantMap* constants);

/// The style with exactly this name. An undefined one is a fatal error.
const std::shared_ptr<const StyleMap>& wle_find_style(const StyleData& styles,
                                                      std::string_view name);

/// The styles of the document loaded as `root`; null for any other element.
const StyleData* wle_get_styledata(const Ui& ui, ElementId root);

} // namespace tolvane
