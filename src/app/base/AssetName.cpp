/*
 * "a..b" passes, since ".." is refused only as the whole name.
 */
#include "app/base/AssetName.h"

namespace app {

bool isPlainAssetName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace app
