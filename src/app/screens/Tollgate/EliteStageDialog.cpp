/*
 * Fills the two dialogs of elite stages from the config tables and the records, and starts the
 * battle from them. The base constructor takes the stage from the shared records, so
 * current_tollgate_id has to be set before a dialog is made; the derived constructors then build
 * on stage_ and run the opening effect last, once their widgets are filled. A tap on the challenge
 * button ends in startBattle, in one dialog after checks of tries, energy and tutorial, in the
 * other directly.
 */
#include "app/screens/Tollgate/EliteStageDialog.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/StageBattleStart.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

using campaign::guideStep;
using campaign::records;
using campaign::role;

using campaign::tollgateText;

// Gives an empty list for id 0 or without a model, so callers handle "no reward" and "no data"
// alike.
std::vector<RewardInfo> rewardList(std::int64_t id) {
  DyDataManager* model = kitModel();
  if (model == nullptr || id == 0) return {};
  return rewardsFromTableRows(model->config().list("st_reward", id));
}

// Fills one reward cell of a layout, or hides it when reward is null. A name the layout lacks is
// skipped. The pointer is used only during the call, so callers may pass an element of a local
// list.
void fillCell(UiMap& ui, const std::string& name, const RewardInfo* reward) {
  engine::Node* node = ui.find(name);
  if (node == nullptr) return;
  node->setVisible(reward != nullptr);
  if (reward == nullptr) return;
  UiMap cell = CellHelper::initWithNode(node->shared_from_this());
  CellHelper::setCell(cell, reward->reward_type, reward->item_id, reward->number, true);
}

}  // namespace

EliteStageDialog::EliteStageDialog(const std::string& layout) {
  buildLayout(layout);
  DyTollgate& tollgate = records();
  stage_ = tollgate.current_tollgate_id;
  const Row row = kitRow("st_tollgate", stage_);
  uimap_.at<engine::Text>("Text_name_N").setString(row.text("name"));
  uimap_.at<engine::Button>("Button_close").addClickEventListener([this](engine::Widget&) {
    // Reset before the closing effect starts, so the viewed stage is already forgotten while the
    // dialog fades.
    records().look_tollgate_id = 0;
    closeWithEffect();
  });
  uimap_.at<engine::Button>("Button_buzhen").setTitleText(tollgateText("lineup"));
  uimap_.at<engine::Button>("Button_buzhen").addClickEventListener([](engine::Widget&) { FormationLayer::open(); });
  uimap_.at<engine::Button>("Button_challenge").setTitleText(tollgateText("challenge"));
  // The boss is found over three tables: the stage names its monster group, the group its
  // master_id, and that monster row the hero_id whose head is drawn.
  const Row group = kitRow("st_monster_group", row.integer("monster_group1"));
  // The boss's head is a round head node (its picture and two frame halves), not a head cell.
  if (engine::Node* boss = uimap_.find("FileNode_head"))
    HeadUIHelper::setHero(*boss, kitRow("st_monster", group.integer("master_id")).integer("hero_id"), 1, false);
  // Taken when the dialog opens, so these are the values from before the battle. Without a role
  // nothing is stored.
  if (RoleData* player = role()) {
    const auto& info = player->player_info();
    tollgate.setPlayerTemp(info.level, info.exp, info.gold, info.energy);
  }
}

void EliteStageDialog::startBattle(std::int64_t exp, std::int64_t gold) { startStageBattle(exp, gold, false); }

TollgateEliteMessageLayer::TollgateEliteMessageLayer() : EliteStageDialog("Copy_of__elite/Node_tiaozhan") {
  const Row row = kitRow("st_tollgate", stage_);
  updateTL();
  uimap_.at<engine::Text>("Text_strength_N").setString(tollgateText("Energy_consumption") + std::to_string(row.integer("energy")));
  uimap_.at<engine::Text>("Text_conditions").setString(tollgateText("star_conditions"));
  const int stars = records().getTollgateStarNum(stage_);
  // These pictures go by the number of stars: 2 stars show pictures 1 and 2, whichever conditions
  // were met.
  for (int k = 1; k <= 3; ++k) uimap_.at("Image_star_" + std::to_string(k)).setVisible(stars >= k);
  fillConditions();
  TollgateFirstkillInfoLayer::showLine(uimap_, "Image_firstkill", "Text_firstkill_N", "Text_firstkill_N", stage_);
  uimap_.at<engine::Button>("Button_challenge").addClickEventListener([this](engine::Widget&) { onChallengeTap(); });
  openEffect();
}

std::string TollgateEliteMessageLayer::conditionText(const std::string& format, int condition, std::int64_t param) {
  return condition == 1 ? format : fillText(format, {static_cast<long long>(param)});
}

