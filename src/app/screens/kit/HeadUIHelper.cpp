/*
 * Fills ready-made node trees with pet, chip, player and master heads. A cell is first wrapped or
 * created as a `UiMap`, then setters find its parts by name and change their visibility, text and
 * pictures. Owned pets are looked up by unique id in the data model, and their static id leads to
 * the `st_hero` row with icon and quality; the static setters start from that row directly. The
 * helper keeps no state of its own, so what a setter does not touch stays as the previous call
 * left it. The last group works on plain nodes with advance borders instead.
 */
#include "app/screens/kit/HeadUIHelper.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <cmath>

namespace app {
namespace {

using Define::Item_Type;

// The player level from which a chip cell may show its compose mark.
constexpr int kRedDotLevel = 8;
constexpr int kReinforcementSlot = 7;
constexpr int kReinforcementQuality = 15;
// Horizontal offset of a selected move cell from x = 0.
constexpr float kSelectedShift = 30;

// Takes the unique id of an owned pet, not the id of its `st_hero` row. The result is null without
// a data model, and the setters treat null as no pet.
const HeroData* pet(std::int64_t uniqueId) {
  DyDataManager* model = kitModel();
  return model ? model->dyHero().getHero(uniqueId) : nullptr;
}

// An id of 0 stands for an empty slot, just like a missing one.
bool given(std::optional<std::int64_t> id) { return id.has_value() && *id != 0; }

void hideMarks(UiMap& cell, std::initializer_list<const char*> names) {
  for (const char* name : names) cell::setVisible(cell, name, false);
}

// An empty path hides the mark, so callers can pass the result of their choice without a separate
// branch for no mark.
void showMark(UiMap& cell, const std::string& image) {
  cell::setVisible(cell, "Image_yuanfen", !image.empty());
  if (!image.empty()) cell::setImage(cell, "Image_yuanfen", image, true);
}

void openInfoOnHead(UiMap& cell, std::int64_t itemId, Item_Type kind) {
  // The id and kind are captured by value, so the tap handler does not depend on the cell map
  // still existing.
  onRelease(cell.find("Image_touxiang"), false,
            [itemId, kind] { tipsItemsLayer::showToRunningScene(itemId, static_cast<int>(kind)); });
}

// The add mark is also the cell's tap area: it stays, drawing nothing while a head is shown.
void showAddMark(UiMap& cell, bool shown) {
  if (engine::Node* add = cell.find("Image_tianjia")) add->setOpacity(shown ? 255 : 0);
}

void hideHead(UiMap& cell) {
  cell::setVisible(cell, "Node_head", false);
  showAddMark(cell, true);
}

// Draws picture and border but not the background `Image_diceng`; callers that want the quality
// background set it themselves.
void drawStaticHead(UiMap& cell, const Row& hero) {
  const int quality = hero.whole("quality");
  showAddMark(cell, false);
  cell::setVisible(cell, "Image_touxiang", true);
  cell::setImage(cell, "Image_touxiang", kitHeadIcon(hero.whole("icon_id")));
  cell::setImage(cell, "Image_border", IconPath::cellQualityIcon(quality));
  cell::setVisible(cell, "Node_head", true);
}

std::string displayName(const HeroData& record, bool withBreakup) {
  std::string name = kitPetName(record.id);
  // A pet with breakup level 3 gets "+3" after its name; level 0 adds nothing.
  if (withBreakup && record.breakup_level > 0) name += "+" + std::to_string(record.breakup_level);
  return name;
}

int formationOpenLevel(int position) {
  return kitRow("st_formation_active", position).whole("player_level");
}

}  // namespace

UiMap HeadUIHelper::createOneCell() {
  UiMap cell = UiBuilder::shared().createCellNode(kHeadLayout);
  innerInit(cell);
  return cell;
}

UiMap HeadUIHelper::initWithNode(const engine::NodePtr& node) {
  UiMap cell = createMap(node);
  innerInit(cell);
  return cell;
}

// Brings a fresh cell to its neutral state before any setter runs. The marks hidden here include
// ones that several setters never touch, such as `Image_wenhao` and `Image_new`, so they stay
// hidden until their own setter shows them.
void HeadUIHelper::innerInit(UiMap& cell) {
  cell::setVisible(cell, "Image_tianjia", true);
  if (auto* add = dynamic_cast<engine::Widget*>(cell.find("Image_tianjia"))) {
    add->setTouchEnabled(true);
    // The add mark covers the cell as its tap area, so it must not keep touches from what lies
    // beneath it.
    add->setSwallowTouches(false);
  }
  hideMarks(cell, {"Image_suipian", "Image_yuanfen", "Image_shengpin", "Image_huidi", "Text_3", "Image_wenhao",
                   "Image_new"});
  cell::setText(cell, "Text_num", "");
  cell::setText(cell, "Text_2", "");
}

void HeadUIHelper::setCell(UiMap& cell, std::optional<std::int64_t> petId, bool isSele, bool isReinforcements,
                           bool isShowTips) {
  cell::setVisible(cell, "Image_suipian", false);
  const HeroData* record = given(petId) ? pet(*petId) : nullptr;
  // Without a pet the cell falls back to its add mark; texts, selection and the other marks are
  // left as they were.
  if (record == nullptr) return hideHead(cell);
  cell::setText(cell, "Text_2", "");
  cell::setText(cell, "Text_num", "1");
  hideMarks(cell, {"Image_shengji", "Image_shengpin"});
  cell::setVisible(cell, "Text_1", isReinforcements);
  setSele(cell, isSele);
  const Row hero = kitRow("st_hero", record->id);
  drawStaticHead(cell, hero);
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(hero.whole("quality")));

