#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFolders.h"

namespace testsupport {

// The packaged resource folders as the client searches them in a build tree: the checkout's res/
// first, then the build tree's res/, where the build draws the pictures and writes the protocol
// descriptions.
inline std::vector<std::string> packagedResFolders() {
  return {testsupport::sourceDir() + "/res/", testsupport::packageRoot() + "/res/"};
}

// A packaged file below res/ (as "UI/x.png"): the checkout's when it holds one, else the build's.
inline std::filesystem::path packagedResFile(const std::string& name) {
  const std::filesystem::path own = std::filesystem::path(testsupport::sourceDir()) / "res" / name;
  std::error_code error;
  return std::filesystem::exists(own, error) ? own : std::filesystem::path(testsupport::packageRoot()) / "res" / name;
}

}  // namespace testsupport
