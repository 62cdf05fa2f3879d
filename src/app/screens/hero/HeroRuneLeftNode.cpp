/*
 * Shows one rune place of a servant and feeds it rune gems while a gem cell is held down. Touches
 * on the background go through onTouch to pressGem, which feeds one gem at once and then one per
 * timer tick. feedOne changes only the local counts and the bar; stopFeeding sends the whole hold
 * as a single CUpdateRune. A running hold is described by target_ (1-based cell, 0 for none) and
 * fed_ (gems not sent yet). updateUI reads the counts and exp afresh and so replaces the local
 * figures.
 */
#include "app/screens/hero/HeroRuneLeftNode.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"

#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"

#include <algorithm>

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setImage;
using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;

constexpr int kRuneGem = 5;  // st_prop effect of a rune gem

Row runeRow(std::int64_t runeId, int level) {
  const ConfigData* c = config();
  return c ? c->GetDoubleArray("st_runes", runeId, level) : Row();
}

// Type 0 stands for no attribute: name and value are both blank, so an unused second line shows
// nothing instead of "+0".
std::string attrName(std::int64_t type) { return type == 0 ? std::string() : kitItem("Attr_Name", type); }

std::string attrValue(std::int64_t type, double value) {
  if (type == 0) return {};
  // The value passes through an Attr so that getStr can format it for its type.
  Attr shown;
  shown.set(static_cast<int>(type), value);
  return "+" + shown.getStr(static_cast<int>(type));
}

}  // namespace

// The gem list must be complete and sorted before the cells are filled, because cell i is tied to
// gems_[i - 1] from then on. Counts start at 0 and are set by the closing updateUI, which opens
// place 1. If the layout fails to build, the node stays empty.
HeroRuneLeftNode::HeroRuneLeftNode(const HeroData& herodata, HeroInfoLayer& layer) : layer_(layer) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_fuwen_left");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  heroId_ = herodata.id;
  if (const ConfigData* c = config(); c && c->index("st_prop").table()) {
    const Table& props = *c->index("st_prop").table();
    for (std::size_t i = 0; i < props.rowCount(); ++i) {
      const Row row = props.row(i);
      if (row.integer("effect") != kRuneGem) continue;
      gems_.push_back({row.integer("config_id"), 0, row.whole("quality"), row.integer("param1"), row.integer("param2")});
    }
  }
  std::sort(gems_.begin(), gems_.end(), [](const Gem& a, const Gem& b) {
    // Lowest quality first; the item id settles ties so that the cells keep a fixed order.
    return a.quality != b.quality ? a.quality < b.quality : a.item_id < b.item_id;
  });
  for (int i = 1; i <= kGemCells; ++i) {
    engine::Node* node = uimap_.find(padded("ProjectNode_", i, 3, ""));
    if (node == nullptr) continue;
    UiMap& cell = gemCell(i);
    cell = createMap(node->shared_from_this());
    // With fewer gems than cells the rest stay empty.
    const bool used = static_cast<std::size_t>(i) <= gems_.size();
    node->setVisible(used);
    if (!used) continue;
    const Gem& gem = gems_[static_cast<std::size_t>(i - 1)];
    setImage(cell.find("Image_baseMap_00"), IconPath::cellQualityBg(gem.quality));
    setImage(cell.find("Image_baseMap_01"), IconPath::cellQualityIcon(gem.quality));
    setImage(cell.find("Image_icon"), IconPath::itemIcon(ServantUi::configRow("st_prop", gem.item_id).whole("icon_id")));
    setShown(cell.find("Image_bigHit"), false);
  }
  if (auto* back = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_01"))) {
    back->setTouchEnabled(true);
    // One listener serves all the cells, and onTouch finds the gem by hit test.
    back->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) { onTouch(type); });
  }
  updateUI(herodata, 1);
}

