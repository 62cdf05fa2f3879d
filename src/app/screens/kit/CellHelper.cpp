/*
 * Turns a kind and a static id into the pictures, texts and marks of an item cell. frameReward
 * picks the table row, icon and quality for the pair, loadPictures puts that record on the nodes,
 * and the setters around them add amount, stars, badges, lineup mark, counter and taps. A cell
 * goes through innerInit first, which hides the marks and makes the icon touchable. The model and
 * the popups are reached through uiKit() at the time of use, and a null model makes table lookups
 * give empty rows. Order matters within a setter, because later steps overwrite nodes that earlier
 * ones have set.
 */
#include "app/screens/kit/CellHelper.h"

#include "app/screens/kit/KitRoutes.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Define::Item_Type;
using Define::Reward_Type;

// Used where a row is missing or has no quality column, so the frame and background still get a
// picture.
constexpr int kDefaultQuality = 5;
constexpr const char* kBattleMark = "UI/gonggong/a41.png";
constexpr const char* kBackupMark = "UI/gonggong/a42.png";
constexpr const char* kBondMark = "UI/gonggong/a43.png";
constexpr const char* kLight = "UI/GeneralUI/daojukuang/light.png";
constexpr const char* kTreasureLight = "UI/GeneralUI/daojukuang/light_01.png";

int rt(Reward_Type t) { return static_cast<int>(t); }
int it(Item_Type t) { return static_cast<int>(t); }

// Points into the model that uiKit() holds and is fetched again on each call, so callers must not
// keep it.
const ConfigData* config() {
  DyDataManager* model = uiKit().model;
  return model ? &model->config() : nullptr;
}

// A null model and an unknown id both end as an empty Row, so callers have one failure to test
// for.
Row row(std::string_view table, std::int64_t id) {
  const ConfigData* c = config();
  return c ? c->row(table, id) : Row();
}

// The source of the path is chosen on each call, so a change in QelInit::isRunning() shows the
// next time a cell is filled.
std::string heroHead(int iconId) {
  return QelInit::isRunning() ? global::IconPath().heroHeadIcon(iconId) : IconPath().heroHeadIcon(iconId);
}

// Null when the node is missing or is not an ImageView; the cast accepts a null node.
engine::ImageView* icon(const UiMap& cell) { return dynamic_cast<engine::ImageView*>(cell.find("Image_itemIcon")); }

// Cell layouts name their background node in one of two ways. Where neither exists the second name
// is returned, and cell::setImage then skips it silently.
const char* background(const UiMap& cell) {
  return cell.has("Image_baseMap") ? "Image_baseMap" : "Image_baseMap_01";
}

// A widget holds one tap handler; the tap reads its arguments when it happens.
void onTap(engine::Node* node, bool swallow, std::function<void()> action) {
  auto* widget = dynamic_cast<engine::Widget*>(node);
  if (widget == nullptr) return;
  // innerInit enables touch on the icon alone, so a tap placed on Image_frame needs this to
  // receive anything.
  widget->setTouchEnabled(true);
  widget->setSwallowTouches(swallow);
  widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

void openInfo(std::int64_t itemId, int kind) { kitShowItemInfo(itemId, kind); }
// The return page counts when both the id and the matching hook are present; otherwise the plain
// popup opens, and with no hook at all the tap does nothing.
void openGetWay(std::int64_t itemId, int kind, std::optional<int> returnId = std::nullopt) {
  if (returnId && uiKit().openGetWayBackTo) return uiKit().openGetWayBackTo(itemId, kind, *returnId);
  if (uiKit().openGetWay) uiKit().openGetWay(itemId, kind);
}

// No value or a count of 0 hides the strip. The star pictures are timeline frames counted from
// zero, so 3 stars stop the timeline at frame 2.
void setStars(UiMap& cell, std::optional<int> stars) {
  engine::Node* strip = cell.find("ProjectNode_star");
  if (strip == nullptr) return;
  strip->setVisible(stars.has_value() && *stars > 0);
  if (auto timeline = engine::timelineOf(*strip); timeline && stars) timeline->gotoFrameAndPause(*stars - 1);
}

// An empty mark hides the node and leaves its old picture in place, which is harmless to the next
// call because a new mark sets the picture again.
void setLineupImage(UiMap& cell, const std::string& mark) {
  cell::setVisible(cell, "Image_jiban", !mark.empty());
  if (!mark.empty()) cell::setImage(cell, "Image_jiban", mark, true);
}

// Bag kinds and reward kinds overlap in meaning. Folding them first lets setCell compare with
// RW_CHIP and RW_PET_BALL alone when it picks badges and marks; for example PET_CHIP becomes
// RW_CHIP and gets a fragment badge.
int foldKind(int kind) {
  if (kind == it(Item_Type::PET_BALL)) return rt(Reward_Type::RW_PET_BALL);
  if (kind == it(Item_Type::CHIP) || kind == it(Item_Type::PET_CHIP)) return rt(Reward_Type::RW_CHIP);
  return kind;
}

}  // namespace

