/*
 * Runs a chain of sweep requests for one stage, in which a successful reply can trigger the next
 * request. sendRun sends one request, its reply reaches onMopUp, and addReward draws the row, adds
 * to the totals and then either sends again or ends the series with a total row. The stop button
 * lives in a layer of its own, outside this window; pressing it clears isAutoing_, and a reply
 * still on its way is drawn before the total. The run number, totals and placed rows belong to one
 * series and are cleared together by resetSeries.
 */
#include "app/screens/Tollgate/TollgateSweeping.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsDanLayer.h"
#include "app/screens/kit/tipsKZRLayer.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

using campaign::records;

using campaign::tollgateText;

// Serves both the row of one run and the total row, so both layouts need the FileNode_reward_
// cells and Text_nothing.
void fillSweepCells(UiMap& row, const std::vector<RewardInfo>& rewards) {
  fillFixedRewardCells(row, "FileNode_reward_", rewards);
  row.at("Text_nothing").setVisible(rewards.empty());
}

}  // namespace

TollgateSweeping::TollgateSweeping() {
  buildLayout("TollgateUIall/challenge/tiaozhan_tips");
  // Copied once, so a later change of current_tollgate_id does not redirect a running series.
  stage_ = records().current_tollgate_id;
  uimap_.at<engine::Text>("Text_title").setString(kitText("tollgate", "sweep"));
  uimap_.at<engine::Button>("Button_confirm").setTitleText(tollgateText("confirm"));
  uimap_.at<engine::Button>("Button_confirm").addClickEventListener([this](engine::Widget&) { closeWithEffect(); });
  uimap_.at<engine::Button>("Button_close").addClickEventListener([this](engine::Widget&) { closeWithEffect(); });
  uimap_.at<engine::Button>("Button_again").addClickEventListener([this](engine::Widget&) { isCanReset(); });
  resetSeries();
  openEffect();
}

// Needs the layout to be built, since it reaches into the list and the buttons. Setting isAutoing_
// again matters for a second series: the previous one ended with it false, and addReward would
// otherwise stop after the first reply.
void TollgateSweeping::resetSeries() {
  curNumber_ = 1;
  isAutoing_ = true;
  totalShown_ = false;
  allGold_ = allExp_ = 0;
  allRewards_.clear();
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_list");
  // cell_ also holds the total row, so this loop takes that out too. It has to run before the
  // clear, which drops the pointers it needs.
  for (const auto& row : cell_) list.removeChild(row.first.get());
  cell_.clear();
  contentHeight_ = 0;
  list.setInnerContainerSize(list.contentSize());
  for (const char* hidden : {"Button_again", "Button_confirm", "Button_return"}) uimap_.at(hidden).setVisible(false);
}