void HeroRuneLeftNode::updateUI(const HeroData& herodata, int pos) {
  heroId_ = herodata.id;
  // A pos of 0 refreshes the place already shown.
  if (pos != 0) pos_ = pos;
  const ConfigData* c = config();
  const std::int64_t runeId = c ? ServantGrowth::runeId(*c, herodata.id, pos_) : 0;
  const int v = ServantGrowth::runeLevel(herodata, pos_);
  // The cap lets a rune at the highest level still find a row: its own level then stands as the
  // next one.
  const Row next = runeRow(runeId, std::min(v + 1, Define::Max_Rune_Level));
  const Row current = v > 0 ? runeRow(runeId, v) : Row();
  setLabel(uimap_.find("Text_01_N"), next.text("name"));
  setLabel(uimap_.find("Text_level_fenzi_N"), std::to_string(v));
  setLabel(uimap_.find("Text_level_fenmu_N"), std::to_string(ServantGrowth::runeCap(herodata, pos_)));
  // The current values stand under the next level's kinds (zero at level 0).
  const std::int64_t kind1 = next.integer("attr_type1"), kind2 = next.integer("attr_type2");
  setLabel(uimap_.find("Text_04_N"), attrName(kind1));
  setLabel(uimap_.find("Text_currentPhysicalAttack_N"), attrValue(kind1, current ? current.num("attr_value1") : 0));
  setLabel(uimap_.find("Text_05_N"), attrName(kind2));
  setLabel(uimap_.find("Text_currentMagicAttack_N"), attrValue(kind2, current ? current.num("attr_value2") : 0));
  setLabel(uimap_.find("Text_08_N"), attrName(kind1));
  setLabel(uimap_.find("Text_nextPhysicalAttack_N"), attrValue(kind1, next.num("attr_value1")));
  setLabel(uimap_.find("Text_09_N"), attrName(kind2));
  setLabel(uimap_.find("Text_nextMagicAttack_N"), attrValue(kind2, next.num("attr_value2")));
  exp_ = ServantGrowth::runeExp(herodata, pos_);
  maxExp_ = next.integer("exp");
  // Adding 0 only redraws the bar and labels, so exp_ and maxExp_ must be set before it.
  runeLeftAddExp(0);
  for (std::size_t i = 0; i < gems_.size() && i < kGemCells; ++i) {
    Gem& gem = gems_[i];
    gem.number = held(Define::Item_Type::ITEM, gem.item_id);
    UiMap& cell = cells_[i];
    setLabel(cell.find("AtlasLabel_amount"), std::to_string(gem.number));
    // Whether a gem is critical depends on the rune's level, so the marks are worked out again on
    // each update.
    setShown(cell.find("Image_bigHit"), isBaoshiBaoji(gem, v, pos_));
  }
}

// Returns true once the bar is full, which ends the hold in feedOne. At 90 of 100 a gain of 25
// shows 100, not 115. With a maximum of 0 the exp stays 0 and the bar counts as full at once.
bool HeroRuneLeftNode::runeLeftAddExp(std::int64_t addExp) {
  exp_ = std::min(exp_ + addExp, std::max<std::int64_t>(maxExp_, 0));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar")))
    bar->setPercent(static_cast<float>(ServantGrowth::runeExpPercent(exp_, maxExp_)));
  setLabel(uimap_.find("Text_growth_fenzi"), std::to_string(exp_));
  setLabel(uimap_.find("Text_growth_fenmu"), std::to_string(maxExp_));
  return exp_ >= maxExp_;
}

bool HeroRuneLeftNode::isBaoshiBaoji(const Gem& gem, int curLv, int pos) const {
  return ServantGrowth::isCriticalFeed(gem.critical, curLv, pos);
}

