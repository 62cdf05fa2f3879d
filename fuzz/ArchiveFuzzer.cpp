// Archives of the hot update: any bytes either unpack below the root or are refused, and a
// refused archive leaves nothing at all in the (empty) root.
#include "engine/update/ArchiveUnpacker.h"

#include "FuzzSeeds.h"
#include "update/ZipFixture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
  const fs::path archive = scratch() / "archive.zip";
  const fs::path root = scratch() / "root";
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::UnpackResult result = engine::unpackArchive(archive, root, "pack", 1 << 20);
  if (!result.ok && !fs::is_empty(root)) std::abort();  // a refused archive left something behind
  // Nothing lands beside the root: the scratch folder holds only the archive and the root.
  for (const auto& entry : fs::directory_iterator(scratch()))
    if (entry.path() != archive && entry.path() != root) std::abort();
  return 0;
}
