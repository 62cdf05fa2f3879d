#include "datafolders/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("datafolders-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void folder(const std::string& name) { fs::create_directories(root / name); }
  void file(const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }
  fs::path root;
};

// Where a program lies decides what it reads: a build tree's checkout then the tree, an installed
// package, or nothing (never the current folder).
TEST_F(DataFoldersTest, TheProgramsPlaceNamesItsFolders) {
  folder("checkout/res/data");
  file("checkout/build/release/" + std::string(datafolders::DataFolders::kSourceFolderFile),
       (root / "checkout").string() + "\n");
  folder("prefix/share/petclient/res");
  // A source-folder file naming a checkout that is gone does not count.
  file("moved/build/" + std::string(datafolders::DataFolders::kSourceFolderFile), (root / "gone").string() + "\n");
  folder("moved/share/petclient/res");
  struct Case {
    std::string program;
    std::vector<fs::path> roots;
  };
  const std::vector<Case> cases = {
      {"checkout/build/release/bin/petclient", {root / "checkout", root / "checkout/build/release"}},
      {"prefix/bin/petclient", {root / "prefix/share/petclient"}},
      {"moved/bin/petclient", {root / "moved/share/petclient"}},
      {"elsewhere/bin/petclient", {}},
  };
  for (const Case& c : cases) {
    const auto folders = datafolders::DataFolders::ofProgram(root / c.program);
    EXPECT_EQ(folders.roots(), c.roots) << c.program;
    EXPECT_EQ(folders.found(), !c.roots.empty()) << c.program;
  }
  EXPECT_NE(datafolders::DataFolders::ofProgram(root / "elsewhere/bin/petclient").whereLooked().find("share/petclient"),
            std::string::npos);
}

// A name is read from the first root that holds it: the checkout's own file before the build's,
// the build's generated file where the checkout has none.
TEST_F(DataFoldersTest, ANameComesFromTheFirstRootThatHoldsIt) {
  file("checkout/res/settings.json", "{}");
  file("checkout/res/UI/own.png", "checkout");
  file("checkout/build/res/UI/own.png", "build");
  file("checkout/build/res/data/md5", "abc");
  file("checkout/build/" + std::string(datafolders::DataFolders::kSourceFolderFile), (root / "checkout").string());
  const auto folders = datafolders::DataFolders::ofProgram(root / "checkout/build/bin/devserver");
  EXPECT_EQ(folders.find("res/UI/own.png"), root / "checkout/res/UI/own.png");
  EXPECT_EQ(folders.find("res/data/md5"), root / "checkout/build/res/data/md5");
  // Held by neither: below the package root, where a message names it.
  EXPECT_EQ(folders.find("res/none.json"), root / "checkout/res/none.json");
  EXPECT_TRUE(datafolders::DataFolders().find("res/data").empty());
}

}  // namespace
