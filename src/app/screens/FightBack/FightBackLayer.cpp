/*
 * Shows one counter-attack territory in the form chosen by type_: a challenge, an introduction, a
 * patrol setup, a running patrol or a friend's patrol to help. The constructor wires the buttons,
 * shows the matching node groups and draws that form once. Picking a pet turns the introduction
 * into the setup through choosePet. For running patrols a one-second ticker updates the countdown
 * and redraws the earnings when a tick falls due. Helping a friend holds the input lock from help
 * until endHelpBlow or onExit. The requests carry city_, and the replies are not handled here.
 */
#include "app/screens/FightBack/FightBackLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/FightBack/AddPatrolPetLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_fightback.pb.h"
#include "pro_red_point.pb.h"

#include <algorithm>

namespace app {

namespace {

namespace rules = fight_back_rules;

constexpr int kGuideChallenge = 199;
constexpr int kGuideAdd = 201;
constexpr int kGuideGo = 203;
constexpr int kRandomEntries = 4;
constexpr int kSurpriseEntries = 5;
constexpr float kLogFontSize = 18;
const engine::Color3B kLogColour{0, 0, 0};
const char* const kDurationBoxes[] = {"CheckBox_4h", "CheckBox_8h", "CheckBox_12h"};
const char* const kGradeEntries[] = {"Text_chuji_N", "Text_zhongji_N", "Text_gaoji_N"};
// Indexed by grade - 1 and printed by drawCost, so grade 2 shows 20.
constexpr int kTickMinutes[] = {30, 20, 10};

std::string numberedName(const char* prefix, int n) { return prefix + std::to_string(n); }

// Gives 0 while QelInit is not running, so the callers have a time to work with even then.
std::int64_t serverClockNow() { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }

// The first `count` entries of a reward pool as (reward type, item id).
std::vector<rules::Entry> poolEntries(std::int64_t poolId, int count) {
  std::vector<rules::Entry> entries;
  DyDataManager* model = kitModel();
  if (!model) return entries;
  for (const Row& row : model->config().list("st_reward_pool", poolId)) {
    // A longer pool is cut at count. A shorter one gives fewer entries, and fillCells hides the
    // cells left over.
    if (static_cast<int>(entries.size()) == count) break;
    entries.push_back({row.whole("reward_type"), row.integer("item_id"), 0});
  }
  return entries;
}

// Fills reward cell `name` (an ItemIcon) with an entry, or hides it; a touch opens the tip.
void fillCell(UiMap& ui, const std::string& name, const rules::Entry* entry, bool amount) {
  engine::Node* node = ui.find(name);
  if (!node) return;
  node->setVisible(entry != nullptr);
  if (!entry) return;
  UiMap cell = CellHelper::initWithNode(node->shared_from_this());
  const int kind = static_cast<int>(Define::get_Index_to_Item_Type(entry->reward_type));
  CellHelper::setCell(cell, kind, entry->item_id, amount ? std::to_string(entry->number) : std::string(), true);
}

// Fills cells named prefix plus number, starting at `first`. With first 5 and count 5 it covers
// cells 5 to 9; if three entries are given, cells 8 and 9 are hidden.
void fillCells(UiMap& ui, const char* prefix, int first, int count, const std::vector<rules::Entry>& entries, bool amount) {
  for (int i = 0; i < count; ++i)
    fillCell(ui, numberedName(prefix, first + i), i < static_cast<int>(entries.size()) ? &entries[i] : nullptr, amount);
}

std::string gradeName(int grade) { return kitItem("FightBack", "patrolLv", grade); }

}  // namespace

FightBackLayer::FightBackLayer(int city, int type, std::shared_ptr<const rules::Map> map)
    : city_(city), type_(type), map_(std::move(map)) {
  setName("FightBackLayer");
  buildLayout("Strike_back/Node_xunluo");
  const Row territory = kitRow("st_fight_back", city_);
  cell::setText(uimap_, "Text_title_N", territory.text("name"));
  cell::setVisible(uimap_, "TX_Strike_back", friendsMap());
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_PK"), true, [this] { challenge(); });
  onRelease(uimap_.find("Button_add"), true, [this] {
    // The pets on patrol are worked out from map_ when the button is pressed, and the picked pet
    // comes back to choosePet while this popup stays open.
    AddPatrolPetLayer::show([this](std::int64_t id) { choosePet(id); }, rules::patrollingPets(map_->cities));
  });
  onRelease(uimap_.find("Button_go"), true, [this] { go(); });
  onRelease(uimap_.find("Button_receive"), true, [this] {
    // One button serves both patrol forms: it sends help on a friend's patrol and otherwise
    // collects the player's own.
    if (type_ == Type_Help) help();
    else collect();
  });
  for (int t = 1; t <= 3; ++t)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(kDurationBoxes[t - 1])))
      box->addEventListener([this, t](engine::CheckBox&, engine::CheckBoxEvent) { chooseDuration(t); });
  // Acts as a drop-down: each press shows or hides the grade list, and chooseGrade hides it after
  // a choice.
  onRelease(uimap_.find("Image_arrow_xunluo"), true, [this] {
    if (engine::Node* list = uimap_.find("Node_xunluo")) list->setVisible(!list->isVisible());
  });
  for (int g = 1; g <= 3; ++g) {
    cell::setText(uimap_, kGradeEntries[g - 1], gradeName(g));
    onRelease(uimap_.find(kGradeEntries[g - 1]), true, [this, g] { chooseGrade(g); });
  }
  showGroups();
  // Runs after showGroups, so the nodes being filled belong to the visible form. The default
  // branch serves the running patrol and the help form, which share drawPatrol.
  switch (type_) {
    case Type_PK: drawChallenge(); break;
    case Type_XunLuo: drawIntroduction(); break;
    default: drawPatrol(); break;
  }
  ticker_ = schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
  // The scheduled tick first fires after an interval, so this call fills in the countdown at once.
  tick();
  whileShown([this] { return kitOnEvent(QelEvent::Repression, this, [this] { covered(); }); });
  openEffect();
}

