/*
 * Shows the daily stage types as panels and opens the popup of the one tapped. onCreate fixes the
 * weekday, places the panels and sets their marks; isCovered combines the level and weekday rules
 * and serves both the drawing and tapType. onEnter runs the guide and, if the shared DyTollgate
 * still holds the id of a daily stage, reopens the popup of its type. The list's scroll position
 * lives in the role state, saved in onExit and restored in onCreate.
 */
#include "app/screens/DailyTollgate/DailyTollgateScene.h"

#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DailyTollgate/DailyRules.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/DailyTollgate/DailyTollgateLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsDayLayer.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr int kGuideDaily = 192;

// A type opens at the player level asked by its first degree, so the row of degree 1 is read.
int openLevel(const ConfigData& config, int type) {
  return config.row("st_daily_tollgate", DyTollgate::conversionDailyTollgateID(type, 1)).whole("player_level");
}

void show(UiMap& map, const std::string& name, bool shown) {
  if (auto* node = map.find(name)) node->setVisible(shown);
}
}  // namespace

DailyTollgateScene::DailyTollgateScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void DailyTollgateScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("Copy_of_daily/day_main");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("OtherPKScene"); });
  }
  onRelease(uimap_.find("Button_help"), true, [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::D_FB)); });
  const BattleServices& services = BattleServices::current();
  // The horizontal offset saved by onExit is put back, with y left as the layout has it, so a
  // player returning from a battle finds the same panels in view.
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_task"));
  if (list && services.data)
    list->setInnerContainerPosition({static_cast<float>(services.data->roleData().state().scrollRCFB), list->innerContainerPosition().y});
  // Without a running QelInit the day counts as 7. The value is kept for the life of the scene: a
  // change of day shows after the scene is created again.
  weekday_ = QelInit::isRunning() ? global::ServerTime().dayOfToday() : 7;
  if (dailyPanelsSwapped(weekday_)) {
    // Types 5 and 6 take the places of 3 and 4 on the days they open alone.
    for (auto [a, b] : {std::pair{3, 5}, std::pair{4, 6}}) {
      // Just the positions are exchanged, the node names stay, so the loop below still binds each
      // panel to its own type.
      auto* first = uimap_.find("Panel_task_" + std::to_string(a));
      auto* second = uimap_.find("Panel_task_" + std::to_string(b));
      if (!first || !second) continue;
      // Kept aside because the next line overwrites the first panel's position.
      const engine::Vec2 at = first->position();
      first->setPosition(second->position());
      second->setPosition(at);
    }
  }
  for (int type = 1; type <= kTypes; ++type) {
    const std::string n = std::to_string(type);
    // Without config there is no level to compare with, and the level rule counts as met;
    // isCovered does the same.
    const bool levelOpen = !services.config || kitPlayerLevel() >= openLevel(*services.config, type);
    const bool today = isDailyTypeOpenOn(type, weekday_);
    show(uimap_, "Image_huidi_" + n, isCovered(type));
    // Types 1 and 2 get no day text, in step with tapType, which gives the \"not open today\"
    // toast from type 3 up.
    if (type >= 3) show(uimap_, "Text_time_" + n + "_N", !today);
    show(uimap_, "Text_open_" + n + "_N", !levelOpen);
    const bool tries = services.tollgate && services.tollgate->getDailyChallengNumber(type) > 0;
    // The red dot needs all three: the right day, enough level and a try left.
    show(uimap_, "Image_hongdian_day_copy_" + n, today && levelOpen && tries);
    // The level number comes from config, so the text is filled only when config is there and the
    // type is still closed by level.
    if (services.config)
      if (auto* text = uimap_.find("Text_open_" + n + "_N"); text && !levelOpen)
        uimap_.at<engine::Text>("Text_open_" + n + "_N")
            .setString(fillText(kitText("tollgate", "msg_tollgate_open_at_level"), {static_cast<long long>(openLevel(*services.config, type))}));
    onRelease(uimap_.find("Image_border_" + n), false, [this, type] { tapType(type); });
  }
}

// Relies on weekday_, which onCreate sets before its first call.
bool DailyTollgateScene::isCovered(int type) const {
  const BattleServices& services = BattleServices::current();
  const bool levelOpen = !services.config || kitPlayerLevel() >= openLevel(*services.config, type);
  return !levelOpen || !isDailyTypeOpenOn(type, weekday_);
}

void DailyTollgateScene::tapType(int type) {
  const BattleServices& services = BattleServices::current();
  if (!isCovered(type)) return (void)DailyTollgateLayer::show(type);
  const int level = services.config ? openLevel(*services.config, type) : 0;
  // Of the two reasons the level goes first. Say type 4 opens at level 30: on a closed day a level
  // 35 player reads that it is not open today, a level 20 player reads that level 30 is needed.
  if (type >= 3 && kitPlayerLevel() >= level) return MoveMessage::show(kitText("public", "NotOpenToday"));
  MoveMessage::show(fillText(kitText("tollgate", "msg_tollgate_open_at_level"), {static_cast<long long>(level)}));
}

void DailyTollgateScene::onEnter() {
  SceneView::onEnter();
  const BattleServices& services = BattleServices::current();
  if (services.data && services.data->roleData().player_info().guide == kGuideDaily)
    if (auto* border = uimap_.find("Image_border_1"); border && uiKit().showGuide)
      uiKit().showGuide(*border, kGuideDaily, [] {
        // The step becomes 193 before the popup is shown, because DailyTollgateLayer::onEnter
        // tests for that number to go on with the guide.
        BattleServices::current().data->roleData().player_info().guide = kGuideDaily + 1;
        DailyTollgateLayer::show(1);
      });
  // Back from a daily battle: that type's popup opens again.
  scheduleOnce([](float) {
    DyTollgate* tollgate = BattleServices::current().tollgate;
    const ConfigData* config = BattleServices::current().config;
    // An id with no row in the daily table, such as 0, opens nothing and is left untouched.
    if (!tollgate || !config || !config->row("st_daily_tollgate", tollgate->current_tollgate_id)) return;
    const int type = DyTollgate::TollgateIDtoType(tollgate->current_tollgate_id);
    // Cleared once the type has been taken from it; otherwise the next entry would reopen the
    // popup without a battle.
    tollgate->current_tollgate_id = 0;
    DailyTollgateLayer::show(type);
    // A first clear shows what it gave and what the next degree offers, over the popup.
    tipsDayLayer::show();
  }, 0);
}

void DailyTollgateScene::onExit() {
  // The offset is stored while the list is still there, for the next onCreate to restore.
  const BattleServices& services = BattleServices::current();
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_task")); list && services.data)
    services.data->roleData().state().scrollRCFB = list->innerContainerPosition().x;
  SceneView::onExit();
}

}  // namespace app
