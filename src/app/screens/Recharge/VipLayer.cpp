/*
 * Fills and drives the page of diamond tiers, the two cards and the VIP progress. The constructor
 * saves layout texts and label positions, writes the fixed texts and binds the buttons; setData
 * then redraws what depends on the player and runs again after a credited purchase or a successful
 * claim. Button tags link drawing and tapping: setCard retags a card's button as its ownership
 * changes, and buy reads the tag to choose between a claim request and a purchase. The texts must
 * be saved before the first setData, which writes over them.
 */
#include "app/screens/Recharge/VipLayer.h"
#include "app/records/Recharge/VipEvents.h"

#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Recharge/VipProgress.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PayFlow.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app {

namespace {
// Buy button and price label of the tiers, by product id.
struct Tier {
  int product;
  const char* button;
  const char* price;
};
// Product 3 has its buy button at Button_648 and its price at Text_648_N, while its bonus line is
// found by the product id as Text_3_N. The amounts in the node names are not used as prices;
// setPrice reads those from st_pay.
constexpr Tier kTiers[] = {{3, "Button_648", "Text_648_N"}, {4, "Button_328", "Text_328_N"},
                           {5, "Button_198", "Text_198_N"}, {6, "Button_128", "Text_128_N"},
                           {7, "Button_68", "Text_68_N"},   {8, "Button_30", "Text_30_N"},
                           {9, "Button_6", "Text_6_1_N"}};
const std::string& recharge(std::string_view key) { return kitText("Recharge", key); }
std::string numbered(const char* format, int n) { return fillText(format, {static_cast<long long>(n)}); }
// Null exactly when there is no model, so callers test this before touching pay records.
DyPay* dyPay() { return kitModel() ? &kitModel()->dyPay() : nullptr; }
}  // namespace

VipLayer::VipLayer(PayFlow& pay) : pay_(pay) {
  map_ = UiBuilder::shared().createCellNode("renwu_vip_paihang/Node_vip");
  // These strings still hold the layout's placeholders. Once a filled text has been set on the
  // label the placeholder is gone, so later redraws must format from the saved copy.
  missingTemplate_ = map_.at<engine::Text>("Text_chongzhi").string();
  daysTemplate_ = map_.at<engine::Text>("Text_yueka_syts").string();
  for (const Tier& tier : kTiers)
    bonusTemplates_[tier.product] = map_.at<engine::Text>(numbered("Text_%d_N", tier.product)).string();
  // The x of both card price labels is saved before setCard moves them, so that each redraw can
  // start from the layout position.
  for (const char* label : {"Text_yongjiuka_rmb_N", "Text_yueka_rmb_N"})
    priceX_[label] = map_.at<engine::Node>(label).position().x;

  const Row permanent = kitRow("st_pay", DyPay::kPermanentCard), month = kitRow("st_pay", DyPay::kMonthCard);
  const auto withSpecial = [](const Row& row) {
    return fillText(recharge("Recharge_2"), {row.integer("special")});
  };
  map_.at<engine::Text>("Text_yongjiuka_zuanshi").setString(withSpecial(permanent));
  map_.at<engine::Text>("Text_yueka_zuanshi").setString(withSpecial(month));
  // The icon nodes are optional: a missing node, or one that is not an ImageView, fails the cast
  // and is skipped.
  for (int product = 1; product <= 9; ++product)
    if (auto* icon = dynamic_cast<engine::ImageView*>(map_.find(numbered("Image_huobi_%d", product))))
      icon->setImage("UI/renwu_vip_paihang/huobi.png");
  for (const Tier& tier : kTiers) setPrice(tier.product, tier.price);
  const auto introduction = [](const Row& row) {
    return fillText(recharge("Recharge_1"), {row.integer("base_diamond"),
                                             row.integer("special")});
  };
  map_.at<engine::Text>("Text_yongjiuka_jieshao").setString(introduction(permanent));
  map_.at<engine::Text>("Text_yueka_jieshao").setString(introduction(month));
  // The tag is read when the button is released, not when it is bound. That lets setCard switch
  // the same button between buying and claiming without binding it again.
  for (const char* button : {"Button_yongjiuka_rmb", "Button_yueka"}) {
    auto* node = map_.find(button);
    onRelease(node, true, [this, node] { buy(node->tag()); });
  }
  // Nothing in this class writes the tier buttons' tags, so the layout has to supply product ids
  // for buy to pass on.
  for (const Tier& tier : kTiers) {
    auto* node = map_.find(tier.button);
    onRelease(node, true, [this, node] { buy(node->tag()); });
  }
  onRelease(map_.find("Button_tequan"), true, [this] { OnExit(); });
}

