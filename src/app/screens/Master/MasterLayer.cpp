/*
 * Runs a popup for one master with three tabs, drawn from config rows and the live master record.
 * A tap checks the record, notes in a Sent value what is asked for and sends a request; the reply
 * handlers set up in onEnter take that value back, change the record and redraw. master_id selects
 * the record the draw methods read, master_index is its place in the list copied at opening, and
 * lz_select_index is the curse slot looked at, which may differ from the one in use. The init
 * methods must run before the first draw, because they fill the node maps.
 */
#include "app/screens/Master/MasterLayer.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

using ServantUi::configRow;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::withNumber;

constexpr const char* kLayout = "MasterUIall/MasterUIView";
constexpr int kChurchStore = 4;

const std::string& masterText(std::string_view key) { return kitText("masterui", key); }

// Config and model are fetched from the current services at each use instead of being stored, and
// either can be null, so callers test before they read through them.
const ConfigData* config() { return ServantServices::current().config; }
DyDataManager* model() { return ServantServices::current().data; }

// Maps only the nodes under the named one, so that names repeated in the five curse cells are
// looked up inside a single cell. A missing node gives an empty map.
UiMap mapBelow(UiMap& map, std::string_view name) {
  engine::Node* node = map.find(name);
  return node ? createMap(node->shared_from_this()) : UiMap();
}

// A skill's text: the trait's description at the level when the skill names one.
std::string skillDescription(const Row& skill, int level) {
  // With a special_id1 of 0, or without config, the skill's own desc1 is shown and the level has
  // no effect on the text.
  const std::int64_t special = skill.integer("special_id1");
  if (special != 0 && config() != nullptr) return SpecialData(*config()).getSpecialDesc(special, level);
  return skill.text("desc1");
}

// An item cell showing only an icon: the amount label and node hidden.
void showIconOnly(UiMap& cell, const std::string& icon) {
  setImage(cell.find("Image_itemIcon"), icon);
  setShown(cell.find("AtlasLabel_amount"), false);
  setShown(cell.find("Node_amount"), false);
}

// The level is the current one, not the one being reached. With basic_gold 100 and interval_gold
// 50, the raise from level 1 costs 100 and the raise from level 3 costs 100 + 50 * 2 = 200.
std::int64_t goldToRaise(const Row& skill, int level) {
  return skill.integer("basic_gold") + skill.integer("interval_gold") * (level - 1);
}

// Grows like the gold price: with hero_level 5 and interval_level 2, raising a level 4 skill needs
// master level 5 + 3 * 2 = 11.
std::int64_t masterLevelToRaise(const Row& skill, int level) {
  return skill.integer("hero_level") + (level - 1) * skill.integer("interval_level");
}

// Positions count from 1 and the vector from 0. A position below 1 or beyond the vector reads as
// level 0, so a slot that has not been opened needs no entry. The position test comes first
// because position 0 would turn into a huge unsigned index.
int curseLevel(const MasterInfo& rec, int position) {
  const auto index = static_cast<std::size_t>(position - 1);
  return position >= 1 && index < rec.curse_skill_levels.size() ? rec.curse_skill_levels[index] : 0;
}

}  // namespace

// Gives 0 when there is no config or the constant is not defined.
std::int64_t MasterLayer::curseItem() {
  const ConfigData* c = config();
  return c ? constInteger(*c, "curse_skill_upgrade_prop").value_or(0) : 0;
}