UiMap CellHelper::createOneCell() {
  UiMap cell = UiBuilder::shared().createCellNode(kLayout);
  innerInit(cell);
  return cell;
}

UiMap CellHelper::initWithNode(const engine::NodePtr& node) {
  UiMap cell = createMap(node);
  innerInit(cell);
  return cell;
}

void CellHelper::innerInit(UiMap& cell) {
  // The icon's fit box is taken from the layout size the first time and reused afterwards, so
  // running this again on a filled cell does not adopt the size of the current picture as the box.
  if (auto* image = icon(cell)) {
    image->setTouchEnabled(true);
    image->setSwallowTouches(true);
    // Pictures come in many sizes; each is drawn at the size that fills the cell's icon box.
    image->fitImageInto(image->fitBox().value_or(image->contentSize()));
  }
  // These names go through the overload for required nodes, so a layout that lacks one is reported
  // by cell::onMissingName, and the loop goes on.
  for (const char* name : {"Image_jiban", "Image_huidi", "Image_2", "Image_tishi", "Node_jinglian", "Image_light",
                           "Node_amount", "Image_huidi_2", "Image_sign_board", "TX_icon_light", "Image_duihao",
                           "Image_equipFragment", "Image_masterServantFragment", "Image_new"}) {
    cell::setVisible(cell, name, false);
  }
  cell::setText(cell, "AtlasLabel_amount", "");
  setStars(cell, 0);
}

// The branches are tried in order and the first match wins. Most accept a reward kind as well as
// its bag counterparts, so callers may pass either numbering without calling foldKind. A kind that
// matches no branch leaves cfg and type_icon empty but still gets default quality pictures.
FrameRecord CellHelper::frameReward(int kind, std::int64_t itemId) {
  FrameRecord record;
  const auto iconOf = [](const Row& r) { return r.whole("icon_id"); };
  if (kind == rt(Reward_Type::RW_EQUIP)) {
    record.cfg = row("st_equip", itemId);
    if (record.cfg) record.type_icon = IconPath::equipIcon(iconOf(record.cfg));
  } else if (kind == rt(Reward_Type::RW_CHIP) || kind == it(Item_Type::CHIP) || kind == it(Item_Type::PET_CHIP)) {
    record.cfg = row("st_chip", itemId);
    if (record.cfg) record.type_icon = getChipIcon(itemId);
  } else if (kind == rt(Reward_Type::RW_PROP) || kind == it(Item_Type::ITEM) || kind == it(Item_Type::EQUIP_UP)) {
    record.cfg = row("st_prop", itemId);
    if (record.cfg) record.type_icon = IconPath::itemIcon(iconOf(record.cfg));
  } else if (kind == rt(Reward_Type::RW_HERO) || kind == it(Item_Type::PET)) {
    record.cfg = row("st_hero", itemId);
    if (record.cfg) record.type_icon = heroHead(iconOf(record.cfg));
  } else if (kind == rt(Reward_Type::RW_PET_BALL) || kind == it(Item_Type::PET_BALL)) {
    record.cfg = row("st_morlball", itemId);
    if (record.cfg) record.type_icon = IconPath::PetBallIcon(iconOf(record.cfg));
  } else if (kind == rt(Reward_Type::RW_TREASURE) || kind == it(Item_Type::TREASURE)) {
    record.cfg = row("st_treasure", itemId);
    if (record.cfg) record.type_icon = IconPath::baojuIcon(iconOf(record.cfg));
  }
  // RW_MASTER has no table here, so its empty row is expected and not logged. The key holds kind
  // and id, so a cell refreshed many times logs each bad pair once.
  if (!record.cfg && kind != rt(Reward_Type::RW_MASTER)) {
    const std::string key = "item cell: no row for kind " + std::to_string(kind) + " id " + std::to_string(itemId);
    engine::logOnce(engine::LogLevel::Error, key, key);
  }
  record.quality = record.cfg && record.cfg.has("quality") ? record.cfg.whole("quality")
                                                             : kDefaultQuality;
  record.quality_icon = IconPath::cellQualityIcon(record.quality);
  record.quality_bg = IconPath::cellQualityBg(record.quality);
  return record;
}

