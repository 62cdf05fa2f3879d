/*
 * Fills the cells and large panels that show equipment, treasures and balls, reading names, icons
 * and qualities from the config tables by the ids and levels in a record. Small cells are prepared
 * with selection and mask hidden, then drawn by the setter for their kind. The setters share a few
 * drawing helpers and write visibility both ways, since a cell may still show its previous item.
 * Red marks come from the growth checks and need the player's model; without it they stay hidden.
 */
#include "app/screens/kit/EquipUIHelper.h"

#include "app/base/IconPath.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include <algorithm>

namespace app {
namespace {

using Define::Item_Type;

// A wake tier has five levels and a cell five mark images, so a full tier fills the row.
constexpr int kMarks = 5;
constexpr const char* kSmallMark = "Image_jinglian_%d";
constexpr const char* kLargeMark = "Image_star_%d";

std::string numbered(const char* format, int n) {
  std::string name(format);
  // The format must contain %d, as replace throws when find has no match. Image_star_%d with 3
  // becomes Image_star_3.
  name.replace(name.find("%d"), 2, std::to_string(n));
  return name;
}

std::string plusLevel(long long level) { return "+" + std::to_string(level); }

void openGetWay(std::int64_t id, Item_Type kind) {
  if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(kind));
}

}  // namespace

UiMap EquipUIHelper::createOneCell(Item_Type kind) {
  // A kind other than treasure or ball gets the equipment layout.
  const char* layout = kind == Item_Type::TREASURE ? "buzhentu/baoju"
                       : kind == Item_Type::PET_BALL ? "buzhentu/JLQ"
                                                     : "buzhentu/equip";
  UiMap cell = UiBuilder::shared().createCellNode(layout);
  innerInit(cell);
  return cell;
}

UiMap EquipUIHelper::initWithNode(const engine::NodePtr& node) {
  UiMap cell = createMap(node);
  innerInit(cell);
  return cell;
}

// Maps the nodes and changes nothing else; the select and mask images are left alone, unlike in
// initWithNode.
UiMap EquipUIHelper::initWithBigNode(const engine::NodePtr& node) { return createMap(node); }

void EquipUIHelper::innerInit(UiMap& cell) {
  setSelect(cell, false);
  setMask(cell, false);
}

// The record's type must match the kind, as the casts check nothing: EquipEntry for EQUIP,
// TreasureRecord for TREASURE, MorlballInfo for PET_BALL. Null is allowed and makes the setter
// hide the content; another kind leaves the cell untouched.
void EquipUIHelper::setCell(UiMap& cell, Item_Type kind, const void* record) {
  if (kind == Item_Type::EQUIP) setEquipCell(cell, static_cast<const EquipEntry*>(record));
  else if (kind == Item_Type::TREASURE) setBaojuCell(cell, static_cast<const TreasureRecord*>(record));
  else if (kind == Item_Type::PET_BALL) setJLQCell(cell, static_cast<const MorlballInfo*>(record));
}

// The ball cell has no grey mask (a ball's bond form is drawn in a treasure cell, which has one).
void EquipUIHelper::setMask(UiMap& cell, bool isShow) { cell::setVisible(cell, cell::Optional{"Image_huidi"}, isShow); }
void EquipUIHelper::setSelect(UiMap& cell, bool isSelect) { cell::setVisible(cell, "Image_select", isSelect); }

// A remainder that runs from 1 to b instead of 0 to b - 1: floor(7, 5) is 2 and floor(10, 5) is 5.
// With b at 0 it gives 0 and does not divide.
int EquipUIHelper::floor(int a, int b) {
  const int rest = b == 0 ? 0 : a % b;
  return rest == 0 ? b : rest;
}

// Level 0 is caught first, because floor would turn it into a full row of five.
int EquipUIHelper::wakeMarkCount(int wakeupLevel) { return wakeupLevel <= 0 ? 0 : floor(wakeupLevel, kMarks); }

// The tier picks the picture and wakeMarkCount the number: level 8 is in the second tier and shows
// three moons.
std::string EquipUIHelper::wakeMarkImage(int wakeupLevel, bool large) {
  if (wakeupLevel >= 1 && wakeupLevel <= 5) return large ? "UI/gonggong/star.png" : "UI/gonggong/xingxing.png";
  if (wakeupLevel >= 6 && wakeupLevel <= 10) return large ? "UI/gonggong/moon.png" : "UI/gonggong/yueliang.png";
  if (wakeupLevel >= 11 && wakeupLevel <= 15) return large ? "UI/gonggong/sun.png" : "UI/gonggong/taiyang.png";
  // Empty outside 1 to 15, which tells showWakeMarks to leave the pictures as they are.
  return {};
}

