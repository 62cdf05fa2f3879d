/*
 * Builds the victory screen in its constructor and then reveals it in timed steps. The constructor
 * takes the level and experience from before the battle where the kind shows them, then runs one
 * reveal chosen by battle kind. Each reveal sets up the layout through frame, fills and hides its
 * widgets at once, and hands its first step to titleThen. From there the steps chain through after
 * and showAt until finalStep sets isOver_, which lets a tap leave. For kinds with a level bar,
 * finalStep also starts the frame-by-frame fill, which closes on the player's current record.
 */
#include "app/screens/Battle/BattleSuccessLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/Battle/BattleCondition.h"
#include "app/records/Battle/BattleKinds.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using namespace battle_kind;

constexpr float EACH_DELAY = BattleSuccessLayer::EACH_DELAY;
// The first step of a reveal follows its title (and a stage's evaluation) by two steps.
constexpr float kAfterTitle = 2 * EACH_DELAY;

// Null while the application's globals are not running; textOf and itemOf then return empty
// strings, so the screen can still be built, without its texts.
const Language* texts() { return QelInit::isRunning() ? &global::Language() : nullptr; }

std::string textOf(std::string_view group, std::string_view key) {
  return texts() ? texts()->text(group, key) : std::string();
}

std::string itemOf(std::string_view list, long long index) { return texts() ? texts()->item(list, index) : std::string(); }

engine::Color3B colourOf(Rgb rgb) { return {rgb.r, rgb.g, rgb.b}; }

// A missing parent, a missing child and a child of another type all give null, so callers have one
// case to test.
engine::ArmatureNode* armatureByTag(engine::Node* parent, int tag) {
  return parent ? dynamic_cast<engine::ArmatureNode*>(parent->childByTag(tag)) : nullptr;
}

}  // namespace

// The chosen reveal runs inside this constructor and reads the snapshot fields through
// prepareLevelTexts, so those fields must be filled before the switch.
BattleSuccessLayer::BattleSuccessLayer(VictoryRecord wininfo, std::optional<VictoryDetail> detail,
                                       BattleResultSources sources)
    : wininfo_(std::move(wininfo)), detail_(std::move(detail)), sources_(sources) {
  setName("BattleSuccessLayer");
  // The reveals that show no experience read no snapshot.
  snapshot_ = !sources_.testBattle &&
              !isAnyOf(sources_.kind(), {Kind::dailyPVE, Kind::FightBack, Kind::Rockets, Kind::tower, Kind::worldboss});
  // Stays null when the kind shows no experience or the record holds no player. The fields then
  // keep their defaults: level 0 and experience 0 of DEFAULT_MAX_EXP.
  const BattleTempData::Player* before =
      snapshot_ && sources_.tollgate && sources_.tollgate->temp_data.player ? &*sources_.tollgate->temp_data.player : nullptr;
  if (before) {
    playerGetExp_ = sources_.tollgate->nExp;
    snapshotLevel_ = before->lv;
    snapshotExp_ = before->exp;
    // The experience needed to leave a level is looked up under the next one: a player who was
    // level 9 gets expMaxOfLevel(10). showCurrentRecord uses the same offset, so both ends of the
    // bar agree.
    playerExpMax_ = sources_.expMaxOfLevel(before->lv + 1);
  }
  switch (static_cast<Kind>(sources_.kind())) {
    case Kind::PVP: showRewardPVP(); break;
    case Kind::PVPRob: showRewardRob(); break;
    case Kind::dailyPVE: showRewardDaily(); break;
    case Kind::FightBack: showRewardFightBack(); break;
    case Kind::Rockets: showRewardRockets(); break;
    case Kind::tower: showRewardTower(); break;
    case Kind::worldboss: showRewardWorldboss(); break;
    // A kind without a case of its own takes the stage reveal.
    default: showReward(); break;
  }
  if (QelInit::isRunning()) global::QelSound().ChangeMusic(QelSound::musicPath("Muisc_win"));
}

// --- the common frame

