/*
 * Shows one carnival day's login rewards and sends the claim for them. create loads the layout
 * into map_, and setData and setButtonState look their nodes up by name in that map, so create has
 * to come first. There is a single shared panel, so both calls act on the layout built last. The
 * list of claimed days comes in from the caller; pressing the button changes nothing here by
 * itself.
 */
#include "app/screens/Activity/SevenDayLoginTaskLayer.h"

#include "app/screens/Activity/SevenDayRows.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace app {

SevenDayLoginTaskLayer& SevenDayLoginTaskLayer::shared() {
  static SevenDayLoginTaskLayer panel;
  return panel;
}

engine::NodePtr SevenDayLoginTaskLayer::create(const std::string& layout, int day) {
  map_ = UiBuilder::shared().createCellNode(layout);
  onRelease(map_.find("Button_receive"), true, [day] {
    pro_signin::CGetLoginReward msg;
    msg.set_day(day);
    kitSend(game_cmd::CGetLoginReward, msg);
  });
  return map_.root();
}

void SevenDayLoginTaskLayer::setData(int day) {
  const auto rows = seven_day::rowsOf(day, 1);
  // Counted over the day's rows before anything is drawn, because the count picks the layout:
  // types 5, 0, 0, 0 give 1 and the large cell, types 5, 7, 0, 0 give 2 and small cells 1 and 2. A
  // lone reward must sit in slot 1, the slot the large cell draws.
  int filled = 0;
  for (const Row& row : rows)
    for (int k = 1; k <= seven_day::kSlots; ++k) filled += seven_day::slot(row, k).type != 0;
  for (const Row& row : rows) {
    const bool single = filled == 1;
    if (auto* big = map_.find("FileNode_login_0")) {
      big->setVisible(single);
      if (single) seven_day::drawSlot(big, seven_day::slot(row, 1));
    }
    for (const char* glow : {"Image_light_1", "Image_light_2"})
      if (auto* node = map_.find(glow)) node->setVisible(single);
    for (int k = 1; k <= seven_day::kSlots; ++k) {
      auto* cell = map_.find("FileNode_login_" + std::to_string(k));
      if (!cell) continue;
      const auto reward = seven_day::slot(row, k);
      cell->setVisible(!single && reward.type != 0);
      if (!single && reward.type != 0) seven_day::drawSlot(cell, reward);
    }
  }
}

void SevenDayLoginTaskLayer::setButtonState(const std::vector<int>& claimedDays, int day) {
  auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_receive"));
  if (!button) return;
  // A day not yet reached keeps its button visible but dim and untouchable; a claimed day swaps
  // the button for the mark.
  const bool open = seven_day::reached(day);
  button->setBright(open);
  button->setTouchEnabled(open);
  const bool claimed = std::find(claimedDays.begin(), claimedDays.end(), day) != claimedDays.end();
  if (auto* mark = map_.find("Image_receive")) mark->setVisible(claimed);
  button->setVisible(!claimed);
}

}  // namespace app
