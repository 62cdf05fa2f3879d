/*
 * Fills the information tab for one servant and turns its buttons into requests. updateUI stores
 * the id and redraws the header, the chips toward the next star, the equipment places, the buttons
 * and the red points. The touch handlers look the servant up again by that id, and the equip-all,
 * advance and star ones show a message for the first condition not met or else send. The record is
 * not changed here: HeroInfoLayer applies the replies, then calls updateUI and the equipment
 * effects.
 */
#include "app/screens/hero/HeroInfoNode.h"
#include "app/screens/hero/ServantReads.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/AdvanceData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/records/hero/ServantRedPoints.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroEquipHelper.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/HeroPreviewLayer.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/ItemDetailLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_hero.pb.h"

#include <algorithm>

namespace app {

namespace {

using ServantUi::configRow;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using ServantUi::withNumber;

using ServantReads::model;
using ServantReads::config;

using ServantReads::heroText;

using ServantReads::servant;

// The row for the servant's career and present rank. Its prop columns, "prop" with the place
// number, hold the pieces of the places; price and next_level are the gold and servant level
// needed to advance. Without config the row is empty.
Row advanceRow(const HeroData& s) {
  const ConfigData* c = config();
  if (c == nullptr) return Row();
  return AdvanceData::getAdvanceCfg(*c, configRow("st_hero", s.id).whole("career"), s.advance);
}

using ServantReads::held;

}  // namespace

// The detail buttons switch the left panel through layer_, held by reference, so the layer must
// outlive this node.
HeroInfoNode::HeroInfoNode(const HeroData& herodata, HeroInfoLayer& layer) : layer_(layer) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_servantInfo");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  onRelease(uimap_.find("Button_attributeDetail"), true, [this] { layer_.changeLeftTab(HeroInfoLayer::LEFT_INFO); });
  onRelease(uimap_.find("Button_skillDetail"), true, [this] { layer_.changeLeftTab(HeroInfoLayer::LEFT_SKILL); });
  onRelease(uimap_.find("Button_baojuDetail"), true, [this] { layer_.changeLeftTab(HeroInfoLayer::LEFT_TREASURE); });
  onRelease(uimap_.find("Button_oneKey"), true, [this] { oneKeyTouch(); });
  onRelease(uimap_.find("Button_upgradeClass"), true, [this] { advanceTouch(); });
  onRelease(uimap_.find("Button_upgradeStar"), true, [this] { starTouch(); });
  onRelease(uimap_.find("Button_getFragment"), true, [this] {
    DyDataManager* data = model();
    const auto chip = data ? ServantRedPoints::servantChip(*data, heroId_) : ServantRedPoints::ChipNeed{};
    // openGetWay is an optional hook; when none is set the tap does nothing.
    if (uiKit().openGetWay) uiKit().openGetWay(chip.chipId, static_cast<int>(Define::Reward_Type::RW_CHIP));
  });
  for (int pos = 1; pos <= kPlaces; ++pos) {
    engine::Node* node = uimap_.find(withNumber("ProjectNode_item_0", pos));
    if (node == nullptr) continue;
    // initWithNode comes first: it fills the cell in which the next line finds the icon, and makes
    // that icon touchable.
    cells_[static_cast<std::size_t>(pos - 1)] = HeroEquipHelper::initWithNode(node->shared_from_this());
    onRelease(cell(pos).find("Image_itemIcon"), true, [this, pos] { equipPlusTouch(pos); });
  }
  // Made before updateUI, which decides for each of them whether it shows.
  one_key_red_point = redPointOn("Button_oneKey");
  star_red_point = redPointOn("Button_upgradeStar");
  baoju_red_point = redPointOn("Button_baojuDetail");
  skill_red_point = redPointOn("Button_skillDetail");
  updateUI(herodata);
}

