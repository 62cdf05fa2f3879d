/*
 * Compares the present refine level with the next and spends refine stones and spare copies of the
 * treasure to climb. updateItemInfo turns the servant's level into two costs, stones at index 0
 * and copies at index 1; updateContent draws them and refineTouch checks them before sending. A
 * successful reply raises the level in the servant's record, and the redraw follows from there.
 */
#include "app/screens/hero/HeroBaojuRefineLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroBaojuTexts.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;
using namespace ServantReads;

constexpr int kTop = Define::Hero_baoju_Max_refine_level;

// A given parent owns the compound window, which then closes along with it; null puts it on the
// running scene instead.
void showCompound(std::int64_t treasureId, engine::Node* parent) {
  auto compound = CompoundLayer::createWithBg();
  compound->setBaoju(treasureId);
  if (parent != nullptr) parent->addChild(compound, 20);
  else addToRunningScene(compound, 20);
}

}  // namespace

HeroBaojuRefineLayer::HeroBaojuRefineLayer(std::int64_t heroId) : heroId_(heroId) {
  buildLayout("HeroUIall/HeroUIView_baoju_refine");
  HeroWindow::place(*this);
  onRelease(uimap_.find("Button_X"), true, [this] { HeroWindow::popOut(*this); });
  onRelease(uimap_.find("Button_refine"), true, [this] { refineTouch(); });
  HeroEffect::rest(uimap_.find("TX_baoju_refine"));
  // Cells are numbered from 1 in the layout and from 0 in the array, in the same order as the
  // costs.
  for (int i = 1; i <= 2; ++i)
    if (engine::Node* cell = uimap_.find(padded("ProjectNode_item_", i, 2, "")))
      cells_[static_cast<std::size_t>(i - 1)] = CellHelper::initWithNode(cell->shared_from_this());
  updateContent();
  HeroWindow::popIn(*this);
}

void HeroBaojuRefineLayer::onEnter() {
  UILayer::onEnter();
  // Both subscriptions last only as long as the layer is shown, because their callbacks capture
  // it.
  whileShown([this] { return kitOnReply(game_cmd::SRefineTreasure, [this](const pro_treasure::SRefineTreasure* m) { onReply(m); }); });
  whileShown([this] { return kitOnEvent(QelEvent::HeroBaojuInfoUpdate, this, [this] { updateContent(); }); });
}

void HeroBaojuRefineLayer::updateItemInfo() {
  const HeroData* s = servant(heroId_);
  const ConfigData* c = config();
  if (s == nullptr || c == nullptr) return;
  // The cost row is picked by the present level, so it is the price of the next step. If the
  // servant or config is missing, the previous costs are left as they were.
  const Row cost = ServantGrowth::refineCostRow(*c, s->treasure_refine_level);
  item_info_[0] = {static_cast<int>(Define::Reward_Type::RW_PROP), ServantGrowth::refineStoneId(*c), cost.integer("need_stone")};
  item_info_[1] = {static_cast<int>(Define::Reward_Type::RW_TREASURE), s->treasure_id, cost.integer("need_treasure")};
}

std::int64_t HeroBaojuRefineLayer::heldOf(const Cost& cost) const {
  // Treasures and props are counted under different item types, so the cost's reward type picks
  // which count to read.
  return cost.type == static_cast<int>(Define::Reward_Type::RW_TREASURE) ? held(Define::Item_Type::TREASURE, cost.id)
                                                                         : held(Define::Item_Type::ITEM, cost.id);
}