FightBackLayer::~FightBackLayer() = default;

std::shared_ptr<FightBackLayer> FightBackLayer::show(int city, int type, std::shared_ptr<const rules::Map> map) {
  return UILayer::show<FightBackLayer>(city, type, std::move(map));
}

void FightBackLayer::onEnter() {
  UILayer::onEnter();
  checkGuide();
}

void FightBackLayer::onExit() {
  // A blow cut short by the popup leaving gives the input back.
  if (lock_) lock_->release();
  lock_.reset();
  UILayer::onExit();
}

// Territory ids start at 1 while the array starts at 0, so id 1 reads cities[0]. An id outside the
// range gets a static empty city, which keeps the returned reference valid.
const rules::City& FightBackLayer::city() const {
  static const rules::City none;
  return city_ >= 1 && city_ <= rules::kTerritories ? map_->cities[city_ - 1] : none;
}

// Compares the map's owner with the player. Without a data model it answers false, so the map is
// treated as the player's own.
bool FightBackLayer::friendsMap() const {
  DyDataManager* model = kitModel();
  return model && map_->player_id != model->roleData().player_info().player_id;
}

// Node_2nd is shared by every form but the introduction, and the other groups go with particular
// types. The setup form, for example, shows Node_2nd and Node_3rd together. It must be called
// again whenever type_ changes.
void FightBackLayer::showGroups() {
  const bool challenge = type_ == Type_PK, intro = type_ == Type_XunLuo, setup = type_ == Type_XunLuo_2;
  const bool patrol = type_ == Type_XunLuoing || type_ == Type_Help;
  cell::setVisible(uimap_, "Node_2nd", !intro);
  cell::setVisible(uimap_, "Node_tiaozhan", challenge);
  cell::setVisible(uimap_, "Node_first", intro);
  cell::setVisible(uimap_, "Node_3rd", setup);
  cell::setVisible(uimap_, "Node_4th", patrol);
}

void FightBackLayer::showModel(std::int64_t staticPetId) {
  engine::Node* panel = uimap_.find("Panel_model");
  if (!panel) return;
  // Cleared before the lookup, so an unknown pet id leaves an empty panel instead of the previous
  // model.
  panel->removeAllChildren();
  const Row pet = kitRow("st_hero", staticPetId);
  if (!pet) return;
  if (auto model = ModelLoader::forClient().loadPetModleSp(pet.whole("icon_id"))) {
    model->setPosition(panel->contentSize().width / 2, 20);
    model->setAnimation(0, "stand", true);
    panel->addChild(model);
  }
}

