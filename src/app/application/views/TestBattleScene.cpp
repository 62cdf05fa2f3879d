/*
 * Edits, stores and starts battles between hand-made sides. One bench held for the whole process
 * is shared by the slot editors, saving, loading and the battle start, so it outlives the scene
 * object. Creating the scene loads the bench, then wires each slot image to its editor and the two
 * buttons to saveData and enterBattle. Starting a battle puts both sides into the shared fight
 * record and enters the battle scene through the installed hook.
 */
#include "app/application/views/TestBattleScene.h"

#include "app/application/views/BenchEditors.h"
#include "app/application/views/DeveloperServices.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/screens/kit/ClearCache.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/ImageView.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace app {

namespace {

// Empty means that no bench has been loaded or made yet, which differs from a bench without
// fighters: loadData reads the file only in the first case.
std::optional<BattleBench>& held() {
  static std::optional<BattleBench> bench;
  return bench;
}

// The key itself when no client runs (a bench driven on its own).
std::string developerText(const char* key) {
  return QelInit::isRunning() ? global::Language().text("developer", key) : std::string(key);
}

void toast(const std::string& message) {
  if (auto& show = DeveloperServices::current().toast) {
    show(message);
  } else {
    std::fprintf(stderr, "TestBattleScene: %s\n", message.c_str());
  }
}

// Returns nothing both for a file that does not open and for text that does not parse, but only
// the second is logged and toasted.
std::optional<BattleBench> readBench(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  std::string error;
  auto bench = BattleBench::fromText(content.str(), &error);
  if (!bench) {
    std::fprintf(stderr, "TestBattleScene: %s: %s\n", path.c_str(), error.c_str());
    toast(developerText("bench_file_bad"));
  }
  return bench;
}

}  // namespace

BattleBench& TestBattleScene::bench() {
  // Callers get a reference into held(), so it must not be used after forget().
  if (!held()) held().emplace();
  return *held();
}

void TestBattleScene::forget() { held().reset(); }

void TestBattleScene::loadData() {
  const std::string& path = DeveloperServices::current().benchFile;
  if (!std::filesystem::exists(path)) {
    held().emplace();  // no file: every entry starts from an empty bench
    return;
  }
  if (held()) return;  // the bench of this run, with the edits made since the last save
  held() = readBench(path).value_or(BattleBench{});
}

bool TestBattleScene::saveData() {
  const std::string& path = DeveloperServices::current().benchFile;
  std::error_code ignored;
  // An error here is ignored because opening the file below fails if the folder is still missing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  {
    // The inner block closes the stream, so the text is written out before readBench opens the
    // same file.
    std::ofstream file(path, std::ios::trunc);
    if (!file) return false;
    file << bench().toText();
  }
  held() = readBench(path).value_or(BattleBench{});
  return true;
}

void TestBattleScene::onCreate() {
  loadData();
  view_ = UiBuilder::shared().createSceneNode("test/BattleTestView");
  addChild(view_.root());
  for (int slot : BattleBench::slots()) {
    auto* image = view_.find("Image_hero_" + std::to_string(slot));
    if (auto* widget = dynamic_cast<engine::Widget*>(image)) widget->setTouchEnabled(true);
    onRelease(image, true, [this, slot] { openHeroEditor(slot); });
  }
  onRelease(view_.find("Button_save"), true, [] { saveData(); });
  onRelease(view_.find("Button_battle_test"), true, [] { enterBattle(); });
  global::QelSound().init();
}

void TestBattleScene::onExit() {
  clearCache();
  SceneView::onExit();
}

void TestBattleScene::openHeroEditor(int slot) {
  if (BattleBench::isMasterSlot(slot)) {
    UILayer::show<BattleMasterEditorLayer>(bench(), slot);
  } else {
    UILayer::show<BattleHeroEditorLayer>(bench(), slot);
  }
}

bool TestBattleScene::enterBattle() {
  std::vector<fight::HeroRecord> ours = bench().side(true);
  std::vector<fight::HeroRecord> theirs = bench().side(false);
  // The battle scene reads the first fighter of each side.
  if (ours.empty() || theirs.empty()) {
    toast(developerText("bench_side_empty"));
    return false;
  }
  StageRecords* stage = DeveloperServices::current().stage;
  if (!stage) return false;
  CFightData& fight = stage->fight;
  // Comes before the assignments, which it could otherwise undo.
  fight.reset();
  fight.seed = kSeed;
  fight.backgroundid = kBackground;
  fight.fight_type = CFightData::kDefaultFightType;
  fight.our_heroes = std::move(ours);
  fight.peer_heroes = std::move(theirs);
  fight.test_battle = true;
  // Without this hook the record is still filled and the result is true, but no scene change
  // follows.
  if (auto& enter = DeveloperServices::current().enterScene) enter("BattleScene");
  return true;
}

}  // namespace app