void HeroBaojuRefineLayer::updateContent() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  updateItemInfo();
  // At the top level next equals current, so both columns show the same bonuses instead of reading
  // past the last level.
  const int c = s->treasure_refine_level, n = std::min(c + 1, kTop);
  setLabel(uimap_.find("Text_before_strengthenLevel_01"), heroText("current_level") + std::to_string(c));
  setLabel(uimap_.find("Text_before_strengthenLevel_02"), heroText("next_level") + std::to_string(n));
  for (int k = 1; k <= 3; ++k) {
    setLabel(uimap_.find(padded("Text_before_", k, 2, "_N")), HeroBaojuTexts::refineString(k, c));
    setLabel(uimap_.find(padded("Text_after_", k, 2, "_N")), HeroBaojuTexts::refineString(k, n));
  }
  for (int i = 1; i <= 2; ++i) {
    UiMap& cell = costCell(i);
    const Cost& cost = item_info_[static_cast<std::size_t>(i - 1)];
    // Both cells are decided afresh: a later level may need what an earlier one did not.
    const bool shown = c < kTop && cost.num != 0;
    setShown(cell.root().get(), shown);
    if (!shown) continue;
    const std::int64_t have = heldOf(cost);
    CellHelper::setNeedItem(cell, cost.type, cost.id, cost.num, have);
    // Red marks a count that falls short of the need; having exactly enough is white.
    if (auto* count = dynamic_cast<engine::Text*>(cell.find("Text_fenzi")))
      count->setTextColor(have < cost.num ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
    auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"));
    if (icon == nullptr) continue;
    // The icon answers one way at a time: a refresh that changes the way drops the other.
    if (i == 2 && have < cost.num) {
      icon->addTouchEventListener({});
      onRelease(icon, true, [this] { openCompound(); });
    } else {
      icon->addClickEventListener({});
      TipUIHelper::registTip(cost.type, cost.id, *icon);
    }
  }
}

void HeroBaojuRefineLayer::openCompound() {
  // Opened on top of this layer, with the copies' id from the last update.
  showCompound(item_info_[1].id, this);
}

void HeroBaojuRefineLayer::refineTouch() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  if (s->treasure_refine_level >= kTop) return MoveMessage::show(heroText("refine_level_max"));
  // The costs are worked out again at the tap, so the checks below use the present level. The top
  // level is ruled out before that, as there is no further step to price.
  updateItemInfo();
  // Copied because the alert callbacks run later and must not depend on this layer still being
  // there; each takes only the id it needs.
  const Cost stone = item_info_[0], copies = item_info_[1];
  // Stones are checked before copies, so a player short of both is told about stones first.
  // Exactly enough passes: needing 10 and holding 10 goes on.
  if (heldOf(stone) < stone.num) {
    Alert::show("", heroText("get_refine_stone"), Alert::TYPE_YES_NO, [id = stone.id](std::optional<bool> yes) {
      if (yes.value_or(false) && uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Reward_Type::RW_PROP));
    });
    return;
  }
  // Some levels need no copies; a need of 0 skips the check.
  if (copies.num != 0 && heldOf(copies) < copies.num) {
    Alert::show("", heroText("get_baoju_str"), Alert::TYPE_YES_NO, [id = copies.id](std::optional<bool> yes) {
      // Null parent: the window goes on the running scene, so it does not need this layer to be
      // alive when the answer comes. A dismissed alert gives no value and counts as no.
      if (yes.value_or(false)) showCompound(id, nullptr);
    });
    return;
  }
  pro_treasure::CRefineTreasure request;
  // Only the servant is named in the request, not the level or the costs. Nothing is deducted
  // here.
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  kitSend(game_cmd::CRefineTreasure, request);
}

void HeroBaojuRefineLayer::onReply(const pro_treasure::SRefineTreasure* reply) {
  if (reply == nullptr) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The level goes up by one in the record before the redraw, since updateContent reads it from
  // there; level 3 then shows as 4, with the costs of the step after it.
  if (HeroData* s = servant(heroId_)) ++s->treasure_refine_level;
  refineCallback();
  MoveMessage::show(heroText("treasure_refine_success"));
  // Tells other listeners, the treasure panel among them, to redraw from the changed record. This
  // layer hears it too and simply refreshes once more, so raising the level must stay out of
  // updateContent.
  kitEvent(QelEvent::HeroBaojuInfoUpdate);
}

void HeroBaojuRefineLayer::refineCallback() {
  HeroEffect::playOnce(uimap_.find("TX_baoju_refine"), "jinjiefuwen");
  updateContent();
}

}  // namespace app