void BattleSuccessLayer::frame(const char* reveal, const char* panel, std::initializer_list<const char*> hiddenPanels) {
  // Kept for reveal() and as the prefix of the warning in prepareCells, so it has to be set before
  // the cells are prepared.
  reveal_ = reveal;
  buildLayout(kLayout);
  if (QelInit::isRunning() && sources_.role)
    uimap_.at<engine::ImageView>("Image_figure").setImage(global::IconPath().setMainBodyIcon(sources_.role->player_info().isBoy));
  // The layout keeps every kind's panel hidden but the experience rows.
  uimap_.at(panel).setVisible(true);
  for (const char* hidden : hiddenPanels) uimap_.at(hidden).setVisible(false);
  // The listener below reads isOver_ at the moment of each tap. Taps during the reveal therefore
  // do nothing until finalStep sets the flag and shows pet_dianjiziti01.
  isOver_ = false;
  uimap_.at("pet_dianjiziti01").setVisible(false);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended && isOver_) global::QelEventCenter().DispichEvent(QelEvent::BattleExit);
  });
}

// Chains the reveal to the end of the title animation: play, wait for the movement event, stop,
// wait kAfterTitle, then run firstStep. The step never runs inside this call, not even without a
// title, so callers may go on filling widgets afterwards.
void BattleSuccessLayer::titleThen(const char* movement, std::function<void()> firstStep) {
  engine::ArmatureNode* titleNode = armatureByTag(uimap_.root().get(), kTitleTag);
  if (!titleNode) {
    engine::logError(std::string(kLayout) + ": no title animation; the reveal starts at once");
    after(kAfterTitle, std::move(firstStep));
    return;
  }
  titleNode->setVisible(false);
  titleNode->animation().stop();
  // The listener is attached before play, so the event of this movement cannot be missed. It stops
  // the animation first and then starts the delay of 0.2 seconds.
  titleNode->animation().setMovementListener(
      [this, titleNode, firstStep = std::move(firstStep)](engine::MovementEventType, const std::string&) {
        titleNode->animation().stop();
        after(kAfterTitle, firstStep);
      });
  titleNode->setVisible(true);
  titleNode->animation().play(movement, 0);
}

void BattleSuccessLayer::showAt(const char* name, float seconds) { showAt(&uimap_.at(name), seconds); }

// A time of zero or less shows the node within this call instead of waiting for a timer, so a step
// can open with something that appears at once.
void BattleSuccessLayer::showAt(engine::Node* node, float seconds) {
  if (seconds <= 0) {
    node->setVisible(true);
    return;
  }
  // Raw pointers in timers: the timer is the screen's and dies with it, as do its nodes.
  scheduleOnce([node](float) { node->setVisible(true); }, seconds);
}

void BattleSuccessLayer::after(float seconds, std::function<void()> step) {
  scheduleOnce([step = std::move(step)](float) { step(); }, seconds);
}

// Returns how many cells were filled, which the reveals pass on to showCells and use in their
// timing. With 8 rewards and 6 cells it fills 6, warns that the last 2 are not shown and returns
// 6; with 2 rewards it returns 2.
int BattleSuccessLayer::prepareCells(const std::string& pattern, int cells) {
  const int rewards = static_cast<int>(wininfo_.rewards.size());
  const int filled = std::min(rewards, cells);
  if (rewards > cells)
    engine::logWarning(reveal_ + ": " + std::to_string(rewards) + " rewards for " + std::to_string(cells) +
                       " cells; the last " + std::to_string(rewards - cells) + " are not shown");
  for (int i = 1; i <= cells; ++i) {
    engine::Node& placed = uimap_.at(fillText(pattern, {i}));
    // Hidden before the test below, so that cells without a reward stay hidden for the whole
    // reveal.
    placed.setVisible(false);
    if (i > filled) continue;
    UiMap cell = CellHelper::initWithNode(placed.shared_from_this());
    CellHelper::setReward(cell, wininfo_.rewards[static_cast<std::size_t>(i - 1)], true);
    // The icon takes its tap, so that a tap on it is not a tap on the screen.
    if (auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"))) {
      icon->setTouchEnabled(true);
      icon->setSwallowTouches(true);
    }
  }
  return filled;
}

// Cell i appears i steps from now: three filled cells come up after 0.1, 0.2 and 0.3 seconds.
// Nothing is scheduled when filled is 0.
void BattleSuccessLayer::showCells(const std::string& pattern, int filled) {
  for (int i = 1; i <= filled; ++i) showAt(&uimap_.at(fillText(pattern, {i})), EACH_DELAY * static_cast<float>(i));
}

