/*
 * Runs a popup that raises a servant's treasure enhance level one step per request. The
 * constructor fills the texts that stay fixed while it is open (cap, special descriptions, base
 * bonus), and updateContent writes those that follow the level, so it runs again after a success.
 * A tap on the strengthen button goes to strengthenTouch, which tests the cap and the chosen
 * currency and sends the request; the level itself changes in onReply. The level lives in the
 * shared HeroData record, looked up again by heroId_ on every use, while price_type_ and cap_
 * belong to the popup.
 */
#include "app/screens/hero/HeroBaojuStrengthLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/SpecialData.h"
#include "app/records/hero/ServantGrowth.h"
#include "app/screens/hero/HeroBaojuTexts.h"
#include "app/screens/hero/HeroEffect.h"
#include "app/screens/hero/HeroWindow.h"
#include "app/screens/hero/ServantReads.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using namespace ServantReads;

// Ascending, and used in two ways: entry i - 1 belongs to the i-th pair of labels, and the number
// itself completes a column name, so 30 reads "special30". Changing a level here needs a matching
// column in st_treasure.
constexpr int kSpecialLevels[] = {30, 60, 90};
constexpr engine::Color3B kReached{0, 220, 0};
constexpr engine::Color3B kNotReached{255, 255, 255};

}  // namespace

HeroBaojuStrengthLayer::HeroBaojuStrengthLayer(std::int64_t heroId) : heroId_(heroId) {
  buildLayout("HeroUIall/HeroUIView_baoju_strengthen");
  HeroWindow::place(*this);
  onRelease(uimap_.find("Button_X"), true, [this] { HeroWindow::popOut(*this); });
  onRelease(uimap_.find("Button_strengthen"), true, [this] { strengthenTouch(); });
  // strengthenTouch compares with this stored value, so a player level gained while the popup is
  // open counts after reopening it.
  cap_ = ServantGrowth::strengthenCap(playerLevel());
  setLabel(uimap_.find("Text_04_N"), heroText("cur_strength_max") + std::to_string(cap_));
  const HeroData* s = servant(heroId);
  // A servant that is not found is looked up as treasure 0 instead of being dereferenced;
  // updateContent makes its own null check and leaves the level texts alone.
  const Row treasure = ServantUi::configRow("st_treasure", s ? s->treasure_id : 0);
  const ConfigData* c = config();
  for (int i = 1; i <= 3; ++i) {
    const int level = kSpecialLevels[i - 1];
    setLabel(uimap_.find(padded("Text_", i, 2, "_N")),
             fillText(heroText("baoju_strength_level"), {TextArg(static_cast<long long>(level))}));
    const std::int64_t special = treasure.integer("special" + std::to_string(level));
    setLabel(uimap_.find(padded("Text_addition_", i, 2, "_N")), c ? SpecialData(*c).getSpecialDesc(special, 1) : "");
  }
  // The base bonus does not depend on the enhance level, so both columns get the same text and it
  // is set once here, outside updateContent.
  setLabel(uimap_.find("Text_before_01_N"), HeroBaojuTexts::enhanceString(treasure));
  setLabel(uimap_.find("Text_after_01_N"), HeroBaojuTexts::enhanceString(treasure));
  const std::pair<const char*, int> boxes[] = {{"CheckBox_goldCoin", kPriceGold}, {"CheckBox_diamond", kPriceDiamond}};
  // The init capture copies the value: the listener outlives the loop, and a structured binding
  // cannot be captured by its plain name before C++20.
  for (const auto& [name, type] : boxes)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(name)))
      box->addEventListener([this, type = type](engine::CheckBox&, engine::CheckBoxEvent) { choosePrice(type); });
  // Brings the two boxes in line with the default currency, whatever state the layout gave them.
  choosePrice(kPriceGold);
  // Keeps the success effect stopped and hidden until strengthCallback plays it.
  HeroEffect::rest(uimap_.find("TX_baoju_refine"));
  updateContent();
  HeroWindow::popIn(*this);
}

void HeroBaojuStrengthLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] { return kitOnReply(game_cmd::SEnhanceTreasure, [this](const pro_treasure::SEnhanceTreasure* m) { onReply(m); }); });
}