// A chip has no icon of its own: target_id points into the equip, treasure or hero table, and
// chip_type says which. Other chip types, MASTER among them, give "". frameReward and
// setEquipCompound look the chip up before calling, so the logged case concerns direct callers.
std::string CellHelper::getChipIcon(std::int64_t chipId) {
  Row chip = row("st_chip", chipId);
  if (!chip) {
    engine::logError("st_chip表里面没有" + std::to_string(chipId));
    return {};
  }
  const std::int64_t target = chip.integer("target_id");
  switch (static_cast<Define::Chip_Type>(chip.whole("chip_type"))) {
    case Define::Chip_Type::EQUIP: return IconPath::equipIcon(row("st_equip", target).whole("icon_id"));
    case Define::Chip_Type::TREASURE:
      return IconPath::baojuIcon(row("st_treasure", target).whole("icon_id"));
    case Define::Chip_Type::HERO: return heroHead(row("st_hero", target).whole("icon_id"));
    default: return {};
  }
}

// Hides both fragment badges, so a reused cell drops the one from its last item. A setter that
// wants a badge must show it after this call.
void CellHelper::loadPictures(UiMap& cell, const FrameRecord& record) {
  cell::setImage(cell, "Image_itemIcon", record.type_icon);
  cell::setImage(cell, "Image_frame", record.quality_icon);
  cell::setImage(cell, background(cell), record.quality_bg);
  cell::setVisible(cell, "Image_equipFragment", false);
  cell::setVisible(cell, "Image_masterServantFragment", false);
}

// The checks run from strongest to weakest and the first hit decides: a pet that is in the team
// and also in a bond shows the battle mark.
std::string CellHelper::lineupMark(std::int64_t petId) {
  DyDataManager* model = uiKit().model;
  if (model == nullptr) return {};
  HeroChecks checks(*model);
  if (checks.isHaveTeam(petId).first) return kBattleMark;
  if (checks.isHaveBackup(petId).first) return kBackupMark;
  if (checks.isHaveFetter(petId).first) return kBondMark;
  return {};
}

