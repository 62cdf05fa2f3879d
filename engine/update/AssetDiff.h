#pragma once

#include "engine/update/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AssetChange {
  std::string name;
  ManifestAsset asset;  // as the remote manifest describes it
};

// The assets of `remote` to download, in name order: those `local` does not list and those
// whose digest differs. Assets only `local` lists are not part of the change.
std::vector<AssetChange> changedAssets(const Manifest& local, const Manifest& remote);

std::uint64_t totalBytes(const std::vector<AssetChange>& changes);

}  // namespace engine
