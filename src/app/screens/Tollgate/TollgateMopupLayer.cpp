/*
 * Replays a finished sweep from data handed to the constructor, which shows the first run at once
 * and schedules the later runs and then the extra drops. Each step of that timeline goes through
 * showRun, which folds the run's drops into one merged list and rewrites the totals, so the dialog
 * holds a running sum and not a list of runs. Confirming closes the dialog before it fires the
 * assault event.
 */
#include "app/screens/Tollgate/TollgateMopupLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Tollgate/TollgateSweeping.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

#include <cstdio>

namespace app {

namespace {

std::string cellName(int i) {
  char name[24];
  std::snprintf(name, sizeof name, "ProjectNode_%02d", i);
  return name;
}

// Fills cells 01.. of `panel` with `drops`, hiding the cells beyond them.
void fillCells(engine::Node* panel, const std::vector<RewardInfo>& drops, int cells) {
  if (panel == nullptr) return;
  for (int i = 1; i <= cells; ++i) {
    engine::Node* node = findBelow(*panel, cellName(i));
    if (node == nullptr) continue;
    // Cells count from 1 and drops from 0, so with 3 drops cells 1 to 3 are filled and cell 4 on
    // are hidden. Drops beyond the last cell are not drawn.
    const bool filled = static_cast<std::size_t>(i) <= drops.size();
    node->setVisible(filled);
    if (!filled) continue;
    const RewardInfo& drop = drops[static_cast<std::size_t>(i - 1)];
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    CellHelper::setCell(cell, drop.reward_type, drop.item_id, drop.number);
    if (auto* icon = cell.find("Image_icon")) TipUIHelper::registTip(drop.reward_type, drop.item_id, *icon);
  }
}

}  // namespace

TollgateMopupLayer::TollgateMopupLayer(int times, std::vector<std::vector<RewardInfo>> runs, std::vector<RewardInfo> extra)
    : times_(std::max(1, times)), runs_(std::move(runs)), extra_(std::move(extra)) {
  buildLayout("TollgateUIall/Tollgate_saodang");
  const BattleServices& services = BattleServices::current();
  const Row stage = services.config && services.tollgate ? services.config->row("st_tollgate", services.tollgate->current_tollgate_id) : Row();
  expPerRun_ = stage.integer("energy");
  // Gold follows from the stage's energy cost: energy 6 at player level 20 gives 6 experience and
  // 6 * 20 * 10 = 1200 gold a run.
  goldPerRun_ = expPerRun_ * kitPlayerLevel() * 10;
  if (auto* panel = uimap_.find("Panel_extra")) panel->setVisible(false);
  onRelease(uimap_.find("Button_confirm"), true, [this] { confirm(); });
  showRun(1);
  // With 3 runs the steps fall at 0, 0.5 and 1.0 seconds, and the extra drops at 1.5.
  for (int run = 2; run <= times_; ++run) scheduleOnce([this, run](float) { showRun(run); }, static_cast<float>(run - 1) * kRunSeconds);
  scheduleOnce([this](float) { showExtra(); }, static_cast<float>(times_) * kRunSeconds);
  openEffect();
}

void TollgateMopupLayer::showRun(int run) {
  // Starts after the last run shown, so a run's drops are merged once even if a step is skipped. A
  // run without an entry in runs_ adds no drops but still counts in the gold and experience
  // totals.
  for (int i = shownRun_ + 1; i <= run; ++i)
    if (static_cast<std::size_t>(i) <= runs_.size())
      for (const RewardInfo& drop : runs_[static_cast<std::size_t>(i - 1)]) TollgateSweeping::SaveOneReward(merged_, drop);
  shownRun_ = run;
  uimap_.at<engine::Text>("Text_times").setString(fillText(kitText("tollgate", "mopup_times"), {static_cast<long long>(run)}));
  uimap_.at<engine::Text>("Text_gold_N").setString(std::to_string(goldPerRun_ * run));
  uimap_.at<engine::Text>("Text_exp_N").setString(std::to_string(expPerRun_ * run));
  fillCells(uimap_.find("Panel_earn"), merged_, kDropCells);
}

void TollgateMopupLayer::showExtra() {
  engine::Node* panel = uimap_.find("Panel_extra");
  if (panel == nullptr) return;
  panel->setVisible(true);
  fillCells(panel, extra_, kExtraCells);
}

bool TollgateMopupLayer::extraShown() const {
  const engine::Node* panel = uimap_.find("Panel_extra");
  return panel != nullptr && panel->isVisible();
}

void TollgateMopupLayer::confirm() {
  closeWithEffect();
  kitEvent(QelEvent::updateAssaultState);
}

}  // namespace app
