/*
 * Draws login-day thresholds as a scrolling list and sends a claim for a reached one. setData is
 * the centre: it reads the login state, has sortRows mark and order the record's rows in place,
 * and hands them to UpDataScroll, whose timer fills the cells through setCellData. A tap stores
 * its row in claiming_ before sending; the reply is matched to that row, its days join the claimed
 * ones, and setData draws again. create must run first, since it sets the record pointer and node
 * map the rest works on.
 */
#include "app/screens/Activity/Activity_15.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_active_login_addup.pb.h"

#include <algorithm>

namespace app {

namespace {

std::shared_ptr<pro_active_login_addup::SLoginAddupData> loginState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_active_login_addup::SLoginAddupData>(data->GetActivityGameData(type))
              : nullptr;
}

// Reads a missing or non-numeric field as 0, where a plain get would throw.
int whole(const nlohmann::json& row, const char* field) {
  auto it = row.find(field);
  return it != row.end() && it->is_number() ? it->get<int>() : 0;
}


}  // namespace

// Works in place on the caller's rows. With 5 login days and day 3 already claimed, rows for days
// 3, 5 and 7 get states 0, 2 and 1 and end up in the order 5, 7, 3.
void Activity_15::sortRows(nlohmann::json& rows, int loginTimes, const std::vector<int>& rewarded) {
  if (!rows.is_array()) return;
  for (auto& row : rows) {
    if (!row.is_object()) continue;
    const int days = whole(row, "days");
    int state = loginTimes >= days ? kClaimable : kNotDue;
    // Must come after the login-day test: a claimed threshold is normally a reached one too, and
    // claimed has to win.
    if (std::find(rewarded.begin(), rewarded.end(), days) != rewarded.end()) state = kClaimed;
    row["bisReceive"] = state;
  }
  // The enum values double as sort keys, highest first, so renumbering Receive would reorder the
  // list.
  std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    const int sa = whole(a, "bisReceive"), sb = whole(b, "bisReceive");
    return sa != sb ? sa > sb : whole(a, "days") < whole(b, "days");
  });
}

int Activity_15::vipOfDays(int days) {
  auto* model = kitModel();
  if (!model) return 0;
  const auto table = model->config().load("st_vip_level_config");
  if (!table) return 0;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    const auto dayNum = row.integer("day_num");
    // The dayNum > 0 test keeps a row with a zero day count from matching when `days` is 0; with
    // several matches the first in table order wins.
    if (row.integer("vip_level") >= 1 && dayNum > 0 && dayNum == days) return row.whole("vip_level");
  }
  return 0;
}

engine::NodePtr Activity_15::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  map_ = UiBuilder::shared().createCellNode("Activity/cumulative_login");
  if (auto* time = map_.find("Text_activity_time")) time->setVisible(false);
  return map_.root();
}

void Activity_15::setData() {
  const auto state = loginState(data_, type_);
  if (!state || !data_) return;
  map_.at<engine::AtlasLabel>("AtlasLabel_vip_num").setString(std::to_string(state->login_times()));
  // operator[] adds a null rechargeType when the key is absent; sortRows then leaves it alone and
  // UpDataScroll shows an empty list.
  auto& rows = data_->GetActivityJsonGameData(type_)["rechargeType"];
  sortRows(rows, state->login_times(), {state->rewarded().begin(), state->rewarded().end()});
  UpDataScroll(rows);
}

bool Activity_15::building() const { return build_ && engine::scheduler().isScheduled(build_); }

void Activity_15::cancelBuild() {
  if (build_) engine::scheduler().cancel(build_);
  build_ = {};
}