// A nonzero foreign_money replaces the money amount. With money 30 and foreign_money 0 the label
// reads 30; with foreign_money 5 it reads 5.
void VipLayer::setPrice(int productId, const char* price) {
  const Row row = kitRow("st_pay", productId);
  const double foreign = row.num("foreign_money");
  std::string text = std::to_string(row.integer("money"));
  if (foreign != 0) text = fillText("%g", {foreign});
  map_.at<engine::Text>(price).setString(text);
}

// Safe to repeat, since texts come from the saved templates and positions from the saved x.
// Without a model it returns before changing a node.
void VipLayer::setData() {
  auto* model = kitModel();
  DyPay* pay = dyPay();
  if (!model || !pay) return;
  const auto& vip = model->roleData().vip_info();
  showVipProgress(map_, VipProgress::of(model->config(), vip.vip_level, vip.vip_exp), missingTemplate_);
  SetCell();

  const auto& records = pay->state().PayDatas;
  // A product without a record counts as not received.
  const auto gotToday = [&](int product) {
    auto it = records.find(product);
    return it != records.end() && it->second.is_got;
  };
  const bool owned = pay->isBuyYongJiuCard(), running = pay->isBuyMonthCard(DyPay::kMonthCard);
  setCard(DyPay::kPermanentCard, "Button_yongjiuka_rmb", "Text_yongjiuka_rmb_N", owned, kOwnedPermanentTag);
  setCard(DyPay::kMonthCard, "Button_yueka", "Text_yueka_rmb_N", running, kRunningMonthTag);
  // This has to follow both setCard calls, because it reads the tags they have just written. A
  // button is greyed out only when it is in its claim state and the reward has been received; a
  // card that is not held keeps a live buy button even if its record says is_got.
  for (auto [button, tag, product] : {std::tuple{"Button_yongjiuka_rmb", kOwnedPermanentTag, DyPay::kPermanentCard},
                                      std::tuple{"Button_yueka", kRunningMonthTag, DyPay::kMonthCard}}) {
    auto& node = map_.at<engine::Widget>(button);
    const bool grey = node.tag() == tag && gotToday(product);
    node.setBright(!grey);
    node.setTouchEnabled(!grey);
  }
  // The offer badges and introductions show while a card is not held; the Node_..._yincang groups
  // take their place while it is.
  map_.at<engine::Node>("Image_chaozhi_1").setVisible(!owned);
  map_.at<engine::Node>("Image_chaozhi_2").setVisible(!running);
  map_.at<engine::Node>("Text_yueka_jieshao").setVisible(!running);
  map_.at<engine::Node>("Node_yueka_yincang").setVisible(running);
  map_.at<engine::Text>("Text_yueka_syts").setString(fillText(daysTemplate_, {static_cast<long long>(pay->GetMonthCardData())}));
  map_.at<engine::Node>("Text_yongjiuka_jieshao").setVisible(!owned);
  map_.at<engine::Node>("Node_yongjiuka_yincang").setVisible(owned);

  // SetCell writes the st_pay names into the Text_name_%d_N labels, so this override must come
  // after it or the iOS name would be replaced. The hook is tested first because it may be unset.
  if (kitRoutes().isIos && kitRoutes().isIos()) {
    map_.at<engine::Text>("Text_name_1_N").setString(recharge("OneYear") + recharge("Card"));
    map_.at<engine::Text>("Text_yongjiuka_syts").setString(recharge("RemainingDays") + recharge("OneYear"));
  }
}

// Puts one card into its held or its buyable state: label text, label position, button tag and
// currency icon change together. The tag must match the label, since buy acts on the tag alone.
void VipLayer::setCard(int productId, const char* button, const char* price, bool holds, int heldTag) {
  auto& label = map_.at<engine::Text>(price);
  auto position = label.position();
  auto* icon = map_.find(numbered("Image_huobi_%d", productId));
  if (holds) {
    label.setString(recharge("GoReceive") + recharge("Benefits"));
    // The shift of 7 is taken from the saved x, not from the current one. A label laid out at 100
    // stays at 93 over repeated redraws instead of drifting to 86 and further.
    label.setPosition({priceX_[price] - 7, position.y});
    map_.at<engine::Node>(button).setTag(heldTag);
  } else {
    setPrice(productId, price);
    label.setPosition({priceX_[price], position.y});
    map_.at<engine::Node>(button).setTag(productId);
  }
  if (icon) icon->setVisible(!holds);
}

