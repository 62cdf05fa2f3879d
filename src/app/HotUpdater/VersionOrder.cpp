#include "app/HotUpdater/VersionOrder.h"

#include "app/QelFileUtils.h"

#include <algorithm>
#include <string>

namespace app {
namespace {

long partCount(std::string_view version) { return std::count(version.begin(), version.end(), '.') + 1; }

}  // namespace

bool remoteVersionIsNewer(std::string_view local, std::string_view remote) {
  // packageIsNewer compares over the parts of its first version only; padding the local version
  // to the remote's length lets the extra remote parts count.
  std::string padded(local);
  for (long n = partCount(local); n < partCount(remote); ++n) padded += ".0";
  return packageIsNewer(padded, remote);
}

}  // namespace app