  // The slot decides first: 1 to `kBattleSlots` gives the battle mark, the following slots up to
  // `kAllSlots` the backup mark. Only a pet outside both ranges is checked for a bond.
  // Dereferencing the model is valid here because the record was found in it.
  std::string mark;
  if (record->position >= 1 && record->position <= TeamFormationData::kBattleSlots) mark = kBattleMark;
  else if (record->position > TeamFormationData::kBattleSlots && record->position <= TeamFormationData::kAllSlots)
    mark = kBackupMark;
  else if (HeroChecks(*kitModel()).isHaveFetter(record->id).first) mark = kBondMark;
  showMark(cell, mark);
  if (isShowTips) openInfoOnHead(cell, record->id, Item_Type::PET);
}

// Separate from setCell(), which blanks `Text_2`; call this afterwards or the name is lost.
void HeadUIHelper::setCellName(UiMap& cell, std::int64_t petId) {
  const HeroData* record = pet(petId);
  if (record == nullptr) return;
  cell::setText(cell, "Text_2", displayName(*record, true));
  cell::setTextColor(cell, "Text_2", kitQualityColor(kitRow("st_hero", record->id).whole("quality")));
}

// Works from the static table alone, so it can show a pet the player does not own. Without `zhufu`
// the bond mark keeps its present state.
void HeadUIHelper::setStaticCell(UiMap& cell, std::int64_t staticId, bool isshowName, std::optional<int> zhufu) {
  hideMarks(cell, {"Image_shengji", "Image_shengpin", "Text_1"});
  const Row hero = kitRow("st_hero", staticId);
  const int quality = hero.whole("quality");
  if (isshowName) {
    cell::setText(cell, "Text_2", hero.text("name"));
    cell::setTextColor(cell, "Text_2", kitQualityColor(quality));
  }
  // The picture number is offset by 4: a value of 1 gives "a45.png" and 2 gives "a46.png".
  if (zhufu) showMark(cell, "UI/gonggong/a4" + std::to_string(*zhufu + 4) + ".png");
  setSele(cell, false);
  drawStaticHead(cell, hero);
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(quality));
}

// Call this after the setter that draws the head, since that one replaces the border with the
// quality border. A missing or zero frame keeps the border already shown.
void HeadUIHelper::setStaticHeadFrame(UiMap& cell, std::optional<std::int64_t> frameId) {
  if (!given(frameId)) return;
  cell::setImage(cell, "Image_border", IconPath::headFrame(kitRow("st_head_icon_frame", *frameId).text("asset")));
}

