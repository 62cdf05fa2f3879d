/*
 * Shares one loaded registry and replaces it only when the sources or the stamps of the descriptor
 * files differ from those of the last load. A change needs a new registry, because one can be
 * loaded only once. Holders of the former one keep it alive through their shared pointer.
 */
#include "packages/proto/ProtoRegistryCache.h"

#include <filesystem>

namespace packages::proto {

std::vector<ProtoRegistryCache::Stamp> ProtoRegistryCache::stampsOf(const ProtoRegistry::Sources& sources) {
  namespace fs = std::filesystem;
  std::vector<fs::path> roots;
  // The same places, in the same order, as ProtoRegistry::load looks in.
  if (!sources.writableRoot.empty()) roots.push_back(fs::path(sources.writableRoot) / "QELdownloaded" / "res");
  for (const std::string& root : sources.searchRoots) roots.emplace_back(root);
  std::vector<Stamp> stamps;
  for (const std::string& name : ProtoRegistry::descriptorFiles()) {
    // A file found nowhere keeps its default stamp, so one that appears later makes the lists
    // differ.
    Stamp& stamp = stamps.emplace_back();
    for (const fs::path& root : roots) {
      const std::string path = (root / name).string();
      const std::optional<engine::FileStamp> file = engine::FileStamp::of(path);
      if (!file) continue;
      stamp = {path, *file};
      break;
    }
  }
  return stamps;
}

std::shared_ptr<const ProtoRegistry> ProtoRegistryCache::get(const ProtoRegistry::Sources& sources,
                                                            const std::function<void(const std::string&)>& report) {
  // Stamps are taken before the load, so a file replaced meanwhile shows up as changed on the next
  // call.
  std::vector<Stamp> stamps = stampsOf(sources);
  const bool sameSources = sources.writableRoot == sources_.writableRoot && sources.searchRoots == sources_.searchRoots;
  if (registry_ && sameSources && stamps == stamps_) return registry_;
  auto registry = std::make_shared<ProtoRegistry>();
  // A registry with errors is kept too, so they are reported once per load, not on each call.
  for (const std::string& error : registry->load(sources)) report(error);
  registry_ = std::move(registry);
  sources_ = sources;
  stamps_ = std::move(stamps);
  return registry_;
}

}  // namespace packages::proto
