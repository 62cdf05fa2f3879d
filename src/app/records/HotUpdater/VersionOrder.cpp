/*
 * Passes both versions on to packageIsNewer, local first, with no rule added.
 */
#include "app/records/HotUpdater/VersionOrder.h"

#include "app/base/QelFileUtils.h"

namespace app {

bool remoteVersionIsNewer(std::string_view local, std::string_view remote) { return packageIsNewer(local, remote); }

}  // namespace app
