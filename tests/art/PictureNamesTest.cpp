// Every picture the client names resolves to a file of the package: the pictures of the
// layouts (by their picture keys), the ones the code names outright, the ones the path rules
// make from table rows, and the character maps with the glyph sizes their labels read.
#include "app/base/IconPath.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/screens/Battle/HPBar.h"
#include "support/PackagedFolders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRoot = testsupport::sourceDir();
const fs::path kRes = kRoot / "res";

// Names no file stands behind, each with its reason. Keep it short.
const std::map<std::string, std::string> kExceptions = {
    {"UI/icon/iconEX", "the other platform's icon folder; the desktop client reads UI/icon"},
};

bool excepted(const std::string& name) {
  for (const auto& [prefix, reason] : kExceptions)
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

json readJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

// Where each name was met, for the report.
using Census = std::map<std::string, std::string>;

void add(Census& census, const std::string& name, const std::string& where) {
  if (!name.empty() && !excepted(name)) census.emplace(name, where);
}

// Picture keys of the layout format, by node kind.
const std::set<std::string> kPictureKeys = {"image", "backgroundImage", "normal", "pressed", "disabled",
                                            "background", "backgroundSelected", "cross", "backgroundDisabled",
                                            "crossDisabled", "charMap", "bar", "progressBar", "ball"};

struct CharMap {
  std::string name, where;
  int glyphWidth = 0, glyphHeight = 0;
};

void walkLayout(const json& value, const std::string& where, Census& census, std::vector<CharMap>& maps) {
  if (value.is_array()) {
    for (const json& item : value) walkLayout(item, where, census, maps);
    return;
  }
  if (!value.is_object()) return;
  for (const auto& [key, item] : value.items()) {
    if (kPictureKeys.count(key) != 0 && item.is_string()) {
      add(census, item.get<std::string>(), where);
      if (key == "charMap" && value.contains("itemSize") && value["itemSize"].is_array())
        maps.push_back({item.get<std::string>(), where + " " + value.value("name", std::string()),
                        value["itemSize"][0].get<int>(), value["itemSize"][1].get<int>()});
    } else {
      walkLayout(item, where, census, maps);
    }
  }
}

std::vector<json> rows(const std::string& table) {
  json data = readJson(kRes / "data" / (table + ".json"));
  std::vector<json> out;
  if (data.is_array())
    for (json& row : data) out.push_back(std::move(row));
  return out;
}

int intOf(const json& row, const char* column) {
  const auto it = row.find(column);
  return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The path rules of the client, over the rows of the tables that feed them.
void tableNames(Census& census) {
  const app::IconPath paths;
  const auto each = [&](const std::string& table, const char* column, const std::function<std::string(int)>& rule) {
    for (const json& row : rows(table))
      if (const int id = intOf(row, column); id > 0) add(census, rule(id), table + "." + column);
  };
  each("st_prop", "icon_id", app::IconPath::itemIcon);
  each("st_equip", "icon_id", app::IconPath::equipIcon);
  each("st_treasure", "icon_id", app::IconPath::baojuIcon);
  each("st_morlball", "icon_id", app::IconPath::PetBallIcon);
  each("st_hero_skill", "config_id", app::IconPath::skillIcon);
  each("st_hero", "icon_id", [&](int id) { return paths.heroHeadIcon(id); });
  each("st_hero", "icon_id", [&](int id) { return paths.heroHeadIconBZ(id); });
  each("st_hero", "icon_id", [&](int id) { return paths.heroStoryIcon(id); });
  each("st_hero", "icon_id", app::IconPath::heroBodyIcon);
  each("st_hero", "icon_id", app::IconPath::masterBigIcon);
  each("st_hero", "icon_id", app::IconPath::heroCard);
  each("st_hero", "icon_id", app::IconPath::heroBattleIcon);
  each("st_hero", "icon_id", app::IconPath::heroHeadRoundIcon);
  // The masters' heads, figures and portraits.
  each("st_master", "icon_id", [&](int id) { return paths.heroHeadIcon(id); });
  each("st_master", "icon_id", app::IconPath::heroBodyIcon);
  each("st_master", "icon_id", app::IconPath::masterBigIcon);
  each("st_badge", "chapter", [](int id) { return app::IconPath::getBadgeIcon(true, id); });
  each("st_pay", "config_id", app::IconPath::payIcon);
  // A stage's battle background and its elite picture.
  each("st_tollgate", "icon_id", [](int id) { return "battle/BattleBg/" + std::to_string(id) + ".jpg"; });
  each("st_tollgate", "icon_id", [](int id) { return "battle/elitebg/" + std::to_string(id) + ".png"; });
  // A stage's picture in the list of its lair's stages (stages outside a lair are listed nowhere).
  for (const json& row : rows("st_tollgate"))
    if (intOf(row, "lair") > 0 && intOf(row, "icon_id") > 0)
      add(census, app::IconPath::TollgateButtonImg(intOf(row, "icon_id")), "st_tollgate.icon_id of a lair's stage");
  // Every other battle's ground: the daily stages', the counter-attack's and the battle kinds' own.
  const auto ground = [](std::int64_t id) { return "battle/BattleBg/" + std::to_string(id) + ".jpg"; };
  each("st_daily_tollgate", "scene_id", ground);
  each("st_fight_back", "bg", ground);
  namespace Define = app::Define;
  for (const std::int64_t id : {std::int64_t{Define::GuildBackgroundId}, std::int64_t{Define::PVPBackgroundId},
                                std::int64_t{Define::RobBackgroundId}, std::int64_t{Define::RocketsBackgroundId},
                                std::int64_t{Define::WorldBossBackgroundId}, std::int64_t{Define::TowerBackgroundId(1)},
                                std::int64_t{Define::TowerBackgroundId(2)}, std::int64_t{Define::TowerBackgroundId(3)},
                                app::CFightData::kDefaultBackground})
    add(census, ground(id), "the battle kinds' backgrounds");
  for (const json& row : rows("st_hero_skill"))
    if (const std::string zi = row.value("icon_zi", std::string()); !zi.empty())
      add(census, app::IconPath::skillZi(zi), "st_hero_skill.icon_zi");
  // Pictures named by a table's own text: a frame's or a title's asset, the helper's go buttons
  // and mission pictures, and the features a level opens.
  const auto text = [&](const std::string& table, const char* column, const std::function<std::string(const std::string&)>& rule) {
    for (const json& row : rows(table))
      if (const auto it = row.find(column); it != row.end() && it->is_string() && !it->get<std::string>().empty() && *it != "0")
        add(census, rule(it->get<std::string>()), table + "." + column);
  };
  const auto asIs = [](const std::string& name) { return name; };
  text("st_head_icon_frame", "asset", app::IconPath::headFrame);
  text("st_title", "asset", app::IconPath::titleIcon);
  text("st_title", "asset", [](const std::string& asset) { return "UI/fanyi/playermessage/Chenghao/" + asset + ".png"; });
  each("st_title", "type", [](int type) { return "UI/fanyi/playermessage/zi_" + std::to_string(type) + ".png"; });
  for (const char* column : {"before", "after", "icon_config_id"}) text("st_helper", column, asIs);
  for (const char* column : {"open_icon_1", "open_icon_2", "open_icon_3", "open_icon_4"})
    text("st_player_level_config", column, asIs);
  each("st_mission", "achievement_config_id", [](int id) { return "UI/icon/leveup_icon/" + std::to_string(id) + ".png"; });
  each("st_explore", "icon_id", [](int id) { return "UI/icon/Scenes/" + std::to_string(id) + ".png"; });
  each("st_pay", "icon_id", [](int id) {
    char name[48];
    std::snprintf(name, sizeof name, "UI/PayUI/PayUI_baseMap_pay_%02d.png", id);
    return std::string(name);
  });
  for (const json& row : rows("st_story"))
    if (const int portrait = intOf(row, "arg3"); portrait > 0) add(census, paths.heroStoryIcon(portrait), "st_story.arg3");
  for (const bool boy : {true, false}) add(census, paths.setMainBodyIcon(boy), "the player's figure");
  // Portrait 1 is the player's own figure, as a boy or a girl.
  for (const int own : {6091, 6092}) add(census, paths.heroStoryIcon(own), "story portrait of the player");
  for (int quality = 1; quality <= 6; ++quality) {
    add(census, app::IconPath::cellQualityIcon(quality), "quality frames");
    add(census, app::IconPath::cellQualityBg(quality), "quality frames");
  }
  for (int advance = 1; advance <= 20; ++advance) add(census, app::IconPath::HeroListAdvanceIcon(advance), "advance frames");
}

// Names the code joins from a leading text, a number and ".png", with the numbers it joins.
struct JoinedName {
  const char* lead;
  std::vector<int> numbers;
  const char* where;
};
const JoinedName kJoinedNames[] = {
    {"UI/JJC/hpjjcui_biao", {1, 2, 3, 4}, "the places' badges of the arena and the rankings"},
    {"UI/fubendao/pass_", {1, 2, 3}, "a cleared stage's mark by the stage's icon_type"},
    {"UI/buzhentu/hpwmui_di", {1, 2, 3, 4, 5, 6, 7, 15}, "head frames by quality (15 a reinforcement)"},
    {"UI/StrategyUI/LabyrinthUI/LabyrinthUI_icon_0", {0, 1, 2, 3, 4, 5}, "the mazes' cards (0 closed)"},
    {"UI/fanyi/Activity/chongbang/1_", {1, 2}, "the sprint's ranking words by class"},
    {"UI/fanyi/Activity/chongbang/2_", {1, 2}, "the sprint's ranking words by class"},
};

// Quoted picture names in the client's code (patterns with printf fields are the path rules).
void codeNames(Census& census) {
  for (const JoinedName& joined : kJoinedNames)
    for (const int n : joined.numbers) add(census, joined.lead + std::to_string(n) + ".png", joined.where);
  // The limited activities' titles, by the types the local server opens.
  for (const int type : {1, 5, 9, 10, 22, 26, 27})
    add(census, "UI/fanyi/Activity/huodong/" + std::to_string(type) + ".png", "the limited activities' titles");
  const std::regex quoted(R"re("([A-Za-z][^"\s%<>]*\.(png|jpg))")re");
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src" / "app")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    for (std::sregex_iterator it(code.begin(), code.end(), quoted), end; it != end; ++it)
      add(census, (*it)[1].str(), fs::relative(entry.path(), kRoot).string());
  }
}

std::string missingReport(const Census& census) {
  std::string report;
  std::size_t missing = 0;
  for (const auto& [name, where] : census)
    if (!fs::exists(testsupport::packagedResFile(name))) {
      ++missing;
      report += "  " + name + "  (" + where + ")\n";
    }
  return missing == 0 ? "" : std::to_string(missing) + " of " + std::to_string(census.size()) + " pictures missing:\n" + report;
}

TEST(PictureNames, EveryPictureOfTheLayoutsTheCodeAndTheTablesIsAFile) {
  Census census;
  std::vector<CharMap> maps;
  for (const auto& entry : fs::recursive_directory_iterator(kRes / "layouts"))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      walkLayout(readJson(entry.path()), fs::relative(entry.path(), kRoot).string(), census, maps);
  tableNames(census);
  codeNames(census);
  ASSERT_GT(census.size(), 300u) << "the census found too few names to mean anything";
  EXPECT_EQ(missingReport(census), "");
}

// A character map holds whole glyphs of the size its label reads, in one row.
void expectGlyphs(const std::string& name, int glyphWidth, int glyphHeight, int glyphs, const std::string& where) {
  SDL_Surface* surface = IMG_Load(testsupport::packagedResFile(name).string().c_str());
  ASSERT_NE(surface, nullptr) << name << " (" << where << ")";
  EXPECT_EQ(surface->h, glyphHeight) << name << " (" << where << ")";
  EXPECT_EQ(surface->w % glyphWidth, 0) << name << " (" << where << ")";
  EXPECT_GE(surface->w / glyphWidth, glyphs) << name << " (" << where << ")";
  SDL_FreeSurface(surface);
}

TEST(PictureNames, CharacterMapsHoldTheirGlyphsAtTheSizeTheirLabelsRead) {
  Census census;
  std::vector<CharMap> maps;
  for (const auto& entry : fs::recursive_directory_iterator(kRes / "layouts"))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      walkLayout(readJson(entry.path()), fs::relative(entry.path(), kRoot).string(), census, maps);
  ASSERT_FALSE(maps.empty());
  for (const CharMap& map : maps) expectGlyphs(map.name, map.glyphWidth, map.glyphHeight, 10, map.where);
  // The anger count of the fighter's bar: 12 x 16 from ".".
  expectGlyphs(app::HPBar::kCountGlyphs, 12, 16, 12, "HPBar");
  // The battle numbers: twelve glyphs of 34 x 37 from "." (408 wide).
  for (const char* map : {"UI/fanyi/zi/fight_number_putonggongji.png", "UI/fanyi/zi/fight_number_baoji.png",
                          "UI/fanyi/zi/fight_number_zhiliao.png", "UI/fanyi/zi/recv_number.png"})
    expectGlyphs(map, 34, 37, 12, "battle numbers");
}

// The share of a glyph's drawn pixels that its mirror image, left to right, does not draw.
float mirrorMismatch(const std::string& name, int glyphWidth, int glyph) {
  SDL_Surface* loaded = IMG_Load(testsupport::packagedResFile(name).string().c_str());
  if (loaded == nullptr) return 1;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return 1;
  const auto drawn = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return row[(glyph * glyphWidth + x) * 4 + 3] >= 128;
  };
  int shown = 0, unmatched = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < glyphWidth; ++x)
      if (drawn(x, y)) {
        ++shown;
        if (!drawn(glyphWidth - 1 - x, y)) ++unmatched;
      }
  SDL_FreeSurface(surface);
  return shown == 0 ? 1 : static_cast<float>(unmatched) / static_cast<float>(shown);
}

// Maps whose sign characters are drawn as other signs: the label's "/" reads "+" (the power gain
// "/53" is "+53", a battle heal "/120"), a plus being its own mirror image and a slash not.
TEST(PictureNames, SignGlyphsDrawTheSignTheyStandFor) {
  struct SignGlyph {
    const char* map;
    int glyphWidth;
    int glyph;  // its place from the map's first character
  };
  for (const SignGlyph& sign : {SignGlyph{"UI/GeneralUI/number/number_power.png", 30, 0},
                                SignGlyph{"UI/fanyi/zi/fight_number_zhiliao.png", 34, 1}})
    EXPECT_LT(mirrorMismatch(sign.map, sign.glyphWidth, sign.glyph), 0.15f) << sign.map << " draws no plus sign";
}

// Where a glyph draws and in which colour on the whole: its inked rows and its mean ink colour.
struct Ink {
  int top = -1, bottom = -1;
  double r = 0, g = 0, b = 0;
};
Ink inkOf(const std::string& name, int glyphWidth, int glyph) {
  Ink ink;
  SDL_Surface* loaded = IMG_Load(testsupport::packagedResFile(name).string().c_str());
  if (loaded == nullptr) return ink;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return ink;
  int count = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < glyphWidth; ++x) {
      const auto* px = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + (glyph * glyphWidth + x) * 4;
      if (px[3] < 128) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      ink.r += px[0], ink.g += px[1], ink.b += px[2];
      ++count;
    }
  if (count > 0) ink.r /= count, ink.g /= count, ink.b /= count;
  SDL_FreeSurface(surface);
  return ink;
}