FrameRecord CellHelper::setCell(UiMap& cell, int kind, std::int64_t itemId, const std::string& number, bool isShowTips) {
  const int folded = foldKind(kind);
  // The lambda copies the id and kind because the tap comes after this call has returned. Without
  // isShowTips the icon's tap handler is left as it was.
  if (isShowTips) onTap(cell.find("Image_itemIcon"), false, [itemId, folded] { openInfo(itemId, folded); });
  // Undoes what fillEmpty or an earlier treasure may have left: the icon is shown again and the
  // level text hidden.
  cell::setVisible(cell, "Image_tianjia", false);
  cell::setVisible(cell, "Image_itemIcon", true);
  cell::setVisible(cell, "Text_qhdj", false);
  FrameRecord record = frameReward(folded, itemId);
  cell::setText(cell, "AtlasLabel_amount", number);
  const bool starred = folded == rt(Reward_Type::RW_HERO) || folded == rt(Reward_Type::RW_MASTER);
  // Stays empty for kinds without stars, and setStars then hides the strip, so stars of a former
  // hero do not remain.
  std::optional<int> stars;
  if (starred && record.cfg.has("fullcardstar")) stars = record.cfg.whole("fullcardstar");
  setStars(cell, stars);
  loadPictures(cell, record);

  std::string mark;
  if (folded == rt(Reward_Type::RW_CHIP)) {
    const auto type = static_cast<Define::Chip_Type>(record.cfg.whole("chip_type"));
    const bool petLike = type == Define::Chip_Type::MASTER || type == Define::Chip_Type::HERO;
    // Comes after loadPictures, which has just hidden both badges. Hero and master chips share one
    // badge, the remaining chip types use the other.
    cell::setVisible(cell, petLike ? "Image_masterServantFragment" : "Image_equipFragment", true);
    // A hero chip is marked by the pet it builds, so the lookup takes target_id and not the chip's
    // own id.
    if (type == Define::Chip_Type::HERO) mark = lineupMark(record.cfg.integer("target_id"));
  } else if (folded == rt(Reward_Type::RW_HERO)) {
    mark = lineupMark(record.cfg.integer("config_id"));
  } else if (folded == rt(Reward_Type::RW_PET_BALL)) {
    DyDataManager* model = uiKit().model;
    if (model && HeroChecks(*model).isHaveTeamBall(record.cfg.integer("config_id")).first) mark = kBattleMark;
  }
  // Runs for every kind, so an empty mark clears the one left by an earlier pet.
  setLineupImage(cell, mark);
  // Chooses the picture without showing the node; its visibility stays as innerInit or a caller
  // set it.
  cell::setImage(cell, "Image_light", folded == rt(Reward_Type::RW_TREASURE) ? kTreasureLight : kLight, true);
  return record;
}

void CellHelper::setCellData(UiMap& cell, std::int64_t itemId, Item_Type kind, const std::string& number) {
  // Maps the bag kind to a reward kind; one without a counterpart is passed on as 0. Tips stay off
  // here, which leaves the taps to callers such as setdata.
  auto reward = Define::get_Reward_Type_by_Item_Type(kind);
  setCell(cell, reward ? static_cast<int>(*reward) : 0, itemId, number);
}

void CellHelper::setReward(UiMap& cell, const RewardInfo& reward, bool isShowTips) {
  setCell(cell, reward.reward_type, reward.item_id, std::to_string(reward.number), isShowTips);
}

void CellHelper::setEquip(UiMap& cell, std::int64_t equipId) { setCellData(cell, equipId, Item_Type::EQUIP, ""); }

// Clears icon, amount, badges and level text. Stars, lineup mark and tap handlers are not touched.
// The frame picture is replaced even when it is then hidden, so the last item's frame is gone from
// the node.
void CellHelper::fillEmpty(UiMap& cell, bool hideFrame) {
  cell::setVisible(cell, "Image_itemIcon", false);
  cell::setImage(cell, background(cell), IconPath::cellQualityBg(1));
  cell::setImage(cell, "Image_frame", IconPath::cellQualityIcon(0));
  if (hideFrame) cell::setVisible(cell, "Image_frame", false);
  cell::setText(cell, "AtlasLabel_amount", "");
  cell::setVisible(cell, "Image_equipFragment", false);
  cell::setVisible(cell, "Image_masterServantFragment", false);
  cell::setVisible(cell, "Text_qhdj", false);
}

