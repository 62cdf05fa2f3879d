#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datafolders {

// The folders a program of the game reads its packaged files from (res/ and src/ below each),
// found from where the program itself lies and never from the current folder, so that it runs
// the same from any folder:
// - installed, <prefix>/bin/<program> reads <prefix>/share/petclient/;
// - in a build tree, <build>/bin/<program> reads the checkout the tree was built from (named in
//   the tree's source-folder file, which the configure writes and nothing installs), then the
//   tree itself, which holds what the build generates (the pictures, the protocol descriptions,
//   the digests), laid out as in the package.
// No path of the machine the program was built on is compiled in: only the installed layout,
// relative to the program's folder.
class DataFolders {
 public:
  // The file a build tree names its checkout in, below the tree.
  static constexpr const char* kSourceFolderFile = "petclient-source-folder";

  // The folders of the running program.
  static DataFolders ofThisProgram();
  // The folders of the program at `program` (an absolute path).
  static DataFolders ofProgram(const std::filesystem::path& program);

  // Whether the program lies where its folders can be found.
  bool found() const { return !roots_.empty(); }
  // The package folder first (the installed folder, or the checkout), then the build tree.
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  // `name` (as "res/data" or "src/fight/md5") below the first root that holds it; below the
  // first root when none does, empty when no folder was found.
  std::filesystem::path find(const std::string& name) const;
  // Where the folders were looked for, for the message of a program that found none.
  const std::string& whereLooked() const { return whereLooked_; }

 private:
  std::vector<std::filesystem::path> roots_;
  std::string whereLooked_;
};

}  // namespace datafolders
