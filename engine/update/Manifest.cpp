/*
 * Turns manifest text into a checked Manifest and writes changes back. The parsed fields serve the
 * update, while the JSON document is kept beside them so that members unknown here survive
 * serialization; setAsset changes both together. Parsing stops at the first bad asset and gives
 * nothing, never a partial manifest.
 */
#include "engine/update/Manifest.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace engine {
namespace {

// Returns false so that a check can report and fail in one statement; a caller that wants no
// message passes null.
bool refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The unsigned char parameter matters: std::isxdigit is undefined for the negative values a plain
// char can hold.
bool isDigest(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool readAsset(const std::string& name, const nlohmann::json& entry, ManifestAsset& asset, std::string* error) {
  const std::string where = "manifest asset \"" + name + "\": ";
  if (!entry.is_object()) return refuse(error, where + "not an object");
  auto md5 = entry.find("md5");
  if (md5 == entry.end() || !md5->is_string() || !isDigest(md5->get<std::string>()))
    return refuse(error, where + "no hexadecimal md5 digest");
  // Digests are compared as text with the lower-case output of Md5::hexDigest, so an upper-case
  // one would otherwise never match.
  asset.md5 = lowerCase(md5->get<std::string>());
  // A missing size is accepted here and stays 0; parseRemote is the stricter reader. A present one
  // must be an unsigned integer, so -1, 1.5 and "10" are refused.
  if (auto bytes = entry.find("bytes"); bytes != entry.end()) {
    if (!bytes->is_number_unsigned()) return refuse(error, where + "bytes is not a size");
    asset.bytes = bytes->get<std::uint64_t>();
  }
  if (auto compressed = entry.find("compressed"); compressed != entry.end()) {
    if (!compressed->is_boolean()) return refuse(error, where + "compressed is not true or false");
    asset.compressed = compressed->get<bool>();
  }
  return true;
}

std::optional<nlohmann::json> parseObject(std::string_view text, std::string* error) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // one check below covers broken JSON as well as arrays and plain values.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    refuse(error, "not a JSON object");
    return std::nullopt;
  }
  auto version = document.find("version");
  if (version == document.end() || !version->is_string()) {
    refuse(error, "no version text");
    return std::nullopt;
  }
  return document;
}

}  // namespace

std::optional<Manifest> Manifest::parse(std::string_view text, std::string* error) {
  auto document = parseObject(text, error);
  if (!document) return std::nullopt;
  auto assets = document->find("assets");
  if (assets == document->end() || !assets->is_object()) {
    refuse(error, "no assets object");
    return std::nullopt;
  }
  Manifest manifest;
  manifest.version = (*document)["version"].get<std::string>();
  // Sizes are summed for the size question and the progress; a sum past the largest size would
  // wrap (two assets of 2^63 bytes make 0) and pass for nothing to fetch.
  std::uint64_t total = 0;
  for (const auto& [name, entry] : assets->items()) {
    ManifestAsset asset;
    if (!readAsset(name, entry, asset, error)) return std::nullopt;
    // Compares with the room left instead of adding first, so the test itself cannot wrap: with
    // 2^63 summed, 2^63 - 1 is left and another 2^63 is refused.
    if (asset.bytes > std::numeric_limits<std::uint64_t>::max() - total) {
      refuse(error, "manifest asset \"" + name + "\": the sizes sum past the largest size");
      return std::nullopt;
    }
    total += asset.bytes;
    manifest.assets.emplace(name, asset);
  }
  // Moved only after the loop, whose names and entries refer into this document.
  manifest.document = std::move(*document);
  return manifest;
}

std::optional<Manifest> Manifest::parseRemote(std::string_view text, std::string* error) {
  auto manifest = parse(text, error);
  if (!manifest) return std::nullopt;
  for (const auto& [name, entry] : manifest->document["assets"].items()) {
    // Only presence is tested, since parse has checked the type. A size of 0 passes, and the
    // update manager then applies its limit for unsized assets.
    if (!entry.contains("bytes")) {
      refuse(error, "manifest asset \"" + name + "\": no bytes");
      return std::nullopt;
    }
  }
  return manifest;
}

void Manifest::setAsset(const std::string& name, const ManifestAsset& asset) {
  assets[name] = asset;
  // Subscripting creates a missing entry as null, which the next line turns into an object; an
  // existing object keeps its other members.
  nlohmann::json& entry = document["assets"][name];
  if (!entry.is_object()) entry = nlohmann::json::object();
  entry["md5"] = asset.md5;
  entry["bytes"] = asset.bytes;
  if (asset.compressed) {
    entry["compressed"] = true;
  } else {
    // An absent member reads back as false, so a flag left from an earlier archive has to go.
    entry.erase("compressed");
  }
}

std::optional<std::string> parseVersionFile(std::string_view text, std::string* error) {
  auto document = parseObject(text, error);
  if (!document) return std::nullopt;
  return (*document)["version"].get<std::string>();
}

}  // namespace engine
