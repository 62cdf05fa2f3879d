// Every animation the client can ask for has a description, in the file its screen registers:
// the armature nodes of the layouts (by kind or by name), the effects the code loads by name
// and file, the battle's own marks, the dojo's effects and the guide table's mascots. Without
// one the engine plays a stand-in that draws nothing.
#include "app/base/IconPath.h"
#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Dojo/DojoScene.h"
#include "app/screens/kit/ModelLoader.h"
#include "engine/anim/AnimationFileReader.h"
#include "engine/layout/NodeKind.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRoot = testsupport::sourceDir();
const fs::path kRes = kRoot / "res";

json readJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The armature names a description file registers, read by the engine's own reader: none when
// the file is missing or the engine refuses it (and then it plays stand-ins for all of them).
class Descriptions {
 public:
  explicit Descriptions(fs::path res = kRes) : res_(std::move(res)) {}
  const std::set<std::string>& in(const std::string& file) {
    auto [it, fresh] = files_.try_emplace(file);
    if (!fresh || !fs::is_regular_file(res_ / file)) return it->second;
    std::string error;
    const auto description = engine::readAnimationFile(readText(res_ / file), file, error);
    if (!description) refused_.push_back(error);
    else
      for (const auto& armature : description->armatures) it->second.insert(armature->name);
    return it->second;
  }
  // Why the engine refused the files it was given, one line each.
  const std::vector<std::string>& refused() const { return refused_; }
  // Whether any description file of the package registers `name`.
  bool anywhere(const std::string& name) {
    if (!scanned_) {
      scanned_ = true;
      for (const auto& entry : fs::recursive_directory_iterator(res_))
        if (entry.is_regular_file() && entry.path().extension() == ".ExportJson")
          for (const std::string& described : in(fs::relative(entry.path(), res_).generic_string())) all_.insert(described);
      if (fs::is_directory(res_ / "anim"))
        for (const auto& entry : fs::directory_iterator(res_ / "anim"))
          for (const std::string& described : in(fs::relative(entry.path(), res_).generic_string())) all_.insert(described);
    }
    return all_.count(name) != 0;
  }

 private:
  fs::path res_;
  std::map<std::string, std::set<std::string>> files_;
  std::vector<std::string> refused_;
  std::set<std::string> all_;
  bool scanned_ = false;
};

// One animation asked for: its name, the file that should register it (empty: any file the
// screen registers beforehand) and where it was met.
struct Ask {
  std::string name, file, where;
};

// The armature nodes of a layout: by their kind, or by their name's prefix when they give none,
// as the layout builder reads them; the armature is the node's "armature" or its name.
void walkLayout(const json& value, const std::string& where, std::vector<Ask>& asks, std::vector<std::string>& faults) {
  if (value.is_array()) {
    for (const json& item : value) walkLayout(item, where, asks, faults);
    return;
  }
  if (!value.is_object()) return;
  const std::string name = value.value("name", std::string());
  const auto kind = value.contains("kind") && value["kind"].is_string()
                        ? engine::kindFromTypeName(value["kind"].get<std::string>())
                        : std::optional<engine::NodeKind>(engine::kindFromName(name));
  if (kind == engine::NodeKind::Armature) {
    std::string armature = value.value("armature", name);
    if (armature == name && armature.rfind("ArmatureNode_", 0) == 0) armature.erase(0, std::string("ArmatureNode_").size());
    const std::string file = value.value("file", std::string());
    if (file.empty()) faults.push_back(where + " " + name + ": names no description file for " + armature);
    else asks.push_back({armature, file, where + " " + name});
  }
  for (const auto& [key, item] : value.items())
    if (item.is_object() || item.is_array()) walkLayout(item, where, asks, faults);
}

// The text constants of the client's code ("kName = \"...\""), by the file that holds them.
using Constants = std::map<std::string, std::map<std::string, std::string>>;

