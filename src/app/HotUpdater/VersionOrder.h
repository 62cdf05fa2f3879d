#pragma once

#include <string_view>

namespace app {

// True when the remote manifest's version is newer than the local one, part by part as
// numbers; a remote version with more parts counts in full (1.0 -> 1.0.1 is newer).
bool remoteVersionIsNewer(std::string_view local, std::string_view remote);

}  // namespace app
