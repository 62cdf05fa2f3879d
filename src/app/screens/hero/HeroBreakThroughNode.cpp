/*
 * Shows a servant's breach progress and sends the request for the next step. updateUI redraws
 * everything from a HeroData record: the bonuses now and next, the progress cells, the needed
 * chips and stones, and the button's state. breakTouch tests the conditions again on the stored
 * servant before sending. After a success the owner calls onHeroBreakSuccess, which advances the
 * record, redraws, and then plays the effects. heroId_ names the servant shown, and the chip
 * lookups depend on it.
 */
#include "app/screens/hero/HeroBreakThroughNode.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/records/hero/ServantRedPoints.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/HeroResultLayers.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;

std::string levelText(std::string_view key, std::int64_t level) {
  return fillText(heroText(key), {TextArg(static_cast<long long>(level))});
}

}  // namespace

HeroBreakThroughNode::HeroBreakThroughNode(const HeroData& herodata) {
  uimap_ = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_breakthrough");
  // Without the layout the node stays empty and heroId_ stays 0.
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  heroId_ = herodata.id;
  for (int i = 1; i <= kCells; ++i)
    if (engine::Node* cell = uimap_.find(padded("Image_progress_", i, 2, "")))
      HeroEffect::rest(findBelow(*cell, "TX_breakthrough_progress"));
  for (int i = 1; i <= 2; ++i) {
    engine::Node* cell = uimap_.find(padded("FileNode_require_", i, 2, ""));
    if (cell == nullptr) continue;
    UiMap& map = need(i);
    map = CellHelper::initWithNode(cell->shared_from_this());
    // The handler works out chipId() at the moment of the tap, so it follows the servant last
    // given to updateUI and not the one the node was built with.
    onRelease(map.find("Image_itemIcon"), true, [this, i] {
      if (!uiKit().openGetWay) return;
      if (i == 1) uiKit().openGetWay(chipId(), static_cast<int>(Define::Reward_Type::RW_CHIP));
      else uiKit().openGetWay(Define::HERO_BREAK_PROP_ID, static_cast<int>(Define::Reward_Type::RW_PROP));
    });
  }
  setShown(uimap_.find("Image_press"), false);
  if (auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_breakOrUpgrade"))) {
    button->addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
      // The pressed picture shows while the finger is down or moving; any other touch event, such
      // as release or cancel, hides it. The action itself hangs on the separate click listener.
      setShown(uimap_.find("Image_press"), type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
    });
    button->addClickEventListener([this](engine::Widget&) { breakTouch(); });
  }
  updateUI(herodata);
}

std::int64_t HeroBreakThroughNode::chipsHeld() const {
  DyDataManager* data = model();
  return data ? ServantRedPoints::chipsHeld(*data, chipId()) : 0;
}

// Gives 0 when there is no data model; chipsHeld likewise reports 0 then.
std::int64_t HeroBreakThroughNode::chipId() const {
  DyDataManager* data = model();
  return data ? ServantRedPoints::servantChip(*data, heroId_).chipId : 0;
}

// Without config this gives an empty Row, which callers test as false. The same holds for
// getNxtBreakCfg.
Row HeroBreakThroughNode::getCurtBreakCfg(int level, int steps) const {
  const ConfigData* c = config();
  return c ? ServantGrowth::currentBreach(*c, level, steps) : Row();
}

Row HeroBreakThroughNode::getNxtBreakCfg(int level, int steps) const {
  const ConfigData* c = config();
  return c ? ServantGrowth::nextBreach(*c, level, steps) : Row();
}

