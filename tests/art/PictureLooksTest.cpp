// Pictures that show what they name: every button of the layouts with its button art, each
// equipment type drawn with a symbol of its own in every
// quality colour, each piece of the equipment table with its type's symbol, a frame for every
// equipment grade, the battle's weather as drops and flakes, and a place of its own for each
// battle background file.
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "engine/render_sdl/BitmapFile.h"
#include "support/PackagedFolders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRes = fs::path(testsupport::sourceDir()) / "res";

json table(const std::string& name) {
  std::ifstream in(kRes / "data" / (name + ".json"));
  return json::parse(in, nullptr, false);
}

std::optional<engine::Bitmap> picture(const std::string& name) { return engine::loadBitmap(testsupport::packagedResFile(name).string()); }

std::string equipIcon(int id) { return "UI/icon/zhuangbei/" + std::to_string(id) + ".png"; }

int luminance(engine::Pixel p) {
  return (299 * engine::redOf(p) + 587 * engine::greenOf(p) + 114 * engine::blueOf(p)) / 1000;
}

// The outline of what an icon draws: its dark ink, whatever colour lies under it, below the band
// across the top where a name may be written, cut to its own box and scaled to a fixed grid, so
// a smaller drawing of the same symbol gives the same shape.
constexpr int kGrid = 24;
using Shape = std::vector<bool>;