// The dot becomes a sibling of the button, not its child, so it is placed in the parent's
// coordinates and does not vanish when the button is hidden. A button at x 100 with width 60 gets
// it at 100 + 30 - 4 = 126. Returns null when the button or its parent is missing.
std::shared_ptr<engine::Node> HeroInfoNode::redPointOn(const char* button) {
  engine::Node* target = uimap_.find(button);
  if (target == nullptr || target->parent() == nullptr) return nullptr;
  auto dot = std::make_shared<engine::ImageView>();
  dot->setImage(IconPath::redPointIcon());
  dot->setContentSize({24, 24});
  dot->setScale(0.5f);
  dot->setPosition({target->position().x + target->contentSize().width / 2 - 4, target->position().y + target->contentSize().height / 2 - 4});
  dot->setVisible(false);
  target->parent()->addChild(dot, 5);
  return dot;
}

std::int64_t HeroInfoNode::equipOf(int pos) const {
  const HeroData* s = servant(heroId_);
  return s ? advanceRow(*s).integer(withNumber("prop", pos)) : 0;
}

void HeroInfoNode::updateUI(const HeroData& herodata) {
  heroId_ = herodata.id;
  const Row hero = configRow("st_hero", herodata.id);
  if (engine::Node* stage = uimap_.find("Node_Armature")) HeroPreviewLayer::addHeroModle(*stage, herodata.id);
  if (auto* grade = dynamic_cast<engine::ImageView*>(uimap_.find("Image_classLevel")))
    grade->setImage(IconPath::heroInfoAdvanceIcon(herodata.advance));
  setLabel(uimap_.find("Text_classLevel_N"), std::to_string(HeadUIHelper::getDownIndex(herodata.advance)));
  setLabel(uimap_.find("Text_class"), kitItem("chinese_career_name", hero.integer("career")));
  setLabel(uimap_.find("Text_name"), hero.text("name"));
  setLabel(uimap_.find("Text_level_N"), std::to_string(herodata.level));
  // At breach level 0 the badge is hidden and its level picture is left untouched.
  setShown(uimap_.find("Image_breakthrough"), herodata.hero_breach_level > 0);
  if (herodata.hero_breach_level > 0)
    if (auto* badge = dynamic_cast<engine::ImageView*>(uimap_.find("Image_breakthroughLevel")))
      badge->setImage(IconPath::getHeroBreachLvIcon(herodata.hero_breach_level));
  DyDataManager* data = model();
  if (data != nullptr) {
    setLabel(uimap_.find("Text_fightPower_N"),
             std::to_string(static_cast<long long>(ServantIndex::power(*data, herodata))));
  }
  setLabel(uimap_.find("Text_experience_N"),
           std::to_string(herodata.exp) + withNumber("/", configRow("st_player_level_config", herodata.level).integer("exp")));

  // Chips toward the next star (at 5 stars, those of star 5).
  const int target = std::min(herodata.star + 1, Define::Max_Hero_Star);
  // A servant of star 3 reads the row of star 4.
  const std::int64_t need = configRow("st_hero_star", target).integer("piece");
  const auto chip = data ? ServantRedPoints::servantChip(*data, herodata.id) : ServantRedPoints::ChipNeed{};
  const std::int64_t chips = data && chip.chipId ? ServantRedPoints::chipsHeld(*data, chip.chipId) : 0;
  setLabel(uimap_.find("Text_starUpgrade_fenzi"), std::to_string(chips));
  setLabel(uimap_.find("Text_starUpgrade_fenmu"), std::to_string(need));
  // 30 chips of 50 give 60 percent, and a surplus stays at 100. A need of 0, as from a missing
  // row, counts as full and avoids the division.
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar")))
    bar->setPercent(need > 0 ? std::min(100.0f, static_cast<float>(chips) * 100.0f / static_cast<float>(need)) : 100.0f);
  auto* starButton = dynamic_cast<engine::Widget*>(uimap_.find("Button_upgradeStar"));
  // Below the top star exactly one of the two buttons shows, depending on whether the chips
  // suffice. At the top star the upgrade button stays visible but dimmed, and starTouch answers it
  // with a message.
  if (herodata.star < Define::Max_Hero_Star) {
    setShown(uimap_.find("Button_getFragment"), chips < need);
    setShown(starButton, chips >= need);
    if (starButton) starButton->setBright(true);
  } else {
    setShown(uimap_.find("Button_getFragment"), false);
    setShown(starButton, true);
    if (starButton) starButton->setBright(false);
  }

  // The six places of the current rank.
  bool canWear = false;
  const Row rank = advanceRow(herodata);
  for (int pos = 1; pos <= kPlaces; ++pos) {
    UiMap& c = cell(pos);
    const std::int64_t piece = rank.integer(withNumber("prop", pos));
    HeroEquipHelper::setEquip(c, piece);
    // A worn piece is drawn at full opacity and needs no mark, as setEquip has just hidden them.
    if (herodata.hasEquip(pos)) {
      HeroEquipHelper::setIconWork(c, true);
      continue;
    }
    HeroEquipHelper::setIconWork(c, false);
    // The first match wins: a piece in the bag, then one that can be compounded, then neither.
    // Only the first sets canWear, so a piece that still has to be compounded does not light the
    // red point.
    if (held(Define::Item_Type::EQUIP, piece) > 0) {
      HeroEquipHelper::setPlusBtn(c, HeroEquipHelper::plus_type_canequip);
      canWear = true;
    } else if (data && CompoundData(*data).canCompundEquip(piece)) {
      HeroEquipHelper::setPlusBtn(c, HeroEquipHelper::plus_type_chip);
    } else {
      HeroEquipHelper::setPlusBtn(c, HeroEquipHelper::plus_type_notget);
    }
  }
  const bool full = herodata.isEquipFull();
  // Without config the top rank is 0, which dims the advance button and keeps advanceReady false.
  const int top = config() ? Define::Max_Hero_Advance(*config()) : 0;
  setShown(uimap_.find("Button_oneKey"), !full);
  setShown(uimap_.find("Button_upgradeClass"), full);
  if (auto* advance = dynamic_cast<engine::Widget*>(uimap_.find("Button_upgradeClass"))) advance->setBright(herodata.advance < top);
  // Gold is not considered: the point says the servant's level allows the advance.
  const bool advanceReady = full && rank.integer("next_level") <= herodata.level && herodata.advance < top;
  // One dot serves both buttons, of which only one is shown: with all places filled it speaks for
  // the advance, otherwise for a piece that can be put on.
  setShown(one_key_red_point.get(), full ? advanceReady : canWear);
  setShown(star_red_point.get(), data && ServantRedPoints::canStarUp(*data, herodata));
  const ConfigData* c = config();
  setShown(baoju_red_point.get(), c && data && ServantGrowth::treasureRedPoint(*c, *data, herodata));
  setShown(skill_red_point.get(), c && data && ServantGrowth::skillRedPoint(*c, *data, herodata));
}

