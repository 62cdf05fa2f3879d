/*
 * Picks what to download by comparing digests alone, so a changed size or compressed flag under
 * the same md5 brings nothing.
 */
#include "engine/update/AssetDiff.h"

namespace engine {

std::vector<AssetChange> changedAssets(const Manifest& local, const Manifest& remote) {
  std::vector<AssetChange> changes;
  for (const auto& [name, asset] : remote.assets) {
    auto known = local.assets.find(name);
    if (known == local.assets.end() || known->second.md5 != asset.md5) changes.push_back({name, asset});
  }
  return changes;
}

// The sum cannot wrap for changes taken from one parsed manifest, whose sizes Manifest::parse
// bounds together.
std::uint64_t totalBytes(const std::vector<AssetChange>& changes) {
  std::uint64_t sum = 0;
  for (const AssetChange& change : changes) sum += change.asset.bytes;
  return sum;
}

}  // namespace engine