void EquipUIHelper::showWakeMarks(UiMap& cell, const char* format, int wakeupLevel, bool large) {
  const int shown = wakeMarkCount(wakeupLevel);
  const std::string image = wakeMarkImage(wakeupLevel, large);
  // Goes through all five marks, not just the shown ones, so that a cell used before for a higher
  // count loses the extra marks.
  for (int i = 1; i <= kMarks; ++i) {
    const std::string name = numbered(format, i);
    cell::setVisible(cell, name, i <= shown);
    if (!image.empty()) cell::setImage(cell, name, image);
  }
}

void EquipUIHelper::placeWakeMarks(UiMap& cell, const char* format, int wakeupLevel, float centreX, float y,
                                   float step) {
  // Centres the visible marks around centreX. With three marks, step 18 and centre 0 they stand at
  // -18, 0 and 18; with two, at -9 and 9. Hidden marks are not moved, so the count here must agree
  // with that of showWakeMarks.
  const int shown = wakeMarkCount(wakeupLevel);
  for (int i = 1; i <= shown; ++i) {
    if (engine::Node* mark = cell.find(numbered(format, i)))
      mark->setPosition({centreX - (shown - 1) * step / 2 + (i - 1) * step, y});
  }
}

// Two rows make up one piece: type and wake level give the icon and base name, type and grade give
// the quality and the name's suffix. Awakening therefore changes the picture, and a new grade can
// change the colours. The bond form differs in hiding the name.
void EquipUIHelper::drawEquip(UiMap& cell, int equipType, int level, int grade, int wakeupLevel, bool bondForm) {
  const Row wake = kitDoubleRow("st_equip_wakeup", equipType, wakeupLevel);
  const Row upgrade = kitDoubleRow("st_equip_upgrade", equipType, grade);
  const int quality = upgrade.whole("quality");
  cell::setVisible(cell, "Node_equip", true);
  cell::setImage(cell, "Image_equip", IconPath::equipIcon(wake.whole("icon_id")));
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(quality));
  // The border follows the grade, while the background and the name's colour follow the quality
  // read from the grade's row.
  cell::setImage(cell, "Image_border", IconPath::cellGradeBg(grade));
  cell::setText(cell, "Text_num", plusLevel(level));
  cell::setVisible(cell, "Text_name", !bondForm);
  cell::setText(cell, "Text_name", wake.text("equip_name") + upgrade.text("equip_name_suffix"));
  cell::setTextColor(cell, "Text_name", kitQualityColor(quality));
  cell::setVisible(cell, "Image_shengji", false);
  showWakeMarks(cell, kSmallMark, wakeupLevel, false);
  placeWakeMarks(cell, kSmallMark, wakeupLevel, 0, -32, 18);
}

void EquipUIHelper::setEquipCell(UiMap& cell, const EquipEntry* entry, std::optional<bool> isNotShowRed) {
  // An empty slot hides the equipment node and leaves the rest of the cell alone; drawEquip shows
  // the node again.
  if (entry == nullptr) {
    cell::setVisible(cell, "Node_equip", false);
    return;
  }
  drawEquip(cell, entry->equip_type, entry->level, entry->grade, entry->wakeup_level, false);
  DyDataManager* model = kitModel();
  cell::setVisible(cell, "Image_shengpin", !isNotShowRed && model && TeamGrowthChecks(*model).isShowEquipRed(entry));
}

// Works from plain numbers without an EquipEntry, so there is nothing to run the growth check on
// and the red mark is hidden.
void EquipUIHelper::setEquipCell_YF(UiMap& cell, int equipType, int level, int grade, int wakeupLevel) {
  drawEquip(cell, equipType, level, grade, wakeupLevel, true);
  cell::setVisible(cell, "Image_shengpin", false);
}

