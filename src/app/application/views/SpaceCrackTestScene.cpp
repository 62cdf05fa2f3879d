/*
 * Stands in for the end of a space-crack battle without playing one. Four text buttons call static
 * handlers that change the shared stage or space-crack state and then show a result screen or
 * enter the strategy scene. The handlers use no scene object; they work on the installed developer
 * services and pass over state that is not installed. While the scene is entered it also listens
 * for the battle-exit event, which leads to the same strategy scene.
 */
#include "app/application/views/SpaceCrackTestScene.h"

#include "app/application/views/DeveloperServices.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

constexpr int kVictoryScore = 1000;
constexpr int kVictoryRewardType = 5;
constexpr int kVictoryItem = 30046;
constexpr int kVictoryNumber = 18;
// The battle presentation's popup, opened by name when no hook shows it; it reads the
// space-crack state itself.
constexpr const char* kResultPopup = "BattleSpaceCrackResultLayer";

void enter(const std::string& scene) {
  if (auto& enterScene = DeveloperServices::current().enterScene) enterScene(scene);
}

// The flag is shared by all callers, so the first missing screen of a run is logged and later ones
// are not.
void missing(const char* what) {
  static bool said = false;
  if (!said) std::fprintf(stderr, "SpaceCrackTestScene: %s is not available yet\n", what);
  said = true;
}

}  // namespace

std::shared_ptr<engine::Text> SpaceCrackTestScene::label(const std::string& text, float x, float y) {
  auto node = engine::Text::create(text, "SIMHEI.TTF", kFontSize);
  node->setPosition({x, y});
  addChild(node);
  return node;
}

void SpaceCrackTestScene::onCreate() {
  const auto size = engine::Director::instance().visibleSize();
  label("space crack battle use", size.width / 2, size.height * 0.8f);
  const std::pair<const char*, void (*)()> buttons[] = {
      {"faile", &SpaceCrackTestScene::faile},
      {"victor", &SpaceCrackTestScene::victor},
      {"again", &SpaceCrackTestScene::again},
      {"exit", &SpaceCrackTestScene::exit}};
  // The labels stand at 0.2, 0.4, 0.6 and 0.8 of the width.
  float x = 0.2f;
  for (auto [text, action] : buttons) {
    auto button = label(text, size.width * x, size.height / 2);
    button->setName(std::string("Text_") + text);
    button->setTouchEnabled(true);
    onRelease(button.get(), true, action);
    x += 0.2f;
  }
}

void SpaceCrackTestScene::onEnter() {
  SceneView::onEnter();
  exitListener_ = global::QelEventCenter().listen(QelEvent::AssaultBattleExit, this, [] { battleExit(); });
}

void SpaceCrackTestScene::onExit() {
  // Ends the listening before the base class leaves the scene; onEnter takes a new subscription at
  // the next entry.
  exitListener_.release();
  SceneView::onExit();
}

void SpaceCrackTestScene::battleExit() { enter("StrategyScene"); }

void SpaceCrackTestScene::faile() {
  if (auto* stage = DeveloperServices::current().stage) stage->tollgate.current_tollgate_id = kSpaceCrackBattleId;
  if (auto& show = DeveloperServices::current().showBattleFail) {
    show();
  } else {
    missing("the defeat screen");
  }
}

void SpaceCrackTestScene::victor() {
  SpaceCrackData* crack = DeveloperServices::current().spaceCrack;
  if (!crack) return;
  const int p = crack->cur_pos;
  // Past the last stage there are no stars to read, and the position stays one past the end.
  const bool inList = p >= 1 && p <= static_cast<int>(crack->tollgate_info.size());
  // Positions count from 1 and the list from 0: position 3 reads element 2. The stars are read
  // with the old position, before cur_pos moves on to 4.
  const int stars = inList ? crack->tollgate_info[p - 1].stars : 0;
  crack->cur_pos = std::min(p + 1, SpaceCrackData::kStages + 1);
  if (auto& show = DeveloperServices::current().showSpaceCrackResult) {
    show(kVictoryScore, kVictoryRewardType, kVictoryItem, kVictoryNumber, stars);
  } else if (!PopupRegistry::shared().show(kResultPopup)) {
    missing("the space-crack result popup");
  }
}

void SpaceCrackTestScene::again() {
  // Set before entering, so the strategy scene can find the flag when it starts.
  if (auto* crack = DeveloperServices::current().spaceCrack) crack->play_again = true;
  enter("StrategyScene");
}

void SpaceCrackTestScene::exit() {
  if (auto* crack = DeveloperServices::current().spaceCrack) crack->fight_result = 1;
  enter("StrategyScene");
}

}  // namespace app
