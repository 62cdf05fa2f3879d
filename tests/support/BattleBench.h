#pragma once

// The developer battle bench as a developer saved it: one fighter a side, in the client's
// writable folder where the bench reads its file.

#include <filesystem>
#include <fstream>

namespace testsupport {

inline void writeBattleBench(const std::filesystem::path& writable) {
  const auto bench = writable / "res/data/herodatamap";
  std::filesystem::create_directories(bench.parent_path());
  std::ofstream(bench) << R"([["1", {"id": 60, "level": 20, "pos": 1, "skills": "1108", "normal_skill": 1108,
                                     "anger_skill": 0, "morlball_skill": 1101}],
                            ["11", {"id": 61, "level": 20, "pos": 11, "skills": "1101", "normal_skill": 1101,
                                     "anger_skill": 0, "morlball_skill": 0}]])";
}

}  // namespace testsupport
