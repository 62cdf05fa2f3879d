/*
 * Works out from the program's own location where its data lies, then finds files by name in those
 * root folders. A build tree that names its source checkout is preferred to the installed layout.
 */
#include "datafolders/DataFolders.h"

#include <fstream>
#include <system_error>

namespace datafolders {
namespace fs = std::filesystem;

namespace {
bool isFolder(const fs::path& path) {
  std::error_code error;
  // The error code form returns false for a path that cannot be examined instead of throwing.
  return fs::is_directory(path, error);
}

// A file that is missing or empty gives an empty line.
std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}
}  // namespace

DataFolders DataFolders::ofThisProgram() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    DataFolders none;
    none.whereLooked_ = "nowhere: the program's own path is unknown (" + error.message() + ")";
    return none;
  }
  return ofProgram(program);
}

DataFolders DataFolders::ofProgram(const fs::path& program) {
  DataFolders folders;
  const fs::path programFolder = program.parent_path();
  const fs::path buildTree = programFolder.parent_path();
  const fs::path installed = (programFolder / PET_DATA_FROM_PROGRAM).lexically_normal();
  // For /a/build/bin/prog, buildTree is /a/build. The checkout goes first in the roots, so its
  // files win over those of the build tree.
  if (const std::string checkout = firstLine(buildTree / kSourceFolderFile);
      !checkout.empty() && isFolder(fs::path(checkout) / "res")) {
    folders.roots_ = {fs::path(checkout), buildTree};
  } else if (isFolder(installed / "res")) {
    folders.roots_ = {installed};
  }
  folders.whereLooked_ = installed.string() + " and " + (buildTree / kSourceFolderFile).string();
  return folders;
}

fs::path DataFolders::find(const std::string& name) const {
  if (roots_.empty()) return {};
  for (const fs::path& root : roots_) {
    std::error_code error;
    if (fs::exists(root / name, error)) return root / name;
  }
  // A name found nowhere still yields a path under the first root, so a result does not prove that
  // the file exists.
  return roots_.front() / name;
}

}  // namespace datafolders
