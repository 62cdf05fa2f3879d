/*
 * Sells a fund and pays out its diamonds level by level. `fundTable_`, sorted by level, and the
 * claim flags in `clicktable_` are joined by position: row n, flag n and bit n of the server's
 * mask must mean the same level, the one in kLevels[n]. create loads both and setData redraws from
 * them and from the purchase flag in the activity's data. Replies change that state first and then
 * call setData.
 */
#include "app/screens/Activity/Activity_7.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

#include <algorithm>

namespace app {

namespace {
std::shared_ptr<pro_shop::SFundData> fundState(ActivityData* data) {
  return data ? std::dynamic_pointer_cast<pro_shop::SFundData>(data->GetActivityGameData(7)) : nullptr;
}
int playerLevel() { return kitModel() ? kitModel()->roleData().player_info().level : 0; }
constexpr float kCellHeight = 110;
}  // namespace

// Turns a level into its bit number by searching kLevels; a level not listed there gives -1, which
// callers must test before indexing.
int Activity_7::bitOfLevel(int level) {
  for (int n = 0; n < kRows; ++n)
    if (kLevels[n] == level) return n;
  return -1;
}

engine::NodePtr Activity_7::create(ActivityData& data, int, PublicTopNode*, int) {
  data_ = &data;
  const auto state = fundState(data_);
  const auto bits = state ? static_cast<std::uint32_t>(state->fund_reward()) : 0u;
  // A mask of 5 (binary 101) marks rows 0 and 2 as claimed and the others as open.
  for (int n = 0; n < kRows; ++n) clicktable_[static_cast<std::size_t>(n)] = (bits >> n & 1u) != 0;
  map_ = UiBuilder::shared().createCellNode("Activity/Fund");
  viplevel_ = kitModel() ? kitModel()->roleData().vip_info().vip_level : 0;
  fundTable_.clear();
  if (auto* model = kitModel())
    if (const auto table = model->config().load("st_fund"))
      for (std::size_t i = 0; i < table->rowCount(); ++i)
        fundTable_.push_back({table->row(i).whole("level"), table->row(i).integer("diamond")});
  // The rows must be in ascending level order whatever the table's order, because flags and rows
  // are matched by index.
  std::sort(fundTable_.begin(), fundTable_.end(), [](const FundRow& a, const FundRow& b) { return a.level < b.level; });
  // The three formats are saved before the first setData, which replaces the label texts. Without
  // the copies a second refresh would find no placeholder to fill.
  vipFormat_ = map_.at<engine::Text>("Text_VIP_now").string();
  leftFormat_ = map_.at<engine::Text>("Text_alreday").string();
  takenFormat_ = map_.at<engine::Text>("Text_VIP_now_1").string();
  onRelease(map_.find("Button_buy"), true, [this] {
    // Too low a VIP level is answered on the spot and no request is sent. The level tested is the
    // one read when the page was created.
    if (viplevel_ < 2) return MoveMessage::show(kitText("Fund", "VIPGradeDeficiency"));
    kitSend(game_cmd::CBuyFund, pro_shop::CBuyFund());
  });
  setData();
  return map_.root();
}

// Read from the activity's data on each call, so a purchase shows as soon as the reply handler has
// set the flag there. Missing data counts as not bought.
bool Activity_7::bought() const {
  const auto state = fundState(data_);
  return state && state->is_buy_fund();
}

void Activity_7::setData() {
  if (!map_.root()) return;
  map_.at<engine::Text>("Text_VIP_now").setString(fillText(vipFormat_, {static_cast<long long>(viplevel_)}));
  UpDataScrollView();
  map_.at<engine::Node>("Button_buy").setVisible(!bought());
  map_.at<engine::Node>("Image_yet").setVisible(bought());
}

void Activity_7::UpDataScrollView() {
  // With no rows, both the list and the two diamond totals keep what they showed before.
  if (fundTable_.empty()) return;
  auto& list = map_.at<engine::ScrollView>("ScrollView_fund_reward");
  list.removeAllChildren();
  cells_.clear();
  const float inner = list.innerContainerSize().height;
  long long taken = 0;
  for (std::size_t n = 0; n < fundTable_.size(); ++n) {
    UiMap cell = UiBuilder::shared().createCellNode("Activity/Node_fund");
    if (!cell.root()) continue;
    // Rows are placed downwards from the top of the inner container. At an inner height of 880 the
    // first centre lies at 825 and the second at 715.
    cell.root()->setPosition(list.contentSize().width / 2, inner - kCellHeight * static_cast<float>(n) - kCellHeight / 2);
    list.addChild(cell.root());
    const bool claimed = n < clicktable_.size() && clicktable_[n];
    if (claimed) taken += fundTable_[n].diamond;
    SetCellData(cell, fundTable_[n], claimed);
    cells_.push_back(std::move(cell));
  }
  // Claimed rows worth 100 and 200 diamonds give taken = 300; this label then shows kTotal - 300
  // and the next one 300.
  map_.at<engine::Text>("Text_alreday").setString(fillText(leftFormat_, {static_cast<long long>(kTotal) - taken}));
  map_.at<engine::Text>("Text_VIP_now_1").setString(fillText(takenFormat_, {taken}));
}

void Activity_7::SetCellData(UiMap& cell, const FundRow& row, bool claimed) {
  auto& button = cell.at<engine::Widget>("Button_receive");
  button.setVisible(!claimed);
  button.setTag(row.level);
  cell.at<engine::Node>("Image_receive").setVisible(claimed);
  auto& diamond = cell.at<engine::Text>("Text_diamond_N");
  // The cell is newly built for each refresh, so its own text still holds the placeholder and can
  // serve as the format.
  diamond.setString(fillText(diamond.string(), {row.diamond}));
  auto& level = cell.at<engine::Text>("Text_receive_num_N");
  level.setString(fillText(level.string(), {static_cast<long long>(row.level)}));
  if (auto* node = cell.find("FileNode_diamond")) {
    UiMap item = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(item, 1, 2, row.diamond, false);
  }
  const bool reached = playerLevel() >= row.level;
  button.setBright(bought() && reached);
  // The button is dimmed until the fund is bought and the level reached, but it stays touchable so
  // that a tap can tell the player which condition is lacking.
  button.setTouchEnabled(true);
  onRelease(&button, true, [this, row] {
    // Both conditions are tested again at the tap, because they may have changed since the cell
    // was drawn. The purchase comes first, so a player lacking both is told to buy the fund.
    if (!bought()) return MoveMessage::show(kitText("Fund", "PleasePurchaseFund"));
    if (playerLevel() < row.level) return MoveMessage::show(kitText("not_enough_level"));
    // The reply handler learns the claimed level from `tag_`, so it must be set before the request
    // goes out.
    tag_ = row.level;
    pro_shop::CFetchFundReward msg;
    msg.set_level(row.level);
    kitSend(game_cmd::CFetchFundReward, msg);
  });
}

void Activity_7::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  // Refusals are sorted out here per command, because a lack of diamonds on buying needs an offer
  // to recharge instead of the plain error message.
  const auto code = msg.ret();
  const auto state = fundState(data_);
  if (cmd == game_cmd::SBuyFund) {
    if (code == error_message::DIAMOND_NOTENOUGH) {
      Alert::show("", kitText("thomas", "DiamondIsNotAndRecharge"), Alert::TYPE_YES_NO,
                  [page = std::weak_ptr<engine::Node>(map_.root())](std::optional<bool> yes) {
        if (yes.value_or(false)) openRechargeOverPage(page.lock());
      });
      return;
    }
    if (code != error_message::SUCCESS) return ErrMessage::show(code);
    // The flag must be set before setData, which reads it through bought to swap the buy button
    // for the bought image and brighten the reached rows.
    if (state) state->set_is_buy_fund(true);
    return setData();
  }
  if (cmd != game_cmd::SFetchFundReward) return;
  if (code != error_message::SUCCESS) return ErrMessage::show(code);
  const int n = bitOfLevel(tag_);
  // A level without a bit or without a table row marks nothing and shows no toast; the mask is
  // then written back with the flags unchanged.
  if (n >= 0 && static_cast<std::size_t>(n) < fundTable_.size()) {
    clicktable_[static_cast<std::size_t>(n)] = true;
    RewardTip::addToShow(1, std::int64_t{2}, fundTable_[static_cast<std::size_t>(n)].diamond);
  }
  // The whole mask is rebuilt from the flags: rows 0, 1 and 3 claimed give 1 + 2 + 8 = 11. Storing
  // it keeps the claim for the next create.
  std::uint32_t bits = 0;
  for (int k = 0; k < kRows; ++k)
    if (clicktable_[static_cast<std::size_t>(k)]) bits |= 1u << k;
  if (state) state->set_fund_reward(static_cast<std::int32_t>(bits));
  setData();
}

void Activity_7::OnExit() {
  // The row maps are dropped together with the page, since they refer to nodes inside its list.
  cells_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
