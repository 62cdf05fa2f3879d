#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder one level below a fresh folder of the system's temporary folder, so that a test
// can check that nothing escaped upwards without seeing what other programs keep there; both are
// removed with everything in them at the end.
struct TempFolder {
  std::filesystem::path path;

  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pet-test-XXXXXX").string();
    path = std::filesystem::path(::mkdtemp(pattern.data())) / "work";
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path.parent_path(), ignored);
  }

  std::string operator/(const std::string& relative) const { return (path / relative).string(); }

  // Writes `content` to `relative`, creating folders on the way.
  void write(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << content;
  }
};