// Writes the product names and the bonus line of each tier from st_pay. The bonus depends on how
// often the product was bought: first_add_diamond at 0 purchases, second_add_diamond at 1, nothing
// from 2 on.
void VipLayer::SetCell() {
  DyPay* pay = dyPay();
  auto* model = kitModel();
  if (!pay || !model) return;
  auto table = model->config().load("st_pay");
  if (!table) return;
  for (std::size_t r = 0; r < table->rowCount(); ++r) {
    const Row row = table->row(r);
    const int id = row.whole("config_id");
    if (auto* name = dynamic_cast<engine::Text*>(map_.find(numbered("Text_name_%d_N", id)))) name->setString(row.text("name"));
    // Ids up to the month card get a name only; the bonus lines below belong to the tiers.
    if (id <= DyPay::kMonthCard) continue;
    auto* line = dynamic_cast<engine::Text*>(map_.find(numbered("Text_%d_N", id)));
    auto* badge = dynamic_cast<engine::ImageView*>(map_.find(numbered("Image_shuangbei_%d", id)));
    if (!line || !badge) continue;
    const int t = pay->getTimes(id);
    const auto first = row.integer("first_add_diamond"), second = row.integer("second_add_diamond");
    if (t == 0 && first != 0) {
      line->setString(fillText(bonusTemplates_[id], {recharge("FirstRecharge"), static_cast<long long>(first)}));
      badge->setImage("UI/fanyi/renwu_vip_paihang/shuangbei.png");
    } else if (t == 1 && second != 0) {
      line->setString(fillText(bonusTemplates_[id], {recharge("This"), static_cast<long long>(second)}));
      badge->setImage("UI/fanyi/renwu_vip_paihang/tehui.png");
    }
    // Repeats the two conditions above. With first_add_diamond 60 and no purchase the line shows
    // 60; after one purchase it shows second_add_diamond, or is hidden if that is 0. A hidden line
    // keeps its old text.
    const bool shown = (t == 0 && first != 0) || (t == 1 && second != 0);
    line->setVisible(shown);
    badge->setVisible(shown);
  }
}

// Tags 10 and 11 claim a held card's reward, 1 to 9 buy that product. A claim tag whose reward is
// already taken passes both claim branches and ends at the range check, so it never starts a
// purchase.
void VipLayer::buy(int tag) {
  DyPay* pay = dyPay();
  if (!pay) return;
  if (tag == kOwnedPermanentTag && !pay->GetYongJiuKaReward()) {
    // The card id is noted in the pay records before the request goes out.
    pay->setCurrMonthCardId(DyPay::kPermanentCard);
    pro_player::CFetchPermanentCardReward msg;
    msg.set_product_id(DyPay::kPermanentCard);
    return kitSend(game_cmd::CFetchPermanentCardReward, msg);
  }
  if (tag == kRunningMonthTag && !pay->GetMonthCardReward()) {
    pay->setCurrMonthCardId(DyPay::kMonthCard);
    pro_player::CFetchMonthCardReward msg;
    msg.set_product_id(DyPay::kMonthCard);
    return kitSend(game_cmd::CFetchMonthCardReward, msg);
  }
  if (tag < 1 || tag > 9) return;
  pay_.purchase(payProduct(kitModel(), tag));
}

// The page is redrawn first, so it is up to date even when the credit carries no message and the
// toast is left out.
void VipLayer::onPaySuccess(const PayCredited& credit) {
  setData();
  if (!credit.msg) return;
  const int p = credit.msg->pay_data().product_id();
  const Row cfg = kitRow("st_pay", p);
  const auto base = cfg.integer("base_diamond") + cfg.integer("add_diamond");
  // The records already include this purchase, so the bonus is chosen by the count from before it.
  // With base_diamond 300, add_diamond 30 and first_add_diamond 300, a first purchase reports 630.
  // Cards and purchases without a bonus show the product name instead.
  if (p > DyPay::kMonthCard && credit.timesBefore == 0 && cfg.integer("first_add_diamond") != 0) {
    MoveMessage::show(fillText(recharge("BuySuccess_1"), {base + cfg.integer("first_add_diamond")}));
  } else if (p > DyPay::kMonthCard && credit.timesBefore == 1 && cfg.integer("second_add_diamond") != 0) {
    MoveMessage::show(fillText(recharge("BuySuccess_1"), {base + cfg.integer("second_add_diamond")}));
  } else {
    MoveMessage::show(fillText(recharge("BuySuccess"), {cfg.text("name")}));
  }
}

void VipLayer::onCardClaimed(const CardClaimed& claim) {
  if (claim.ret == 0) setData();
}

void VipLayer::OnExit() { engine::eventDispatcher().dispatchCustom(kExitVipEvent, false); }

}  // namespace app