void HeadUIHelper::setStaticCellWenhao(UiMap& cell, bool isShow) { cell::setVisible(cell, "Image_wenhao", isShow); }
void HeadUIHelper::setNewIcon(UiMap& cell, bool isShow) { cell::setVisible(cell, "Image_new", isShow); }

// Only turns the cover and its text on; setIsOpen() can hide the text again, while the cover is
// switched by isShowMaskCell().
void HeadUIHelper::setOpenLvCell(UiMap& cell, int level) {
  cell::setVisible(cell, "Image_huidi", true);
  cell::setVisible(cell, "Text_3", true);
  cell::setText(cell, "Text_3", fillText(kitText("public", "x_lv_open"), {static_cast<long long>(level)}));
}

// Requires a data model, which both callers in this class check first. The first match wins, in
// the order battle team, backup, bond; with `battleOnly` the last two are skipped. No match clears
// a mark left from an earlier pet.
void HeadUIHelper::showMarkOfStatic(UiMap& cell, std::int64_t staticId, bool battleOnly) {
  const HeroChecks checks(*kitModel());
  std::string mark;
  if (checks.isHaveTeam(staticId).first) mark = kBattleMark;
  else if (!battleOnly && checks.isHaveBackup(staticId).first) mark = kBackupMark;
  else if (!battleOnly && checks.isHaveFetter(staticId).first) mark = kBondMark;
  showMark(cell, mark);
}

// Takes a static id, with 0 for an empty cell. `isBattle` narrows the mark to the battle one, so a
// backup or bonded pet then shows none.
void HeadUIHelper::setCellEx(UiMap& cell, std::int64_t staticId, bool isBattle) {
  cell::setVisible(cell, "Image_suipian", false);
  if (staticId == 0) return hideHead(cell);
  hideMarks(cell, {"Image_shengji", "Image_shengpin", "Text_1", "Image_select"});
  drawStaticHead(cell, kitRow("st_hero", staticId));
  if (kitModel() != nullptr) showMarkOfStatic(cell, staticId, isBattle);
}

void HeadUIHelper::setChipCell(UiMap& cell, std::optional<std::int64_t> chipId, bool isShowTips) {
  // No chip leaves an empty frame that still carries the chip mark; count, border and background
  // are not changed.
  if (!chipId) {
    hideMarks(cell, {"Image_shengji", "Image_shengpin", "Text_1", "Image_select", "Image_touxiang"});
    cell::setVisible(cell, "Image_suipian", true);
    return;
  }
  cell::setVisible(cell, "Node_head", true);
  const Row chip = kitRow("st_chip", *chipId);
  const int quality = chip.whole("quality");
  cell::setVisible(cell, "Image_touxiang", true);
  cell::setImage(cell, "Image_touxiang", kitHeadIcon(chip.whole("iconID")));
  cell::setImage(cell, "Image_border", IconPath::cellQualityIcon(quality));
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(quality));
  hideMarks(cell, {"Image_shengji", "Text_1", "Image_select"});
  cell::setVisible(cell, "Image_suipian", true);
  DyDataManager* model = kitModel();
  const bool canCompose = model && model->bagData().isCanCompoundChip(*chipId);
  // Both conditions are needed: with enough chips at player level 7 the mark stays hidden, and at
  // level 8 it appears.
  cell::setVisible(cell, "Image_shengpin", canCompose && kitPlayerLevel() >= kRedDotLevel);
  if (model != nullptr) {
    // The mark belongs to the pet this chip builds, so the lookup uses the chip's target and not
    // the chip's own id.
    showMarkOfStatic(cell, chip.integer("target_id"), false);
    cell::setText(cell, "Text_num", std::to_string(model->bagData().itemNum(*chipId, Item_Type::PET_CHIP)));
  }
  if (isShowTips) openInfoOnHead(cell, *chipId, Item_Type::PET_CHIP);
}

