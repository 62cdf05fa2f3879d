/*
 * Runs the sweep on a repeating timer: each tick advances `run_`, redraws the position and the
 * cycling text, and then sends a request or finishes as the step says. The timer lives only
 * between `onEnter` and `onExit`, and without tower data the ticks do nothing.
 */
#include "app/screens/Strategy/TowerMopUpLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/SkeletonNode.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace app {

TowerMopUpLayer::TowerMopUpLayer() {
  setName("TowerMopUpLayer");
  buildLayout("StrategyUIall/StrategyUIView_Tower_wipeOut");
  const TrialTowerData* t = BattleServices::current().trialTower;
  if (t != nullptr) {
    run_.emplace(t->cur_pos, t->sweepableFloors());
    if (engine::Node* holder = uimap_.find("Node_armature"); holder && t->team_data.master_id) {
      const Row master = kitRow("st_master", *t->team_data.master_id);
      if (auto model = master ? ModelLoader::forClient().loadPetModleSp(master.whole("icon_id")) : nullptr) {
        model->setAnimation(0, "stand", true);
        holder->addChild(model);
      }
    }
  }
  cell::setText(uimap_, "Text_wiping_N", kitItem("towerui", "mopup_string", cycle_));
}

void TowerMopUpLayer::onEnter() {
  UILayer::onEnter();
  // The check keeps a second enter from starting a second timer, which would double the pace.
  if (!timer_) timer_ = schedule([this](float) { tick(); }, {.interval = kTick});
}

void TowerMopUpLayer::onExit() {
  // The exchange clears the handle, so a later enter can start the timer again.
  if (timer_) unschedule(std::exchange(timer_, {}));
  UILayer::onExit();
}

void TowerMopUpLayer::tick() {
  const TrialTowerData* t = BattleServices::current().trialTower;
  if (!run_ || t == nullptr) return;
  const auto step = run_->tick(t->cur_pos);
  cell::setText(uimap_, "Text_currentLevel_N",
                fillText(kitText("towerui", "mopup_position"), {static_cast<long long>(step.at.floor), static_cast<long long>(step.at.place)}));
  // Steps through 1, 2, 3 and back: from the starting 3, 3 % 3 + 1 gives 1, then 2, then 3.
  cycle_ = cycle_ % 3 + 1;
  cell::setText(uimap_, "Text_wiping_N", kitItem("towerui", "mopup_string", cycle_));
  if (step.send) {
    ++requests_;
    kitSend(game_cmd::CMopUpNextLayer, pro_tollgate::CMopUpNextLayer());
  } else if (step.end) {
    // The timer stops before the popup closes, so no further tick can fire the completion event
    // twice.
    if (timer_) unschedule(std::exchange(timer_, {}));
    close();
    kitEvent(QelEvent::TowerMopUpComplete);
  }
}

}  // namespace app
