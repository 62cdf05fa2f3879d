/*
 * Draws the rank-reward popup and keeps the war's claim flag in step with it. The constructor
 * fills the two point labels and draws the rows from the flags it was given. A press on a row's
 * button only sends the request; the SGetGuildRankReward reply replaces flags_ and draws the rows
 * again. Each drawing first goes through UpDataRedPoint, so the red point and the rows rest on the
 * same flags_ and weekMax_.
 */
#include "app/screens/Leagues/LeaguesReward.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/records/Leagues/LeaguesWarRules.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <string>

namespace app {

namespace {
constexpr float kRewardRowHeight = 145;
}

LeaguesReward::LeaguesReward(std::int64_t guildRank, std::int64_t weekMaxRank, std::array<int, 6> flags)
    : UILayer(true), guildRank_(guildRank), weekMax_(weekMaxRank), flags_(flags) {
  setName("LeaguesReward");
  auto& map = buildLayout("League/league_war/reward");
  league_kit::fillLabel(map, "Text_jifen_N", {static_cast<long long>(weekMax_)});
  league_kit::fillLabel(map, "Text_dangqianjifen_N", {static_cast<long long>(guildRank_)});
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  drawTiers();
  openEffect();
}

void LeaguesReward::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SGetGuildRankReward, [this](const pro_guild_fight::SGetGuildRankReward* raw) {
      const int ret = league_kit::retOf(raw);
      // A refused claim shows its code and leaves flags_ and the drawn rows as they were.
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      flags_ = league_war::claimedFlags(league_kit::as<pro_guild_fight::SGetGuildRankReward>(raw).rewarded());
      drawTiers();
    });
  });
}

void LeaguesReward::OnExit() {
  flags_ = {};
  close();
}

void LeaguesReward::UpDataRedPoint() {
  // The flag is stored before the event goes out, so a listener that reads GetIsCanReceive during
  // the dispatch finds the new value.
  league_kit::fight().SetIsCanReceive(league_war::canClaim(league_kit::tables().warTiers, flags_, weekMax_));
  engine::eventDispatcher().dispatchCustom(league_war_event::OnUpdataLeaguesRedPoint);
}

void LeaguesReward::drawTiers() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward"));
  // Stands ahead of the list check so that the claim flag is renewed even when the layout has no
  // ScrollView_reward.
  UpDataRedPoint();
  if (!list) return;
  const auto order = league_war::tierOrder(league_kit::tables().warTiers, flags_);
  // rows_ and order_ are emptied and later pushed together, so one index names the same row in
  // both; a row whose layout gave no root enters neither.
  rows_.clear();
  order_.clear();
  league_kit::fillRows(*list, static_cast<int>(order.size()), kRewardRowHeight, [&](int i) -> engine::NodePtr {
    const WarRankTier& tier = *order[static_cast<std::size_t>(i)];
    UiMap row = UiBuilder::shared().createCellNode("League/league_war/Node_reward");
    if (!row.root()) return nullptr;
    for (int k = 0; k < 4; ++k) {
      // Slots count from 0 and nodes from 1: hasSlot[2] governs FileNode_reward_3.
      const std::string name = "FileNode_reward_" + std::to_string(k + 1);
      engine::Node* node = row.find(name);
      if (!node) continue;
      node->setVisible(tier.hasSlot[k]);
      if (!tier.hasSlot[k]) continue;
      UiMap cell = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setCell(cell, tier.slot[k].item_type, tier.slot[k].item_id, tier.slot[k].item_number, true);
    }
    social::setLabel(row, "Text_tiaojian_N", fillText(league_kit::text("LeaguePointsUp"), {static_cast<long long>(tier.guild_rank)}));
    social::setLabel(row, "Text_jindu_N", fillText(kitText("Activity", "Activity_11_2"),
                                                   {static_cast<long long>(weekMax_), static_cast<long long>(tier.guild_rank)}));
    const bool claimed = league_war::flagOf(flags_, tier.config_id) == 1;
    social::setShown(row, "Image_receive", claimed);
    social::setShown(row, "Button_receive", !claimed);
    if (!claimed) {
      const int id = tier.config_id;
      // The id is captured by value, because tier is a reference local to the drawing of this row.
      onRelease(row.find("Button_receive"), true, [id] {
        pro_guild_fight::CGetGuildRankReward ask;
        ask.set_config_id(id);
        kitSend(game_cmd::CGetGuildRankReward, ask);
      });
      // Reaching the threshold exactly is enough: with tier.guild_rank 300, a weekMax_ of 300
      // enables the button and 299 disables it.
      league_kit::setEnabled(row, "Button_receive", weekMax_ >= tier.guild_rank);
    }
    rows_.push_back(row);
    order_.push_back(tier.config_id);
    return row.root();
  });
}

}  // namespace app