// The amounts come from the tollgate record, not from wininfo_, and are 0 without one. The rows
// stay hidden until the reveal shows them.
void BattleSuccessLayer::prepareExpRows() {
  const std::int64_t exp = sources_.tollgate ? sources_.tollgate->nExp : 0;
  const std::int64_t gold = sources_.tollgate ? sources_.tollgate->nGlod : 0;
  uimap_.at<engine::Text>("Text_exp_N").setString(std::to_string(exp));
  uimap_.at<engine::Text>("Text_glod_N").setString(std::to_string(gold));
  uimap_.at("Image_reward_exp").setVisible(false);
  uimap_.at("Image_reward_glod").setVisible(false);
}

// Shows the state from before the battle, so the bar starts at the old level and experience and
// not at the ones already granted.
void BattleSuccessLayer::prepareLevelTexts() {
  uimap_.at<engine::Text>("Text_myleve").setString(BattleResultSources::levelText(snapshotLevel_));
  uimap_.at<engine::Text>("Text_num").setString(std::to_string(snapshotExp_) + "/" + std::to_string(playerExpMax_));
}

// The point from which a tap may leave. The level bar is still filling at that time, so the player
// need not wait for it.
void BattleSuccessLayer::finalStep(bool levelBar) {
  isOver_ = true;
  uimap_.at("pet_dianjiziti01").setVisible(true);
  if (!levelBar) return;
  uimap_.at("Image_loading_floor").setVisible(true);
  runLevelBar();
}

void BattleSuccessLayer::runLevelBar() {
  auto& bar = uimap_.at<engine::LoadingBar>("LoadingBar_1");
  auto& number = uimap_.at<engine::Text>("Text_num");
  // The fill starts from the snapshot and adds the gained experience. It is held in a member
  // because the per-frame timer goes on using it after this method returns.
  fill_.emplace(snapshotExp_, playerExpMax_, playerGetExp_);
  bar.setPercent(static_cast<float>(fill_->percent()));
  number.setString(std::to_string(snapshotExp_) + "/" + std::to_string(fill_->max()));
  // A player who was already at the highest level gets a fixed text and no timer, so
  // levelBarRunning() stays false.
  if (snapshotLevel_ >= sources_.maxPlayerLevel()) {
    number.setString("MAX/MAX");
    return;
  }
  // One percentage point per displayed frame, whatever the frame time.
  barTimer_ = scheduleUpdate([this, &bar, &number](float) {
    // While step() returns true the bar follows the fill; the first false ends it. Clearing the
    // handle after unscheduling is what makes levelBarRunning() report the end.
    if (fill_->step()) {
      bar.setPercent(static_cast<float>(fill_->percent()));
      number.setString(std::to_string(fill_->shownExp()) + "/" + std::to_string(fill_->max()));
      return;
    }
    unschedule(barTimer_);
    barTimer_ = {};
    showCurrentRecord();
  });
}

// Replaces the computed end of the fill with the level and experience the sources report now, so
// the screen ends on the real record even if the two differ.
void BattleSuccessLayer::showCurrentRecord() {
  const int level = sources_.playerLevel();
  const std::int64_t exp = sources_.playerExp();
  const std::int64_t max = sources_.expMaxOfLevel(level + 1);
  // Computed in double to keep the fraction: 1 of 8 gives 12.5 percent, where integer division
  // would give 12.
  uimap_.at<engine::LoadingBar>("LoadingBar_1").setPercent(static_cast<float>(static_cast<double>(exp) * 100 / static_cast<double>(max)));
  uimap_.at<engine::Text>("Text_myleve").setString(BattleResultSources::levelText(level));
  uimap_.at<engine::Text>("Text_num").setString(std::to_string(exp) + "/" + std::to_string(max));
}

// --- stages

bool BattleSuccessLayer::iselite() const {
  // Without a config the row is empty and tests false, so the stage counts as an ordinary one.
  // isYCelite works the same way for type 3.
  const Row row = sources_.config ? sources_.config->row("st_tollgate", sources_.stageId()) : Row();
  return row && row.integer("tollgate_type") == 2;
}