void FightBackLayer::drawChallenge() {
  const Row territory = kitRow("st_fight_back", city_);
  cell::setText(uimap_, "Text_desc_pk_N", territory.text("desc"));
  cell::setText(uimap_, "Text_victory_N", kitText("FightBack", "VictoryReward"));
  cell::setText(uimap_, "Text_power_N", kitText("FightBack", "RecommendEffective") + std::to_string(territory.integer("power")));
  // The model shown is found in steps: the territory names a monster group, the group its master
  // monster, and that monster the hero whose icon is loaded.
  const Row group = kitRow("st_monster_group", territory.integer("monster_group"));
  const Row boss = kitRow("st_monster", group.integer("master_id"));
  showModel(boss.integer("hero_id"));
  std::vector<rules::Entry> rewards;
  if (DyDataManager* model = kitModel())
    for (const Row& row : model->config().list("st_reward", territory.integer("finish_reward")))
      rewards.push_back({row.whole("reward_type"), row.integer("item_id"), row.integer("number")});
  // There are ten cells; rewards beyond the tenth are not shown, and unused cells are hidden.
  fillCells(uimap_, "FileNode_pk_", 1, 10, rewards, true);
}

void FightBackLayer::drawIntroduction() {
  const Row territory = kitRow("st_fight_back", city_);
  cell::setText(uimap_, "Text_desc_first_N", territory.text("desc"));
  cell::setText(uimap_, "Text_must_N", fillText(kitText("FightBack", "MustObtain"), {territory.text("name")}));
  cell::setText(uimap_, "Text_probability_N", fillText(kitText("FightBack", "TheProbabilityToObtain"), {territory.text("name")}));
  // The random pool takes cells 1 to 4 and the surprise pool cells 5 to 9. The two are filled
  // separately, so a short random pool hides its own cells without shifting the surprise ones.
  fillCells(uimap_, "FileNode_first_", 1, kRandomEntries, poolEntries(territory.integer("random_reward_pool"), kRandomEntries), false);
  fillCells(uimap_, "FileNode_first_", 5, kSurpriseEntries, poolEntries(territory.integer("surprise_reward_pool"), kSurpriseEntries),
            false);
}

// Ignores a pet the player does not own. Otherwise it switches to the setup form with the first
// duration and first grade. type_ has to change before showGroups and checkGuide, as both read it.
void FightBackLayer::choosePet(std::int64_t uniqueId) {
  DyDataManager* model = kitModel();
  if (!model || !model->dyHero().getHero(uniqueId)) return;
  pet_ = uniqueId;
  type_ = Type_XunLuo_2;
  timeType_ = 1;
  grade_ = 1;
  showGroups();
  drawSetup();
  checkGuide();
}

void FightBackLayer::drawSetup() {
  const HeroData* pet = kitModel() ? kitModel()->dyHero().getHero(pet_) : nullptr;
  const std::int64_t staticId = pet ? pet->id : 0;
  showModel(staticId);
  const Row territory = kitRow("st_fight_back", city_);
  const Row hero = kitRow("st_hero", staticId);
  std::vector<rules::Entry> shown;
  // The chip always takes the first place, even with item id 0, because the calls below treat
  // entry 0 as the chip and everything after it as pool entries.
  shown.push_back({static_cast<int>(Define::Reward_Type::RW_CHIP), hero.integer("chip_id"), 1});
  for (const auto& entry : poolEntries(territory.integer("random_reward_pool"), kRandomEntries)) shown.push_back(entry);
  for (const auto& entry : poolEntries(territory.integer("surprise_reward_pool"), kSurpriseEntries)) shown.push_back(entry);
  fillCells(uimap_, "FileNode_set_", 1, 1, shown, false);
  // Cells 2 to 10 hold both pools in one run, up to four random and five surprise entries. With
  // only three random entries the surprise ones move up by one cell. Cell 11 is kept for the pet
  // itself.
  fillCells(uimap_, "FileNode_set_", 2, kRandomEntries + kSurpriseEntries, {shown.begin() + 1, shown.end()}, false);
  const rules::Entry self{static_cast<int>(Define::Reward_Type::RW_HERO), staticId, 1};
  fillCell(uimap_, "FileNode_set_11", &self, false);
  if (engine::Node* chip = uimap_.find("FileNode_set_1")) {
    // A pet without chips has no first entry to show.
    chip->setVisible(shown.front().item_id != 0);
    UiMap cell = CellHelper::initWithNode(chip->shared_from_this());
    cell::setVisible(cell, "Image_light", true);
    cell::setVisible(cell, "Image_sign_board", true);
    cell::setText(cell, "Text_sign_board_N", kitText("FightBack", "ChipMark"));
  }
  cell::setVisible(uimap_, "Node_xunluo", false);
  // Selects the first check box and, through drawCost, also prints the grade and the price, so no
  // separate call is needed for them.
  chooseDuration(1);
}

