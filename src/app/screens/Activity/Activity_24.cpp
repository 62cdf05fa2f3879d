/*
 * Shows one reward for owning two cards and lets the player claim it. create builds the node and
 * binds the buttons, while setData fills in the reward and picks which button or image is visible
 * from the card state and the record's `got_reward`. A successful claim and a payment notice both
 * end in setData, so the page follows either change.
 */
#include "app/screens/Activity/Activity_24.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_doublecard.pb.h"

#include <limits>

namespace app {

engine::NodePtr Activity_24::create(ActivityData& data, int, PublicTopNode*, int activeId) {
  data_ = &data;
  activeId_ = activeId;
  map_ = UiBuilder::shared().createCellNode("Activity/shuangyueka");
  auto& dates = map_.at<engine::Text>("Text_shuangbei_N");
  // The label's laid-out text is itself the format. It can be filled in place because the node is
  // newly built on each create, so the placeholder is still there.
  dates.setString(fillText(dates.string(), {activityDateRange(data.GetActivityJsonGameDataToID(activeId))}));
  for (int k = 1; k <= kCells; ++k) map_.at<engine::Node>("FileNode_syk_reward_" + std::to_string(k)).setVisible(false);
  onRelease(map_.find("Button_gain"), true, [this] { openRechargeOverPage(map_.root()); });
  onRelease(map_.find("Button_receive"), true, [this] {
    pro_active_doublecard::CFetchDoubleCardReward msg;
    msg.set_active_id(activeId_);
    kitSend(game_cmd::CFetchDoubleCardReward, msg);
  });
  return map_.root();
}

bool Activity_24::bothCards() const {
  auto* model = kitModel();
  return model && model->dyPay().isBuyYongJiuCard() && model->dyPay().isBuyMonthCard(2);
}

void Activity_24::setData() {
  if (!data_ || !map_.root()) return;
  auto& record = data_->GetActivityJsonGameDataToID(activeId_);
  showRewardCells(map_.root().get(), record.value("reward", nlohmann::json::array()), "FileNode_syk_reward_", kCells);
  // Exactly one of the three nodes is visible: without both cards the gain button, whatever
  // `got_reward` says; with both cards the receive button while the reward is unclaimed, and the
  // received image afterwards.
  const bool both = bothCards(), got = wholeField(record, "got_reward") != 0;
  map_.at<engine::Node>("Button_gain").setVisible(!both);
  map_.at<engine::Node>("Image_receive").setVisible(both && got);
  auto& take = map_.at<engine::Widget>("Button_receive");
  take.setVisible(both && !got);
  take.setTouchEnabled(both && !got);
}

void Activity_24::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchDoubleCardReward || !data_) return;
  auto& record = data_->GetActivityJsonGameDataToID(activeId_);
  // The claim is written to the shared activity record, not to a page member, so setData below and
  // a later opening of the page both read it.
  record["got_reward"] = true;
  toastRewards(record.value("reward", nlohmann::json::array()), std::numeric_limits<std::size_t>::max());
  setData();
}

void Activity_24::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