void CellHelper::setdata(UiMap& cell, const ItemData* data, bool isGoto, bool isShowTips, std::optional<int> returnId) {
  cell::setVisible(cell, "Text_qhdj", false);
  if (data == nullptr) return fillEmpty(cell, true);
  cell::setVisible(cell, "Image_tianjia", false);
  // fillEmpty hid the frame if this cell was empty before, and setCell does not show it again.
  cell::setVisible(cell, "Image_frame", true);
  setCellData(cell, data->item_id, data->item_type, std::to_string(data->number));
  const std::int64_t id = data->item_id;
  const int kind = static_cast<int>(data->item_type);
  engine::Node* image = cell.find("Image_itemIcon");
  // Both taps go on the same icon, and the later one replaces the earlier: with both flags set, a
  // tap opens the information popup.
  if (isGoto) onTap(image, false, [id, kind, returnId] { openGetWay(id, kind, returnId); });
  if (isShowTips) onTap(image, false, [id, kind] { openInfo(id, kind); });
}

FrameRecord CellHelper::setBaojuStaticCell(UiMap& cell, std::int64_t treasureId) {
  cell::setVisible(cell, "Image_tianjia", false);
  cell::setVisible(cell, "Image_itemIcon", true);
  FrameRecord record = frameReward(rt(Reward_Type::RW_TREASURE), treasureId);
  cell::setText(cell, "AtlasLabel_amount", "");
  loadPictures(cell, record);
  cell::setImage(cell, "Image_light", kLight, true);
  cell::setVisible(cell, "Text_qhdj", false);
  return record;
}

// Takes the id of an owned treasure, not of its table row. When the player has no such treasure
// the cell stays unchanged and the returned record is empty.
FrameRecord CellHelper::setBaojuCell(UiMap& cell, std::int64_t treasureUid) {
  DyDataManager* model = uiKit().model;
  const TreasureRecord* owned = model ? model->treasureData().getItem(treasureUid) : nullptr;
  if (owned == nullptr) {
    engine::logError("item cell: no owned treasure " + std::to_string(treasureUid));
    return {};
  }
  // Must run before the level is shown, because it hides Text_qhdj.
  FrameRecord record = setBaojuStaticCell(cell, owned->treasure_id);
  std::string level = "+";
  level += std::to_string(owned->level);
  cell::setText(cell, "Text_qhdj", level);
  // Level 1 is written but hidden; level 3 shows "+3".
  cell::setVisible(cell, "Text_qhdj", owned->level > 1);
  return record;
}

void CellHelper::setBaojudata(UiMap& cell, std::optional<std::int64_t> uid, bool isGoto, bool isShowTips) {
  if (!uid) return fillEmpty(cell, false);
  setBaojuCell(cell, *uid);
  DyDataManager* model = uiKit().model;
  const TreasureRecord* owned = model ? model->treasureData().getItem(*uid) : nullptr;
  // The static id for the taps comes from the owned record, so an unknown uid gets no new taps.
  if (owned == nullptr) return;
  const std::int64_t id = owned->treasure_id;
  const int kind = it(Item_Type::TREASURE);
  engine::Node* frame = cell.find("Image_frame");
  // Both taps share the frame here, so with both flags set the second one stands, along with its
  // swallow setting.
  if (isGoto) onTap(frame, true, [id, kind] { openGetWay(id, kind); });
  if (isShowTips) onTap(frame, false, [id, kind] { openInfo(id, kind); });
}

// Leaves stars, lineup mark and tap handlers alone, unlike setCell for the same pet.
FrameRecord CellHelper::setPetCell(UiMap& cell, std::int64_t petId) {
  cell::setVisible(cell, "Image_itemIcon", true);
  FrameRecord record = frameReward(rt(Reward_Type::RW_HERO), petId);
  cell::setText(cell, "AtlasLabel_amount", "");
  loadPictures(cell, record);
  cell::setImage(cell, "Image_light", kLight, true);
  return record;
}

