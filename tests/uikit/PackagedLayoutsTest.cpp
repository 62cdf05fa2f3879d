#include "engine/layout/LayoutLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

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

// The player reads Traditional Chinese: no caption or text of a layout is an English word (the
// close mark "X" and the term "VIP" are no words of English).
TEST(PackagedLayouts, NoCaptionOrTextIsAnEnglishWord) {
  const fs::path root = fs::path(PET_SOURCE_DIR) / "res" / "layouts";
  const std::regex english(R"re("(title|text)"\s*:\s*"([A-Za-z]{2,}( [A-Za-z]+)*)")re");
  const std::set<std::string> signs = {"VIP"};
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(content.begin(), content.end(), english), end; it != end; ++it)
      if (!signs.count((*it)[2].str())) ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << (*it)[0].str();
  }
}

}  // namespace
