#include "support/TestFolders.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "datafolders/DataFolders.h"

namespace testsupport {

namespace {
// The checkout and the build tree, in DataFolders' order; found once.
struct Folders {
  std::string source;
  std::string binary;
  std::string protoDescs;
};

const Folders& folders() {
  static const Folders found = [] {
    const datafolders::DataFolders program = datafolders::DataFolders::ofThisProgram();
    // Only a build tree has two roots (its checkout, then itself); an installed program has one.
    if (program.roots().size() != 2) {
      std::cerr << "test folders: this program does not lie in a build tree's bin/ (looked in "
                << program.whereLooked() << ")\n";
      std::abort();
    }
    Folders result;
    result.source = program.roots()[0].string();
    result.binary = program.roots()[1].string();
    result.protoDescs = (program.roots()[1] / "res").string();
    return result;
  }();
  return found;
}
}  // namespace

const std::string& sourceDir() { return folders().source; }
const std::string& binaryDir() { return folders().binary; }
const std::string& protoDescRoot() { return folders().protoDescs; }
const std::string& packageRoot() { return folders().binary; }

}  // namespace testsupport