bool BattleSuccessLayer::isYCelite() const {
  const Row row = sources_.config ? sources_.config->row("st_tollgate", sources_.stageId()) : Row();
  return row && row.integer("tollgate_type") == 3;
}

// Stages of type 2 have three lines, each built from its own condition columns. Other stages have
// one line, so i of 2 or 3 gives an empty string.
std::string BattleSuccessLayer::getEvaluationDes(int i) const {
  if (iselite()) {
    // iselite() is true only when a config and the row were found, so neither is tested again
    // here.
    const Row row = sources_.config->row("st_tollgate", sources_.stageId());
    const std::string n = std::to_string(i);
    // For i = 2 this reads star2_condition, and the parameter below comes from star2_cond_param.
    // The condition number is also the index of the text in winStarDesEx.
    const long long condition = row.integer("star" + n + "_condition");
    // The text of condition 1 is used as it stands; the others have the parameter filled in.
    if (condition == 1) return itemOf("winStarDesEx", 1);
    return fillText(itemOf("winStarDesEx", condition), {row.integer("star" + n + "_cond_param")});
  }
  if (i != 1) return {};
  if (isYCelite()) return itemOf("winStarDesEx", 1);
  // The single line of an ordinary stage is chosen by the number of stars won.
  return itemOf("winStarDes", wininfo_.star);
}

// The stage reveal runs title, stars, evaluation, rewards, experience and gold, final step. All
// texts are set and hidden first; the steps afterwards only change visibility.
void BattleSuccessLayer::showReward() {
  frame("showReward", "Node_tollgate", {"Node_JJC", "Node_copy_of_day", "Node_duobao", "Node_BHT"});
  uimap_.at("Node_reward_hard").setVisible(false);
  for (int i = 1; i <= 3; ++i) {
    auto& line = uimap_.at<engine::Text>(fillText("Text_achievement_%d", {i}));
    line.setVisible(false);
    line.setString(getEvaluationDes(i));
    uimap_.at(fillText("Image_achievement_%d", {i})).setVisible(false);
  }
  const int filled = prepareCells("FileNode_reward_%d", kStageCells);
  prepareExpRows();
  for (const char* name : {"Image_evaluation", "Image_reward", "Image_loading_floor"}) uimap_.at(name).setVisible(false);
  prepareLevelTexts();

  // The steps are defined last to first because each lambda captures a copy of the one that
  // follows it.
  auto stepL = [this] { finalStep(true); };
  auto stepX = [this, stepL] {
    showAt("Image_reward_exp", EACH_DELAY);
    showAt("Image_reward_glod", 2 * EACH_DELAY);
    after(3 * EACH_DELAY, stepL);
  };
  // The wait grows with the number of cells: with 3 filled, the last appears at 0.3 seconds and
  // stepX starts at 0.4. With none it starts at 0.1.
  auto stepR = [this, filled, stepX] {
    showAt("Image_reward", 0);
    showCells("FileNode_reward_%d", filled);
    after(EACH_DELAY * static_cast<float>(filled + 1), stepX);
  };
  // Evaluation for type 2 stages: line i appears after i steps, together with its mark if
  // star_result lists star i. The rewards follow at step 4, one after the last line.
  auto stepE = [this, stepR] {
    for (int i = 1; i <= 3; ++i) {
      const float at = EACH_DELAY * static_cast<float>(i);
      showAt(fillText("Text_achievement_%d", {i}).c_str(), at);
      for (const StarEntry& met : wininfo_.star_result)
        if (met.star == i) showAt(fillText("Image_achievement_%d", {i}).c_str(), at);
    }
    after(4 * EACH_DELAY, stepR);
  };
  // Evaluation for the other stages: one line at once, the rewards two steps later.
  auto stepA = [this, stepR] {
    showAt("Text_achievement_1", 0);
    after(2 * EACH_DELAY, stepR);
  };
  engine::ArmatureNode* stars = armatureByTag(&uimap_.at("Node_tollgate"), kStarTag);
  if (stars) {
    stars->setVisible(false);
    stars->animation().stop();
    // Set up before the title starts, since the title's step plays this animation and the rest of
    // the reveal depends on its event.
    stars->animation().setMovementListener([this, stars, stepE, stepA](engine::MovementEventType, const std::string&) {
      stars->animation().stop();
      showAt("Image_evaluation", 0);
      // The two lambdas have different types, so both are wrapped in std::function to give the
      // conditional one common type.
      after(kAfterTitle, iselite() ? std::function<void()>(stepE) : std::function<void()>(stepA));
    });
  }
  titleThen("WIN", [this, stars, stepE, stepA] {
    // Type 3 stages skip the star animation and the evaluation image and go straight to their
    // single line.
    if (isYCelite()) return stepA();
    if (!stars) {
      // Without the star animation the evaluation follows at once.
      showAt("Image_evaluation", 0);
      return iselite() ? stepE() : stepA();
    }
    stars->setVisible(true);
    // The movement is named after the star count: 3 stars play pet_xing03.
    stars->animation().play("pet_xing0" + std::to_string(wininfo_.star), 0);
  });
}

