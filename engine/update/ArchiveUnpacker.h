#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct UnpackResult {
  bool ok = false;
  std::string error;  // why nothing, or not everything, was unpacked
};

// Told after each entry (entries done, entries in all); returning false stops the unpacking.
using UnpackProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Unpacks the zip archive at `archive` into `root`/`folder` (`folder` is relative to `root`,
// empty for the root itself). Every entry is looked at before anything is written: an entry
// whose name leaves the root (absolute, "..", a backslash, through an existing symbolic link),
// a symbolic-link entry, an encrypted entry, or more than `maxBytes` unpacked in all refuses the
// whole archive, and nothing is written. Each file is then written atomically, so a reader sees
// an entry either whole or not at all; a damaged entry (bad CRC) stops the unpacking there.
UnpackResult unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& root,
                           const std::string& folder, std::uint64_t maxBytes, const UnpackProgress& progress = {});

}  // namespace engine
