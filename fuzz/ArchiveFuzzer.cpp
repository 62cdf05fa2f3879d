// Archives of the hot update, read from memory, over an old version: any bytes either unpack
// below the root or are refused, and a refused archive leaves the old version exactly as it was.
#include "engine/update/ArchiveUnpacker.h"

#include "FuzzSeeds.h"
#include "update/ZipFixture.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// One scratch folder per fuzzing process.
const fs::path& scratch() {
  static const fs::path folder = fs::temp_directory_path() / ("pet-fuzz-archive-" + std::to_string(::getpid()));
  return folder;
}

// The old version the archives land on: a file they may replace, a folder and a plain file that
// clashing entries run into.
const std::map<std::string, std::string>& oldVersion() {
  static const std::map<std::string, std::string> files{
      {"pack/one.txt", "old one"}, {"pack/sub/two.txt", "old two"}, {"pack/file", "a file"}};
  return files;
}

void writeOldVersion(const fs::path& root) {
  fs::remove_all(root);
  for (const auto& [name, content] : oldVersion()) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << content;
  }
}

// Whether the root holds the old version and nothing else.
bool holdsOldVersion(const fs::path& root) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) return false;
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      if (name != "pack" && name != "pack/sub") return false;  // a folder the archive made
      continue;
    }
    const auto old = oldVersion().find(name);
    if (old == oldVersion().end()) return false;
    std::ifstream in(entry.path(), std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), {}) != old->second) return false;
    ++files;
  }
  return files == oldVersion().size();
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
      // Entries whose places clash with each other or with the old version, behind one that
      // replaces an old file.
      makeZip({{"one.txt", "new"}, {"x", "1"}, {"x/", ""}}, zipScratch),
      makeZip({{"one.txt", "new"}, {"x", "1"}, {"x/y", "2"}}, zipScratch),
      makeZip({{"one.txt", "new"}, {"x/y/z", "2"}, {"x/y", "1"}}, zipScratch),
      makeZip({{"one.txt", "new"}, {"file/y", "2"}}, zipScratch),
      makeZip({{"one.txt", "new"}, {"sub", "a file over a folder"}}, zipScratch),
  });
  fs::remove_all(scratch());
  writeOldVersion(scratch() / "root");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The archive is read where the fuzzer holds it; only what it unpacks reaches the disk.
  const fs::path root = scratch() / "root";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::UnpackResult result = engine::unpackArchiveBytes(bytes, root, "pack", 1 << 20);
  if (!result.ok && !holdsOldVersion(root)) std::abort();  // a refused archive changed the old version
  // Nothing lands beside the root: the scratch folder holds only the root.
  for (const auto& entry : fs::directory_iterator(scratch()))
    if (entry.path() != root) std::abort();
  if (result.ok) writeOldVersion(root);
  return 0;
}