MasterLayer::MasterLayer(int masterId) : master_id(masterId) {
  buildLayout(kLayout);
  if (const DyMaster* masters = ServantServices::current().masters) masters_array = masters->getSortMaster();
  masters_num = static_cast<int>(masters_array.size());
  const auto found = std::find_if(masters_array.begin(), masters_array.end(),
                                  [masterId](const MasterInfo& m) { return m.master_id == masterId; });
  // master_index counts from 1: for a sorted list 7, 3, 9 and the id 3, the offset is 1 and the
  // index 2. An id that is not found takes index 1, and the next line moves master_id to the first
  // entry so that both name the same master.
  master_index = found == masters_array.end() ? 1 : static_cast<int>(found - masters_array.begin()) + 1;
  if (found == masters_array.end() && !masters_array.empty()) master_id = masters_array.front().master_id;
  if (const MasterInfo* rec = shown()) lz_select_index = rec->curse_star;

  onRelease(uimap_.find("Button_left"), true, [this] { step(-1); });
  onRelease(uimap_.find("Button_right"), true, [this] { step(1); });
  // The handler reads master_id when tapped, so the voice follows the arrows instead of staying
  // with the master the popup was opened for.
  onRelease(uimap_.find("Button_trumpet"), true, [this] {
    if (QelInit::isRunning()) global::QelSound().playGetHeroSound(master_id);
  });
  // These three fill skilluimap, phaseuimap and lzuimap. They have to come before updataUI and
  // seletct below, which find their labels and images through those maps.
  skillInit();
  phaseInit();
  curseInit();
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });

  std::vector<engine::CheckBox*> boxes;
  for (const char* name : {"CheckBox_xiangxing", "CheckBox_skill", "CheckBox_lingzhou"})
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(name))) boxes.push_back(box);
  // The group is made only when all three boxes were found, because the position it reports is
  // used directly as a tab number. The order of the names above must therefore match
  // TAB_INDEX_PHASE, TAB_INDEX_SKILL and TAB_INDEX_LZ. Without the group tabs_ stays null, which
  // seletct allows for.
  if (boxes.size() == 3) {
    tabs_ = QelCheckBoxGroup::create(boxes, [] { kitUISound("UI_fanye"); });
    tabs_->addSubChangeCallback([this](int position) { seletct(position); });
    addChild(tabs_);
  }

  checkLeftRightBtn();
  updataUI();
  openEffect();
  // updataUI has filled all the tabs but hidden none; this call leaves only the phase tab visible.
  seletct(TAB_INDEX_PHASE);
}