// The selection has no field of its own: the visibility of `Image_select` is the state, read by
// getSele() and flipped here. Any setter that hides that node therefore also deselects the cell.
void HeadUIHelper::setClick(UiMap& cell) { setSele(cell, !getSele(cell)); }
void HeadUIHelper::setSele(UiMap& cell, bool isSele) { cell::setVisible(cell, "Image_select", isSele); }
bool HeadUIHelper::getSele(const UiMap& cell) { return cell::isVisible(cell, "Image_select"); }

// Changes only the head. Without a pet just the picture goes, while the border and the frame node
// stay, unlike hideHead().
void HeadUIHelper::setHead(UiMap& cell, std::optional<std::int64_t> petId) {
  const HeroData* record = petId ? pet(*petId) : nullptr;
  if (record == nullptr) {
    cell::setVisible(cell, "Image_touxiang", false);
    return;
  }
  drawStaticHead(cell, kitRow("st_hero", record->id));
}

void HeadUIHelper::setMainHeadCell(UiMap& cell, int iconId) {
  hideMarks(cell, {"Image_shengji", "Image_shengpin", "Text_1", "Image_select"});
  showAddMark(cell, false);
  cell::setVisible(cell, "Image_touxiang", true);
  cell::setImage(cell, "Image_touxiang", kitHeadIcon(iconId));
  DyDataManager* model = kitModel();
  // Frame 0 means none is worn, and so does a missing model; both get the plain border instead of
  // a table lookup.
  const std::int64_t frame = model ? model->roleData().HeadFrame().current() : 0;
  if (frame == 0) cell::setImage(cell, "Image_border", kPlainHeadFrame);
  else cell::setImage(cell, "Image_border", IconPath::headFrame(kitRow("st_head_icon_frame", frame).text("asset")));
}

// The leader is the pet in formation slot 1, reached through the slot's unique id. If the model,
// the slot or the pet is missing, the cell stays unchanged.
void HeadUIHelper::setMainHead(UiMap& cell, bool isUseQuality) {
  DyDataManager* model = kitModel();
  const TFData* first = model ? model->teamFormationData().getData(1) : nullptr;
  const HeroData* leader = first ? pet(first->hero_unique_id) : nullptr;
  if (leader == nullptr) return;
  const Row hero = kitRow("st_hero", leader->id);
  // Set here because setMainHeadCell() receives only an icon id and cannot know the quality.
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(hero.whole("quality")));
  if (isUseQuality) setStaticCell(cell, leader->id);
  else setMainHeadCell(cell, hero.whole("icon_id"));
}

// Skips innerInit(): big cells are filled through their own text nodes and have no marks to reset
// here.
UiMap HeadUIHelper::initWithBigNode(const engine::NodePtr& node) { return createMap(node); }

void HeadUIHelper::setBigCell(UiMap& cell, std::optional<std::int64_t> petId) {
  const HeroData* record = given(petId) ? pet(*petId) : nullptr;
  if (record == nullptr) {
    // Blanks the three texts so that a reused cell does not go on showing the previous pet.
    for (const char* name : {"Text_morlomon_name", "Text_qianli", "Text_dengji"}) cell::setText(cell, name, "");
    return;
  }
  const Row hero = kitRow("st_hero", record->id);
  const engine::Color3B colour = kitQualityColor(hero.whole("quality"));
  cell::setText(cell, "Text_morlomon_name", displayName(*record, true));
  cell::setTextColor(cell, "Text_morlomon_name", colour);
  cell::setText(cell, "Text_qianli", kitText("DEC", "aptitude") + hero.text("aptitude"));
  cell::setTextColor(cell, "Text_qianli", colour);
  cell::setText(cell, "Text_dengji", fillText(kitText("public", "public_LV"), {static_cast<long long>(record->level)}));
}

UiMap HeadUIHelper::createOneMoveCell() { return UiBuilder::shared().createCellNode(kMoveLayout); }

UiMap HeadUIHelper::initWithMoveNode(const engine::NodePtr& node, int quality, bool isShow) {
  UiMap cell = createMap(node);
  setMoveBK(cell, quality);
  isShowMask(cell, isShow);
  return cell;
}