void FightBackLayer::chooseDuration(int timeType) {
  if (timeType < 1 || timeType > 3) return;
  timeType_ = timeType;
  // Makes the three check boxes work as one choice. Each is set explicitly, so pressing the box
  // that is already selected leaves it selected rather than clearing it.
  for (int t = 1; t <= 3; ++t)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(kDurationBoxes[t - 1]))) box->setSelected(t == timeType);
  drawCost();
}

void FightBackLayer::chooseGrade(int grade) {
  if (grade < 1 || grade > 3) return;
  grade_ = grade;
  cell::setVisible(uimap_, "Node_xunluo", false);
  drawCost();
}

// Depends on both grade_ and timeType_, so chooseGrade and chooseDuration each call it after
// storing their value. The label in front of the amount follows the currency that costOf reports.
void FightBackLayer::drawCost() {
  cell::setText(uimap_, "Text_chuji_last_N", gradeName(grade_));
  const rules::Cost cost = rules::costOf(grade_, timeType_);
  cell::setText(uimap_, "Text_daimond_num_N",
                kitText(cost.diamonds ? "playerInfo" : "public", cost.diamonds ? "Diamond" : "JL") + std::to_string(cost.amount));
  cell::setText(uimap_, "Text_need_vip_N", fillText(kitText("public", "vipOpen_x"), {static_cast<long long>(kTickMinutes[grade_ - 1]),
                                                                                       static_cast<long long>(rules::vipOf(grade_))}));
}

// Sends the patrol only when checkPatrol answers Ok. Each other answer returns early with a
// message or the vigor prompt and leaves the popup open, so the player can change the grade or
// duration. After sending, the popup closes without waiting for the reply.
void FightBackLayer::go() {
  DyDataManager* model = kitModel();
  // Looked up again here, since pet_ is just an id and the pet must still exist when the button is
  // pressed.
  const HeroData* pet = model ? model->dyHero().getHero(pet_) : nullptr;
  if (!model || !pet) return;
  const auto& info = model->roleData().player_info();
  switch (rules::checkPatrol(grade_, timeType_, info.vigor, model->roleData().vip_info().vip_level, info.diamond)) {
    case rules::PatrolCheck::NeedVigor:
      return model->bagData().AddJLEx();
    case rules::PatrolCheck::NeedVip:
      return MoveMessage::show(fillText(kitText("FightBack", "VipInOrderToUse"),
                                        {static_cast<long long>(rules::vipOf(grade_)), gradeName(grade_)}));
    case rules::PatrolCheck::NeedDiamonds:
      return MoveMessage::show(kitText("not_enough_diamond"));
    case rules::PatrolCheck::Ok:
      break;
  }
  pro_fightback::CFightBackPatrol request;
  request.set_city_id(city_);
  request.set_hero_id(static_cast<int>(pet->id));  // the species, not the unique pet
  request.set_time_type(timeType_);
  request.set_mode(grade_);
  kitSend(game_cmd::CFightBackPatrol, request);
  close();
}

void FightBackLayer::drawPatrol() {
  const rules::City& patrol = city();
  showModel(patrol.hero_id);
  const Row territory = kitRow("st_fight_back", city_);
  const Row hero = kitRow("st_hero", patrol.hero_id);
  // Lists everything the patrol could bring with amounts of zero: the chip, both pools, then the
  // pet. drawAccrued passes this list to rules::accrue, so it must be built first.
  running_.clear();
  running_.push_back({static_cast<int>(Define::Reward_Type::RW_CHIP), hero.integer("chip_id"), 0});
  for (const auto& entry : poolEntries(territory.integer("random_reward_pool"), kRandomEntries)) running_.push_back(entry);
  for (const auto& entry : poolEntries(territory.integer("surprise_reward_pool"), kSurpriseEntries)) running_.push_back(entry);
  running_.push_back({static_cast<int>(Define::Reward_Type::RW_HERO), hero.integer("config_id"), 0});
  auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_receive"));
  if (type_ == Type_Help) {
    if (auto* titled = dynamic_cast<engine::Button*>(button)) titled->setTitleText(kitText("FightBack", "repression"));
    if (button) button->setTouchEnabled(true);
  } else {
    if (auto* titled = dynamic_cast<engine::Button*>(button)) titled->setTitleText(kitText("FightBack", "receive"));
    // The player's own patrol cannot be collected yet; tick enables the button once the countdown
    // has ended.
    if (button) button->setTouchEnabled(false);
  }
  cell::setVisible(uimap_, "Image_receive", false);
  drawAccrued();
}

