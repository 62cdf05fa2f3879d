#pragma once

#include "packages/proto/ProtoRegistry.h"

#include "engine/platform/FileStamp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace packages::proto {

// Keeps the protocol's descriptors loaded across rebuilds of the services: a new load is made only
// when it would read other files than the kept registry did (a download added or removed a copy)
// or a file it read has been stored again since. Telling that takes a look at the files' entries,
// no read.
class ProtoRegistryCache {
 public:
  // The registry loaded from `sources`, with what was missing or broken handed to `report` when
  // it is loaded anew.
  std::shared_ptr<const ProtoRegistry> get(const ProtoRegistry::Sources& sources,
                                           const std::function<void(const std::string&)>& report);

 private:
  // The copy of a descriptor file found and its stamp. An empty path: no copy was found.
  struct Stamp {
    std::string path;
    engine::FileStamp file;
    bool operator==(const Stamp&) const = default;
  };
  // For each descriptor file, the first copy the sources offer, as it stands now.
  static std::vector<Stamp> stampsOf(const ProtoRegistry::Sources& sources);

  std::shared_ptr<const ProtoRegistry> registry_;
  ProtoRegistry::Sources sources_;
  std::vector<Stamp> stamps_;
};

}  // namespace packages::proto