Shape shapeOf(const engine::Bitmap& icon) {
  const int top = icon.height * 3 / 10;
  int x0 = icon.width, y0 = icon.height, x1 = -1, y1 = -1;
  const auto ink = [&](int x, int y) {
    const engine::Pixel p = icon.at(x, y);
    return engine::alphaOf(p) > 128 && luminance(p) < 70;
  };
  for (int y = top; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      if (ink(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  Shape shape(kGrid * kGrid, false);
  if (x1 < 0) return shape;  // no ink at all: every such icon looks the same
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (ink(x, y)) {
        const int gx = (x - x0) * kGrid / (x1 - x0 + 1), gy = (y - y0) * kGrid / (y1 - y0 + 1);
        shape[static_cast<std::size_t>(gy * kGrid + gx)] = true;
      }
  return shape;
}

// Shared cells over cells of either: 1 for the same shape; an empty pair counts as the same.
double likeness(const Shape& a, const Shape& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

constexpr double kSameSymbol = 0.75;   // the same symbol drawn in another quality colour
constexpr double kOtherSymbol = 0.55;  // two symbols told apart at a glance

// The pictures of each equipment type, from the wake-up table (every level of every type).
std::map<int, std::vector<int>> iconsByType() {
  std::map<int, std::vector<int>> icons;
  for (const json& row : table("st_equip_wakeup")) {
    auto& list = icons[row["equip_type"].get<int>()];
    const int id = row["icon_id"].get<int>();
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  }
  return icons;
}

TEST(EquipmentPictures, EachTypeKeepsOneSymbolOfItsOwnThroughItsQualityColours) {
  const auto icons = iconsByType();
  ASSERT_EQ(icons.size(), 4u) << "weapon, clothes, helmet, shoes";
  std::map<int, Shape> symbols;
  for (const auto& [type, ids] : icons) {
    ASSERT_GE(ids.size(), 2u) << type;
    std::optional<Shape> first;
    for (int id : ids) {
      auto bitmap = picture(equipIcon(id));
      ASSERT_TRUE(bitmap) << equipIcon(id);
      const Shape shape = shapeOf(*bitmap);
      if (!first) first = shape;
      EXPECT_GE(likeness(*first, shape), kSameSymbol) << "type " << type << ": " << id << " is another symbol than " << ids[0];
    }
    symbols[type] = *first;
  }
  for (const auto& [a, shapeA] : symbols)
    for (const auto& [b, shapeB] : symbols)
      if (a < b) {
        EXPECT_LT(likeness(shapeA, shapeB), kOtherSymbol) << "equipment types " << a << " and " << b << " share a symbol";
      }
}

TEST(EquipmentPictures, EachPieceOfTheEquipmentTableShowsItsTypesSymbol) {
  std::map<int, Shape> symbols;
  for (const auto& [type, ids] : iconsByType()) {
    auto bitmap = picture(equipIcon(ids.front()));
    ASSERT_TRUE(bitmap) << equipIcon(ids.front());
    symbols[type] = shapeOf(*bitmap);
  }
  for (const json& row : table("st_equip")) {
    const int id = row["icon_id"].get<int>();
    auto bitmap = picture(equipIcon(id));
    ASSERT_TRUE(bitmap) << equipIcon(id);
    const Shape shape = shapeOf(*bitmap);
    int nearest = 0;
    double best = -1;
    for (const auto& [type, symbol] : symbols)
      if (likeness(shape, symbol) > best) best = likeness(shape, symbol), nearest = type;
    EXPECT_EQ(nearest, row["equip_type"].get<int>()) << row["name"].get<std::string>() << " (" << id << ")";
  }
}

// Mean difference per channel of two pictures of one size, 0 to 255; 255 for two sizes.
double difference(const engine::Bitmap& a, const engine::Bitmap& b) {
  if (a.width != b.width || a.height != b.height) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const engine::Pixel p = a.pixels[i], q = b.pixels[i];
    sum += std::abs(engine::redOf(p) - engine::redOf(q)) + std::abs(engine::greenOf(p) - engine::greenOf(q)) +
           std::abs(engine::blueOf(p) - engine::blueOf(q)) + std::abs(engine::alphaOf(p) - engine::alphaOf(q));
  }
  return sum / (4.0 * static_cast<double>(a.pixels.size()));
}

TEST(EquipmentPictures, EveryGradeOfTheRankUpTableHasAFrameOfItsOwn) {
  std::set<int> grades;
  for (const json& row : table("st_equip_upgrade")) grades.insert(row["grade"].get<int>());
  ASSERT_FALSE(grades.empty());
  std::map<int, engine::Bitmap> frames;
  for (int grade : grades) {
    const std::string name = "UI/GeneralUI/daojukuang/shengjie" + std::to_string(grade) + ".png";
    auto frame = picture(name);
    ASSERT_TRUE(frame) << name << ": grade " << grade << " draws a grey box";
    frames[grade] = *frame;
  }
  for (const auto& [a, frameA] : frames)
    for (const auto& [b, frameB] : frames)
      if (a < b) {
        EXPECT_GT(difference(frameA, frameB), 0.5) << "grades " << a << " and " << b << " wear the same frame";
      }
}

// The background files of the battle kinds, the stages, the daily stages and the counter-attack.
std::set<int> battleGrounds() {
  namespace Define = app::Define;
  std::set<int> ids{Define::GuildBackgroundId,     Define::PVPBackgroundId,      Define::RobBackgroundId,
                    Define::RocketsBackgroundId,   Define::WorldBossBackgroundId, Define::TowerBackgroundId(1),
                    Define::TowerBackgroundId(2),  Define::TowerBackgroundId(3),
                    static_cast<int>(app::CFightData::kDefaultBackground)};
  for (const json& row : table("st_tollgate")) ids.insert(row["icon_id"].get<int>());
  for (const json& row : table("st_daily_tollgate")) ids.insert(row["scene_id"].get<int>());
  for (const json& row : table("st_fight_back")) ids.insert(row["bg"].get<int>());
  return ids;
}

TEST(BattleGrounds, EachBackgroundFileIsAPictureOfItsOwn) {
  std::map<int, engine::Bitmap> grounds;
  for (int id : battleGrounds()) {
    const std::string name = "battle/BattleBg/" + std::to_string(id) + ".jpg";
    auto ground = picture(name);
    ASSERT_TRUE(ground) << name;
    grounds[id] = *ground;
  }
  EXPECT_EQ(grounds.size(), 12u);
  // Two places of one palette still differ by their scenery over a good part of the picture.
  for (const auto& [a, groundA] : grounds)
    for (const auto& [b, groundB] : grounds)
      if (a < b) {
        EXPECT_GT(difference(groundA, groundB), 6.0) << "battle backgrounds " << a << " and " << b << " look alike";
      }
}

// Share of the picture's pixels nothing is drawn on.
double clearShare(const engine::Bitmap& bitmap) {
  const auto clear = std::count_if(bitmap.pixels.begin(), bitmap.pixels.end(), [](engine::Pixel p) { return engine::alphaOf(p) < 16; });
  return static_cast<double>(clear) / static_cast<double>(bitmap.pixels.size());
}

TEST(BattleWeather, RainAndSnowAreDropsAndFlakesWithTheBattleShowingBetween) {
  auto rain = picture("UI/fubendao/weather_rain.png");
  auto snow = picture("UI/fubendao/weather_snow.png");
  ASSERT_TRUE(rain && snow);
  EXPECT_GT(clearShare(*rain), 0.8) << "rain is a sheet of drops, not a panel";
  EXPECT_GT(clearShare(*snow), 0.8) << "snow is a sheet of flakes, not a panel";
  EXPECT_GT(difference(*rain, *snow), 1.0) << "rain and snow are the same picture";

  // Each movement of the weather armature shows its own sheet; the other's bones stay unseen.
  std::ifstream in(kRes / "TX/UITX_zhandoutianqi/UITX_zhandoutianqi.ExportJson");
  const json armature = json::parse(in, nullptr, false)["armatures"][0];
  std::map<std::string, std::string> displayOf;
  for (const json& bone : armature["bones"]) displayOf[bone["name"].get<std::string>()] = bone["displays"][0].get<std::string>();
  const std::map<std::string, std::string> expected{{"xiayu", "/UI/fubendao/weather_rain.png"},
                                                    {"xiaxue", "/UI/fubendao/weather_snow.png"}};
  for (const json& movement : armature["movements"]) {
    const std::string name = movement["name"].get<std::string>();
    std::set<std::string> shown;
    for (const auto& [bone, keys] : movement["tracks"].items()) {
      const json& first = keys.front();
      if (first.value("opacity", 255) > 0) shown.insert(displayOf[bone]);
    }
    ASSERT_TRUE(expected.count(name)) << name;
    EXPECT_EQ(shown, std::set<std::string>{expected.at(name)}) << name;
  }
}

// The handbook's flight crosses the battlefield at three times its size: a spark with the
// fighters showing around it, not a panel over them.
TEST(BattleEffects, TheHandbookFlightIsASparkTheFightersShowAround) {
  auto spark = picture("TX/tujian_lizi.png");
  ASSERT_TRUE(spark);
  EXPECT_GT(clearShare(*spark), 0.5) << "an opaque box hides the fighters it flies over";
  EXPECT_LE(std::max(spark->width, spark->height), 60) << "three times this size covers the middle of the battle";
}

// Buttons of a layout that show no button art: a flat coloured panel laid under the title as
// its face, or a title over nothing. A button without a title or picture is a touch area over
// pictures of its own (a stage on the map) and passes.
std::vector<std::string> plainButtons(const json& node, const std::string& where) {
  std::vector<std::string> found;
  if (!node.is_object()) return found;
  const std::string name = node.value("name", std::string());
  const std::string kind = node.value("kind", name.substr(0, name.find('_')));
  const json none = json::array();
  const json& children = node.contains("children") ? node["children"] : none;
  if (kind == "Button" && node.value("normal", std::string()).empty()) {
    const bool face = std::any_of(children.begin(), children.end(), [](const json& child) {
      return child.is_object() && child.value("kind", std::string()) == "Panel" && child.contains("backgroundColor") &&
             child.value("z", 0) < 0;
    });
    if (face) found.push_back(where + " " + name + ": a flat panel face");
    else if (!node.value("title", std::string()).empty()) found.push_back(where + " " + name + ": a title over nothing");
  }
  for (const json& child : children)
    for (std::string& fault : plainButtons(child, where)) found.push_back(std::move(fault));
  return found;
}

TEST(LayoutButtons, APanelFaceOrABareTitleIsReportedAndButtonArtOrATouchAreaPasses) {
  const json layout = json::parse(R"({"name": "Node_root", "children": [
    {"name": "Button_flat", "title": "OK", "children": [
      {"name": "Panel_face", "kind": "Panel", "z": -1, "backgroundColor": "#B4783C"}]},
    {"name": "Button_bare", "title": "◀"},
    {"name": "close", "kind": "Button", "title": "×"},
    {"name": "Button_art", "title": "OK", "normal": "UI/GeneralUI/button/general_button_yellow.png"},
    {"name": "FileNode_Button_1", "kind": "Button", "children": [{"name": "Panel_monster", "kind": "Panel"}]},
    {"name": "Image_plate", "children": [{"name": "Panel_face", "kind": "Panel", "z": -1, "backgroundColor": "#000000"}]}
  ]})");
  EXPECT_EQ(plainButtons(layout, "fixture"),
            (std::vector<std::string>{"fixture Button_flat: a flat panel face", "fixture Button_bare: a title over nothing",
                                      "fixture close: a title over nothing"}));
}

TEST(LayoutButtons, EveryButtonOfTheLayoutsWearsButtonArt) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(kRes / "layouts")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json layout = json::parse(in, nullptr, false);
    const std::string where = fs::relative(entry.path(), kRes / "layouts").string();
    for (std::string& fault : plainButtons(layout.contains("root") ? layout["root"] : layout, where)) found.push_back(std::move(fault));
  }
  std::string report;
  for (const std::string& fault : found) report += "\n  " + fault;
  EXPECT_TRUE(found.empty()) << found.size() << " buttons without button art:" << report;
}

}  // namespace
