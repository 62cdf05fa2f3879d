#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The packaged resource folders as the client searches them in a build tree: the checkout's res/
// first, then the build tree's res/, where the build draws the pictures and writes the protocol
// descriptions.
inline std::vector<std::string> packagedResFolders() {
  return {std::string(PET_SOURCE_DIR) + "/res/", std::string(PET_BUILD_PACKAGE_ROOT) + "/res/"};
}

// A packaged file below res/ (as "UI/x.png"): the checkout's when it holds one, else the build's.
inline std::filesystem::path packagedResFile(const std::string& name) {
  const std::filesystem::path own = std::filesystem::path(PET_SOURCE_DIR) / "res" / name;
  std::error_code error;
  return std::filesystem::exists(own, error) ? own : std::filesystem::path(PET_BUILD_PACKAGE_ROOT) / "res" / name;
}

}  // namespace testsupport
