/*
 * Runs the dialog of one stage, where the player can challenge it, sweep it or buy a reset of its
 * daily tries. The constructor takes the stage from current_tollgate_id and fills the fixed parts,
 * while updateTL redraws the counts and button titles whenever a reset or exchange event changes
 * them. The challenge button has two roles: isReset decides both its title and what a tap does. On
 * entering, checkGuide may tie the tutorial to that same button, and challengeWithGuide then
 * starts the battle and moves the saved tutorial step on.
 */
#include "app/screens/Tollgate/TollgateMessageLayer.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"
#include "app/screens/Tollgate/TollgateSweeping.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/StageBattleStart.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/TutorialStageWait.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"
#include "pro_tollgate.pb.h"

#include <map>

namespace app {

namespace {

using campaign::guideStep;
using campaign::records;
using campaign::role;

// Matches the layout nodes FileNode_1 to FileNode_4; drops past the fourth are not shown.
constexpr int kDropCells = 4;
// Stages of this type count their tries in one shared counter and have no sweep button.
constexpr int kEliteType = 2;

using campaign::tollgateText;
int playerLevel() { return kitPlayerLevel(); }

}  // namespace

// The number of resets already bought is the index of the next price. With three prices listed, 2
// bought gives the third price and 3 bought gives nullopt.
std::optional<std::int64_t> TollgateMessageLayer::nextResetPrice(const DyTollgate& tollgate, int stage) {
  const std::vector<long long> prices =
      strToArray(kitModel() != nullptr ? kitModel()->config().constText("price_fubenchongzhi") : std::string());
  // A list shorter than the resets allowed offers no further reset.
  const auto bought = static_cast<std::size_t>(tollgate.getTollgateResetTimes(stage));
  if (bought >= prices.size()) return std::nullopt;
  return prices[bought];
}

// The allowance comes from the player's VIP level functions. Without a role it is 0, so isReset
// offers no reset.
int TollgateMessageLayer::resetsPerDay() {
  return role() != nullptr ? static_cast<int>(role()->getCurVipFunctionValue(Define::VIP_OpenFunctionType::MainDaily)) : 0;
}

// stage_ and TollgateType have to be set before updateTL runs, because it reads the stage's row
// and picks the counter by type.
TollgateMessageLayer::TollgateMessageLayer(std::function<void()> onClose) : onClose_(std::move(onClose)) {
  buildLayout("TollgateUIall/tiaozhan");
  DyTollgate& tollgate = records();
  stage_ = tollgate.current_tollgate_id;
  const Row row = kitRow("st_tollgate", stage_);
  TollgateType = row.whole("tollgate_type");

  uimap_.at<engine::Button>("Button_close").addClickEventListener([this](engine::Widget&) { onClosed(); });
  uimap_.at<engine::Button>("Button_challenge").addClickEventListener([this](engine::Widget&) { onChallengeTap(); });
  uimap_.at<engine::Button>("Button_sweep").addClickEventListener([this](engine::Widget&) { onSweepTap(); });
  uimap_.at<engine::Button>("Button_lineup").addClickEventListener([](engine::Widget&) { FormationLayer::open(); });
  uimap_.at<engine::Button>("Button_lineup").setTitleText(tollgateText("lineup"));
  const auto start = FastGoHelper::shared().nCurstartpoint;
  // The way back is shown for these two starting points. The tap handler relies on that: it
  // dereferences start, and its else branch takes anything but the first as the second.
  const bool fromGrowth = start && (*start == FastGoIds::UI_ID_Equip_SJ || *start == FastGoIds::UI_ID_Pet_TP);
  uimap_.at("Button_back").setVisible(fromGrowth);
  uimap_.at<engine::Button>("Button_back").addClickEventListener([start](engine::Widget&) {
    FastGoHelper& go = FastGoHelper::shared();
    go.clearRecord();
    if (*start == FastGoIds::UI_ID_Equip_SJ) {
      const int kind = kitModel() != nullptr ? kitModel()->teamFormationData().nCurSeleEquip : 1;
      go.directlyGoto(FastGoIds::UI_ID_Equip_SJ, kind);
    } else {
      go.directlyGoto(FastGoIds::UI_ID_Pet_TP);
    }
  });

  if (RoleData* player = role()) {
    const auto& info = player->player_info();
    tollgate.setPlayerTemp(info.level, info.exp, info.gold, info.energy);
  }
  updateTL();
  uimap_.at<engine::Text>("Text_energy").setString(tollgateText("Energy_consumption") + std::to_string(row.integer("energy")));
  star_ = tollgate.getTollgateStarNum(stage_);
  // With 2 stars, images 1 and 2 are shown and image 3 is hidden.
  for (int s = 1; s <= 3; ++s) uimap_.at("Image_star_" + std::to_string(s)).setVisible(star_ >= s);
  uimap_.at<engine::Text>("Text_name").setString(row.text("name"));

  // The boss is found through three tables: the stage names a monster group, the group its master
  // monster, and the monster the hero whose head is drawn.
  const Row group = kitRow("st_monster_group", row.integer("monster_group1"));
  const Row monster = kitRow("st_monster", group.integer("master_id"));
  // The boss's head is a round head node (its picture and two frame halves), not a head cell.
  if (engine::Node* boss = uimap_.find("FileNode_boss")) HeadUIHelper::setHero(*boss, monster.integer("hero_id"), 1, false);

  TollgateFirstkillInfoLayer::showLine(uimap_, "Image_firstkill", "Text_firstkill", "Image_firstkill", stage_);
  uimap_.at<engine::Text>("Text_drops").setString(tollgateText("drops"));
  fillDrops();
  // With the sweep button gone, the challenge button moves to half the panel's width to stand in
  // the middle.
  if (TollgateType == kEliteType) {
    uimap_.at("Button_sweep").setVisible(false);
    uimap_.at("Button_challenge").setPositionX(uimap_.at("Panel_main").contentSize().width / 2);
  }
  openEffect();
}

// Collects the rewards of three columns in order, where an id of 0 means the column has none, then
// fills the cells from the left. Three drops fill cells 1 to 3 and hide cell 4; with six, the last
// two are left out, so the column order decides what is seen.
void TollgateMessageLayer::fillDrops() {
  std::vector<RewardInfo> drops;
  if (DyDataManager* model = kitModel()) {
    const Row row = kitRow("st_tollgate", stage_);
    for (const char* column : {"normal_reward", "seq_reward_1", "seq_reward_2"})
      if (const auto id = row.integer(column); id != 0)
        for (const RewardInfo& reward : rewardsFromTableRows(model->config().list("st_reward", id))) drops.push_back(reward);
  }
  for (int k = 1; k <= kDropCells; ++k) {
    engine::Node* node = uimap_.find("FileNode_" + std::to_string(k));
    if (node == nullptr) continue;
    const bool filled = static_cast<std::size_t>(k) <= drops.size();
    node->setVisible(filled);
    if (!filled) continue;
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    const RewardInfo& drop = drops[static_cast<std::size_t>(k - 1)];
    CellHelper::setCell(cell, drop.reward_type, drop.item_id, std::string(), true);
  }
}

void TollgateMessageLayer::onEnter() {
  whileShown([this] {
    return kitOnReply(game_cmd::SResetTollgate, [this](const pro_tollgate::SResetTollgate* reply) {
      const int ret = reply != nullptr ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // The records take the reset first; updateTL reads them, so the other order would redraw the
      // old counts and leave the button titled as a reset.
      records().resetTollgateCallback(stage_);
      updateTL();
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::GCEchange, this, [this] { updateTL(); }); });
  whileShown([] { return TollgateFirstkillInfoLayer::openOnInfoReply(); });
  // Nothing is set up here; what matters is the returned function, which clears the shortcut
  // record when the dialog is no longer shown.
  whileShown([] { return [] { FastGoHelper::shared().clearRecord(); }; });
  UILayer::onEnter();
  checkGuide();
}

// Called from the constructor as well as from the reply and event handlers, so it sets texts from
// the current records and keeps no state of its own.
void TollgateMessageLayer::updateTL() {
  const DyTollgate& tollgate = records();
  const Row row = kitRow("st_tollgate", stage_);
  uimap_.at<engine::Button>("Button_sweep").setTitleText(fillText(tollgateText("sweeping_x"), {tollgate.getCanPkNumber10(stage_)}));
  uimap_.at<engine::Button>("Button_challenge").setTitleText(isReset() ? tollgateText("resetEx") : tollgateText("challenge"));
  const std::int64_t allowed = row.integer("battle_times");
  // Type 1 counts tries per stage, the elite type uses one number for all its stages, and other
  // types count as unused. With 10 allowed and 3 used the text ends in "7/10".
  const std::int64_t used = TollgateType == 1 ? tollgate.getTollgateTimes(stage_)
                            : TollgateType == kEliteType ? tollgate.elite_tollgate_times
                                                          : 0;
  uimap_.at<engine::Text>("Text_times")
      .setString(tollgateText("Today_the_number") + std::to_string(allowed - used) + "/" + std::to_string(allowed));
  // Gold and experience depend on the player's level, not on the stage.
  uimap_.at<engine::Text>("Text_gold").setString(tollgateText("gold") + std::to_string(CFightData::getPkGlod(playerLevel())));
  uimap_.at<engine::Text>("Text_exp").setString(tollgateText("exp") + std::to_string(CFightData::getPkExp(playerLevel())));
}

// True when the tries are used up, a reset is left today, the price list still has an entry and
// the player's diamonds cover it; an exact match is enough. If the player cannot pay, the button
// keeps its challenge title and a tap reports that no tries are left.
bool TollgateMessageLayer::isReset() const {
  const DyTollgate& tollgate = records();
  if (tollgate.getCanPkTimes(stage_) != 0) return false;
  if (resetsPerDay() - tollgate.getTollgateResetTimes(stage_) <= 0) return false;
  const auto price = nextResetPrice(tollgate, stage_);
  return price && role() != nullptr && *price <= role()->player_info().diamond;
}

void TollgateMessageLayer::onReset() { askReset(stage_); }

// The answer handler holds the stage and callback by value and not the dialog, so it does not
// depend on the dialog still being open. afterSend runs once the request is sent, before the
// server has replied. The price falls back to 0 without a next price, so callers check first, as
// onChallengeTap does through isReset.
void TollgateMessageLayer::askReset(int stage, std::function<void()> afterSend) {
  const auto price = nextResetPrice(records(), stage).value_or(0);
  const int perDay = resetsPerDay();
  // Includes the reset being offered: with 3 a day and 1 bought, the question says 2 are left.
  const int left = perDay - records().getTollgateResetTimes(stage);
  Alert::show("", fillText(tollgateText("isReset_x"), {static_cast<long long>(price), left, perDay}), Alert::TYPE_YES_NO,
              [stage, afterSend](std::optional<bool> answer) {
                // Closing the question without an answer counts as a no.
                if (!answer.value_or(false)) return;
                pro_tollgate::CResetTollgate request;
                request.set_tollgate_id(stage);
                kitSend(game_cmd::CResetTollgate, request);
                if (afterSend) afterSend();
              });
}

void TollgateMessageLayer::onChallengeTap() {
  DyTollgate& tollgate = records();
  // Must come before the check for tries: isReset needs them to be 0, so the other order would end
  // in the message and the reset could not be reached.
  if (isReset()) return onReset();
  if (tollgate.getCanPkTimes(stage_) == 0) return MoveMessage::show(kitText("not_enough_count"));
  if (tollgate.getCanPkNumber(stage_) == 0) {
    if (DyDataManager* model = kitModel()) model->bagData().AddTLEx();
    return;
  }
  // The stage a lost tutorial battle waits at: its challenge goes on with the tutorial, as the
  // hand's would.
  if (guideStep() == 0 && TutorialStageWait::stageOpened(stage_)) return challengeWithGuide();
  // While a tutorial step is pending the tap starts nothing here; the battle then starts from the
  // callback that checkGuide gives to the guide.
  if (guideStep() == 0) OnChallenge();
}

// Unlike the challenge button, this one offers no reset when the tries are used up and just shows
// the message. The star check uses the count read when the dialog was built.
void TollgateMessageLayer::onSweepTap() {
  DyTollgate& tollgate = records();
  const double sweepLevel = kitConst("level_tollgate_saodang");
  if (playerLevel() < sweepLevel) return MoveMessage::show(tollgateText("opensweeping16"));
  if (star_ < 3) return MoveMessage::show(tollgateText("ThreeStar_to_sweep"));
  if (tollgate.getCanPkTimes(stage_) == 0) return MoveMessage::show(kitText("not_enough_count"));
  if (tollgate.getCanPkNumber10(stage_) == 0) {
    if (DyDataManager* model = kitModel()) model->bagData().AddTLEx();
    return;
  }
  UILayer::show<TollgateSweeping>();
}

// Passes the same level-based amounts that updateTL shows, experience first and gold second.
void TollgateMessageLayer::OnChallenge() {
  startStageBattle(CFightData::getPkExp(playerLevel()), CFightData::getPkGlod(playerLevel()), true);
}

void TollgateMessageLayer::checkGuide() {
  RoleData* player = role();
  if (player == nullptr) return;
  // A reference into the player's own data, so assigning to it here or in the callback changes the
  // saved step itself.
  auto& step = player->player_info().guide;
  if (step == 129 || step == 130) {
    // The dialogues chain through the recursive call: 129 is followed by 130, then 130 by 75, and
    // at 75 the lookup below decides whether the challenge button is pointed out.
    const double next = step == 129 ? 130 : 75;
    NewGuildeLayer::showDialogue([this, &step, next] {
      step = next;
      checkGuide();
    }, step);
    return;
  }
  const auto found = TutorialStageWait::challengeSteps().find(step);
  if (found == TutorialStageWait::challengeSteps().end()) return;
  if (step != 91) TouchLock::shared().enableTouch();
  NewGuildeLayer::show(uimap_.find("Button_challenge"), [this] { challengeWithGuide(); });
}

// A step without an entry in challengeSteps starts a plain battle and is left unchanged.
void TollgateMessageLayer::challengeWithGuide() {
  RoleData* player = role();
  if (player == nullptr) return;
  auto& step = player->player_info().guide;
  const auto found = TutorialStageWait::challengeSteps().find(step);
  if (found == TutorialStageWait::challengeSteps().end()) return OnChallenge();
  OnChallenge();
  NewGuildeLayer::sendCurGuideCount();
  // The step moves on last, so the battle start and sendCurGuideCount are both called while it
  // still names the step being finished.
  step = found->second;
}

// Forgets the stage and tells the opener before the closing effect begins. The callback is
// optional.
void TollgateMessageLayer::onClosed() {
  records().look_tollgate_id = 0;
  if (onClose_) onClose_();
  closeWithEffect();
}

}  // namespace app