// The melee record writes a loss as "/15" on the green map and a gain as ".20" on the red one:
// they must read "-15" in green and "+20" in red.
TEST(PictureNames, TheMeleeRecordsChangesReadAsAGreenMinusAndARedPlus) {
  const std::string green = "UI/StrategyUI/number_green.png", red = "UI/StrategyUI/number_red.png";
  EXPECT_LT(mirrorMismatch(green, 14, 1), 0.15f) << "the green map's \"/\" draws no minus";
  const Ink minus = inkOf(green, 14, 1);
  EXPECT_LE(minus.bottom - minus.top, 6) << "a minus is a flat stroke";
  const Ink plus = inkOf(red, 14, 0);
  EXPECT_GE(plus.bottom - plus.top, 7) << "the red map's \".\" draws no plus";
  EXPECT_LT(mirrorMismatch(red, 14, 0), 0.15f);
  const Ink greenDigit = inkOf(green, 14, 3), redDigit = inkOf(red, 14, 3);
  EXPECT_GT(greenDigit.g, greenDigit.r) << "the green map draws in green";
  EXPECT_GT(redDigit.r, redDigit.g) << "the red map draws in red";
}

// A picture's alpha at a point (0 when the file does not load), and its size.
struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  explicit Picture(const std::string& name) {
    SDL_Surface* loaded = IMG_Load(testsupport::packagedResFile(name).string().c_str());
    if (loaded == nullptr) return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return;
    w = surface->w, h = surface->h;
    for (int y = 0; y < h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      rgba.insert(rgba.end(), row, row + w * 4);
    }
    SDL_FreeSurface(surface);
  }
  int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : rgba[(y * w + x) * 4 + 3]; }
};

