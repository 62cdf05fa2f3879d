#pragma once

// Seeds that a fuzz target makes itself, for inputs that no file of the repository holds (archives,
// manifests, markup): started with PET_FUZZ_WRITE_SEEDS=<folder>, a target writes them there and
// exits.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace petfuzz {

// Writes the seeds into `folder` as seed-0, seed-1, ...
inline void writeSeeds(const std::filesystem::path& folder, const std::vector<std::string>& seeds) {
  std::filesystem::create_directories(folder);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
  }
}

// Call from LLVMFuzzerInitialize with the target's seeds.
inline void writeSeedsIfAsked(const std::vector<std::string>& seeds) {
  const char* folder = std::getenv("PET_FUZZ_WRITE_SEEDS");
  if (folder == nullptr || *folder == '\0') return;
  writeSeeds(folder, seeds);
  std::exit(0);
}

}  // namespace petfuzz