void MasterLayer::onEnter() {
  UILayer::onEnter();
  // Each handler changes the record the request was sent for, by one step.
  whileShown([this] {
    return kitOnReply(game_cmd::SUpdateMasterStar, [this](const pro_hero::SUpdateMasterStar* reply) {
      // Takes the noted request and clears it in one step, before any check. A reply that comes
      // with nothing noted is dropped, and a refused request leaves no note behind for a later
      // reply to pick up.
      const std::optional<Sent> sent = std::exchange(starSent_, std::nullopt);
      if (reply == nullptr || !sent) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      DyMaster* masters = ServantServices::current().masters;
      // Finds the record by the id that was sent, not by master_id. If the player has moved to
      // another master while waiting, the star still goes to the one it was asked for.
      MasterInfo* rec = masters ? masters->master(sent->master) : nullptr;
      if (rec == nullptr) return;
      rec->master_star += 1;
      // The star just reached opens the curse slot of the same number at level 1. Going from star
      // 2 to 3 gives index 2, so a vector of two levels grows to three before the write.
      const auto index = static_cast<std::size_t>(rec->master_star - 1);
      if (rec->curse_skill_levels.size() <= index) rec->curse_skill_levels.resize(index + 1, 0);
      rec->curse_skill_levels[index] = 1;
      updataUI();
      kitUISound("UI_qianghua");
      kitEvent(QelEvent::MasterUpdate);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SUpgradeCurseSkill, [this](const pro_hero::SUpgradeCurseSkill* reply) {
      const std::optional<Sent> sent = std::exchange(upgradeSent_, std::nullopt);
      if (reply == nullptr || !sent) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      DyMaster* masters = ServantServices::current().masters;
      MasterInfo* rec = masters ? masters->master(sent->master) : nullptr;
      const auto index = static_cast<std::size_t>(sent->position - 1);
      // The index was computed unsigned, so the position is tested as well, and a slot without an
      // entry is left alone instead of being added.
      if (rec == nullptr || sent->position < 1 || index >= rec->curse_skill_levels.size()) return;
      rec->curse_skill_levels[index] += 1;
      skillStrengthCallback();
      kitUISound("UI_qianghua");
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SChooseCurseSkill, [this](const pro_hero::SChooseCurseSkill* reply) {
      const std::optional<Sent> sent = std::exchange(chooseSent_, std::nullopt);
      if (reply == nullptr || !sent) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      DyMaster* masters = ServantServices::current().masters;
      // Only the choice in the record changes here. The redraw that follows reads it to move the
      // in-use mark to the new cell.
      if (MasterInfo* rec = masters ? masters->master(sent->master) : nullptr) rec->curse_star = sent->position;
      curseCheckFunc();
      MoveMessage::show(masterText("change_skill_success"));
    });
  });
  // No control asks for it; the server may still raise the normal skill while the popup shows.
  whileShown([this] {
    return kitOnReply(game_cmd::SUpdateMasterSkill, [this](const pro_hero::SUpdateMasterSkill* reply) {
      if (reply == nullptr) return;
      if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
      if (MasterInfo* rec = shownRecord()) rec->normal_skill_level += 1;
      skillCheckFunc();
      kitUISound("UI_qianghua");
    });
  });
}

// Looks the record up at each call. The entries of masters_array are copies from the opening and
// would not show a star or level gained since then. The result can be null, and callers test for
// it.
const MasterInfo* MasterLayer::shown() const {
  const DyMaster* masters = ServantServices::current().masters;
  return masters ? masters->master(master_id) : nullptr;
}

// The same lookup as shown(), but writable, for a reply handler that changes the master on screen.
MasterInfo* MasterLayer::shownRecord() {
  DyMaster* masters = ServantServices::current().masters;
  return masters ? masters->master(master_id) : nullptr;
}

// With one master or none the index is 1, so neither 1 > 1 nor 1 < masters_num holds and both
// arrows are hidden.
void MasterLayer::checkLeftRightBtn() {
  setShown(uimap_.find("Button_left"), master_index > 1);
  setShown(uimap_.find("Button_right"), master_index < masters_num);
}

// Stops at both ends without wrapping: from index 1 a step of -1 gives 0 and is ignored. From the
// copied list only the id is used; everything drawn afterwards comes from the live record.
void MasterLayer::step(int direction) {
  const int next = master_index + direction;
  if (next < 1 || next > masters_num) return;
  master_index = next;
  checkLeftRightBtn();
  updateMaster(masters_array[static_cast<std::size_t>(next - 1)].master_id);
}

// The id is set first because shown() searches by it. The selection then returns to the slot in
// use by the new master, so a slot picked on the previous one does not carry over. master_index is
// not touched here; step() has already moved it.
void MasterLayer::updateMaster(int masterId) {
  master_id = masterId;
  if (const MasterInfo* rec = shown()) lz_select_index = rec->curse_star;
  updataUI();
}

// Refreshes the picture, name and stars and then all three tabs, hidden ones included, because a
// new master or a new star affects each of them.
void MasterLayer::updataUI() {
  const Row row = configRow("st_master", master_id);
  const MasterInfo* rec = shown();
  setImage(uimap_.find("Image_lihui"), IconPath::masterBigIcon(row.whole("icon_id")));
  setLabel(uimap_.find("Text_Name_N"), row.text("name"));
  // Without a record the star count is 0, which hides the whole row. With 3 stars, images 1 to 3
  // are shown and the rest hidden.
  const int star = rec ? rec->master_star : 0;
  if (engine::Node* stars = uimap_.find("ProjectNode_star_horizonal")) {
    stars->setVisible(star > 0);
    for (int i = 1; i <= Define::Max_Master_Star; ++i)
      setShown(findBelow(*stars, withNumber("Image_star_", i)), i <= star);
  }
  skillCheckFunc();
  phaseCheckFunc();
  curseCheckFunc();
}

void MasterLayer::seletct(int tab) {
  tab_ = tab;
  // The group's callback runs this method too, so the group is only told to select when it stands
  // on another tab. That keeps the two from calling each other in a loop.
  if (tabs_ && tabs_->getCurrentIndex() != tab) tabs_->setSelect(tab);
  if (tab == TAB_INDEX_SKILL) skillCheckFunc();
  else if (tab == TAB_INDEX_PHASE) phaseCheckFunc();
  else if (tab == TAB_INDEX_LZ) curseCheckFunc();
  setShown(uimap_.find("ProjectNode_xiangxing"), tab == TAB_INDEX_PHASE);
  setShown(uimap_.find("ProjectNode_skilUpgrade"), tab == TAB_INDEX_SKILL);
  setShown(uimap_.find("ProjectNode_lingzhou"), tab == TAB_INDEX_LZ);
}

void MasterLayer::skillInit() {
  skilluimap = mapBelow(uimap_, "ProjectNode_skilUpgrade");
  if (engine::Node* icon = skilluimap.find("ProjectNode_skillIcon")) skillIcon_ = CellHelper::initWithNode(icon->shared_from_this());
}

void MasterLayer::skillCheckFunc() {
  const Row master = configRow("st_master", master_id);
  // The normal skill is reached in two steps, from the master's row to its skill id and from there
  // to the row in st_learn. With no record, the description for level 1 is shown.
  const Row skill = configRow("st_learn", master.integer("skill"));
  const MasterInfo* rec = shown();
  setLabel(skilluimap.find("Text_skillName_N"), skill.text("name"));
  setLabel(skilluimap.find("Text_illustrate_N"), skillDescription(skill, rec ? rec->normal_skill_level : 1));
  showIconOnly(skillIcon_, IconPath::skillIcon(skill.whole("icon_id")));
  setLabel(skilluimap.find("Text_masterName_N"), master.text("name"));
  setLabel(skilluimap.find("Text_masterIllustrate_N"), master.text("desc"));
}

void MasterLayer::phaseInit() {
  phaseuimap = mapBelow(uimap_, "ProjectNode_xiangxing");
  onRelease(phaseuimap.find("Button_upgradeStar"), true, [this] { upgradeStarTouch(); });
  // Looks for the chip when tapped, so it belongs to the master then on screen. If no chip targets
  // that master, or no hook for opening the window is set, the tap does nothing.
  onRelease(phaseuimap.find("Button_getFragment"), true, [this] {
    DyDataManager* data = model();
    const Row chip = data ? ChipData(*data).hasTarget(master_id, Define::Chip_Type::MASTER) : Row();
    if (chip && uiKit().openGetWay)
      uiKit().openGetWay(chip.integer("config_id"), static_cast<int>(Define::Reward_Type::RW_CHIP));
  });
  // The red dot is made in code and starts hidden; phaseCheckFunc switches it through
  // phaseRedPoint_. It sits 8 units short of the button's full width and height, so a 120 by 50
  // button puts it at 112, 42.
  if (engine::Node* button = phaseuimap.find("Button_upgradeStar")) {
    auto dot = std::make_shared<engine::ImageView>();
    dot->setImage(IconPath::redPointIcon());
    dot->setContentSize({24, 24});
    dot->setScale(0.5f);
    dot->setPosition({button->contentSize().width - 8, button->contentSize().height - 8});
    dot->setVisible(false);
    button->addChild(dot, 3);
    phaseRedPoint_ = dot;
  }
}

// Returns 0 without a model and also when no chip targets the master, so 0 does not always mean
// that the bag is empty.
int MasterLayer::chipsHeld() const {
  DyDataManager* data = model();
  if (data == nullptr) return 0;
  const Row chip = ChipData(*data).hasTarget(master_id, Define::Chip_Type::MASTER);
  if (!chip) return 0;
  const std::int64_t chipId = chip.integer("config_id");
  return static_cast<int>(data->bagData().itemNum(chipId, Define::Item_Type::CHIP));
}

// The price stands in the row of the star being reached: at star 2 the piece count comes from row
// 3. At the highest star the index stays on the last row, so the label still has a number to show.
int MasterLayer::chipsNeeded(int star) const {
  const int next = std::min(star + 1, Define::Max_Master_Star);
  return configRow("st_hero_star", next).whole("piece");
}

void MasterLayer::phaseCheckFunc() {
  const Row master = configRow("st_master", master_id);
  const MasterInfo* rec = shown();
  const int star = rec ? rec->master_star : 0;
  setLabel(phaseuimap.find("Text_compoundName_N"),
           masterText("union") + configRow("st_hero", master.integer("comb_hero")).text("name"));
  const int held = chipsHeld(), needed = chipsNeeded(star);
  setLabel(phaseuimap.find("Text_fenzi_N"), std::to_string(held));
  setLabel(phaseuimap.find("Text_fenmu_N"), std::to_string(needed));
  auto* upgrade = dynamic_cast<engine::Widget*>(phaseuimap.find("Button_upgradeStar"));
  engine::Node* fetch = phaseuimap.find("Button_getFragment");
  // Below the highest star one of the two buttons replaces the other: 30 chips of 50 show the
  // button for getting more, 50 of 50 the one for the star-up. At the highest star the star-up
  // button is shown dimmed, and upgradeStarTouch answers a tap with a toast.
  if (star < Define::Max_Master_Star) {
    setShown(upgrade, held >= needed);
    setShown(fetch, held < needed);
    // Undoes the dimming left behind when the master shown before was at the highest star.
    if (upgrade) upgrade->setBright(true);
  } else {
    setShown(upgrade, true);
    if (upgrade) upgrade->setBright(false);
    setShown(fetch, false);
  }
  const DyMaster* masters = ServantServices::current().masters;
  DyDataManager* data = model();
  if (phaseRedPoint_) phaseRedPoint_->setVisible(masters && data && masters->checkOneMasterStarRedPoint(*data, master_id));
  // Grades and bonuses are computed from config alone; without it the career cells keep what they
  // showed before.
  if (config() == nullptr) return;
  const auto grades = DyMaster::getMasterPhase(*config(), master_id, star);
  const auto bonuses = DyMaster::getMasterAttr(*config(), master_id, star);
  // Careers count from 1 and the arrays from 0: career 2 reads index 1 and fills the nodes whose
  // names end in 02.
  for (int k = 1; k <= DyMaster::kCareers; ++k) {
    const std::string suffix = withNumber("0", k);
    const auto index = static_cast<std::size_t>(k - 1);
    setImage(phaseuimap.find("Image_" + suffix), IconPath::masterPhaseImg(grades[index]));
    setLabel(phaseuimap.find("Text_attribute" + suffix), std::to_string(bonuses[index]) + "%");
    setImage(phaseuimap.find("Image_career" + suffix), IconPath::careerIcon(k));
    setLabel(phaseuimap.find("Text_careerName" + suffix), kitItem("chinese_career_name", k));
  }
}

// Repeats the checks behind the button's look, since the record may have changed since the last
// draw. The highest star is refused first, so the row for the next star can then be read without a
// limit.
void MasterLayer::upgradeStarTouch() {
  const MasterInfo* rec = shown();
  if (rec == nullptr) return;
  if (rec->master_star >= Define::Max_Master_Star) return MoveMessage::show(masterText("star_max"));
  if (chipsHeld() < configRow("st_hero_star", rec->master_star + 1).whole("piece"))
    return MoveMessage::show(masterText("not_enough_master_chip"));
  pro_hero::CUpdateMasterStar request;
  request.set_master_id(master_id);
  // Noted before sending, so that it is in place when the reply comes. A star-up has no curse
  // position, hence the 0.
  starSent_ = Sent{master_id, 0};
  kitSend(game_cmd::CUpdateMasterStar, request);
}

void MasterLayer::curseInit() {
  lzuimap = mapBelow(uimap_, "ProjectNode_lingzhou");
  if (engine::Node* icon = lzuimap.find("ProjectNode_icon")) curseIcon_ = CellHelper::initWithNode(icon->shared_from_this());
  if (const MasterInfo* rec = shown()) lz_select_index = rec->curse_star;
  for (int i = 1; i <= kCurseSlots; ++i) {
    // The cell's map is stored for later draws and used at once to set the tap handler. The
    // handler captures i by value, so each cell reports its own position.
    UiMap& cell = lz_cells[static_cast<std::size_t>(i - 1)] = mapBelow(lzuimap, withNumber("ProjectNode_zhouhen0", i));
    onRelease(cell.find("Image_skillIcon"), true, [this, i] { selectCurse(i); });
  }
  onRelease(lzuimap.find("Button_strengthen"), true, [this] { strengthenTouch(); });
  onRelease(lzuimap.find("Button_buyZhouhen"), true, [] { Roads::shared().take("StoreLayer", kChurchStore); });
  onRelease(lzuimap.find("Button_change"), true, [this] { changeTouch(); });
  // Set once here and not in curseCheckFunc, because the upgrade item comes from a global constant
  // and is the same for every master.
  setImage(lzuimap.find("Image_baseMap_05"), IconPath::itemIcon(static_cast<int>(curseItem())));
  if (engine::Node* effect = lzuimap.find("TX_master_skillStrengthen")) {
    effect->setVisible(false);
    if (auto* armature = dynamic_cast<engine::ArmatureNode*>(effect)) {
      armature->animation().stop();
      // The listener is stored inside the node's own animation. A shared pointer captured there
      // would make the node own itself and never be freed, so it holds a weak one and checks that
      // the node still exists.
      std::weak_ptr<engine::Node> weak = armature->shared_from_this();
      armature->animation().setMovementListener([weak](engine::MovementEventType, const std::string&) {
        if (auto alive = std::dynamic_pointer_cast<engine::ArmatureNode>(weak.lock())) {
          alive->setVisible(false);
          alive->animation().stop();
        }
      });
    }
  }
}

// A slot opens at the star of its own number: at star 3, slots 1 to 3 can be selected, while a tap
// on slot 4 shows a toast and keeps the old selection. Selecting only changes what is displayed;
// nothing is sent until a button is pressed.
void MasterLayer::selectCurse(int position) {
  const MasterInfo* rec = shown();
  if (rec == nullptr) return;
  if (rec->master_star < position) return MoveMessage::show(masterText("master_star_short"));
  lz_select_index = position;
  curseCheckFunc();
}

void MasterLayer::curseCheckFunc() {
  const MasterInfo* rec = shown();
  if (rec == nullptr || config() == nullptr) return;
  const auto skills = DyMaster::getMasterLZs(*config(), master_id);
  // The selection can come from the record as well as from a tap, so it is limited to 1 to 5
  // before it indexes the skills: a value of 0 draws slot 1. The member itself keeps its value.
  const int s = std::clamp(lz_select_index, 1, kCurseSlots);
  const Row skill = configRow("st_learn", skills[static_cast<std::size_t>(s - 1)]);
  const int level = curseLevel(*rec, s);
  DyDataManager* data = model();
  const std::int64_t marks = data ? data->bagData().itemNum(Define::LING_ZHOU_ID, Define::Item_Type::ITEM) : 0;
  setLabel(lzuimap.find("Text_currentZhouhenNumber"), std::to_string(marks));
  // At star 1 only the first slot is open, so there is nothing to change to.
  setShown(lzuimap.find("Button_change"), rec->master_star != 1);
  setLabel(lzuimap.find("Text_consume_02"), withNumber("x", skill.integer("use_prop_num")));
  setLabel(lzuimap.find("Text_skillLevel"), masterText("level") + std::to_string(level));
  setLabel(lzuimap.find("Text_consume_01"), withNumber("x", goldToRaise(skill, level)));
  showIconOnly(curseIcon_, IconPath::skillIcon(skill.whole("icon_id")));
  setLabel(lzuimap.find("Text_skillName_N"), skill.text("name"));
  setLabel(lzuimap.find("Text_skillIllustrate_N"), skillDescription(skill, level));
  for (int i = 1; i <= kCurseSlots; ++i) {
    UiMap& cell = lz_cells[static_cast<std::size_t>(i - 1)];
    const Row each = configRow("st_learn", skills[static_cast<std::size_t>(i - 1)]);
    // At star 3, cells 4 and 5 are greyed and name the star that opens them. The colour is set
    // both ways because the cells are reused when the master changes.
    const bool open = rec->master_star >= i;
    if (auto* icon = dynamic_cast<engine::ImageView*>(cell.find("Image_skillIcon"))) {
      icon->setImage(IconPath::skillIcon(each.whole("icon_id")));
      icon->setGrey(!open);
    }
    setShown(cell.find("Text_XstarOpen"), !open);
    if (!open) setLabel(cell.find("Text_XstarOpen"), kitItem("masterui", "lz_useable_stars", i));
    // The two marks are independent: one follows the choice in the record, the other the slot
    // being looked at, and both can be on the same cell.
    setShown(cell.find("Image_inUse"), i == rec->curse_star);
    setShown(cell.find("Image_select"), i == s);
  }
}

// Checks gold, upgrade item, master level and player level in that order. The first one that fails
// gives the only answer, and nothing is sent.
void MasterLayer::strengthenTouch() {
  const MasterInfo* rec = shown();
  DyDataManager* data = model();
  if (rec == nullptr || config() == nullptr || data == nullptr) return;
  const int s = lz_select_index;
  // Unlike the drawing, this does not move an odd selection to the nearest slot, so a raise is
  // never requested for a slot the player did not pick.
  if (s < 1 || s > kCurseSlots) return;
  const Row skill = configRow("st_learn", DyMaster::getMasterLZs(*config(), master_id)[static_cast<std::size_t>(s - 1)]);
  const int level = curseLevel(*rec, s);
  const auto& player = data->roleData().player_info();
  if (player.gold < goldToRaise(skill, level)) return ImageAlert::askGold();
  // At least one upgrade item, whatever the skill's need says: the server counts the rest.
  if (data->bagData().itemNum(curseItem(), Define::Item_Type::ITEM) < 1) {
    // The callback captures nothing from the popup, so it does not depend on the popup still being
    // open. An answer that is missing counts as no.
    Alert::show("", masterText("moyong_not_enough"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
      if (yes.value_or(false) && uiKit().openGetWay)
        uiKit().openGetWay(curseItem(), static_cast<int>(Define::Reward_Type::RW_PROP));
    });
    return;
  }
  if (rec->master_level < masterLevelToRaise(skill, level)) return MoveMessage::show(masterText("master_level_short"));
  // A curse skill can reach the player's level but not pass it: for a level 20 player a skill at
  // 19 may rise to 20, and one at 20 is refused.
  if (level >= player.level) return MoveMessage::show(masterText("lz_level_must_short_role"));
  pro_hero::CUpgradeCurseSkill request;
  request.set_master_id(master_id);
  request.set_curse_star(s);
  upgradeSent_ = Sent{master_id, s};
  kitSend(game_cmd::CUpgradeCurseSkill, request);
}

// Refuses the slot already in use first, then one the master's stars have not opened. The record
// is not changed here, so the in-use mark stays where it is until the reply succeeds.
void MasterLayer::changeTouch() {
  const MasterInfo* rec = shown();
  if (rec == nullptr) return;
  if (lz_select_index == rec->curse_star) return MoveMessage::show(masterText("choose_other_skill"));
  if (lz_select_index > rec->master_star) return MoveMessage::show(masterText("master_star_short"));
  pro_hero::CChooseCurseSkill request;
  request.set_master_id(master_id);
  request.set_star(lz_select_index);
  chooseSent_ = Sent{master_id, lz_select_index};
  kitSend(game_cmd::CChooseCurseSkill, request);
}

// Runs after the record has been raised, so the redraw shows the new level and the price of the
// next one. If the effect node is missing, only the animation is left out.
void MasterLayer::skillStrengthCallback() {
  if (auto* effect = dynamic_cast<engine::ArmatureNode*>(lzuimap.find("TX_master_skillStrengthen"))) {
    effect->setVisible(true);
    effect->animation().play("qianghua");
  }
  curseCheckFunc();
}

// This popup needs to know which master to show, so a call without an id gives null instead of a
// layer.
void registerMasterViews() {
  PopupRegistry::shared().add("MasterLayer", [](std::optional<int> masterId) -> engine::NodePtr {
    return masterId ? std::make_shared<MasterLayer>(*masterId) : nullptr;
  });
}

}  // namespace app