// A worn piece opens the popup without an action; an empty place adds one that sends the request.
// That action copies the servant's id and the place and does not capture this node, so it still
// names the same servant if the tab has moved on meanwhile.
void HeroInfoNode::equipPlusTouch(int pos) {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  const std::int64_t piece = equipOf(pos);
  std::shared_ptr<ItemDetailLayer> popup;
  if (s->hasEquip(pos)) {
    popup = std::make_shared<ItemDetailLayer>(piece, Define::Item_Type::EQUIP);
  } else {
    const std::int64_t heroId = heroId_;
    popup = std::make_shared<ItemDetailLayer>(piece, Define::Item_Type::EQUIP, [heroId, pos] {
      // Set when the action runs rather than when the popup opens, because onPutOnEquip reads it
      // to learn which place to fill.
      if (DyDataManager* data = model()) data->dyHero().state().the_equiping_pos = pos;
      pro_equip::CPutOnEquip request;
      request.set_hero_id(static_cast<std::int32_t>(heroId));
      request.set_pos(pos);
      kitSend(game_cmd::CPutOnEquip, request);
    });
  }
  addToRunningScene(popup, 20);
}

void HeroInfoNode::oneKeyTouch() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  if (s->isEquipFull()) return MoveMessage::show(heroText("equip_is_full"));
  const Row rank = advanceRow(*s);
  const auto free = s->findSpaceEquip();
  // One held piece among the free places is enough to ask. The request names no places; the reply
  // brings the resulting set.
  const bool any = std::any_of(free.begin(), free.end(), [&](int pos) {
    return held(Define::Item_Type::EQUIP, rank.integer(withNumber("prop", pos))) > 0;
  });
  if (!any) return MoveMessage::show(heroText("equip_no_num"));
  pro_equip::CPutOnAllEquip request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  kitSend(game_cmd::CPutOnAllEquip, request);
}

