#pragma once

#include <string_view>

namespace app {

// Whether a name read from the tables may be joined into a resource path: not empty, without
// folder separators and not "." or "..", so that a downloaded table cannot point a path outside
// the folder the name is meant for.
bool isPlainAssetName(std::string_view name);

}  // namespace app