UiMap HeadUIHelper::initWithMoveNodeMin(const engine::NodePtr& node, int quality) {
  UiMap cell = createMap(node);
  // The small form accepts fewer backgrounds, so the flag must go along with the quality.
  setMoveBK(cell, quality, true);
  cell::setVisible(cell, "TX_qipao", false);
  return cell;
}

// Qualities without a picture of their own fall back to number 1. Quality 6 uses "hpwmui_di6.png"
// in the large form but "hpwmui_di1.png" in the small one, whose range ends at 5. Quality 15, the
// reinforcement slot, is accepted by both and also shows the grey base.
void HeadUIHelper::setMoveBK(UiMap& cell, int quality, bool smallForm) {
  const int top = smallForm ? 5 : 7;
  const bool known = (quality >= 2 && quality <= top) || quality == kReinforcementQuality;
  cell::setImage(cell, "Image_border_morlomon", "UI/buzhentu/hpwmui_di" + std::to_string(known ? quality : 1) + ".png");
  cell::setVisible(cell, "Image_huise_di", quality == kReinforcementQuality);
}

void HeadUIHelper::isShowMask(UiMap& cell, bool isShow) {
  cell::setVisible(cell, "Image_nohave", isShow);
  // Taking the mask off does not bring the add mark back; the caller decides that, for instance
  // through setMoveShowAdd().
  if (isShow) cell::setVisible(cell, "Image_tianjia", false);
}

void HeadUIHelper::isShowMaskCell(UiMap& cell, bool isShow) {
  cell::setVisible(cell, "Image_huidi", isShow);
  if (isShow) cell::setVisible(cell, "Image_tianjia", false);
}

// The red mark and the shift are updated before the pet is looked up, so they are right for empty
// slots too. A reinforcement slot shows the backup label in place of the pet's name, with or
// without a pet.
void HeadUIHelper::setMoveCell(UiMap& cell, std::optional<std::int64_t> petId, bool isSele, bool isReinforcements) {
  hideMarks(cell, {"Text_kaiqi_N", "Image_yuanfen", "Image_shengji"});
  setMoveCellRed(cell, petId);
  setMoveSele(cell, isSele);
  const HeroData* record = given(petId) ? pet(*petId) : nullptr;
  if (record != nullptr) {
    cell::setVisible(cell, "Node_head", true);
    cell::setVisible(cell, "Text_1", true);
    if (isReinforcements) {
      cell::setText(cell, "Text_1", kitText("public", "backup"));
      cell::setTextColor(cell, "Text_1", kitQualityColor(1));
    } else {
      cell::setText(cell, "Text_1", displayName(*record, false));
    }
    cell::setImage(cell, "Image_touxiang", kitHeadIconBZ(kitRow("st_hero", record->id).whole("icon_id")));
    // Made transparent rather than hidden, so it can still take the taps of the cell.
    if (engine::Node* add = cell.find("Image_tianjia")) add->setOpacity(0);
    return;
  }
  cell::setVisible(cell, "Node_head", false);
  cell::setVisible(cell, "Text_1", isReinforcements);
  if (!isReinforcements) return;
  cell::setText(cell, "Text_1", kitText("public", "backup"));
  cell::setTextColor(cell, "Text_1", kitQualityColor(1));
  cell::setImage(cell, "Image_touxiang", IconPath::heroHeadIconBZ_HY());
  // The slot counts as open on reaching the required level: if the table asks for 40, the mask
  // shows at 39 and is gone at 40.
  cell::setVisible(cell, "Image_nohave", formationOpenLevel(kReinforcementSlot) > kitPlayerLevel());
}

void HeadUIHelper::setMoveCellMin(UiMap& cell, std::optional<std::int64_t> petId, bool isSele) {
  setMoveSele(cell, isSele);
  const HeroData* record = given(petId) ? pet(*petId) : nullptr;
  // The shift has been applied by now; without a pet, name and picture keep their contents.
  if (record == nullptr) return;
  cell::setText(cell, "Text_name", displayName(*record, false));
  cell::setVisible(cell, "Image_huise_di", false);
  cell::setImage(cell, "Image_touxiang", kitHeadIconBZ(kitRow("st_hero", record->id).whole("icon_id")));
}