// The order of the checks decides which message appears: filled places, gold, servant level, top
// rank. Exact amounts pass, so a price of 5000 is met by 5000 gold.
void HeroInfoNode::advanceTouch() {
  const HeroData* s = servant(heroId_);
  DyDataManager* data = model();
  if (s == nullptr || data == nullptr || config() == nullptr) return;
  const Row rank = advanceRow(*s);
  if (!s->isEquipFull()) return MoveMessage::show(heroText("equip_not_full"));
  if (rank.integer("price") > data->roleData().player_info().gold)
    return MoveMessage::show(fillText(heroText("advance_gold_short"), {TextArg(rank.integer("price"))}));
  if (rank.integer("next_level") > s->level)
    return MoveMessage::show(fillText(heroText("advance_level_not_get"), {TextArg(rank.integer("next_level"))}));
  if (s->advance >= Define::Max_Hero_Advance(*config())) return MoveMessage::show(heroText("advance_max"));
  pro_hero::CAdvance request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  kitSend(game_cmd::CAdvance, request);
}

void HeroInfoNode::starTouch() {
  const HeroData* s = servant(heroId_);
  DyDataManager* data = model();
  if (s == nullptr || data == nullptr) return;
  // Tested first because the need below is read from the row of the next star.
  if (s->star >= Define::Max_Hero_Star) return MoveMessage::show(heroText("star_max"));
  const auto chip = ServantRedPoints::servantChip(*data, heroId_);
  const std::int64_t need = configRow("st_hero_star", s->star + 1).integer("piece");
  // A chip id of 0 is refused as too few chips, whatever the need is.
  if (chip.chipId == 0 || ServantRedPoints::chipsHeld(*data, chip.chipId) < need)
    return MoveMessage::show(heroText("not_enough_hero_chip"));
  pro_hero::CUpdateHeroStar request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  kitSend(game_cmd::CUpdateHeroStar, request);
}

void HeroInfoNode::showEquipEffect(int pos) {
  // cell() is indexed by pos - 1, and the place comes from shared state through the layer, so it
  // is checked here.
  if (pos < 1 || pos > kPlaces) return;
  UiMap& c = cell(pos);
  if (engine::Node* icon = c.find("Image_itemIcon")) {
    // Ends a pop that is still running and goes back to scale 1, so a quick second call does not
    // start from a half-grown icon.
    icon->stopAllActions();
    icon->setScale(1);
    icon->runAction(engine::Sequence::create(engine::Ease::create(engine::EaseKind::BackOut, engine::ScaleTo::create(0.1f, 1.5f)),
                                             engine::ScaleTo::create(0.1f, 1.0f)));
  }
  if (auto* effect = dynamic_cast<engine::ArmatureNode*>(c.find("TX_zhuangbei"))) {
    // The effect has to be made visible each time, because the listener set by initWithNode hides
    // it after a play.
    effect->setVisible(true);
    effect->animation().play("zhuangbei", 0);
  }
}

// Bit pos stands for place pos and bit 0 is not read. From 6 (places 1 and 2) to 14 (places 1, 2
// and 3) only place 3 plays; a place that was emptied plays nothing.
void HeroInfoNode::showAutoEquipEffect(int oldEquip, int newEquip) {
  for (int pos = 1; pos <= kPlaces; ++pos)
    if ((newEquip >> pos & 1) != 0 && (oldEquip >> pos & 1) == 0) showEquipEffect(pos);
}

}  // namespace app