// --- arena and robbing

void BattleSuccessLayer::showRival(engine::Text& name, const char* table) {
  // The rival (or the piece taken) in the quality colour of its row.
  name.setString(sources_.tollgate->strRivalName);
  // Both callers test sources_.tollgate before calling, and this method relies on it. The table
  // name decides whether the id is looked up among heroes or props; a missing row takes the colour
  // of quality 1.
  const Row row = sources_.config ? sources_.config->row(table, sources_.tollgate->nRivalConfig_id) : Row();
  name.setTextColor(colourOf(IconPath::getQualityColor(row ? row.whole("quality") : 1)));
}

void BattleSuccessLayer::showRewardPVP() {
  frame("showRewardPVP", "Node_JJC", {"Node_tollgate", "Node_copy_of_day", "Node_duobao", "Node_BHT"});
  uimap_.at("Node_reward_hard").setVisible(false);
  // The name has no number in it because this panel has a single cell; further rewards are only
  // logged.
  const int filled = prepareCells("FileNode_reward_jjc", 1);
  uimap_.at("Text_win").setVisible(false);
  auto& name = uimap_.at<engine::Text>("Text_name");
  name.setVisible(false);
  if (sources_.tollgate) showRival(name, "st_hero");
  prepareExpRows();
  uimap_.at<engine::Text>("Text_shengwang").setString(std::to_string(sources_.tollgate ? sources_.tollgate->nPrestige : 0));
  for (const char* hidden : {"Image_reward_shengwang", "Image_reward_jjc", "Image_loading_floor"}) uimap_.at(hidden).setVisible(false);
  prepareLevelTexts();
  titleThen("WIN", [this, filled] {
    showAt("Text_win", 0);
    showAt("Text_name", 0);
    after(kAfterTitle, [this, filled] {
      showAt("Image_reward_jjc", 0);
      showCells("FileNode_reward_jjc", filled);
      // With one reward this runs 0.2 seconds after the reward panel appears. Experience, gold and
      // prestige then follow one step apart, and the final step comes one step after prestige.
      after(EACH_DELAY * static_cast<float>(filled + 1), [this] {
        showAt("Image_reward_exp", EACH_DELAY);
        showAt("Image_reward_glod", 2 * EACH_DELAY);
        showAt("Image_reward_shengwang", 3 * EACH_DELAY);
        after(4 * EACH_DELAY, [this] { finalStep(true); });
      });
    });
  });
}

void BattleSuccessLayer::showRewardRob() {
  frame("showRewardRob", "Node_duobao", {"Node_tollgate", "Node_copy_of_day", "Node_JJC", "Node_BHT"});
  uimap_.at("Image_reward_duobao").setVisible(false);
  const int filled = prepareCells("FileNode_reward_duobao", 1);
  uimap_.at("Image_succeed_duobao").setVisible(false);
  auto& name = uimap_.at<engine::Text>("Text_name_duobao");
  name.setVisible(false);
  // A won fight need not bring a piece. Only a successful robbery shows the piece's name in its
  // quality colour; otherwise the notGetPieces text takes its place.
  if (sources_.tollgate && sources_.tollgate->isRobSuccess) {
    showRival(name, "st_prop");
  } else {
    name.setString(textOf("rob", "notGetPieces"));
  }
  prepareExpRows();
  uimap_.at("Image_loading_floor").setVisible(false);
  prepareLevelTexts();
  titleThen("WIN", [this, filled] {
    showAt("Text_name_duobao", 0);
    showAt("Image_succeed_duobao", 0);
    after(kAfterTitle, [this, filled] {
      showAt("Image_reward_duobao", 0);
      showCells("FileNode_reward_duobao", filled);
      // A fixed wait, unlike the arena's: the single cell appears at step 1 at the latest, so
      // three steps cover it whether or not there is a reward.
      after(3 * EACH_DELAY, [this] {
        showAt("Image_reward_exp", EACH_DELAY);
        showAt("Image_reward_glod", 2 * EACH_DELAY);
        after(4 * EACH_DELAY, [this] { finalStep(true); });
      });
    });
  });
}