void CellHelper::setPetdata(UiMap& cell, std::optional<std::int64_t> petId, bool isGoto, bool isShowTips) {
  cell::setVisible(cell, "Text_qhdj", false);
  if (!petId) return fillEmpty(cell, false);
  setPetCell(cell, *petId);
  cell::setVisible(cell, "Image_tianjia", false);
  const std::int64_t id = *petId;
  const int kind = it(Item_Type::PET);
  // The two taps sit on different nodes, so both can be active: the frame leads to where to get
  // the pet, the icon to its information.
  if (isGoto) onTap(cell.find("Image_frame"), true, [id, kind] { openGetWay(id, kind); });
  if (isShowTips) onTap(cell.find("Image_itemIcon"), false, [id, kind] { openInfo(id, kind); });
}

void CellHelper::setTitle(UiMap& cell, std::int64_t titleId) {
  Row title = row("st_title", titleId);
  cell::setVisible(cell, "Text_qhdj", false);
  cell::setImage(cell, "Image_itemIcon", "UI/fanyi/playermessage/Chenghao/" + title.text("asset") + ".png");
  const int quality = title.whole("quality");
  cell::setImage(cell, "Image_frame", IconPath::cellQualityIcon(quality));
  cell::setImage(cell, "Image_baseMap", IconPath::cellQualityBg(quality));
  cell::setVisible(cell, "AtlasLabel_amount", false);
}

namespace {

// Held equal to needed counts as enough: 3 of 5 is red, 5 of 5 is green. Node_amount is hidden
// again by innerInit and by no other method here.
void setCounter(UiMap& cell, std::int64_t held, std::int64_t needed) {
  cell::setVisible(cell, "Node_amount", true);
  cell::setText(cell, "Text_fenzi", std::to_string(held));
  cell::setText(cell, "Text_fenmu", std::to_string(needed));
  cell::setTextColor(cell, "Text_fenzi", held < needed ? engine::Color3B{255, 0, 0} : engine::Color3B{0, 255, 0});
}

}  // namespace

// need comes before own in the parameters, while setCounter takes the held amount first. The plain
// amount is blanked because the counter replaces it.
void CellHelper::setNeedItem(UiMap& cell, int kind, std::int64_t itemId, std::int64_t need, std::int64_t own) {
  setCell(cell, kind, itemId, "0");
  cell::setText(cell, "AtlasLabel_amount", "");
  setCounter(cell, own, need);
}

// A missing row is logged and leaves the cell as it was. Unlike setCell, it shows the same
// fragment badge for every chip type and sets neither stars nor lineup mark.
void CellHelper::setEquipCompound(UiMap& cell, std::int64_t id, std::int64_t cur, std::int64_t total, bool isChip) {
  Row r = row(isChip ? "st_chip" : "st_equip", id);
  if (!r) {
    engine::logError((isChip ? "st_chip表里面没有" : "st_equip表里面没有") + std::to_string(id));
    return;
  }
  const std::string image = isChip ? getChipIcon(id) : IconPath::equipIcon(r.whole("icon_id"));
  const int quality = r.has("quality") ? r.whole("quality") : kDefaultQuality;
  cell::setImage(cell, "Image_itemIcon", image);
  cell::setImage(cell, "Image_frame", IconPath::cellQualityIcon(quality));
  cell::setImage(cell, "Image_baseMap", IconPath::cellQualityBg(quality));
  cell::setVisible(cell, "Image_equipFragment", isChip);
  setCounter(cell, cur, total);
}

void CellHelper::setMask(UiMap& cell, bool show) { cell::setVisible(cell, "Image_huidi", show); }
void CellHelper::setRedDot(UiMap& cell, bool show) { cell::setVisible(cell, "Image_tishi", show); }
// The selection is stored nowhere but in the visibility of Image_2, so showing or hiding that node
// by other means also changes what getCellIsSele reports.
void CellHelper::setClick(UiMap& cell) { setSeleSell(cell, !getCellIsSele(cell)); }
bool CellHelper::getCellIsSele(UiMap& cell) { return cell::isVisible(cell, "Image_2"); }
void CellHelper::setSeleSell(UiMap& cell, bool show) { cell::setVisible(cell, "Image_2", show); }
void CellHelper::showNewImg(UiMap& cell, bool show) { cell::setVisible(cell, "Image_new", show); }

}  // namespace app
