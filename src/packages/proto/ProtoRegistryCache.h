#pragma once

#include "packages/proto/ProtoRegistry.h"

#include <sys/types.h>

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
  // What tells one stored file from the next: a store replaces the file (a new inode) or at
  // least its time and size. An empty path: no copy of that file was found.
  struct Stamp {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // For each descriptor file, the first copy the sources offer, as it stands now.
  static std::vector<Stamp> stampsOf(const ProtoRegistry::Sources& sources);

  std::shared_ptr<const ProtoRegistry> registry_;
  ProtoRegistry::Sources sources_;
  std::vector<Stamp> stamps_;
};

}  // namespace packages::proto
