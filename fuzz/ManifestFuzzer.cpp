// Update files: a manifest or version file either parses or is refused with a reason, and a
// parsed manifest written out reads back to the same assets.
#include "engine/update/Manifest.h"

#include "FuzzSeeds.h"
#include "update/UpdateFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using updatetest::manifestOf;
  petfuzz::writeSeedsIfAsked({
      manifestOf("1.1", {{"a.txt", "new a"}, {"b.txt", "same b"}, {"c/new.txt", "new c"}}),
      manifestOf("1.0.3", {{"res/ui.zip", "zip bytes"}}, {"res/ui.zip"}),
      R"({"version": "1.0.3", "cpp_version": 4})",
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)engine::parseVersionFile(text, &error);
  auto manifest = engine::Manifest::parse(text, &error);
  if (!manifest) return 0;
  const std::string written = manifest->serialize();
  auto again = engine::Manifest::parse(written, &error);
  if (!again || again->version != manifest->version || again->assets.size() != manifest->assets.size()) std::abort();
  for (const auto& [name, asset] : manifest->assets) {
    auto it = again->assets.find(name);
    if (it == again->assets.end() || it->second.md5 != asset.md5 || it->second.bytes != asset.bytes ||
        it->second.compressed != asset.compressed)
      std::abort();
  }
  return 0;
}