std::optional<std::string> resolve(std::string arg, const std::map<std::string, std::string>& own,
                                   const std::map<std::string, std::set<std::string>>& everywhere) {
  static const std::regex literal(R"re(\s*"([^"]*)"\s*)re");
  static const std::regex constant(R"re(\s*(?:std::string(?:_view)?\()?(?:\w+::)*(k\w+)\)?\s*)re");
  std::smatch match;
  if (std::regex_match(arg, match, literal)) return match[1].str();
  if (!std::regex_match(arg, match, constant)) return std::nullopt;
  if (const auto it = own.find(match[1].str()); it != own.end()) return it->second;
  if (const auto it = everywhere.find(match[1].str()); it != everywhere.end() && it->second.size() == 1) return *it->second.begin();
  return std::nullopt;
}

// The arguments of a call whose opening parenthesis is at `open`, split at its own commas.
std::vector<std::string> arguments(const std::string& code, std::size_t open) {
  std::vector<std::string> out(1);
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"' && code[i - 1] != '\\') quoted = !quoted;
    if (!quoted) {
      if (c == '(' || c == '{' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == ']') {
        if (depth == 0) return out;
        --depth;
      }
      if (c == ',' && depth == 0) {
        out.emplace_back();
        continue;
      }
    }
    out.back() += c;
  }
  return {};
}

// The effects the code loads, with the file each loader reads: a screen effect and its file, a
// screen effect from its own file, a battle effect from the skill effects' folder, an armature
// whose file was registered before.
void codeAsks(std::vector<Ask>& asks) {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src" / "app"))
    if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
      sources.push_back(entry.path());
  Constants constants;
  std::map<std::string, std::set<std::string>> everywhere;
  static const std::regex constant(R"re(\b(k\w+)\s*=\s*"([^"]*)")re");
  for (const fs::path& source : sources) {
    const std::string code = readText(source);
    auto& own = constants[source.stem().string()];
    for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
      own.emplace((*it)[1].str(), (*it)[2].str());
      everywhere[(*it)[1].str()].insert((*it)[2].str());
    }
  }
  static const std::regex call(R"re(\b(loadUITX|effectInside|loadUIEffect|battleEffect|bodyEffect|loadHeroSkills|loadBuff|ArmatureNode::create)\()re");
  for (const fs::path& source : sources) {
    const std::string code = readText(source);
    const auto& own = constants[source.stem().string()];
    const std::string where = fs::relative(source, kRoot).generic_string();
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
      const std::string loader = (*it)[1].str();
      const auto args = arguments(code, static_cast<std::size_t>(it->position(0) + it->length(0) - 1));
      const auto at = [&](std::size_t i) { return i < args.size() ? resolve(args[i], own, everywhere) : std::nullopt; };
      if (loader == "loadUITX" || loader == "effectInside") {
        const std::size_t first = loader == "effectInside" ? 1 : 0;
        const auto name = at(first), file = at(first + 1);
        if (name && file) asks.push_back({*name, *file, where});
      } else if (const auto name = at(0)) {
        if (loader == "loadUIEffect") asks.push_back({*name, app::ModelLoader::uiEffectFile(*name), where});
        else if (loader == "ArmatureNode::create") asks.push_back({*name, "", where});
        else asks.push_back({*name, app::IconPath::skillEffectFile(*name), where});
      }
    }
  }
}

// What the code reads from tables and from constants its loaders take as parameters.
void tableAndConstantAsks(std::vector<Ask>& asks) {
  const json guide = readJson(kRes / "data" / "st_guide.json");
  for (const json& row : guide.is_array() ? guide : json::array())
    if (row.value("Zimbaro", 0) == 1 && row.contains("animation") && row["animation"].is_string()) {
      const std::string mascot = row["animation"].get<std::string>();
      asks.push_back({mascot, app::ModelLoader::uiEffectFile(mascot), "st_guide.animation"});
    }
  // A skill's effect by its state row's name, a buff's icon by its buff row.
  for (const auto& [table, column] : {std::pair{"st_skill_state", "name"}, {"st_buff", "buff_icon"}}) {
    const json rows = readJson(kRes / "data" / (std::string(table) + ".json"));
    for (const json& row : rows.is_array() ? rows : json::array())
      if (row.contains(column) && row[column].is_string() && row[column] != "" && row[column] != "0") {
        const std::string effect = row[column].get<std::string>();
        asks.push_back({effect, app::IconPath::skillEffectFile(effect), std::string(table) + "." + column});
      }
  }
  for (const char* effect : {app::DojoScene::kLevelUpEffect, app::DojoScene::kPotionSpent, app::DojoScene::kPotionMade})
    asks.push_back({effect, app::ModelLoader::uiEffectFile(effect), "the dojo's effects"});
}

std::string faultsOf(const std::vector<Ask>& asks, std::vector<std::string> faults, Descriptions descriptions = Descriptions()) {
  for (const Ask& ask : asks) {
    if (ask.file.empty() ? descriptions.anywhere(ask.name) : descriptions.in(ask.file).count(ask.name) != 0) continue;
    faults.push_back(ask.where + ": " + ask.name + (ask.file.empty() ? " has no description" : " is not described in " + ask.file));
  }
  for (const std::string& refusal : descriptions.refused()) faults.push_back(refusal);
  std::string report;
  for (const std::string& fault : std::set<std::string>(faults.begin(), faults.end())) report += "  " + fault + "\n";
  return report;
}

bool asked(const std::vector<Ask>& asks, const std::string& name, const std::string& file) {
  for (const Ask& ask : asks)
    if (ask.name == name && ask.file == file) return true;
  return false;
}

TEST(ArmatureNames, EveryArmatureOfTheLayoutsIsDescribedInTheFileItsNodeNames) {
  std::vector<Ask> asks;
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(kRes / "layouts"))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      walkLayout(readJson(entry.path()), fs::relative(entry.path(), kRoot).generic_string(), asks, faults);
  ASSERT_GT(asks.size(), 40u) << "the census found too few armature nodes to mean anything";
  EXPECT_EQ(faultsOf(asks, faults), "");
}