void Activity_15::UpDataScroll(const nlohmann::json& rows) {
  auto& list = map_.at<engine::ScrollView>("ScrollView_cumulative_login");
  list.removeAllChildren();
  cells_.clear();
  // A running build has to stop here, because its callback takes the next row index from
  // cells_.size(), which has just gone back to 0.
  cancelBuild();
  if (!rows.is_array() || rows.empty()) return;
  // Cells are placed from the top of the inner container down. Four rows in a list 500 high give
  // 684, with centres from 598.5 down to 85.5; two rows keep 500, so they still hang from the top.
  const float inner = std::max(kRowHeight * static_cast<float>(rows.size()), list.contentSize().height);
  list.setInnerContainerSize({list.contentSize().width, inner});
  auto copy = std::make_shared<nlohmann::json>(rows);
  build_ = engine::scheduler().everyFrame(
      [this, copy, inner](float) {
        const std::size_t i = cells_.size();
        if (i >= copy->size()) return cancelBuild();
        auto& view = map_.at<engine::ScrollView>("ScrollView_cumulative_login");
        UiMap cell = UiBuilder::shared().createCellNode("Activity/Node_cumulative_login");
        cell.root()->setPosition(view.contentSize().width / 2, inner - kRowHeight * static_cast<float>(i + 1) + kRowHeight / 2);
        setCellData(cell, (*copy)[i]);
        view.addChild(cell.root());
        cells_.push_back(std::move(cell));
        if (cells_.size() >= copy->size()) cancelBuild();
      },
      map_.root().get());
}

void Activity_15::setCellData(UiMap& cell, const nlohmann::json& row) {
  engine::Node* floor = cell.find("Image_vip_floor_1");
  if (auto* days = dynamic_cast<engine::AtlasLabel*>(namedBelow(floor, "AtlasLabel_day_num")))
    days->setString(std::to_string(whole(row, "days")));
  const auto rewards = row.value("reward", nlohmann::json::array());
  for (int slot = 1; slot <= 5; ++slot) {
    engine::Node* node = namedBelow(floor, "FileNode_reward_" + std::to_string(slot));
    if (!node) continue;
    const bool shown = rewards.is_array() && static_cast<std::size_t>(slot) <= rewards.size();
    node->setVisible(shown);
    if (!shown) continue;
    const auto& r = rewards[static_cast<std::size_t>(slot - 1)];
    UiMap item = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(item, RewardInfo{whole(r, "rewardType"), whole(r, "rewardID"), whole(r, "number")}, true);
  }
  for (const char* hidden : {"Image_diamondIcon", "Text_zuanshi_N", "Text_jindu_N"})
    if (auto* node = namedBelow(floor, hidden)) node->setVisible(false);
  if (auto* vip = dynamic_cast<engine::Text*>(namedBelow(floor, "Text_logn_day_vip_N"))) {
    const int level = vipOfDays(whole(row, "days"));
    vip->setVisible(level > 0);
    if (level > 0) vip->setString(fillText(kitText("Activity", "Activity_15_1"), {static_cast<long long>(level)}));
  }
  const int state = whole(row, "bisReceive");
  if (auto* mark = namedBelow(floor, "Image_receive")) mark->setVisible(state == kClaimed);
  if (auto* button = dynamic_cast<engine::Widget*>(namedBelow(floor, "Button_receive"))) {
    button->setVisible(state != kClaimed);
    button->setBright(state == kClaimable);
    button->setTouchEnabled(state == kClaimable);
    // The row is captured by value, so the tap still claims the right threshold after the record's
    // rows are sorted again.
    onRelease(button, true, [this, row] {
      claiming_ = row;
      pro_active_login_addup::CFetchLoginAddupReward msg;
      msg.set_active_id(data_ ? data_->GetIdToType(type_) : 0);
      msg.set_days(whole(row, "days"));
      kitSend(game_cmd::CFetchLoginAddupReward, msg);
    });
  }
}

void Activity_15::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (reportRefusal(msg) || cmd != game_cmd::SFetchLoginAddupReward) return;
  const auto state = loginState(data_, type_);
  // The threshold is taken from claiming_, not from the reply, so a reply with no claim pending
  // changes nothing.
  if (!state || !claiming_.is_object()) return;
  const auto rewards = claiming_.value("reward", nlohmann::json::array());
  for (std::size_t i = 0; rewards.is_array() && i < std::min<std::size_t>(5, rewards.size()); ++i)
    RewardTip::addToShow(whole(rewards[i], "rewardType"), std::int64_t{whole(rewards[i], "rewardID")},
                         std::int64_t{whole(rewards[i], "number")});
  // Has to come before setData, which reads the claimed days again to mark this row claimed.
  state->add_rewarded(whole(claiming_, "days"));
  claiming_ = nullptr;
  setData();
}

void Activity_15::OnExit() {
  // The build callback uses map_ and cells_, so it is cancelled before both are emptied.
  cancelBuild();
  cells_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