void EquipUIHelper::setEquipBigCell(UiMap& cell, const EquipEntry* entry, bool isTwoIcon) {
  if (entry == nullptr) {
    cell::setVisible(cell, "Node_all", false);
    return;
  }
  cell::setVisible(cell, "Node_all", true);
  const Row wake = kitDoubleRow("st_equip_wakeup", entry->equip_type, entry->wakeup_level);
  const Row upgrade = kitDoubleRow("st_equip_upgrade", entry->equip_type, entry->grade);
  const std::string picture = IconPath::equipIcon(wake.whole("icon_id"));
  if (isTwoIcon) {
    // Capped at the highest wake level, where both pictures come out the same instead of asking
    // for a row past the end.
    const int next = std::min(entry->wakeup_level + 1, TeamGrowthCaps::getWakeupMAX());
    cell::setImage(cell, "Image_touxiang_now", picture);
    cell::setImage(cell, "Image_touxiang_next",
                   IconPath::equipIcon(kitDoubleRow("st_equip_wakeup", entry->equip_type, next).whole("icon_id")));
  } else {
    cell::setImage(cell, "Image_touxiang", picture);
  }
  // The now-and-next view and the single view are separate node groups, and one of them is hidden.
  // The texts below are written for both, whichever is visible.
  cell::setVisible(cell, "Node_juexing", isTwoIcon);
  cell::setVisible(cell, "Node_equip", !isTwoIcon);
  cell::setVisible(cell, "Node_zhuangbei", !isTwoIcon);
  const engine::Color3B colour = kitQualityColor(upgrade.whole("quality"));
  const std::string slot = getEquipTypeDec(entry->equip_type);
  // The potential shown is ten per grade, so grade 3 reads 30.
  const std::string potential = kitText("DEC", "potential") + std::to_string(entry->grade * 10);
  cell::setText(cell, "Text_equip_name", wake.text("equip_name") + upgrade.text("equip_name_suffix"));
  cell::setText(cell, "Text_weizhi", slot);
  cell::setText(cell, "Text_juexing_equip", slot);
  cell::setText(cell, "Text_qianli", potential);
  cell::setText(cell, "Text_juexing_qianli", potential);
  for (const char* name : {"Text_equip_name", "Text_weizhi", "Text_juexing_equip", "Text_qianli"})
    cell::setTextColor(cell, name, colour);
  showWakeMarks(cell, kLargeMark, entry->wakeup_level, true);
  // The large marks are centred on x -670 with a step of 50: three of them stand at -720, -670 and
  // -620.
  placeWakeMarks(cell, kLargeMark, entry->wakeup_level, -670, -111, 50);
}

void EquipUIHelper::setBallBigCell(UiMap& cell, const MorlballInfo* ball) {
  // A record with id 0 counts as no ball, the same as null.
  if (ball == nullptr || ball->morlball_id == 0) {
    cell::setVisible(cell, "Node_zhuangbei", false);
    return;
  }
  cell::setVisible(cell, "Node_zhuangbei", true);
  const Row row = kitRow("st_morlball", ball->morlball_id);
  std::string name = row.text("name");
  const Row owner = kitRow("st_hero", row.integer("hero_id"));
  // The name is put together in a fixed order: the ball's own name, its owner's in brackets unless
  // the owner's type is 4, then the numeral for the wake level.
  if (owner.integer("type") != 4) name += "(" + owner.text("name") + ")";
  name += PetRomanNumber(ball->wakeup_level);
  cell::setText(cell, "Text_equip_name", name);
  cell::setTextColor(cell, "Text_equip_name", kitQualityColor(row.whole("quality")));
  cell::setImage(cell, "Image_touxiang", IconPath::PetBallIcon(row.whole("icon_id")));
  // Shown but not placed: the ball's marks keep the positions they have in the layout.
  showWakeMarks(cell, kLargeMark, ball->wakeup_level, true);
}

// The part common to treasure cells and to balls drawn in one. Texts, red mark and bond mark are
// left to the callers, which must set or hide them, or a reused cell keeps the old ones.
void EquipUIHelper::drawTreasureFrame(UiMap& cell, const std::string& picture, int quality) {
  cell::setVisible(cell, "Node_baoju", true);
  cell::setImage(cell, "Image_equip", picture);
  cell::setImage(cell, "Image_border", IconPath::cellBaojuIcon(quality));
  cell::setImage(cell, "Image_diceng", IconPath::cellQualityBg(quality));
  cell::setVisible(cell, "Image_shengji", false);
}

