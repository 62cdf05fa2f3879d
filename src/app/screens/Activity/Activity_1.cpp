/*
 * Draws the sign-in grid from the st_sign_in rows and the SGetSignInfo record, and turns a tap on
 * a day into a claim request. create must run before setData, because it loads the layout and
 * keeps the format of the count text. tapDay hands the tip layer a callback that notes the reward
 * in claim_ and sends the command. On success OnSendMsg shows that reward, raises today_times in
 * the record and calls setData to rebuild the grid. No day's state is stored: dayState derives it
 * from the record both at drawing and at tapping.
 */
#include "app/screens/Activity/Activity_1.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/Activity/AwardTipLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace app {

namespace {
// The cast gives null when the object held for this type is of another class, so callers test the
// result. OnSendMsg raises the count through this pointer and setData then fetches it again.
std::shared_ptr<pro_signin::SGetSignInfo> signState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_signin::SGetSignInfo>(data->GetActivityGameData(type)) : nullptr;
}
// Row i describes day i + 1. Without a model or a table the list is empty, which leaves the grid
// without cells and makes tapDay reject any day.
std::vector<Row> signRows() {
  std::vector<Row> rows;
  auto* model = kitModel();
  if (!model) return rows;
  if (auto table = model->config().load("st_sign_in"))
    for (std::size_t i = 0; i < table->rowCount(); ++i) rows.push_back(table->row(i));
  return rows;
}
}  // namespace

// signTimes is the 1-based day now due: at 5, day 4 is Signed and day 6 is ToCome, while day 5 is
// Claimable as long as todayTimes is 0. With dayVip 3 and multiple 2, a level 3 player at
// todayTimes 1 may claim once more; a level 4 player may not, because the repeat needs an equal
// level.
Activity_1::Day Activity_1::dayState(int day, int signTimes, int todayTimes, int dayVip, int multiple, int playerVip) {
  if (day < signTimes) return Day::Signed;
  if (day > signTimes) return Day::ToCome;
  if (todayTimes <= 0) return Day::Claimable;
  if (dayVip != 0 && playerVip == dayVip && todayTimes < multiple) return Day::Claimable;
  return Day::Signed;
}

// Here the level need only be reached: 50 on a day with dayVip 3 shows as 100 to levels 3 and 5 on
// the first claim, and as 50 to level 2 or on a repeat. A dayVip of 0 means no bonus.
std::int64_t Activity_1::shownAmount(std::int64_t amount, int todayTimes, int dayVip, int playerVip) {
  return todayTimes <= 0 && dayVip != 0 && dayVip <= playerVip ? amount * 2 : amount;
}

engine::NodePtr Activity_1::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  vip_ = kitModel() ? kitModel()->roleData().vip_info().vip_level : 0;
  map_ = UiBuilder::shared().createCellNode("Activity/sign_board/Node_sign_board");
  countFormat_ = map_.at<engine::Text>("Text_sign_board_all_N").string();
  return map_.root();
}

void Activity_1::setData() {
  const auto state = signState(data_, type_);
  const int s = state ? state->sign_times() : 0;
  const int t = state ? state->today_times() : 0;
  // The day now due counts only once it is claimed: sign_times 5 gives 4 before the claim and 5
  // after it.
  map_.at<engine::Text>("Text_sign_board_all_N").setString(fillText(countFormat_, {static_cast<long long>(s - 1 + t)}));

  auto& grid = map_.at<engine::ScrollView>("ScrollView_Qiandao");
  grid.removeAllChildren();
  cells_.clear();
  const auto rows = signRows();
  // Rounds up, so that a part-filled last line gets its height: 30 days need 5 lines, 31 need 6.
  const int rowsOfGrid = (static_cast<int>(rows.size()) + kColumns - 1) / kColumns;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    UiMap cell = CellHelper::createOneCell();
    const engine::Size frame = cell.at("Image_frame").contentSize();
    // Never less than the view's own height. Cells are placed downwards from this value, so a
    // short list still starts at the top.
    const float inner = std::max(frame.height * static_cast<float>(rowsOfGrid), grid.contentSize().height);
    grid.setInnerContainerSize({grid.contentSize().width, inner});
    const int k = static_cast<int>(i) + 1;
    const int column = (k - 1) % kColumns, line = (k - 1) / kColumns;
    cell.root()->setPosition(frame.width / 2 + kColumnStep * static_cast<float>(column) + 10,
                             inner - frame.height / 2 - frame.height * static_cast<float>(line));
    const Row& row = rows[i];
    CellHelper::setReward(cell, RewardInfo{row.whole("item_type"), row.integer("item_id"),
                                           row.integer("item_number")});
    showNamed(cell, "Image_duihao", false);
    const int dayVip = row.whole("vip_level");
    showNamed(cell, "Image_sign_board", dayVip != 0);
    if (dayVip != 0) {
      auto& badge = cell.at<engine::Text>("Text_sign_board_N");
      badge.setString(fillText(badge.string(), {static_cast<long long>(dayVip)}));
    }
    const Day state = dayState(k, s, t, dayVip, row.whole("multiple"), vip_);
    showNamed(cell, "Image_duihao", state == Day::Signed);
    showNamed(cell, "ArmatureNode_icon_light", state == Day::Claimable);
    showNamed(cell, "Image_huidi_2", state == Day::ToCome);
    onRelease(cell.find("Image_itemIcon"), false, [this, k] { tapDay(k); });
    grid.addChild(cell.root());
    cells_.push_back(std::move(cell));
  }
}

void Activity_1::tapDay(int day) {
  const auto state = signState(data_, type_);
  const auto rows = signRows();
  if (day < 1 || day > static_cast<int>(rows.size())) return;
  const Row& row = rows[static_cast<std::size_t>(day - 1)];
  const int kind = row.whole("item_type");
  const std::int64_t item = row.integer("item_id"), amount = row.integer("item_number");
  const int dayVip = row.whole("vip_level");
  const Day shown = dayState(day, state ? state->sign_times() : 0, state ? state->today_times() : 0, dayVip,
                             row.whole("multiple"), vip_);
  if (shown == Day::Signed) return;
  // Stays empty for a day to come, so its tip shows the reward with nothing to send.
  std::function<void()> signIn;
  if (shown == Day::Claimable)
    signIn = [this, kind, item, amount, day, dayVip] {
      claim_ = {kind, item, amount, day, dayVip};
      kitSend(game_cmd::CGetSignReward, pro_signin::CGetSignReward());
    };
  if (map_.root()) addOverWindow(*map_.root(), std::make_shared<AwardTipLayer>(item, kind, amount, std::move(signIn)));
}

void Activity_1::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  if (cmd == game_cmd::SGetSignReward) {
    const auto* reply = msg.as<pro_signin::SGetSignReward>();
    if (!reply) return;
    if (reply->ret() != error_message::SUCCESS) return MoveMessage::show(kitText("handgold", "Notqiandao"));
    const auto state = signState(data_, type_);
    if (!state) return;
    // Must read today_times before the next line raises it, or a first claim would count as a
    // repeat and lose its doubling.
    RewardTip::addToShow(claim_.kind, claim_.itemId, shownAmount(claim_.amount, state->today_times(), claim_.dayVip, vip_));
    state->set_today_times(state->today_times() + 1);
    setData();
    return;
  }
  // A refusal of another page's command that reaches this page.
  reportRefusal(msg);
}

void Activity_1::OnExit() {
  cells_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
