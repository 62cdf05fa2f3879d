#include "engine/layout/LayoutLoader.h"
#include "engine/layout/NodeKind.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <iconv.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every layout the client ships must build: a broken one would only show up as stand-in nodes.
TEST(PackagedLayouts, EveryLayoutBuilds) {
  const fs::path root = fs::path(testsupport::sourceDir()) / "res" / "layouts";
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
  const fs::path root = fs::path(testsupport::sourceDir()) / "res" / "layouts";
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

// Calls `check(file, node, kind)` for every node of every packaged layout.
void forEveryLayoutNode(const std::function<void(const std::string&, simdjson::dom::element, std::optional<engine::NodeKind>)>& check) {
  const fs::path root = fs::path(testsupport::sourceDir()) / "res" / "layouts";
  simdjson::dom::parser parser;
  std::function<void(const std::string&, simdjson::dom::element)> visit = [&](const std::string& file,
                                                                               simdjson::dom::element node) {
    std::string_view name, type;
    if (node["name"].get(name) != simdjson::SUCCESS) name = "";
    const bool typed = node["kind"].get(type) == simdjson::SUCCESS;
    check(file, node, typed ? engine::kindFromTypeName(type) : engine::kindFromName(name));
    simdjson::dom::array children;
    if (node["children"].get(children) == simdjson::SUCCESS)
      for (simdjson::dom::element child : children) visit(file, child);
  };
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    simdjson::dom::element document;
    if (parser.load(entry.path().string()).get(document) != simdjson::SUCCESS) continue;  // EveryLayoutBuilds says why
    simdjson::dom::element top;
    if (document["root"].get(top) == simdjson::SUCCESS) visit(fs::relative(entry.path(), root).string(), top);
  }
}

std::string_view nameOf(simdjson::dom::element node) {
  std::string_view name;
  return node["name"].get(name) == simdjson::SUCCESS ? name : std::string_view("(unnamed)");
}

// A node whose kind is taken from a name without a known prefix ("Texe_integral_N") is built
// as a plain node: words the layout gives it, or that the code writes into it, never show.
TEST(PackagedLayouts, EveryNodeWithWordsIsBuiltAsAText) {
  forEveryLayoutNode([](const std::string& file, simdjson::dom::element node, std::optional<engine::NodeKind> kind) {
    if (kind == engine::NodeKind::Node && (node["text"].error() == simdjson::SUCCESS || node["fontSize"].error() == simdjson::SUCCESS))
      ADD_FAILURE() << file << ": node " << nameOf(node) << " has words but is built as a plain node";
  });
}

// A widget's colour reaches everything drawn on it: a plate tinted dark dims the heads, names and
// buttons of its row with it. Plates that hold a row's content take their shade from the picture.
TEST(PackagedLayouts, NoTintedPlateHoldsContent) {
  forEveryLayoutNode([](const std::string& file, simdjson::dom::element node, std::optional<engine::NodeKind> kind) {
    std::string_view colour;
    simdjson::dom::array children;
    if (kind != engine::NodeKind::Image && kind != engine::NodeKind::Panel) return;
    if (node["color"].get(colour) != simdjson::SUCCESS || colour == "#FFFFFF" || colour == "#ffffff") return;
    if (node["children"].get(children) == simdjson::SUCCESS && children.size() > 0)
      ADD_FAILURE() << file << ": " << nameOf(node) << " is tinted " << colour << " and holds " << children.size() << " nodes";
  });
}

// The simplified characters of a UTF-8 text, each once, in order: the Han characters the Big5 set
// (the Traditional one) lacks, and the simplified forms it carries as well.
std::string simplifiedIn(const std::string& text) {
  static const std::set<char32_t> sharedWithBig5 = {U'\u4E07' /* 万 for 萬 */};
  iconv_t toBig5 = iconv_open("BIG5", "UTF-8");
  if (toBig5 == reinterpret_cast<iconv_t>(-1)) return "(no Big5 converter)";
  std::string found;
  std::set<char32_t> seen;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 3 && i + 3 <= text.size()) {
      const char32_t code = (char32_t{lead} & 0x0F) << 12 | (char32_t{static_cast<unsigned char>(text[i + 1])} & 0x3F) << 6 |
                            (char32_t{static_cast<unsigned char>(text[i + 2])} & 0x3F);
      if (code >= 0x4E00 && code <= 0x9FFF && !seen.count(code)) {
        std::string one = text.substr(i, 3);
        char out[8];
        char* in = one.data();
        char* to = out;
        std::size_t inLeft = one.size(), outLeft = sizeof out;
        iconv(toBig5, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toBig5, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) || sharedWithBig5.count(code)) {
          seen.insert(code);
          found += one;
        }
      }
    }
    i += length;
  }
  iconv_close(toBig5);
  return found;
}

TEST(PlayerTexts, SimplifiedCharactersAreFoundInAText) {
  const struct {
    std::string text, simplified;
  } cases[] = {{"今日剩餘膜拜：3/3", ""}, {"12.3万", "万"}, {"充值失败，请重试", "败请试"}, {"Engine demo", ""}, {"萬億", ""}};
  for (const auto& c : cases) EXPECT_EQ(simplifiedIn(c.text), c.simplified) << c.text;
}

// The player reads Traditional Chinese: no text of a layout or of the client's texts is written
// with simplified characters.
TEST(PlayerTexts, NoLayoutOrTextUsesSimplifiedCharacters) {
  const fs::path res = fs::path(testsupport::sourceDir()) / "res";
  std::vector<fs::path> files = {res / "texts" / "Language.json"};
  for (const auto& entry : fs::recursive_directory_iterator(res / "layouts"))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(simplifiedIn(content), "") << fs::relative(file, res).string();
  }
}

}  // namespace
