/*
 * Announces the first clear of a daily stage, driven by first_finish_DayTollgateid. show() opens
 * nothing while that id is 0, the constructor reads it again to fill the rewards, and onExit
 * resets it, so the id must stay set until the popup leaves.
 */
#include "app/screens/kit/tipsDayLayer.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

namespace app {

void tipsDayLayer::show() {
  if (TollgateNotices::shared().tollgate().first_finish_DayTollgateid == 0) return;
  auto popup = std::make_shared<tipsDayLayer>();
  addToRunningScene(popup, popup->defaultZOrder());
}

tipsDayLayer::tipsDayLayer() : NoticePopup("TollgateUIall/tips/tips_copy_of_day") {
  const std::int64_t id = TollgateNotices::shared().tollgate().first_finish_DayTollgateid;
  fillReward("FileNode_1", id);
  // The last digit of the stage id picks the difficulty name: 1203 looks up 3. Until QelInit is
  // running the language table is not touched and the text is empty.
  cell::setText(uimap_, "Text_tips", QelInit::isRunning() ? global::Language().item("DayTollgate", "difficulty", id % 10) : std::string());
  // The next difficulty is the following id. After the last one there is no row, so the second
  // reward is not filled and one row is passed to the frame instead of two.
  const Row next = kitRow("st_daily_tollgate", id + 1);
  if (next) {
    fillReward("FileNode_2", id + 1);
    cell::setText(uimap_, "Text_tips_2",
                  fillText(kitText("DayTollgate", "conditions"), {next.integer("player_level")}));
  }
  const int rows = next ? 2 : 1;
  startFrame({"TX_word", "light", "Image_txt", "Node_copy_of_day_%d", rows, rows * kSpaceTime});
}

void tipsDayLayer::fillReward(const std::string& cellName, std::int64_t stageId) {
  const Row row = kitRow("st_daily_tollgate", stageId);
  // The second reward wins whenever it is set: a nonzero reward_id_2 makes the code read
  // reward_type_2, reward_id_2 and reward_max_value_2, otherwise the columns ending in 1.
  const int slot = row.integer("reward_id_2") != 0 ? 2 : 1;
  const std::string n = std::to_string(slot);
  ItemData item;
  item.item_type = Define::get_Index_to_Item_Type(row.whole("reward_type_" + n));
  item.item_id = row.integer("reward_id_" + n);
  item.number = row.integer("reward_max_value_" + n);
  engine::Node* placed = uimap_.find(cellName);
  if (placed == nullptr) return;
  UiMap cellMap = createMap(std::shared_ptr<engine::Node>(std::shared_ptr<engine::Node>{}, placed));
  CellHelper::setdata(cellMap, &item);
}

void tipsDayLayer::onExit() {
  NoticePopup::onExit();
  TollgateNotices::shared().tollgate().first_finish_DayTollgateid = 0;
}

}  // namespace app