// Pictures a player must read at a glance: the waiting spinner is a ring (hollow, drawn round
// its rim where its dot rides 36 px above the middle) with a round dot; the church's chosen cost
// row is a green tick, not a square; a diamond price shows the top bar's diamond.
TEST(PictureNames, TheSpinnerTheChosenCostAndTheDiamondPriceShowWhatTheyStandFor) {
  const Picture ring("UI/GeneralUI/icon/loading_ring.png");
  ASSERT_GT(ring.w, 72) << "the ring reaches the dot";
  EXPECT_LT(ring.alpha(ring.w / 2, ring.h / 2), 20) << "the ring is hollow";
  EXPECT_GT(ring.alpha(ring.w / 2, ring.h / 2 - 36), 128) << "the ring is drawn where the dot rides";
  EXPECT_LT(ring.alpha(0, 0), 20);
  const Picture dot("UI/GeneralUI/icon/loading_dot.png");
  ASSERT_GT(dot.w, 0);
  EXPECT_GT(dot.alpha(dot.w / 2, dot.h / 2), 128);
  EXPECT_LT(dot.alpha(0, 0), 20) << "the dot is round";

  const std::string chosen = "UI/ChurchUI/ChurchUI_choose.png";
  const Picture tick(chosen);
  ASSERT_GT(tick.w, 0);
  EXPECT_LT(tick.alpha(0, 0), 20) << "a tick, not a square";
  const Ink tickInk = inkOf(chosen, tick.w, 0);
  EXPECT_GT(tickInk.g, tickInk.r + 30) << "a green tick";

  const std::string price = "UI/icon/daoju/39002.png", topBar = "UI/gonggong/icon_diamond.png";
  const Ink diamond = inkOf(price, Picture(price).w, 0), shown = inkOf(topBar, Picture(topBar).w, 0);
  ASSERT_GE(diamond.top, 0);
  ASSERT_GE(shown.top, 0);
  for (const auto& [mine, theirs] : {std::pair{diamond.r, shown.r}, {diamond.g, shown.g}, {diamond.b, shown.b}})
    EXPECT_NEAR(mine, theirs, 25) << price << " is drawn as the top bar's diamond";
}

}  // namespace
