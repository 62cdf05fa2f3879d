// Archives of the hot update, read from memory: any bytes either unpack below the root or are
// refused, and a refused archive leaves nothing at all in the (empty) root.
#include "engine/update/ArchiveUnpacker.h"

#include "FuzzSeeds.h"
#include "update/ZipFixture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// One scratch folder per fuzzing process.
const fs::path& scratch() {
  static const fs::path folder = fs::temp_directory_path() / ("pet-fuzz-archive-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path zipScratch = fs::temp_directory_path() / ("pet-fuzz-seed-" + std::to_string(::getpid()) + ".zip");
  using updatetest::makeZip;
  petfuzz::writeSeedsIfAsked({
      makeZip({{"one.txt", "1"}, {"sub/", ""}, {"sub/two.txt", "2"}}, zipScratch),
      makeZip({{"good.txt", "fine"}, {"../evil.txt", "x"}}, zipScratch),
      makeZip({{"l", "/etc/passwd", true}}, zipScratch),
      makeZip({{"big.txt", std::string(5000, 'z')}, {"a/b/c/d.json", "{\"k\": [1, 2, 3]}"}}, zipScratch),
  });
  fs::remove_all(scratch());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The archive is read where the fuzzer holds it; only what it unpacks reaches the disk.
  const fs::path root = scratch() / "root";
  fs::create_directories(root);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::UnpackResult result = engine::unpackArchiveBytes(bytes, root, "pack", 1 << 20);
  if (!result.ok && !fs::is_empty(root)) std::abort();  // a refused archive left something behind
  // Nothing lands beside the root: the scratch folder holds only the root.
  for (const auto& entry : fs::directory_iterator(scratch()))
    if (entry.path() != root) std::abort();
  if (result.ok) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  return 0;
}