void HeadUIHelper::setMoveCellRed(UiMap& cell, std::optional<std::int64_t> petId) {
  DyDataManager* model = kitModel();
  // The tests run left to right, so the growth check is reached only with both an id and a model;
  // otherwise the mark is hidden.
  cell::setVisible(cell, "Image_shengpin", petId && model && TeamGrowthChecks(*model).isShowPetRed(*petId));
}

// Unlike setMoveCell(), this also picks the background from the pet's quality, and it leaves
// selection and red mark alone.
void HeadUIHelper::setMoveHead(UiMap& cell, std::optional<std::int64_t> petId) {
  const HeroData* record = petId ? pet(*petId) : nullptr;
  if (record == nullptr) {
    hideMarks(cell, {"Text_1", "Node_head"});
    return;
  }
  const Row hero = kitRow("st_hero", record->id);
  cell::setVisible(cell, "Node_head", true);
  cell::setVisible(cell, "Text_1", true);
  cell::setText(cell, "Text_1", displayName(*record, false));
  setMoveBK(cell, hero.whole("quality"));
  cell::setImage(cell, "Image_touxiang", kitHeadIconBZ(hero.whole("icon_id")));
  if (engine::Node* add = cell.find("Image_tianjia")) add->setOpacity(0);
}

void HeadUIHelper::setMoveSele(UiMap& cell, bool isSele) {
  // Sets an absolute x, so selecting twice does not move the cell further; y is kept. A caller
  // that places the root at another x loses that position here.
  if (const engine::NodePtr& root = cell.root()) root->setPosition({isSele ? kSelectedShift : 0, root->position().y});
}

void HeadUIHelper::setMoveShowAdd(UiMap& cell, bool isShow) { cell::setVisible(cell, "Image_tianjia", isShow); }

// Returns whether the slot may be used. With `isShow` false the text is hidden and the answer is
// true without looking at the level. Otherwise a player below the required level gets the level
// text and false, and one at or above it gets a hidden text and true.
bool HeadUIHelper::lockSlot(UiMap& cell, const char* text, bool isShow, int position) {
  cell::setVisible(cell, text, isShow);
  if (!isShow) return true;
  const int level = formationOpenLevel(position);
  if (level > kitPlayerLevel()) {
    cell::setText(cell, text, kitText("public", "open_lv") + std::to_string(level));
    return false;
  }
  cell::setVisible(cell, text, false);
  return true;
}

bool HeadUIHelper::setMoveIsOpen(UiMap& cell, bool isShow, int position) {
  return lockSlot(cell, "Text_kaiqi_N", isShow, position);
}

bool HeadUIHelper::setIsOpen(UiMap& cell, bool isShow, int position) {
  const bool open = lockSlot(cell, "Text_3", isShow, position);
  // The add mark follows the answer, so a locked slot does not invite a tap; setMoveIsOpen()
  // leaves it to its caller.
  cell::setVisible(cell, "Image_tianjia", open);
  return open;
}

// Finds the group of an advance level: 1 is group 1, 2 and 3 are group 2, then every four levels
// form a group, so 4 to 7 give 3 and 8 to 11 give 4. The division must be a floating one: in
// integers (4 - 3) / 4 would be 0 and level 4 would land in group 2.
int HeadUIHelper::getUpIndex(int advance) {
  if (advance <= 1) return 1;
  if (advance <= 3) return 2;
  return static_cast<int>(std::ceil((advance - 3) / 4.0)) + 2;
}

// The step inside the group of getUpIndex(), counted from 1: levels 2 and 3 give 1 and 2, levels 4
// to 7 give 1 to 4, and level 8 starts again at 1. Both functions must use the same group limits,
// as together they name one border picture.
int HeadUIHelper::getDownIndex(int advance) {
  if (advance <= 1) return 1;
  if (advance <= 3) return advance - 1;
  return (advance - 4) % 4 + 1;
}

