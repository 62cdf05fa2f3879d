/*
 * Fills the VIP daily-pack page from the VIP level table, the pack list and the claim state of
 * activity 8. create builds the layout and wires both buttons; setData redraws from the current
 * records and can run any number of times. A claim goes out as an empty message, and its accepted
 * reply marks the state as claimed and calls setData again. data_rewards_ joins the two paths:
 * setData stores the rewards of the player's level there, and the reply handler toasts them.
 */
#include "app/screens/Activity/Activity_8.h"

#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_vip_daily_pack.pb.h"

#include <algorithm>

namespace app {

namespace {
// Null without data or when the stored state has another type; setData then treats the pack as not
// claimed.
std::shared_ptr<pro_active_vip_daily_pack::SVipDailyPackData> packState(ActivityData* data) {
  return data ? std::dynamic_pointer_cast<pro_active_vip_daily_pack::SVipDailyPackData>(data->GetActivityGameData(8)) : nullptr;
}
// The first three rewards of a pack entry.
nlohmann::json firstThree(const nlohmann::json& entry) {
  nlohmann::json out = nlohmann::json::array();
  const auto rewards = entry.value("reward", nlohmann::json::array());
  for (std::size_t i = 0; rewards.is_array() && i < rewards.size() && i < 3; ++i) out.push_back(rewards[i]);
  return out;
}
}  // namespace

engine::NodePtr Activity_8::create(ActivityData& data, int, PublicTopNode*, int) {
  data_ = &data;
  map_ = UiBuilder::shared().createCellNode("Activity/Node_vip_libao");
  onRelease(map_.find("Button_chongzhi"), true, [this] { openRechargeOverPage(map_.root()); });
  onRelease(map_.find("Button_receive"), true,
            [] { kitSend(game_cmd::CFetchVipDailyPackReward, pro_active_vip_daily_pack::CFetchVipDailyPackReward()); });
  return map_.root();
}

void Activity_8::setData() {
  if (!data_ || !map_.root()) return;
  auto* model = kitModel();
  const int v = model ? model->roleData().vip_info().vip_level : 0;
  const auto table = model ? model->config().load("st_vip_level_config") : nullptr;
  // The top VIP level is the table's highest `vip_level`: the table starts at level 0, so its
  // length is one above it.
  int top = 0;
  for (std::size_t i = 0; table && i < table->rowCount(); ++i)
    top = std::max(top, table->row(i).whole("vip_level"));
  map_.at<engine::AtlasLabel>("AtlasLabel_vip_num").setString(std::to_string(v));
  map_.at<engine::AtlasLabel>("AtlasLabel_vip_num_2").setString(std::to_string(v == 0 ? 1 : v));
  // True only for levels strictly between 0 and the top. With a top of 12, level 5 shows 5 and 6,
  // while level 12 has no next pack and level 0 already shows level 1 in the first row.
  const bool second = !(v >= top || v == 0);
  map_.at<engine::Node>("Image_vip_floor_2").setVisible(second);
  if (second) map_.at<engine::AtlasLabel>("AtlasLabel_vip_num_3").setString(std::to_string(v + 1));
  // Emptied first, so a level without a pack entry keeps no rewards from an earlier call.
  data_rewards_ = nlohmann::json::array();
  if (v <= top) {
    const auto& packs = data_->GetActivityJsonGameData(8)["vipPackType"];
    for (const auto& entry : packs.is_array() ? packs : nlohmann::json::array()) {
      const long long level = wholeField(entry, "vipLevel");
      if (level == v) {
        data_rewards_ = firstThree(entry);
        showRewardCells(map_.root().get(), data_rewards_, "FileNode_reward_", 3);
      } else if (level == v + 1) {
        // At level 0 the level 1 pack is a preview in the first row; data_rewards_ does not take
        // it.
        if (v == 0) {
          showRewardCells(map_.root().get(), firstThree(entry), "FileNode_reward_", 3);
        } else {
          // The next level's pack fills cells 4 to 6.
          showRewardCells(map_.root().get(), firstThree(entry), "FileNode_reward_", 3, 4);
        }
      }
    }
  }
  const auto state = packState(data_);
  const bool got = state && state->is_got();
  auto& button = map_.at<engine::Widget>("Button_receive");
  button.setVisible(!got);
  map_.at<engine::Node>("Image_receive").setVisible(got);
  // At level 0 the button stays visible but dark and dead; after a claim the received image
  // replaces it.
  button.setTouchEnabled(!got && v != 0);
  button.setBright(v != 0);
}

void Activity_8::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchVipDailyPackReward) return;
  // Toasted before setData rebuilds the list.
  toastRewards(data_rewards_);
  if (const auto state = packState(data_)) state->set_is_got(true);
  setData();
}

void Activity_8::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  // The fresh map has no root, so a later setData returns at its first check.
  map_ = UiMap();
}

}  // namespace app
