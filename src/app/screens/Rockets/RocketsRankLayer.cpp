/*
 * Shows a popup with three tabs whose board lists are filled from server replies. Choosing a tab
 * flips visibility and at most sends a request; the reply handler picks the list from the board
 * type inside the reply, so the two boards may answer in either order. The reward tiers come from
 * the local config but are drawn along with the points board, so the third tab has no rows until
 * that reply arrives.
 */
#include "app/screens/Rockets/RocketsRankLayer.h"

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Rockets/RocketsRules.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ListRows.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"

#include <string>

namespace app {

namespace {

namespace rules = rockets_rules;

// Only sends the request; the answer comes back through the `SGetRankList` listener set up in the
// constructor.
void askBoard(int board) {
  pro_rank::CGetRankList request;
  request.set_type(board);
  kitSend(game_cmd::CGetRankList, request);
}

}  // namespace

RocketsRankLayer::RocketsRankLayer() {
  setName("RocketsRankLayer");
  buildLayout("raider_rocket/Node_raider_rocket_rank");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  for (int tab = 1; tab <= 3; ++tab) onRelease(uimap_.find("Node_rank_checkbox_" + std::to_string(tab)), true, [this, tab] { selectTab(tab); });
  // `tab_` starts at 0, so this call passes the same-tab check in `selectTab` and sets the first
  // visibility of lists and checkboxes.
  selectTab(1);
  whileShown([this] {
    return kitOnReply(game_cmd::SGetRankList, [this](const pro_rank::SGetRankList* reply) {
      if (reply) onBoard(*reply);
    });
  });
  openEffect();
}

std::shared_ptr<RocketsRankLayer> RocketsRankLayer::show() { return UILayer::show<RocketsRankLayer>(); }

void RocketsRankLayer::onEnter() {
  UILayer::onEnter();
  askBoard(rules::kPointsBoard);
}

// Any board other than the points board is answered with the damage count.
int RocketsRankLayer::rows(int board) const { return board == rules::kPointsBoard ? pointsRows_ : damageRows_; }

void RocketsRankLayer::selectTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  cell::setVisible(uimap_, "ScrollView_integral", tab == 1);
  cell::setVisible(uimap_, "ScrollView_atk", tab == 2);
  cell::setVisible(uimap_, "Node_reward_rank", tab == 3);
  for (int n = 1; n <= 3; ++n) {
    const std::string box = "Image_rank_checkbox_" + std::to_string(n);
    // Each checkbox has two pictures, `_1` for not chosen and `_2` for chosen: with tab 2 chosen,
    // box 2 shows `_2` while boxes 1 and 3 show `_1`.
    cell::setVisible(uimap_, box + "_1", n != tab);
    cell::setVisible(uimap_, box + "_2", n == tab);
  }
  // The flag is set as the request goes out, so switching 2, 1, 2 sends one request and the list
  // keeps the rows of its reply.
  if (tab == 2 && !damageAsked_) {
    damageAsked_ = true;
    askBoard(rules::kDamageBoard);
  }
}

void RocketsRankLayer::onBoard(const pro_rank::SGetRankList& reply) {
  const int board = reply.type();
  // A reply for any other board is dropped before a list or a count is touched.
  if (board != rules::kPointsBoard && board != rules::kDamageBoard) return;
  const bool points = board == rules::kPointsBoard;
  engine::ScrollView* list = list_rows::prepare(uimap_, points ? "ScrollView_integral" : "ScrollView_atk", reply.rank_data_size(),
                                                kBoardRow, kBoardMinHeight);
  // A reference, so the reset and the increments below land in the member for this board. It is
  // zeroed before the loop, so a missing list reports 0 rows.
  int& shown = points ? pointsRows_ : damageRows_;
  shown = 0;
  const std::string label = points ? kitText("Rockets", "integral") : kitText("Rockets", "Damage");
  for (int i = 0; list && i < reply.rank_data_size(); ++i) {
    const auto& entry = reply.rank_data(i);
    UiMap row = UiBuilder::shared().createCellNode("raider_rocket/Node_rank");
    // A row that can't be built leaves its place blank, since the position follows `i`, while
    // `shown` counts built rows only.
    if (!row.root()) continue;
    list_rows::place(*list, row, i, kBoardRow);
    cell::setText(row, "Text_56", std::to_string(entry.rank()));
    cell::setText(row, "Text_tiaojian", entry.player_info().name());
    cell::setText(row, "Texe_integral_N", label + std::to_string(entry.score()));
    cell::setText(row, "Text_dm_N", kitText("playerInfo", "Power") + std::to_string(entry.player_info().power()));
    // The button handler runs after the reply has been dealt with, so it keeps the id by value and
    // not `entry`.
    const std::int64_t player = entry.player_info().player_id();
    onRelease(row.find("Button_lingqu"), true, [this, player] {
      if (auto card = Roads::shared().takeOr<engine::NodePtr>(friend_road::PlayerCard, player, nullptr)) addChild(card, 10);
    });
    ++shown;
  }
  if (points) drawTiers();
}

void RocketsRankLayer::drawTiers() {
  DyDataManager* model = kitModel();
  const std::vector<rules::Tier> tiers = model ? rules::tiers(model->config()) : std::vector<rules::Tier>{};
  engine::ScrollView* list = list_rows::prepare(uimap_, "ScrollView_rank_reward", static_cast<int>(tiers.size()), kTierRow, kTiersMinHeight);
  tierRows_ = 0;
  if (list == nullptr) return;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const rules::Tier& tier = tiers[i];
    UiMap row = UiBuilder::shared().createCellNode("raider_rocket/Node_rank_reward");
    if (!row.root()) continue;
    list_rows::place(*list, row, static_cast<int>(i), kTierRow);
    cell::setText(row, "Text_player_rank_1_N", std::to_string(tier.best) + "-" + std::to_string(tier.worst));
    // Pointers to both optional rewards let one loop fill the two columns, points first, then
    // damage.
    const std::optional<rules::Reward>* rewards[] = {&tier.points, &tier.damage};
    for (int k = 0; k < 2; ++k) {
      const std::optional<rules::Reward>& reward = *rewards[k];
      const std::string n = std::to_string(k + 1);
      cell::setVisible(row, "Image_shengwang_" + n, reward.has_value());
      // The text names run one ahead of the icons because `Text_player_rank_1_N` holds the rank
      // range: `k` = 0 fills icon 1 and text 2, `k` = 1 fills icon 2 and text 3.
      cell::setText(row, "Text_player_rank_" + std::to_string(k + 2) + "_N", reward ? std::to_string(reward->number) : "");
      if (!reward) continue;
      const auto kind = static_cast<int>(Define::get_Index_to_Item_Type(reward->type));
      cell::setImage(row, "Image_shengwang_" + n, CellHelper::frameReward(kind, reward->item).type_icon);
    }
    // `i` counts from 0, so the second, fourth and further even rows get the background stripe.
    cell::setVisible(row, "Image_rank_di", i % 2 == 1);
    ++tierRows_;
  }
}

}  // namespace app
