/*
 * Searches a compiled-in table from front to back, so the first entry with an equal path wins.
 */
#include "engine/assets.h"

#include "engine/report.h"

namespace tolvane {
namespace {

struct Asset {
    std::string_view path;
    const char* text;
};

const std::initializer_list<Asset> assets = {
#include "engine/asset_table.inc"
};

} // namespace

std::string_view asset(std::string_view path) {
    for (const Asset& candidate : assets) {
        if (candidate.path == path) {
            // The view is built from a bare pointer, so it ends at the first zero byte.
            return candidate.text;
        }
    }
    throw FatalError("Missing asset: " + std::string(path));
}

} // namespace tolvane
