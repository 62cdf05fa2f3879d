/*
 * Asks one yes/no question over the maze screen and reports the answer once through a callback.
 * The kind picks the texts and the maze flag behind the check box. The flag lives in the shared
 * maze record, not in the prompt, so a tick outlasts the window and the walk reads it later.
 */
#include "app/screens/Strategy/LabyrinthAlertLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Strategy/DyMaze.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"

namespace app {

namespace {

// Null when there is no maze record, so callers test the pointer before reading or writing. A kind
// other than `divination` gets the auto walk's flag.
bool* flagOf(int kind) {
  DyMaze* maze = BattleServices::current().maze;
  if (maze == nullptr) return nullptr;
  return kind == LabyrinthAlertLayer::divination ? &maze->maze.isOpenDivRem : &maze->maze.isdivination;
}

long long diceHeld() {
  DyDataManager* model = kitModel();
  return model ? static_cast<long long>(model->bagData().itemNum(DyMaze::kDiceItem, Define::Item_Type::ITEM)) : 0;
}

}  // namespace

LabyrinthAlertLayer::LabyrinthAlertLayer(int kind, std::function<void(bool)> callback) : kind_(kind), callback_(std::move(callback)) {
  setName("LabyrinthAlertLayer");
  buildLayout("StrategyUIall.StrategyUIView_Labyrinth_alertNode");
  if (kind_ == divination) {
    cell::setText(uimap_, "Text_msg_01", fillText(kitText("Labyrinthui", "alert_msg_divination"), {1LL, diceHeld()}));
    cell::setText(uimap_, "Text_msg_02", kitText("Labyrinthui", "nolonger_remind"));
  } else {
    cell::setText(uimap_, "Text_msg_01", kitText("Labyrinthui", "alert_msg_auto"));
    cell::setText(uimap_, "Text_msg_02", kitText("Labyrinthui", "same_time_open_maze"));
  }
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox"))) {
    const bool* flag = flagOf(kind_);
    box->setSelected(flag && *flag);
    box->addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent event) { setTicked(event == engine::CheckBoxEvent::Selected); });
  }
  onRelease(uimap_.find("Button_YES"), true, [this] { answer(true); });
  onRelease(uimap_.find("Button_NO"), true, [this] { answer(false); });
  openEffect();
}

std::shared_ptr<LabyrinthAlertLayer> LabyrinthAlertLayer::show(int kind, std::function<void(bool)> callback) {
  return UILayer::show<LabyrinthAlertLayer>(kind, std::move(callback));
}

// The flag is written first, then the box follows only if it disagrees, so a tick that came from
// the box itself is not set a second time.
void LabyrinthAlertLayer::setTicked(bool ticked) {
  if (bool* flag = flagOf(kind_)) *flag = ticked;
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox")); box && box->isSelected() != ticked) box->setSelected(ticked);
}

// The first answer wins. `answered_` is set before the callback runs, so a callback that leads
// back here cannot report twice or start a second close.
void LabyrinthAlertLayer::answer(bool yes) {
  if (answered_) return;
  answered_ = true;
  if (callback_) callback_(yes);
  closeWithEffect();
}

}  // namespace app