TEST(ArmatureNames, EveryEffectTheCodeLoadsIsDescribedInTheFileItsLoaderReads) {
  std::vector<Ask> asks;
  codeAsks(asks);
  tableAndConstantAsks(asks);
  // The census reads the code's constants, not only its quoted names: the battle's marks are
  // named by constants of their classes' headers.
  for (const char* mark : {app::BattleHeroNode::kAppearEffect, app::BattleHeroNode::kEnterEffect,
                           app::BattleHeroNode::kCastCircle, app::BattleHeroNode::kBossMark,
                           app::BattleHeroesLayer::kSealEffect})
    EXPECT_TRUE(asked(asks, mark, app::IconPath::skillEffectFile(mark))) << mark << " was not found in the code";
  EXPECT_TRUE(asked(asks, "TX_yun", "TX/TX_yun/TX_yun.ExportJson"));
  EXPECT_EQ(faultsOf(asks, {}), "");
}

// Every description of the package, asked for or not, is one the engine reads.
TEST(ArmatureNames, EveryDescriptionOfThePackageIsOneTheEngineReads) {
  Descriptions descriptions;
  EXPECT_TRUE(descriptions.anywhere("TX_yun"));
  std::string refusals;
  for (const std::string& refusal : descriptions.refused()) refusals += "  " + refusal + "\n";
  EXPECT_EQ(refusals, "");
}

// The census itself: a layout node that names no file, or a file that does not describe its
// armature, and a code effect whose file is not there, are each reported.
TEST(ArmatureNames, TheCensusReportsANodeWithoutAFileAndAnEffectWithoutItsDescription) {
  std::vector<Ask> asks;
  std::vector<std::string> faults;
  const json layout = json::parse(R"({"root": {"name": "Node_root", "children": [
      {"name": "TX_unfiled"},
      {"name": "ArmatureNode_clouds", "file": "TX/TX_yun/TX_yun.ExportJson"},
      {"name": "TX_yun", "file": "TX/TX_yun/TX_yun.ExportJson"},
      {"name": "TX_picture", "kind": "Image"}]}})");
  walkLayout(layout, "fixture", asks, faults);
  asks.push_back({"TX_nowhere", app::ModelLoader::uiEffectFile("TX_nowhere"), "code"});
  EXPECT_EQ(faultsOf(asks, faults), "  code: TX_nowhere is not described in TX/TX_nowhere/TX_nowhere.ExportJson\n"
                                    "  fixture ArmatureNode_clouds: clouds is not described in TX/TX_yun/TX_yun.ExportJson\n"
                                    "  fixture TX_unfiled: names no description file for TX_unfiled\n");
}

// A description the engine refuses describes nothing: here two keys of a track share a frame.
TEST(ArmatureNames, ADescriptionTheEngineRefusesDescribesNothing) {
  const fs::path res = fs::temp_directory_path() / ("armature-census-" + std::to_string(::getpid()));
  fs::create_directories(res / "TX" / "TX_census_fixture");
  std::ofstream(res / "TX" / "TX_census_fixture" / "TX_census_fixture.ExportJson") << R"({"armatures": [{"name": "TX_census_fixture",
      "bones": [{"name": "star"}],
      "movements": [{"name": "glow", "frames": 30, "tracks": {"star": [{"frame": 29}, {"frame": 29}]}}]}]})";
  const std::string report =
      faultsOf({{"TX_census_fixture", app::ModelLoader::uiEffectFile("TX_census_fixture"), "code"}}, {}, Descriptions(res));
  fs::remove_all(res);
  EXPECT_NE(report.find("code: TX_census_fixture is not described in TX/TX_census_fixture/TX_census_fixture.ExportJson"),
            std::string::npos) << report;
  EXPECT_NE(report.find("two keys at frame 29"), std::string::npos) << report;
}

}  // namespace
