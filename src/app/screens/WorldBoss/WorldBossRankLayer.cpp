/*
 * Shows the world boss damage ranking and the rewards per rank band on two tabs, with the player's
 * own standing beside them. The constructor reads the bands from the config and draws the standing
 * from the rank passed in, without waiting for the server. onEnter then requests the board, and
 * its reply fills both lists, since onBoard ends by calling drawBands. Switching tabs only toggles
 * visibility and requests nothing.
 */
#include "app/screens/WorldBoss/WorldBossRankLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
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

#include <algorithm>

namespace app {

namespace {

namespace rules = world_boss_rules;

}  // namespace

WorldBossRankLayer::WorldBossRankLayer(int myRank) : myRank_(myRank) {
  setName("WorldBossRankLayer");
  // Without a model bands_ gets no entries from here, and the reward tab then has no rows to draw.
  if (DyDataManager* model = kitModel()) bands_ = rules::bands(model->config());
  buildLayout("World_boss/Node_boss_rank");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Node_rank_checkbox_2"), true, [this] { selectTab(1); });
  onRelease(uimap_.find("Node_rank_checkbox_3"), true, [this] { selectTab(2); });
  selectTab(1);
  drawOwn();
  whileShown([this] {
    return kitOnReply(game_cmd::SGetRankList, [this](const pro_rank::SGetRankList* reply) {
      if (reply) onBoard(*reply);
    });
  });
  openEffect();
}

std::shared_ptr<WorldBossRankLayer> WorldBossRankLayer::show(int myRank) { return UILayer::show<WorldBossRankLayer>(myRank); }

void WorldBossRankLayer::onEnter() {
  // The reply handler was already set up in the constructor, so the request can go out as soon as
  // the base class has entered.
  UILayer::onEnter();
  pro_rank::CGetRankList request;
  request.set_type(rules::kDamageBoard);
  kitSend(game_cmd::CGetRankList, request);
}

// Each tab has a pair of images, of which exactly one is visible: _1 while the tab is not
// selected, _2 while it is.
void WorldBossRankLayer::selectTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  cell::setVisible(uimap_, "Node_atk", tab == 1);
  cell::setVisible(uimap_, "Node_reward_rank", tab == 2);
  cell::setVisible(uimap_, "Image_rank_checkbox_2_1", tab != 1);
  cell::setVisible(uimap_, "Image_rank_checkbox_2_2", tab == 1);
  cell::setVisible(uimap_, "Image_rank_checkbox_3_1", tab != 2);
  cell::setVisible(uimap_, "Image_rank_checkbox_3_2", tab == 2);
}

// standingOf yields optional indexes into bands_, so the pointers below hold only while bands_ is
// unchanged. A missing band shows as 0, and rank 0 means the player has no rank.
void WorldBossRankLayer::drawOwn() {
  const rules::Standing standing = rules::standingOf(bands_, myRank_);
  const std::string mine = kitText("Arena", "myRank") + (myRank_ == 0 ? kitText("Arena", "NoRank") : std::to_string(myRank_));
  cell::setText(uimap_, "Text_jiangli_phb_N", mine);
  const rules::Band* current = standing.current ? &bands_[*standing.current] : nullptr;
  cell::setText(uimap_, "Text_diamond_phb_N", std::to_string(current ? current->first : 0));
  cell::setText(uimap_, "Text_yongqi_phb_N", std::to_string(current ? current->second : 0));
  const rules::Band* target = standing.target ? &bands_[*standing.target] : nullptr;
  // The target is the band's worst rank, the lowest placing that still earns it: for a band of
  // 4-10 the text shows 10.
  cell::setText(uimap_, "Text_rank_target_N", kitText("Arena", "objectiveRanking") + std::to_string(target ? target->worst : 0));
  cell::setText(uimap_, "Text_diamond_target_N", std::to_string(target ? target->first : 0));
  cell::setText(uimap_, "Text_yongqi_target_N", std::to_string(target ? target->second : 0));
}

void WorldBossRankLayer::onBoard(const pro_rank::SGetRankList& reply) {
  // The same reply type can carry other boards, which must not overwrite this list.
  if (reply.type() != rules::kDamageBoard) return;
  engine::ScrollView* list = list_rows::prepare(uimap_, "ScrollView_atk", reply.rank_data_size(), kBoardRow, kBoardMinHeight);
  boardRows_ = 0;
  for (int i = 0; list && i < reply.rank_data_size(); ++i) {
    const auto& entry = reply.rank_data(i);
    UiMap row = UiBuilder::shared().createCellNode("World_boss/Node_rank_playermessage");
    // A row that cannot be built is skipped, but its slot stays empty because place goes by i.
    // boardRows_ counts only the rows really placed.
    if (!row.root()) continue;
    list_rows::place(*list, row, i, kBoardRow);
    cell::setText(row, "Text_56", std::to_string(entry.rank()));
    cell::setText(row, "Text_tiaojian_N", entry.player_info().name());
    cell::setText(row, "Texe_integral_N", kitText("Rockets", "Damage") + std::to_string(entry.score()));
    cell::setText(row, "Text_dm_N", kitText("playerInfo", "Power") + std::to_string(entry.player_info().power()));
    // The id is copied out because the button may be pressed long after the reply that entry
    // refers to is gone.
    const std::int64_t player = entry.player_info().player_id();
    onRelease(row.find("Button_lingqu"), true, [this, player] {
      // takeOr falls back to nullptr, in which case the press opens nothing.
      if (auto card = Roads::shared().takeOr<engine::NodePtr>(friend_road::PlayerCard, player, nullptr)) addChild(card, 10);
    });
    ++boardRows_;
  }
  drawBands();
}

void WorldBossRankLayer::drawBands() {
  // Hidden bands are filtered out first, so that list size, slots and stripes count only what is
  // shown. If the third of five bands is hidden, the fourth takes index 2 and no gap appears.
  std::vector<const rules::Band*> shown;
  for (const auto& band : bands_)
    if (band.shown) shown.push_back(&band);
  engine::ScrollView* list = list_rows::prepare(uimap_, "ScrollView_rank_reward", static_cast<int>(shown.size()), kBandRow, kBandsMinHeight);
  if (list == nullptr) return;
  const std::vector<Row> none;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const rules::Band& band = *shown[i];
    UiMap row = UiBuilder::shared().createCellNode("World_boss/Node_boss_reward");
    if (!row.root()) continue;
    list_rows::place(*list, row, static_cast<int>(i), kBandRow);
    cell::setText(row, "Text_player_rank_1_N", std::to_string(band.best) + "-" + std::to_string(band.worst));
    DyDataManager* model = kitModel();
    const std::vector<Row> rewards = model ? model->config().list("st_reward", band.rewardId) : none;
    // The row has two icon places, so further rewards are ignored and with fewer the layout's own
    // image stays. Only the icons come from st_reward; the amounts below are the band's first and
    // second.
    for (std::size_t k = 0; k < 2 && k < rewards.size(); ++k) {
      const FrameRecord frame =
          CellHelper::frameReward(rewards[k].whole("reward_type"), rewards[k].integer("item_id"));
      cell::setImage(row, k == 0 ? "Image_shengwang_1" : "Image_shengwang_2", frame.type_icon);
    }
    cell::setText(row, "Text_player_rank_2_N", std::to_string(band.first));
    cell::setText(row, "Text_player_rank_3_N", std::to_string(band.second));
    // Every second row gets the backing image, starting with index 1.
    cell::setVisible(row, "Image_rank_di", i % 2 == 1);
  }
}

}  // namespace app
