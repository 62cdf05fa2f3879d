#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UnpackResult {
  bool ok = false;
  std::string error;  // why nothing, or not everything, was unpacked
  bool outOfRoom = false;  // an entry could not be written for want of room
};

// Told after each entry (entries done, entries in all); returning false stops the unpacking.
using UnpackProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The hidden folders in which unpackArchive gathers an archive before it moves it into place.
inline constexpr const char* kStagingPrefix = ".unpack-";

// Unpacks the zip archive at `archive` into `root`/`folder` (`folder` is relative to `root`,
// empty for the root itself). Every entry is looked at before anything is written: an entry
// whose name leaves the root (absolute, "..", a backslash, through an existing symbolic link),
// a symbolic-link entry, an encrypted entry, or more than `maxBytes` unpacked in all refuses the
// whole archive, and nothing is written. The entries are then unpacked into a staging folder
// inside `root` and moved into place only when every one of them unpacked whole (a damaged
// entry, a bad CRC or a stop asked by `progress` refuses the archive) and the places of all of
// them agree (entries that make one place both a file and a folder, a folder where a file stands
// or a file where a folder stands refuse it). A move that fails midway is undone: a refused
// archive leaves nothing of itself, and files it would have replaced stay as they were.
// An entry whose file name (its last part) is one of `refusedFileNames` refuses the archive too,
// as the update refuses such an asset. With a `liveRoot`, `root` gathers files that will take the
// same places below `liveRoot`: the entries' names and places are checked against what stands
// there too (a link leaving it, a folder where a file goes or a file where a folder goes).
UnpackResult unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& root,
                           const std::string& folder, std::uint64_t maxBytes, const UnpackProgress& progress = {},
                           const std::vector<std::string>& refusedFileNames = {},
                           const std::filesystem::path& liveRoot = {});

// The same for an archive held in memory (no archive file is written).
UnpackResult unpackArchiveBytes(std::string_view bytes, const std::filesystem::path& root, const std::string& folder,
                                std::uint64_t maxBytes, const UnpackProgress& progress = {},
                                const std::vector<std::string>& refusedFileNames = {});

// Removes what an update killed midway left anywhere below `root`: the staging folders of an
// unpacking (nested ones too), the hidden ".<name>.part" downloads and the temporaries of an
// atomic write. Symbolic links are neither followed nor removed.
void removeStaleStaging(const std::filesystem::path& root);

}  // namespace engine
