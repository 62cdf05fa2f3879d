#pragma once

#include <string_view>

namespace app {

// True when the remote manifest's version is newer than the local one; the same order as the
// start-up clean-up of the download folder (packageIsNewer).
bool remoteVersionIsNewer(std::string_view local, std::string_view remote);

}  // namespace app