void HeroBaojuStrengthLayer::choosePrice(int priceType) {
  // The chosen box cannot be cleared: a tap on it chooses it again.
  price_type_ = priceType;
  // Both boxes are set from the chosen type instead of being toggled, so with either price
  // constant exactly one ends up ticked.
  if (auto* gold = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_goldCoin"))) gold->setSelected(priceType == kPriceGold);
  if (auto* diamond = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_diamond"))) diamond->setSelected(priceType == kPriceDiamond);
}

void HeroBaojuStrengthLayer::updateContent() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  // Example: at level 29 the columns show the grow bonuses of 29 and 30, the price comes from row
  // 29, and the first special is still white; at 30 it turns green.
  const int c = s->treasure_enhance_level, n = c + 1;
  const Row treasure = ServantUi::configRow("st_treasure", s->treasure_id);
  for (int i = 1; i <= 3; ++i) {
    const engine::Color3B colour = c >= kSpecialLevels[i - 1] ? kReached : kNotReached;
    ServantUi::setTextColour(uimap_.find(padded("Text_", i, 2, "_N")), colour);
    ServantUi::setTextColour(uimap_.find(padded("Text_addition_", i, 2, "_N")), colour);
  }
  setLabel(uimap_.find("Text_before_strengthenLevel_01"), heroText("current_level") + std::to_string(c));
  setLabel(uimap_.find("Text_before_02_N"), HeroBaojuTexts::growString(treasure, 1, c));
  setLabel(uimap_.find("Text_before_03_N"), HeroBaojuTexts::growString(treasure, 2, c));
  setLabel(uimap_.find("Text_before_strengthenLevel_02"), heroText("next_level") + std::to_string(n));
  setLabel(uimap_.find("Text_after_02_N"), HeroBaojuTexts::growString(treasure, 1, n));
  setLabel(uimap_.find("Text_after_03_N"), HeroBaojuTexts::growString(treasure, 2, n));
  // The growup row is keyed by the level being left, not the one being reached. strengthenTouch
  // reads the same row, so the price shown is the price tested.
  const Row cost = ServantUi::configRow("st_treasure_growup", c);
  setLabel(uimap_.find("Text_cost_gold_N"), std::to_string(cost.integer("need_gold")));
  setLabel(uimap_.find("Text_cost_diamond_N"), std::to_string(cost.integer("need_diamond")));
}

void HeroBaojuStrengthLayer::strengthenTouch() {
  const HeroData* s = servant(heroId_);
  if (s == nullptr) return;
  // The cap is tested before the price, so a treasure at the cap gets this message even when the
  // player is also short of money.
  if (s->treasure_enhance_level >= cap_) return MoveMessage::show(heroText("strength_level_max"));
  const Row cost = ServantUi::configRow("st_treasure_growup", s->treasure_enhance_level);
  // Only the chosen currency is tested: with gold chosen, a lack of diamonds does not stop the
  // request.
  if (price_type_ == kPriceGold && playerGold() < cost.integer("need_gold")) return ImageAlert::askGold();
  if (price_type_ == kPriceDiamond && playerDiamond() < cost.integer("need_diamond")) return ImageAlert::askDiamonds();
  pro_treasure::CEnhanceTreasure request;
  request.set_hero_id(static_cast<std::int32_t>(heroId_));
  request.set_price_type(price_type_);
  kitSend(game_cmd::CEnhanceTreasure, request);
}

void HeroBaojuStrengthLayer::onReply(const pro_treasure::SEnhanceTreasure* reply) {
  if (reply == nullptr) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The new level is counted here, not read from the reply. It must be raised before
  // strengthCallback, which redraws from this record, and before the event, so that listeners
  // reading the record find the new level.
  if (HeroData* s = servant(heroId_)) ++s->treasure_enhance_level;
  strengthCallback();
  MoveMessage::show(heroText("treasure_strength_success"));
  kitEvent(QelEvent::HeroBaojuInfoUpdate);
}

void HeroBaojuStrengthLayer::strengthCallback() {
  HeroEffect::playOnce(uimap_.find("TX_baoju_refine"), "jinjiefuwen");
  updateContent();
}

}  // namespace app
