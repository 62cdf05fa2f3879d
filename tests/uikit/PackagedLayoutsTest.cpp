#include "engine/layout/LayoutLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Every layout the client ships must build: a broken one would only show up as stand-in nodes.
TEST(PackagedLayouts, EveryLayoutBuilds) {
  const fs::path root = fs::path(PET_SOURCE_DIR) / "res" / "layouts";
  engine::LayoutLoader loader(engine::folderResolver(root.string()));
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    engine::LoadedLayout layout = loader.load(name);
    EXPECT_TRUE(layout.ok()) << name << ": " << layout.error;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