void EquipUIHelper::setBaojuCell(UiMap& cell, const TreasureRecord* treasure) {
  if (treasure == nullptr) {
    cell::setVisible(cell, "Node_baoju", false);
    // Hidden by name as well as the main node, so an empty slot does not keep the last treasure's
    // red mark.
    cell::setVisible(cell, "Image_shengpin", false);
    return;
  }
  const Row row = kitRow("st_treasure", treasure->treasure_id);
  const int quality = row.whole("quality");
  drawTreasureFrame(cell, IconPath::baojuIcon(row.whole("icon_id")), quality);
  std::string name = row.text("name");
  // The refine level is added to the name and the ordinary level goes to Text_num: refine 2 at
  // level 30 gives the name with +2 and the number +30.
  if (treasure->refine_level > 0) name += plusLevel(treasure->refine_level);
  cell::setVisible(cell, "Text_name", true);
  cell::setText(cell, "Text_name", name);
  cell::setTextColor(cell, "Text_name", kitQualityColor(quality));
  cell::setVisible(cell, "Text_num", true);
  cell::setText(cell, "Text_num", plusLevel(treasure->level));

  DyDataManager* model = kitModel();
  bool red = false;
  bool bond = false;
  if (model != nullptr) {
    const TeamGrowthChecks checks(*model);
    // Either check lights the mark. When the first one succeeds, the second and the call to
    // BaojuLvUpAllExp are skipped.
    red = checks.isCanBaojuJingLianExOne(*treasure, 0) ||
          checks.isCanBaojuLvUpExOne(*treasure, checks.BaojuLvUpAllExp());
    // Follows the treasure to its wearer: position, formation slot, hero, then the hero's
    // combination group. Position 0 means it is not worn. A break at any step leaves the group at
    // 0, and the bond mark stays off.
    const TFData* slot = treasure->position != 0 ? model->teamFormationData().getData(treasure->position) : nullptr;
    const HeroData* wearer = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
    const std::int64_t group = wearer ? kitRow("st_hero", wearer->id).integer("combination_id") : 0;
    if (group != 0) {
      for (const Row& bondRow : model->config().list("st_hero_combinationArray", group))
        bond = bond || (bondRow.integer("type") == 5 && bondRow.integer("condition1") == treasure->treasure_id);
    }
  }
  cell::setVisible(cell, "Image_shengpin", red);
  cell::setVisible(cell, "Image_yuanfen", bond);
}

// Draws from the id alone. Level, marks and name belong to an owned treasure or are not wanted
// here, so they are hidden in case the cell showed one before.
void EquipUIHelper::setBaojuStaticCell(UiMap& cell, std::int64_t treasureId) {
  const Row row = kitRow("st_treasure", treasureId);
  drawTreasureFrame(cell, IconPath::baojuIcon(row.whole("icon_id")),
                    row.whole("quality"));
  for (const char* name : {"Text_name", "Text_num", "Image_shengpin", "Image_yuanfen"}) cell::setVisible(cell, name, false);
}

// Overrides the bond mark that setBaojuCell works out, so it has to be called after it; drawing
// the cell again sets the mark anew.
void EquipUIHelper::setBaojuJiBan(UiMap& cell, bool isShow) { cell::setVisible(cell, "Image_yuanfen", isShow); }

void EquipUIHelper::drawBondForm(UiMap& cell, int level, const std::string& picture, int quality, std::int64_t id,
                                 Item_Type kind, bool isGoto) {
  drawTreasureFrame(cell, picture, quality);
  cell::setVisible(cell, "Text_name", false);
  // Level 0 hides the number, so no +0 appears.
  cell::setVisible(cell, "Text_num", level != 0);
  cell::setText(cell, "Text_num", plusLevel(level));
  for (const char* name : {"Image_shengpin", "Image_yuanfen"}) cell::setVisible(cell, name, false);
  // The handler copies id and kind, since it runs long after this call has returned.
  if (isGoto) onRelease(cell.find("Image_equip"), true, [id, kind] { openGetWay(id, kind); });
}

void EquipUIHelper::setBaojuCell_YF(UiMap& cell, int level, std::int64_t treasureId, bool isGoto) {
  const Row row = kitRow("st_treasure", treasureId);
  drawBondForm(cell, level, IconPath::baojuIcon(row.whole("icon_id")),
               row.whole("quality"), treasureId, Item_Type::TREASURE, isGoto);
}

// The cell must have the treasure layout: the frame is drawn on Node_baoju, not on the Node_JLQ of
// a ball cell.
void EquipUIHelper::setBallCell_YF(UiMap& cell, int level, std::int64_t ballId, bool isGoto) {
  const Row row = kitRow("st_morlball", ballId);
  drawBondForm(cell, level, IconPath::PetBallIcon(row.whole("icon_id")),
               row.whole("quality"), ballId, Item_Type::PET_BALL, isGoto);
}