void TollgateSweeping::onEnter() {
  whileShown([this] { return kitOnEvent(QelEvent::VIPLevel, this, [this] { updateButton(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::GCEchange, this, [this] { updateButton(); }); });
  whileShown([this] {
    return kitOnReply(game_cmd::SMopUpTollgate, [this](const pro_tollgate::SMopUpTollgate* reply) {
      // A null reply takes the same path as a server error, so it adds no row and sends no further
      // request.
      if (reply == nullptr) return onMopUp(error_message::FAILUE, 0, {}, 0);
      onMopUp(reply->ret(), reply->gold(), rewardsFromProto(reply->rewards()), reply->gold_crit());
    });
  });
  UILayer::onEnter();
  records().recordPlayerLV();
  sendRun();
  OnCreateStop();
}

void TollgateSweeping::startSweeping() {
  resetSeries();
  records().recordPlayerLV();
  sendRun();
  OnCreateStop();
}

void TollgateSweeping::sendRun() {
  pro_tollgate::CMopUpTollgate request;
  request.set_tollgate_id(stage_);
  kitSend(game_cmd::CMopUpTollgate, request);
}

// The layer goes to the running scene and not into this window, so stop_ is kept as the handle by
// which OnStopSweeping removes it.
void TollgateSweeping::OnCreateStop() {
  auto layer = createUILayerEx();
  UiMap button = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_button");
  if (button.root()) {
    button.root()->setPosition(512, 320);  // the shared stop button stands below the centre
    layer->addChild(button.root());
    auto& stop = button.at<engine::Button>("Button_stop");
    stop.setTitleText(tollgateText("stop_sweeping"));
    stop.addClickEventListener([this](engine::Widget&) { OnStopSweeping(); });
  }
  stop_ = layer;
  addToRunningScene(layer, Define::Layer_Tag::WaitingLayer + 1);
}

void TollgateSweeping::onMopUp(int ret, std::int64_t gold, const std::vector<RewardInfo>& rewards, int goldCrit) {
  // An error leaves the series where it stands: no row, no further request.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  // The run is recorded before the event goes out, because the event makes updateButton read these
  // same records.
  records().updateTime(stage_, 1);
  kitEvent(QelEvent::GCEchange);
  addReward(gold, rewards, goldCrit);
  kitSound("Effect_saodang");
}

void TollgateSweeping::addReward(std::int64_t gold, const std::vector<RewardInfo>& rewards, int goldCrit) {
  const int n = curNumber_;
  // Experience is worked out here from the player's current level, while gold and drops come from
  // the reply.
  const std::int64_t exp = CFightData::getPkExp(kitPlayerLevel());
  allGold_ += gold;
  allExp_ += exp;
  UiMap row = UiBuilder::shared().createCellNode("TollgateUIall/challenge/tiaozhan_node");
  row.at<engine::Text>("Text_times").setString(fillText(tollgateText("mopup_times"), {n}));
  row.at<engine::Text>("Text_gold").setString(tollgateText("gold") + std::to_string(gold));
  row.at<engine::Text>("Text_exp").setString(tollgateText("exp") + std::to_string(exp));
  row.at<engine::Text>("Text_nothing").setString(tollgateText("no_drop"));
  fillSweepCells(row, rewards);
  for (const RewardInfo& drop : rewards) SaveOneReward(allRewards_, drop);
  auto& crit = row.at<engine::Text>("Text_crit");
  if (goldCrit == 0) {
    crit.setString("");
  } else {
    crit.setString("+" + std::to_string(getCritNumber(gold, goldCrit)) + kitItem("CRIT", goldCrit));
    crit.setTextColor(getCritColor(goldCrit));
  }
  placeRow(row.root(), kRowHeight);
  // curNumber_ is the number of the run being awaited, so it moves on before stopTest. After the
  // tenth row it is 11, which exceeds kMaxRuns and ends the series.
  curNumber_ = n + 1;
  // When the player has already pressed stop, stopTest is skipped and the row just drawn is the
  // last before the total.
  if (!isAutoing_ || stopTest()) {
    OnStopSweeping();
    addAllReward();
    return;
  }
  records().recordPlayerLV();
  sendRun();
}

// More than a plain query, since it calls tipsLeveUpLayer::show. That call comes first so that it
// is also made after the tenth run.
bool TollgateSweeping::stopTest() {
  if (tipsLeveUpLayer::show()) return true;
  if (curNumber_ > kMaxRuns) return true;
  return records().getCanPkNumber10(stage_) == 0;
}

// Adds a row at the bottom and places all rows anew, as y is measured from the bottom of a
// container that grows. In a view 500 high, the first row of 150 gets y 350; with four rows the
// container is 600 high, the first row moves to 450 and the fourth sits at 0. A null row returns
// before the height is counted, so it leaves no gap.
void TollgateSweeping::placeRow(const engine::NodePtr& row, float height) {
  if (!row) return;
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_list");
  contentHeight_ += height;
  const float innerHeight = std::max(contentHeight_, list.contentSize().height);
  list.setInnerContainerSize({list.contentSize().width, innerHeight});
  // Rows run from the top down: the earlier ones move up as the list grows.
  float top = innerHeight;
  cell_.push_back({row, height});
  list.addChild(row);
  for (const auto& [placed, rowHeight] : cell_) {
    top -= rowHeight;
    placed->setPosition(0, top);
  }
  // Brings the bottom of the container into view, where the newest row is.
  list.setInnerContainerPosition({0, 0});
}

void TollgateSweeping::addAllReward() {
  // One total per series; resetSeries lifts the guard.
  if (totalShown_) return;
  totalShown_ = true;
  UiMap total = UiBuilder::shared().createCellNode("TollgateUIall/challenge/Node_reward_all");
  total.at<engine::Text>("Text_title").setString(tollgateText("sweep_total"));
  total.at<engine::Text>("Text_gold").setString(tollgateText("gold") + std::to_string(allGold_));
  total.at<engine::Text>("Text_exp").setString(tollgateText("exp") + std::to_string(allExp_));
  total.at<engine::Text>("Text_nothing").setString(tollgateText("no_drop"));
  fillSweepCells(total, allRewards_);
  placeRow(total.root(), kTotalHeight);
}

// Reached from the stop button and from addReward. A press during a pending request runs it at
// once and the reply runs it again, so its steps must bear repeating; hence the check on stop_.
void TollgateSweeping::OnStopSweeping() {
  if (stop_) {
    stop_->removeFromParent();
    stop_.reset();
  }
  isAutoing_ = false;
  uimap_.at("Button_again").setVisible(true);
  uimap_.at("Button_confirm").setVisible(true);
  updateButton();
  tipsKZRLayer::show();
  tipsPetLayer::show();
}

// The label follows the same getCanPkTimes test as isCanReset, so the text matches what a press
// will do. The two conditions have to change together.
void TollgateSweeping::updateButton() {
  const DyTollgate& tollgate = records();
  auto& again = uimap_.at<engine::Button>("Button_again");
  again.setTitleText(tollgate.getCanPkTimes(stage_) > 0 ? fillText(tollgateText("sweeping_x"), {tollgate.getCanPkNumber10(stage_)})
                                                        : tollgateText("reset"));
}

void TollgateSweeping::isCanReset() {
  DyTollgate& tollgate = records();
  if (tollgate.getCanPkTimes(stage_) > 0) {
    if (tollgate.getCanPkNumber10(stage_) > 0) return startSweeping();
    // Tries remain but no run can be made now, so AddTLEx is called in place of a sweep.
    if (DyDataManager* model = kitModel()) model->bagData().AddTLEx();
    return;
  }
  const int perDay = TollgateMessageLayer::resetsPerDay();
  // With 2 resets per day and 2 used, left is 0 and the recharge question appears in place of a
  // price.
  const int left = perDay - tollgate.getTollgateResetTimes(stage_);
  DyDataManager* model = kitModel();
  if (left <= 0) {
    const Row vip = model != nullptr ? model->roleData().getCurVipCfgfunction(Define::VIP_OpenFunctionType::MainDaily) : Row{};
    // A dialog closed without an answer counts as no. The callback captures nothing of this
    // window, so it does not depend on the window still being open.
    Alert::show("", vip.text("error_content"), Alert::TYPE_YES_NO, [](std::optional<bool> answer) {
      if (answer.value_or(false) && kitRoutes().showRecharge) kitRoutes().showRecharge();
    });
    return;
  }
  const auto price = TollgateMessageLayer::nextResetPrice(tollgate, stage_);
  // The order of the tests guards the later ones: the price is read only if there is one, and the
  // diamonds only if there is a model. A price equal to the diamonds held passes.
  if (!price || model == nullptr || *price > model->roleData().player_info().diamond)
    return MoveMessage::show(kitText("not_enough_diamond"));
  // The callback closes this window; it does not start a new series.
  TollgateMessageLayer::askReset(stage_, [this] { close(); });
}

// Items keep the order in which they first dropped. If a list holds 3 of an item and 2 more of the
// same type and id arrive, the entry becomes 5 and the list does not grow.
void TollgateSweeping::SaveOneReward(std::vector<RewardInfo>& list, const RewardInfo& reward) {
  for (RewardInfo& held : list)
    if (held.reward_type == reward.reward_type && held.item_id == reward.item_id) {
      held.number += reward.number;
      return;
    }
  list.push_back(reward);
}

}  // namespace app
