#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The entries of a list kept in the repository beside the tests: one a line, lines starting
// with '#' and empty ones left out.
inline std::vector<std::string> readList(const std::filesystem::path& file) {
  std::vector<std::string> entries;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') entries.push_back(line);
  return entries;
}

}  // namespace testsupport