void FightBackLayer::drawAccrued() {
  const rules::City& patrol = city();
  const std::int64_t now = serverClockNow();
  rules::accrue(running_, patrol, now);
  std::vector<rules::Entry> earned;
  // Entries still at zero are left out, so the earned rewards fill the cells from the first one
  // without gaps.
  for (const auto& entry : running_)
    if (entry.number > 0) earned.push_back(entry);
  fillCells(uimap_, "FileNode_get_", 1, kRewardCells, earned, true);

  auto* log = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_4"));
  if (!log) return;
  log->removeAllChildren();
  const float width = log->contentSize().width;
  const int tick = rules::tickSecondsOf(patrol.mode);
  const std::string petName = kitRow("st_hero", patrol.hero_id).text("name");
  std::vector<std::shared_ptr<engine::Text>> lines;
  const std::size_t reached = rules::reachedEvents(patrol, now);
  // Takes the first `reached` events of the list, in the order the patrol holds them; later events
  // stay out of the log.
  for (std::size_t i = 0; i < reached; ++i) {
    const rules::Event& event = patrol.events[i];
    std::string line;
    const ConfigData* config = kitModel() ? &kitModel()->config() : nullptr;
    if (!config) break;
    if (event.event_type == 1) {
      line = config->constText("fight_back_riot");
    } else if (event.event_type == 2) {
      line = fillText(config->constText("fight_back_repress"), {event.friend_name});
    } else {
      // Turns the event's tick number back into seconds since the start. With a tick of 600
      // seconds, tick 3 is logged as 1800 seconds, whatever the exact moment of the event.
      const std::int64_t elapsed = rules::tickAt(event.timestamp, patrol.start_time, tick) * tick;
      const std::string item =
          event.rewards.empty() ? std::string()
                                : CellHelper::frameReward(event.rewards.front().reward_type, event.rewards.front().item_id).cfg.text("name");
      // Types 1 and 2 are handled above, so the notice texts count from type 3: type 3 uses
      // fight_back_notice_1 and type 4 uses fight_back_notice_2.
      line = fillText(config->constText("fight_back_notice_" + std::to_string(event.event_type - 2)),
                      {ServerTime::secondToHHMMSS(elapsed), petName, item});
    }
    auto label = engine::Text::create(line, std::string(Define::DEFAULT_FONT), kLogFontSize);
    // The width is fixed and the height left at 0, so the text wraps and its height follows from
    // its content. That height is summed below, so this has to come first.
    label->setTextAreaSize({width, 0});
    label->setColor(kLogColour);
    label->setAnchorPoint({0, 1});
    lines.push_back(std::move(label));
  }
  float total = 0;
  for (const auto& label : lines) total += label->contentSize().height;
  // The lines are measured before they are placed, because positions run down from the top of the
  // inner area. In a view 100 high, two lines of 20 and 40 get their top edges at 100 and 80.
  const float height = std::max(total, log->contentSize().height);
  log->setInnerContainerSize({width, height});
  float y = height;
  for (const auto& label : lines) {
    label->setPosition({0, y});
    y -= label->contentSize().height;
    log->addChild(label);
  }
  log->jumpToTop();
  logLines_ = static_cast<int>(lines.size());
}

void FightBackLayer::tick() {
  // The other forms have no countdown. The timer keeps running through them, so the type is
  // checked at each call.
  if (type_ != Type_XunLuoing && type_ != Type_Help) return;
  const rules::City& patrol = city();
  // A finish time of 0 means there is no patrol to count down.
  if (patrol.finish_time == 0) return;
  const std::int64_t now = serverClockNow();
  const Countdown left = global::ServerTime().getRemainingTime(patrol.finish_time);
  cell::setText(uimap_, "Text_remain_time_N", kitText("FightBack", "PatrolTimeRemaining") + left.text);
  const std::string next = kitText("FightBack", "TheNextEarningsTime");
  auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_receive"));
  if (left.running) {
    const std::int64_t toTick = rules::secondsToNextTick(patrol, now);
    // The reward cells and the log are rebuilt only on the second when a tick falls due; in
    // between, just the two time texts change.
    if (toTick == 0) drawAccrued();
    cell::setText(uimap_, "Text_next_time_N", next + ServerTime::secondToHHMMSS(toTick));
    if (!friendsMap()) cell::setVisible(uimap_, "Image_receive", true);
  } else {
    cell::setText(uimap_, "Text_next_time_N", next + ServerTime::secondToHHMMSS(0));
    // Only the player's own patrol is unlocked here. The help button was already enabled by
    // drawPatrol, and covered may have disabled it since.
    if (type_ == Type_XunLuoing) {
      if (button) button->setTouchEnabled(true);
      cell::setVisible(uimap_, "Image_receive", false);
    }
  }
}