// --- daily, counter-attack, raiders

std::string BattleSuccessLayer::getDailyTollgateDes(int resultType) const {
  // Without a detail the condition receives null and 0 rounds.
  const int rounds = detail_ ? detail_->nRound : 0;
  return BattleCondition::daily(resultType).line(detail_ ? &detail_->detail : nullptr, rounds);
}

void BattleSuccessLayer::dailyFrame(const char* reveal, const char* title, bool third) {
  frame(reveal, "Node_copy_of_day", {"Node_tollgate", "Node_JJC", "Node_no_exp", "Node_duobao", "Node_BHT"});
  uimap_.at("Image_reward_copy_of_day").setVisible(false);
  const int filled = prepareCells("FileNode_reward_copy_of_day_%d", kDailyCells);
  for (const char* hidden : {"Image_evaluation_copy", "Text_achievement_copy_1", "Text_achievement_copy_3"})
    uimap_.at(hidden).setVisible(false);
  // The callers set the line texts after this method returns. That works because the steps run
  // from the title's event or a timer, by which time the texts are in place.
  titleThen(title, [this, third, filled] {
    showAt("Image_evaluation_copy", EACH_DELAY);
    showAt("Text_achievement_copy_1", 2 * EACH_DELAY);
    if (third) showAt("Text_achievement_copy_3", 3 * EACH_DELAY);
    after(4 * EACH_DELAY, [this, filled] {
      // These kinds show no experience, so there is no level bar. The screen can be left as soon
      // as the reward panel appears, while its cells are still coming up.
      finalStep(false);
      showAt("Image_reward_copy_of_day", 0);
      showCells("FileNode_reward_copy_of_day_%d", filled);
    });
  });
}

void BattleSuccessLayer::showRewardDaily() {
  const Row stage = sources_.config ? sources_.config->row("st_daily_tollgate", sources_.stageId()) : Row();
  // Without a stage row the type is 0, which plays the WIN title; result type 1 plays the other
  // one.
  const int resultType = stage ? stage.whole("result_type") : 0;
  dailyFrame("showRewardDaily", resultType == 1 ? "over" : "WIN", true);
  uimap_.at<engine::Text>("Text_achievement_copy_3").setString(itemOf("DailyTollgate", resultType));
  uimap_.at<engine::Text>("Text_achievement_copy_1").setString(getDailyTollgateDes(resultType));
}

void BattleSuccessLayer::showRewardFightBack() {
  dailyFrame("showRewardFightBack", "WIN", false);
  // A counter-attack has no stage row to read, so its line is the fixed entry 3 of the daily
  // texts, and the third line stays hidden.
  uimap_.at<engine::Text>("Text_achievement_copy_1").setString(itemOf("DailyTollgate", 3));
}

void BattleSuccessLayer::showRewardRockets() {
  dailyFrame("showRewardRockets", "over", true);
  const DyTollgate* t = sources_.tollgate;
  uimap_.at<engine::Text>("Text_achievement_copy_3").setString(textOf("Rockets", "TheDamage") + std::to_string(t ? t->nDamage : 0));
  uimap_.at<engine::Text>("Text_achievement_copy_1").setString(textOf("Rockets", "TheIntegral") + std::to_string(t ? t->nIntegral : 0));
}

// --- tower and world boss, on the tower panel

