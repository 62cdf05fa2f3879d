/*
 * Checks engine::confinePath against a real folder tree with symbolic links: a name that would
 * leave the root, or that names the root itself, gives nullopt, and an accepted one gives its path
 * under the root.
 */
#include "engine/platform/ConfinedPath.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// root/ holds a folder, a link to a folder inside it, a link out, and a dangling link out.
struct ConfinedRoot : ::testing::Test {
  TempFolder temp;
  // Built from temp.path, so it must stay declared after temp.
  fs::path root = temp.path / "root";
  void SetUp() override {
    temp.write("root/assets/a.png", "a");
    temp.write("elsewhere/secret", "s");
    fs::create_symlink(root / "assets", root / "inner_link");
    fs::create_symlink(temp.path / "elsewhere", root / "outer_link");
    fs::create_symlink(temp.path / "not_yet", root / "dangling_link");
  }
};

TEST_F(ConfinedRoot, RefusesNamesThatLeaveTheRoot) {
  // The length 3 keeps the NUL byte in the last name; without it the string would end at "a", an
  // ordinary name.
  const std::string refused[] = {"../x", "/etc/x", "assets/../../x", "assets/..", "..", "", ".", "./",
                                 "outer_link/secret", "outer_link/new.txt", "dangling_link/x",
                                 "dangling_link", std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    EXPECT_EQ(engine::confinePath(root, name), std::nullopt) << '"' << name << '"';
  }
}

TEST_F(ConfinedRoot, KeepsNamesInsideTheRoot) {
  // The link stays unresolved in the result, and "..hidden" passes because only a whole ".."
  // component climbs.
  const std::pair<std::string, fs::path> cases[] = {
      {"assets/a.png", root / "assets/a.png"},
      {"./assets//a.png", root / "assets/a.png"},
      {"new/deeper/file.bin", root / "new/deeper/file.bin"},
      {"inner_link/a.png", root / "inner_link/a.png"},
      {"..hidden", root / "..hidden"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(engine::confinePath(root, name), expected) << name;
  }
}

}  // namespace