void TollgateEliteMessageLayer::fillConditions() {
  const Row row = kitRow("st_tollgate", stage_);
  // Holds the single stars that were won, unlike the plain count used for the title pictures.
  const std::vector<StarEntry> met = records().getTollgateStar(stage_);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const std::string prefix = "star" + n;
    const int condition = row.whole(prefix + "_condition");
    uimap_.at<engine::Text>("Text_tiaojian_" + n)
        .setString(conditionText(global::Language().item("winStarDesEx", condition), condition, row.integer(prefix + "_cond_param")));
    const auto rewards = rewardList(row.integer(prefix + "_reward"));
    // A condition's cell has room for one reward, so only the first of its list is shown; an empty
    // list hides the cell.
    fillCell(uimap_, "FileNode_" + n, rewards.empty() ? nullptr : &rewards.front());
    // Matched by star number, not by count: if stars 1 and 3 were won, conditions 1 and 3 are
    // ticked and condition 2 stays gray.
    const bool done = std::any_of(met.begin(), met.end(), [k](const StarEntry& e) { return e.star == k; });
    if (engine::Node* star = uimap_.find("Image_star_tiaojian_" + n)) setGray(*star, !done);
    if (engine::Node* cell = uimap_.find("FileNode_" + n))
      if (engine::Node* tick = findBelow(*cell, "Image_duihao")) tick->setVisible(done);
  }
}

// Writes the tries left and the gains at the player's level. The tries never show below zero: with
// 5 allowed and 7 used the text reads 0/5.
void TollgateEliteMessageLayer::updateTL() {
  const Row row = kitRow("st_tollgate", stage_);
  const std::int64_t allowed = row.integer("battle_times");
  const int level = kitPlayerLevel();
  uimap_.at<engine::Text>("Text_today_num_N")
      .setString(tollgateText("Today_the_number") + std::to_string(std::max<std::int64_t>(0, allowed - records().getTollgateTimes(stage_))) +
                 "/" + std::to_string(allowed));
  uimap_.at<engine::Text>("Text_jlb_num_N")
      .setString(tollgateText("elite_coin") + std::to_string(kitRow("st_player_level_config", level).integer("jinglingbi")));
  uimap_.at<engine::Text>("Text_exp_num_N").setString(tollgateText("exp") + std::to_string(CFightData::getPkEliteExp(level)));
}

void TollgateEliteMessageLayer::onEnter() {
  whileShown([] { return TollgateFirstkillInfoLayer::openOnInfoReply(); });
  UILayer::onEnter();
}

// The order of the checks decides the answer when several apply: without tries and without energy
// it is NoTries, and the tutorial counts only when both are there. All input comes in as
// arguments, so the result does not depend on an open dialog.
TollgateEliteMessageLayer::Challenge TollgateEliteMessageLayer::challengeOf(const DyTollgate& tollgate, int stage, std::int64_t guide) {
  if (tollgate.getCanPkTimes(stage) <= 0) return Challenge::NoTries;
  if (tollgate.getCanPkNumber(stage) <= 0) return Challenge::NoEnergy;
  return guide == 0 ? Challenge::Start : Challenge::Tutorial;
}

void TollgateEliteMessageLayer::onChallengeTap() {
  switch (challengeOf(records(), stage_, guideStep())) {
    case Challenge::NoTries: return MoveMessage::show(kitText("not_enough_count"));
    case Challenge::NoEnergy:
      // Too little energy leads to the bag's AddTLEx instead of a message; without a model the tap
      // does nothing.
      if (DyDataManager* model = kitModel()) model->bagData().AddTLEx();
      return;
    // During a tutorial step this handler deliberately leaves the tap without effect.
    case Challenge::Tutorial: return;
    case Challenge::Start: return OnChallenge();
  }
}

// Makes no checks of its own; for a tap onChallengeTap has made them. Exp and gold follow from the
// player's level, not from the stage.
void TollgateEliteMessageLayer::OnChallenge() {
  const int level = kitPlayerLevel();
  startBattle(CFightData::getPkEliteExp(level), CFightData::getPkGlod(level));
}

TollgateEliteYCMessageLayer::TollgateEliteYCMessageLayer() : EliteStageDialog("Copy_of__elite/tiaozhan_yincang") {
  uimap_.at<engine::Text>("Text_first_reward").setString(tollgateText("first_clear_reward"));
  const auto rewards = rewardList(kitRow("st_tollgate", stage_).integer("first_reward"));
  // The layout sets the number of cells: the loop runs until the next FileNode_ name is missing.
  // With 2 rewards and 4 cells, cells 3 and 4 are hidden; rewards beyond the last cell are not
  // shown.
  for (int k = 1; uimap_.find("FileNode_" + std::to_string(k)) != nullptr; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    fillCell(uimap_, "FileNode_" + std::to_string(k), index < rewards.size() ? &rewards[index] : nullptr);
  }
  uimap_.at<engine::Button>("Button_challenge").addClickEventListener([this](engine::Widget&) { OnChallenge(); });
  openEffect();
}

void TollgateEliteYCMessageLayer::OnChallenge() { startBattle(0, 0); }

}  // namespace app