void BattleSuccessLayer::showRewardTower() {
  frame("showRewardTower", "Node_BHT", {"Node_copy_of_day", "Node_tollgate", "Node_JJC", "Node_no_exp", "Node_duobao"});
  for (const char* hidden : {"Image_evaluation_BHT", "Text_achievement_BHT", "Text_achievement_BHT_2", "Image_reward_BHT",
                             "Image_reward_glod_BHT", "Image_reward_yumao_BHT", "Node_qicaiyumao_first"})
    uimap_.at(hidden).setVisible(false);
  // May be null; each amount below then falls back to 0.
  const DyTollgate* t = sources_.tollgate;
  const std::int64_t feathers = t ? t->color_feather : 0;
  const int crit = t ? t->gold_crit : 0;
  const std::int64_t firstFeathers = t ? t->first_color_feather : 0;
  uimap_.at<engine::Text>("Text_glod_BHT_N").setString(std::to_string(t ? t->nGlod : 0));
  uimap_.at<engine::Text>("Text_yumao_BHT_N").setString(std::to_string(feathers));
  uimap_.at<engine::Text>("Text_achievement_BHT_2").setString(sources_.tower ? sources_.tower->getCurConditionsDescribed() : "");
  uimap_.at<engine::Text>("Text_qicaiyumao_num").setString(std::to_string(firstFeathers));
  auto& critText = uimap_.at<engine::Text>("Text_gold_BHT_baoji_N");
  // A crit of 0 means there was none, and the text is cleared. Otherwise the same number selects
  // the bonus, the CRIT text and the colour.
  if (crit == 0) {
    critText.setString("");
  } else {
    // The crit bonus is on the feathers.
    critText.setString("+" + std::to_string(getCritNumber(feathers, crit)) + itemOf("CRIT", crit));
    critText.setTextColor(getCritColor(crit));
  }
  titleThen("WIN", [this, firstFeathers] {
    showAt("Image_evaluation_BHT", EACH_DELAY);
    showAt("Text_achievement_BHT", 2 * EACH_DELAY);
    showAt("Text_achievement_BHT_2", 3 * EACH_DELAY);
    // Shown only if there are first-time feathers. Its step stays reserved either way, so the rows
    // after it keep their times.
    if (firstFeathers > 0) showAt("Node_qicaiyumao_first", 4 * EACH_DELAY);
    showAt("Image_reward_BHT", 5 * EACH_DELAY);
    showAt("Image_reward_glod_BHT", 6 * EACH_DELAY);
    showAt("Image_reward_yumao_BHT", 7 * EACH_DELAY);
    // Runs at the same step as the last row, so the screen can be left once everything is visible.
    after(7 * EACH_DELAY, [this] { finalStep(false); });
  });
}

void BattleSuccessLayer::showRewardWorldboss() {
  frame("showRewardWorldboss", "Node_BHT", {"Node_copy_of_day", "Node_tollgate", "Node_JJC", "Node_no_exp", "Node_duobao"});
  // The world boss borrows the tower's panel, so the tower's feather row, first-time node and crit
  // text are hidden as well, and the steps below never show them.
  for (const char* hidden : {"Image_evaluation_BHT", "Text_achievement_BHT", "Text_achievement_BHT_2", "Image_reward_BHT",
                             "Image_reward_glod_BHT", "Image_reward_yumao_BHT", "Node_qicaiyumao_first", "Text_gold_BHT_baoji_N"})
    uimap_.at(hidden).setVisible(false);
  const DyTollgate* t = sources_.tollgate;
  // The honour points of the fight, beside the honour icon.
  uimap_.at<engine::Text>("Text_glod_BHT_N").setString(std::to_string(t ? t->nIntegral : 0));
  uimap_.at<engine::ImageView>("Image_glod_BHT").setImage(kWorldBossIcon);
  uimap_.at<engine::Text>("Text_achievement_BHT").setString(textOf("Rockets", "TheDamage") + std::to_string(t ? t->nDamage : 0));
  titleThen("over", [this] {
    showAt("Image_evaluation_BHT", EACH_DELAY);
    showAt("Text_achievement_BHT", 2 * EACH_DELAY);
    showAt("Image_reward_BHT", 4 * EACH_DELAY);
    showAt("Image_reward_glod_BHT", 5 * EACH_DELAY);
    after(7 * EACH_DELAY, [this] { finalStep(false); });
  });
}

}  // namespace app