void EquipUIHelper::setBaojuBigCell(UiMap& cell, const TreasureRecord* treasure) {
  if (treasure == nullptr) {
    cell::setVisible(cell, "Node_zhuangbei", false);
    return;
  }
  cell::setVisible(cell, "Node_zhuangbei", true);
  const Row row = kitRow("st_treasure", treasure->treasure_id);
  std::string name = row.text("name");
  if (treasure->refine_level > 0) name += plusLevel(treasure->refine_level);
  cell::setText(cell, "Text_equip_name", name);
  cell::setText(cell, "Text_atk_or_def", getTypeDes(row.whole("type")));
  cell::setImage(cell, "Image_touxiang", IconPath::baojuIcon(row.whole("icon_id")));
  // The aptitude is taken from the table as text, unlike the potential of equipment, which is
  // worked out from the grade.
  cell::setText(cell, "Text_zizhi", kitText("DEC", "potential") + row.text("aptitude"));
  const engine::Color3B colour = kitQualityColor(row.whole("quality"));
  for (const char* text : {"Text_equip_name", "Text_atk_or_def", "Text_zizhi"}) cell::setTextColor(cell, text, colour);
}

std::string EquipUIHelper::getTypeDes(int treasureType) {
  if (treasureType == 1) return kitText("rob", "attack_baoju");
  if (treasureType == 2) return kitText("rob", "def_baoju");
  // Any number other than 1 and 2 gets the experience text.
  return kitText("rob", "exp_baoju");
}

void EquipUIHelper::setJLQCell(UiMap& cell, const MorlballInfo* ball) {
  if (ball == nullptr || ball->morlball_id == 0) {
    cell::setVisible(cell, "Node_JLQ", false);
    return;
  }
  cell::setVisible(cell, "Node_JLQ", true);
  cell::setVisible(cell, "Image_shengji", false);
  DyDataManager* model = kitModel();
  bool red = false;
  if (model != nullptr) {
    const TeamGrowthChecks checks(*model);
    // Awakening or levelling with the bag's ball experience is enough to light the mark, which in
    // this layout is Image_tupo rather than Image_shengpin.
    red = checks.isCanBallJueXingEx(*ball) || checks.isCanBallLvUpEx(*ball, model->bagData().getAllupgradeBallExp());
  }
  cell::setVisible(cell, "Image_tupo", red);
  cell::setImage(cell, "Image_equip",
                 IconPath::PetBallIcon(kitRow("st_morlball", ball->morlball_id).whole("icon_id")));
  cell::setText(cell, "Text_num", plusLevel(ball->level));
  showWakeMarks(cell, kSmallMark, ball->wakeup_level, false);
}

// Shows a ball by id in a treasure cell, with no owned record behind it, so the level and red mark
// are hidden. Here the bond mark's place tells whether the ball is in the team.
void EquipUIHelper::setJLQCellItem(UiMap& cell, std::int64_t ballId, bool isShowTips) {
  const Row row = kitRow("st_morlball", ballId);
  drawTreasureFrame(cell, IconPath::PetBallIcon(row.whole("icon_id")),
                    row.whole("quality"));
  for (const char* name : {"Text_name", "Text_num", "Image_shengpin"}) cell::setVisible(cell, name, false);
  DyDataManager* model = kitModel();
  const bool inBattle = model && HeroChecks(*model).isHaveTeamBall(ballId).first;
  cell::setVisible(cell, "Image_yuanfen", inBattle);
  // The picture is swapped only when the mark is visible; setBaojuCell does not set it back, so
  // the cell keeps this one.
  if (inBattle) cell::setImage(cell, "Image_yuanfen", "UI/gonggong/a41.png");
  if (isShowTips) {
    onRelease(cell.find("Image_equip"), false,
              [ballId] { tipsItemsLayer::showToRunningScene(ballId, static_cast<int>(Item_Type::PET_BALL)); });
  }
}

std::string EquipUIHelper::getEquipTypeDec(int equipType) {
  switch (equipType) {
    case 1: return kitText("Formation", "sword");
    case 2: return kitText("Formation", "clothes");
    case 3: return kitText("Formation", "helmet");
    case 4: return kitText("Formation", "shoes");
    // An unknown slot type gives an empty text, and the label is then blank.
    default: return {};
  }
}

}  // namespace app