void FightBackLayer::collect() {
  pro_fightback::CFightBackFinishPatrol request;
  request.set_city_id(city_);
  kitSend(game_cmd::CFightBackFinishPatrol, request);
  close();
}

void FightBackLayer::help() {
  // A held lock means a blow is already under way, and helped_ means the riot has been dealt with;
  // either way a further press does nothing.
  if (helped_ || lock_) return;
  lock_ = TouchLock::shared().hold();
  engine::Node* holder = uimap_.find("Node_dajia");
  blow_ = ModelLoader::forClient().loadUITX("TX_dajia", "TX/TX_dajia/TX_dajia.ExportJson");
  if (holder && blow_) {
    blow_->setName("TX_dajia");
    holder->removeAllChildren();
    holder->addChild(blow_);
    blow_->animation().setMovementListener([this](engine::MovementEventType, const std::string&) { endHelpBlow(); });
    // If the animation does not start, blow_ is dropped, and the check below then sends the help
    // at once instead of waiting for an end that would not come.
    if (!blow_->animation().play("dajia", 0)) blow_.reset();
  } else {
    blow_.reset();
  }
  if (!blow_) return endHelpBlow();
  // Should the blow never report its end, the lock goes and the help is sent all the same.
  lockTimer_ = scheduleOnce([this](float) { endHelpBlow(); }, kHelpLockSeconds);
}

void FightBackLayer::endHelpBlow() {
  // Both the animation listener and the fallback timer can arrive here. The first call releases
  // the lock, so a second one stops at this line and the help is sent once per blow. The same
  // check stops a late call after onExit has dropped the lock, in which case nothing is sent.
  if (!lock_) return;
  if (lockTimer_) unschedule(std::exchange(lockTimer_, {}));
  if (blow_) {
    blow_->animation().pause();
    blow_->setVisible(false);
  }
  lock_->release();
  lock_.reset();
  pro_fightback::CFightBackHelpFriend request;
  request.set_city_id(city_);
  // The help goes to the owner of the map being viewed, not to the player's own id.
  request.set_player_id(map_->player_id);
  kitSend(game_cmd::CFightBackHelpFriend, request);
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint());
}

// Runs on the Repression event. Setting helped_ makes help ignore later presses, and the button
// and the riot effect are switched off to match.
void FightBackLayer::covered() {
  helped_ = true;
  cell::setVisible(uimap_, "Image_receive", true);
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_receive"))) button->setTouchEnabled(false);
  cell::setVisible(uimap_, "TX_Strike_back", false);
}

void FightBackLayer::challenge() {
  DyTollgate* tollgate = BattleServices::current().tollgate;
  if (!tollgate) return;
  // Stored before the event is raised, so whoever handles the battle start can read which
  // territory is meant.
  tollgate->current_city_id = city_;
  kitEvent(QelEvent::FightBackBattleStart);
}

// Called on entering and again from choosePet, because the step it looks for depends on the
// current form. Each callback advances the guide before acting: 201 becomes 202 before the picker
// opens, which is the step the picker's first row checks. Step 203 ends the guide with 0 and then
// calls go, which still applies its usual checks.
void FightBackLayer::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const std::int64_t step = model->roleData().player_info().guide;
  auto advance = [](std::int64_t next) {
    if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = next;
  };
  if (step == kGuideChallenge && type_ == Type_PK) {
    NewGuildeLayer::show(uimap_.find("Button_PK"), [this, advance] {
      advance(kGuideChallenge + 1);
      challenge();
    });
  } else if (step == kGuideAdd && type_ == Type_XunLuo) {
    NewGuildeLayer::show(uimap_.find("Button_add"), [this, advance] {
      advance(kGuideAdd + 1);
      AddPatrolPetLayer::show([this](std::int64_t id) { choosePet(id); }, rules::patrollingPets(map_->cities));
    });
  } else if (step == kGuideGo && type_ == Type_XunLuo_2) {
    NewGuildeLayer::show(uimap_.find("Button_go"), [this, advance] {
      advance(0);
      go();
    });
  }
}

}  // namespace app