// A missing advance counts as 1, and a missing `select` hides the selection frame. Nodes the
// layout does not have are skipped. Level 9, for example, asks for the pictures of group 4, step
// 2.
void HeadUIHelper::setBorders(engine::Node& node, std::optional<int> advance, std::optional<bool> select) {
  const int a = advance.value_or(1);
  const int up = getUpIndex(a);
  const int down = getDownIndex(a);
  if (auto* upper = dynamic_cast<engine::ImageView*>(findBelow(node, "Image_up")))
    upper->setImage(IconPath::heroHeadAdvanceUpIcon(up, down));
  if (auto* lower = dynamic_cast<engine::ImageView*>(findBelow(node, "Image_down")))
    lower->setImage(IconPath::heroHeadAdvanceDownIcon(up, down));
  if (engine::Node* frame = findBelow(node, "Image_selected")) frame->setVisible(select.has_value() && *select);
}

// The node carries two pictures, the normal head and the battle one; switching the other off
// prevents both from showing when a node is reused. Without a static id both are hidden, yet the
// borders are still drawn.
void HeadUIHelper::setHero(engine::Node& node, std::optional<std::int64_t> staticId, std::optional<int> advance,
                           std::optional<bool> select, std::optional<bool> isBattle) {
  auto* head = dynamic_cast<engine::ImageView*>(findBelow(node, "Image_headIcon"));
  auto* battle = dynamic_cast<engine::ImageView*>(findBelow(node, "Image_headIcon_out"));
  const bool battleLook = isBattle.has_value() && *isBattle;
  if (staticId) {
    const int iconId = kitRow("st_hero", *staticId).whole("icon_id");
    if (head) head->setVisible(!battleLook);
    if (battle) battle->setVisible(battleLook);
    if (battleLook && battle) {
      battle->setImage(IconPath::heroBattleIcon(iconId));
      battle->useNaturalSize();
    } else if (head) {
      head->setImage(kitHeadIcon(iconId));
      head->useNaturalSize();
    }
  } else {
    if (head) head->setVisible(false);
    if (battle) battle->setVisible(false);
  }
  setBorders(node, advance, select);
}

void HeadUIHelper::setHeroWithStar(engine::Node& node, std::int64_t staticId, std::optional<int> advance, int star,
                                   std::optional<bool> select, std::optional<bool> isBattle) {
  setHero(node, staticId, advance, select, isBattle);
  if (engine::Node* strip = findBelow(node, "ProjectNode_star")) {
    // Frames count from 0 and stars from 1, so 3 stars stop the strip at frame 2. A strip without
    // a timeline is left as it is.
    if (auto timeline = engine::timelineOf(*strip)) timeline->gotoFrameAndPause(star - 1);
  }
}

void HeadUIHelper::setRoleHeadIcon(engine::Node& node, std::optional<int> iconId, std::optional<int> advance,
                                   std::optional<bool> select) {
  // Without an icon the pictures stay as they are and only borders and selection change;
  // setMaster() therefore hides them itself.
  if (iconId) {
    if (auto* head = dynamic_cast<engine::ImageView*>(findBelow(node, "Image_headIcon"))) {
      head->setVisible(true);
      head->setImage(kitHeadIcon(*iconId));
      head->useNaturalSize();
    }
    if (engine::Node* battle = findBelow(node, "Image_headIcon_out")) battle->setVisible(false);
  }
  setBorders(node, advance, select);
}

void HeadUIHelper::setMaster(engine::Node& node, std::optional<std::int64_t> masterId, std::optional<bool> select) {
  const Row master = masterId ? kitRow("st_master", *masterId) : Row();
  if (master) {
    // Masters have no advance level here, so the borders are fixed to those of level 1, in this
    // case and in the empty one below.
    setRoleHeadIcon(node, master.whole("icon_id"), 1, select);
    return;
  }
  // No master (or one the tables do not hold): an empty head rather than another's picture.
  for (const char* name : {"Image_headIcon", "Image_headIcon_out"}) {
    if (engine::Node* picture = findBelow(node, name)) picture->setVisible(false);
  }
  setBorders(node, 1, select);
}

}  // namespace app