void HeroBreakThroughNode::updateUI(const HeroData& herodata) {
  // Must come first: chipId() and chipsHeld() below look up the servant through heroId_.
  heroId_ = herodata.id;
  const int L = herodata.hero_breach_level, t = herodata.hero_breach_time;
  setLabel(uimap_.find("Text_servantName_N"), ServantUi::configRow("st_hero", herodata.id).text("name"));
  setLabel(uimap_.find("Text_breakthrough_N"), fillText(heroText("break_level_x"), {TextArg(kitItem("rome_num_str", L))}));
  const Row current = getCurtBreakCfg(L, t), next = getNxtBreakCfg(L, t);
  // A missing row reads as a bonus of 0, so a servant with no current breach row shows "+0" and
  // "+0%".
  const auto bonus = [](const Row& row, std::string_view column, const char* unit) {
    return "+" + std::to_string(row ? row.integer(column) : 0) + unit;
  };
  setLabel(uimap_.find("Text_current_life_N"), bonus(current, "add_hp", ""));
  setLabel(uimap_.find("Text_current_physicalDefend_N"), bonus(current, "add_def", "%"));
  setLabel(uimap_.find("Text_current_magicalDefend_N"), bonus(current, "add_adf", "%"));
  // A full level waiting for its promotion shows MAX, though the promotion row exists.
  const bool nextShown = next && t != Define::Max_Hero_Break_Count;
  setLabel(uimap_.find("Text_next_life_N"), nextShown ? bonus(next, "add_hp", "") : "MAX");
  setLabel(uimap_.find("Text_next_physicalDefend_N"), nextShown ? bonus(next, "add_def", "%") : "MAX");
  setLabel(uimap_.find("Text_next_magicalDefend_N"), nextShown ? bonus(next, "add_adf", "%") : "MAX");
  engine::Node* required = uimap_.find("Text_promoteRequiredLevel_N");
  // The notice appears only when a next step exists and the player's level is below it. Requiring
  // level 30 shows it at 29 and hides it at 30.
  const bool levelShort = next && playerLevel() < next.integer("player_level");
  setShown(required, levelShort);
  if (levelShort) setLabel(required, levelText("break_role_level_short", next.integer("player_level")));
  setProgress(t);
  const std::int64_t chips = chipsHeld();
  const std::int64_t stones = held(Define::Item_Type::ITEM, Define::HERO_BREAK_PROP_ID);
  // With no next row both needs are 0, which would count as met, so the button is hidden by the
  // row test below and not by these numbers.
  const std::int64_t needChips = next ? next.integer("hero_piece_count") : 0;
  const std::int64_t needStones = next ? next.integer("breach_stone_count") : 0;
  CellHelper::setNeedItem(need(1), static_cast<int>(Define::Reward_Type::RW_CHIP), chipId(), needChips, chips);
  CellHelper::setNeedItem(need(2), static_cast<int>(Define::Reward_Type::RW_PROP), Define::HERO_BREAK_PROP_ID, needStones, stones);
  auto* button = dynamic_cast<engine::Widget*>(uimap_.find("Button_breakOrUpgrade"));
  setShown(button, static_cast<bool>(next));
  // Brightness reflects chips and stones, not the player level, which has its own notice.
  // breakTouch repeats all three tests and names the first one that fails.
  if (button != nullptr) button->setBright(chips >= needChips && stones >= needStones);
  // At a full step count the next action is a promotion, so the caption changes along with the MAX
  // texts above.
  setLabel(uimap_.find("Text_breakOrUpgrade_N"), heroText(t == Define::Max_Hero_Break_Count ? "breaklevel_str" : "break_str"));
}

void HeroBreakThroughNode::setProgress(int breakCount) {
  // A count of 3 shows cells 1 to 3 and hides the rest; 0 hides them all.
  for (int i = 1; i <= kCells; ++i) setShown(uimap_.find(padded("Image_progress_", i, 2, "")), breakCount >= i);
}

void HeroBreakThroughNode::breakTouch() {
  // Reads the stored servant instead of the values on screen, so the tests use the current level
  // and step.
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  const Row next = getNxtBreakCfg(s->hero_breach_level, s->hero_breach_time);
  if (!next) return;
  if (playerLevel() < next.integer("player_level"))
    return MoveMessage::show(levelText("break_role_level_short", next.integer("player_level")));
  if (chipsHeld() < next.integer("hero_piece_count")) return MoveMessage::show(heroText("break_chip_short"));
  if (held(Define::Item_Type::ITEM, Define::HERO_BREAK_PROP_ID) < next.integer("breach_stone_count"))
    return MoveMessage::show(heroText("break_stone_short"));
  pro_hero::CHeroBreach request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  kitSend(game_cmd::CHeroBreach, request);
}

void HeroBreakThroughNode::onHeroBreakSuccess() {
  HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  // Both this flag and the copy must be taken before upBreach changes the record: the flag depends
  // on the old step count, and the result layer is given the servant before and after.
  const bool promotion = s->hero_breach_time >= Define::Max_Hero_Break_Count;
  const HeroData before = *s;
  s->upBreach();
  // Redrawn before the effect starts, because the effect sits inside a progress cell that
  // setProgress has to make visible first.
  updateUI(*s);
  if (promotion) UILayer::show<HeroAdvanceSuccessLayer>(before, *s, HeroAdvanceSuccessLayer::Type_Break);
  // The count is read after the advance, so going from 3 to 4 plays cell 4. A count of 0 has no
  // cell and plays nothing.
  if (s->hero_breach_time >= 1 && s->hero_breach_time <= kCells) playBreakSuccessEffect(s->hero_breach_time);
}

void HeroBreakThroughNode::playBreakSuccessEffect(int index) {
  for (int i = 1; i <= kCells; ++i) {
    engine::Node* cell = uimap_.find(padded("Image_progress_", i, 2, ""));
    engine::Node* effect = cell ? findBelow(*cell, "TX_breakthrough_progress") : nullptr;
    // Just the newest cell keeps its effect; resting the others stops the one left running by the
    // previous step.
    if (i == index) HeroEffect::playAndStay(effect, "jindutiao");
    else HeroEffect::rest(effect);
  }
}

}  // namespace app