void HeroRuneLeftNode::onTouch(engine::TouchEventType type) {
  auto* back = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_01"));
  if (back == nullptr) return;
  switch (type) {
    case engine::TouchEventType::Began: {
      // The tab is checked only when a press begins; a hold already running still gets its move
      // and end events.
      if (layer_.rightTab() != HeroInfoLayer::RIGHT_RUNE) return;
      for (int i = 1; i <= kGemCells && static_cast<std::size_t>(i) <= gems_.size(); ++i) {
        engine::Node* frame = gemCell(i).find("Image_baseMap_01");
        if (frame != nullptr && checkBtnHit(back->touchBeganPosition(), *frame)) return pressGem(i);
      }
      return;
    }
    case engine::TouchEventType::Moved: {
      if (target_ == 0) return;
      engine::Node* frame = gemCell(target_).find("Image_baseMap_01");
      // Sliding off the gem ends the hold and sends it. target_ is then 0, so sliding back does
      // not resume it.
      if (frame == nullptr || !checkBtnHit(back->touchMovePosition(), *frame)) stopFeeding();
      return;
    }
    case engine::TouchEventType::Ended:
    case engine::TouchEventType::Canceled: stopFeeding(); return;
  }
}

void HeroRuneLeftNode::pressGem(int index) {
  const HeroData* s = servant(heroId_);
  // fed_ > 0 means a hold is still unsent; a second press would overwrite its target and count.
  if (s == nullptr || index < 1 || static_cast<std::size_t>(index) > gems_.size() || fed_ > 0) return;
  const Gem& gem = gems_[static_cast<std::size_t>(index - 1)];
  if (gem.number <= 0) {
    // The id is copied because the dialog may answer after this call has returned. Closing it
    // without an answer counts as no.
    Alert::show("", heroText("rune_stone_short"), Alert::TYPE_YES_NO, [id = gem.item_id](std::optional<bool> yes) {
      if (yes.value_or(false) && uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Reward_Type::RW_PROP));
    });
    return;
  }
  if (!s->canUpgradeRune(pos_)) return MoveMessage::show(heroText("rune_level_max"));
  target_ = index;
  // Set before feedOne, which may fill the bar and call stopFeeding itself; with fed_ still 0 that
  // first gem would never be sent.
  fed_ = 1;
  feedOne();
  // target_ is 0 if the first gem already ended the hold. No timer may start then, as its callback
  // would index gems_ with -1.
  if (target_ != 0) timer_ = schedule([this](float) {
    // With 3 gems the press feeds one, two ticks feed the others, and the third tick stops and
    // sends 3.
    if (gems_[static_cast<std::size_t>(target_ - 1)].number <= 0) return stopFeeding();
    ++fed_;
    feedOne();
  }, {kFeedSeconds});
}

void HeroRuneLeftNode::feedOne() {
  const HeroData* s = servant(heroId_);
  Gem& gem = gems_[static_cast<std::size_t>(target_ - 1)];
  --gem.number;
  setLabel(gemCell(target_).find("AtlasLabel_amount"), std::to_string(gem.number));
  // The level is read from the servant, not from the local bar, so feeding gems does not itself
  // change which ones count as critical.
  const int level = s ? ServantGrowth::runeLevel(*s, pos_) : 0;
  const std::int64_t gained = isBaoshiBaoji(gem, level, pos_) ? gem.exp * kCriticalTimes : gem.exp;
  if (runeLeftAddExp(gained)) stopFeeding();
}

// Can be called again without harm: when a full bar has already sent the hold, lifting the finger
// finds fed_ at 0 and sends nothing.
void HeroRuneLeftNode::stopFeeding() {
  if (timer_) unschedule(timer_);
  timer_ = {};
  if (fed_ <= 0) {
    target_ = 0;
    return;
  }
  pro_equip::CUpdateRune request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  request.set_rune_pos(pos_);
  // target_ picks the gem here, so it may be cleared only after this.
  request.set_prop_id(static_cast<std::int32_t>(gems_[static_cast<std::size_t>(target_ - 1)].item_id));
  request.set_prop_number(fed_);
  fed_ = 0;
  target_ = 0;
  kitSend(game_cmd::CUpdateRune, request);
}

}  // namespace app
