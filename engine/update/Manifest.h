#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One file the manifest describes.
struct ManifestAsset {
  std::string md5;          // lower-case hexadecimal digest of the file as downloaded
  std::uint64_t bytes = 0;  // its size: progress, the size question and the most bytes fetched
  bool compressed = false;  // a zip archive, unpacked into the folder of its name
};

// An update manifest: JSON {"version": "1.0.3", "assets": {"name": {"md5": "...", "bytes": n,
// "compressed": false}}}. Other members are kept as they are and written back unchanged.
struct Manifest {
  std::string version;
  std::map<std::string, ManifestAsset> assets;
  nlohmann::json document = nlohmann::json::object();

  // Nothing (with `error` set) for text that is no such manifest: not JSON, no text `version`,
  // no `assets` object, or an asset without a 32-digit hexadecimal `md5`, with a negative or
  // fractional `bytes` or a `compressed` that is not true or false, or sizes whose sum does not
  // fit in 64 bits.
  static std::optional<Manifest> parse(std::string_view text, std::string* error = nullptr);
  // A manifest fetched from the update server must also give every asset its `bytes`, which
  // bound its download and the size question; one that does not is malformed.
  static std::optional<Manifest> parseRemote(std::string_view text, std::string* error = nullptr);

  // Takes `asset` for `name`, in the fields and in the document.
  void setAsset(const std::string& name, const ManifestAsset& asset);
  std::string serialize() const { return document.dump(2); }
};

// The `version` text of a remote version file (JSON with a text `version`; other members
// belong to its readers); nothing with `error` set when there is none.
std::optional<std::string> parseVersionFile(std::string_view text, std::string* error = nullptr);

}  // namespace engine
