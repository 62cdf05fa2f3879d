/*
 * Lists the damage tiers and lets the player claim them. updateUI rebuilds the rows from the
 * configuration and the shared DyTollgate record. A tap stores the tier's threshold in asked_ and
 * sends it, and onReward uses that stored value to find the tier, since it reads just the result
 * code from the reply. A successful claim is marked in the record first, then shown, then
 * announced to the other views.
 */
#include "app/screens/OlderStages/GoldTollgateRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
namespace kit = older_stage_kit;
}  // namespace

GoldTollgateRewardLayer::GoldTollgateRewardLayer() {
  buildLayout("DailyCopyUIall/DailyCopyUIView_goldBattleRewardView");
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SFetchGoldReward, [this](const pro_buy_gold::SFetchGoldReward* msg) { onReward(msg); });
  });
  updateUI();
  openEffect();
}

void GoldTollgateRewardLayer::updateUI() {
  DyTollgate* tollgate = kit::tollgate();
  const ConfigData* config = kit::config();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (tollgate == nullptr || config == nullptr || list == nullptr) return;
  uimap_.at<engine::Text>("Text_todayTotalHurt_N").setString(std::to_string(tollgate->gold_gate_hurt));
  // The list and rows_ are emptied together, so rows_ keeps matching the cells on screen after a
  // rebuild.
  list->removeAllChildren();
  rows_.clear();
  const auto tiers = older_stages::goldTiers(*config, tollgate->gold_gate_hurt, tollgate->gold_gate_reward);
  const engine::Size view = list->contentSize();
  const float inner = older_stages::innerHeightFor(static_cast<int>(tiers.size()), kRowHeight, view.height);
  list->setInnerContainerSize({view.width, inner});
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const auto& tier = tiers[i];
    UiMap cell = UiBuilder::shared().createCellNode("DailyCopyUIall/DailyCopyUIView_goldBattleRewardViewItem");
    if (!cell.root()) continue;
    // Rows are placed by their centres, from the top down. With an inner height of 350 the first
    // centre is 350 - 35 = 315, the second 245 and the fifth 35; the margin is half a row, so five
    // rows fill that height exactly.
    kit::centreCell(cell, {view.width / 2, inner - kTopMargin - static_cast<float>(i) * kRowHeight}, {520, 64});
    cell.at<engine::Text>("Text_totalHurt_N").setString(std::to_string(tier.hurt));
    cell.at<engine::Text>("Text_goldCoin").setString("x" + std::to_string(tier.gold));
    if (auto* mark = cell.find("Image_baseMap_03")) mark->setVisible(tier.claimed);
    if (auto* get = dynamic_cast<engine::Button*>(cell.find("Button_get"))) {
      // A claimed tier swaps its button for the mark. A tier not yet reached keeps the button, but
      // dimmed and without touch.
      get->setVisible(!tier.claimed);
      get->setBright(tier.claimable);
      // The threshold is copied for the callback because tiers is local to this method and is gone
      // when the button is tapped.
      const std::int64_t hurt = tier.hurt;
      onRelease(get, true, [this, hurt] { requestReward(hurt); });
      // Set after onRelease, so the tier's state has the last word on whether the button takes
      // touches.
      get->setTouchEnabled(tier.claimable);
    }
    list->addChild(cell.root());
    rows_.push_back(std::move(cell));
  }
}

void GoldTollgateRewardLayer::requestReward(std::int64_t hurt) {
  // The reply handler needs this threshold to find the tier; -1 means no claim is waiting.
  asked_ = hurt;
  pro_buy_gold::CFetchGoldReward request;
  request.set_hurt(hurt);
  kitSend(game_cmd::CFetchGoldReward, request);
}

void GoldTollgateRewardLayer::onReward(const pro_buy_gold::SFetchGoldReward* reply) {
  const std::int64_t hurt = asked_;
  // Cleared before any check, so a failed claim does not linger and a reply without a request of
  // this layer is dropped by the test below.
  asked_ = -1;
  if (reply == nullptr || hurt < 0) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  DyTollgate* tollgate = kit::tollgate();
  const ConfigData* config = kit::config();
  if (tollgate == nullptr || config == nullptr) return;
  std::int64_t gold = 0;
  // The tiers are computed anew from the record, and the one with the requested threshold supplies
  // both the mark and the gold to show.
  for (const auto& tier : older_stages::goldTiers(*config, tollgate->gold_gate_hurt, tollgate->gold_gate_reward))
    if (tier.hurt == hurt) {
      // The mark is combined with the earlier ones, so previous claims survive: 1 | 2 gives 3.
      tollgate->gold_gate_reward |= tier.mark;
      gold = tier.gold;
    }
  // The mark must be set by now, or the rebuilt row would still offer the claim. The event comes
  // last for the same reason: its listeners read the record.
  updateUI();
  RewardTip::addToShow(static_cast<int>(Define::Reward_Type::RW_PROP), Define::Special_Item_Id::gold, gold);
  kitEvent(QelEvent::GoldRewardDataChange);
}

}  // namespace app
