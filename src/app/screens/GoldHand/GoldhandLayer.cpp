#include "app/screens/GoldHand/GoldhandLayer.h"

#include "app/base/QelEventCenter/BuyGoldDataEvent.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/GoldPurchasePrice.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kTen = 10;
constexpr int kGoldItem = 1;
const std::string& goldui(std::string_view key) { return kitText("goldui", key); }
RoleData* role() { return kitModel() ? &kitModel()->roleData() : nullptr; }
}  // namespace

std::int64_t GoldhandLayer::fee(int n) { return kitRow("st_buy_gold", goldPriceRow(n + 1)).integer("cost_dimand"); }

std::int64_t GoldhandLayer::fees(int n, int count) {
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k) sum += fee(n + k);
  return sum;
}

GoldhandLayer::GoldhandLayer(BoughtToday boughtToday, Bought bought)
    : UILayer(true), boughtToday_(std::move(boughtToday)), bought_(std::move(bought)) {
  buildLayout("GeneralUIall/GeneralUIView_goldHand");
  if (RoleData* r = role()) {
    n_ = r->vip_info().buy_gold_times;
    cap_ = kitRow("st_vip", r->vip_info().vip_level).whole("exchange_times");
  }
  uimap_.at<engine::ScrollView>("ScrollView_result").removeAllChildren();
  if (auto* node = uimap_.find("FileNode_gold")) {
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setCell(cell, 1, kGoldItem, std::string(), false);
  }
  uimap_.at<engine::Text>("Text_cap").setString(std::to_string(cap_));
  refreshTexts();
  onRelease(uimap_.find("Button_one"), true, [this] { buyOne(); });
  onRelease(uimap_.find("Button_ten"), true, [this] { buyTen(); });
  // The window takes its own touches; a touch anywhere outside it closes the popup.
  if (auto* window = dynamic_cast<engine::Widget*>(uimap_.find("Panel_window"))) window->setSwallowTouches(true);
  onRelease(this, true, [this] { closeWithEffect(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SBuyGold, [this](const pro_buy_gold::SBuyGold* reply) {
      if (reply) onReply(*reply);
    });
  });
  // The day's count is the server's: the reply is the hand of midas data, which its controller
  // keeps (one handler per reply), and it tells when it is in.
  whileShown([this] { return kitOnEvent(QelEvent::BuyGoldData, this, [this] { takeServerCount(); }); });
  takeServerCount();
  kitSend(game_cmd::CBuyGoldData, pro_buy_gold::CBuyGoldData());
  openEffect();
}

void GoldhandLayer::onExit() {
  if (RoleData* r = role()) r->vip_info().buy_gold_times = n_;
  UILayer::onExit();
}

void GoldhandLayer::takeServerCount() {
  if (pressing()) return;  // the replies of the press name the count
  const std::optional<int> told = boughtToday_ ? boughtToday_() : std::nullopt;
  if (!told) return;
  n_ = *told;
  refreshTexts();
}

void GoldhandLayer::refreshTexts() {
  uimap_.at<engine::Text>("Text_used").setString(std::to_string(n_));
  uimap_.at<engine::Text>("Text_price_one").setString(std::to_string(fee(n_)));
  uimap_.at<engine::Text>("Text_price_ten").setString(std::to_string(fees(n_, kTen)));
}

void GoldhandLayer::buyOne() { press(1, fee(n_)); }

// At the cap the ten-buy makes no purchase and costs nothing, so it says the day's purchases are
// done whatever the diamonds held.
void GoldhandLayer::buyTen() {
  if (!ready()) return;
  const int m = std::min(kTen, cap_ - n_);
  if (m <= 0) return MoveMessage::show(goldui("finish_count"));
  press(m, fees(n_, m));
}

// Diamonds are tested before the cap, as the popup always did: a player at the cap without
// the next fee is offered diamonds by the one-buy.
void GoldhandLayer::press(int requests, std::int64_t total) {
  if (!ready()) return;
  const std::int64_t diamonds = role() ? role()->player_info().diamond : 0;
  if (diamonds < total) {
    if (uiKit().payShowCheck) uiKit().payShowCheck();
    return;
  }
  if (n_ >= cap_) return MoveMessage::show(goldui("finish_count"));
  requests_ = asked_ = requests;
  refused_ = false;
  results_.clear();
  for (int k = 0; k < requests; ++k) {
    pro_buy_gold::CBuyGold msg;
    msg.set_times(n_ + k);  // the purchases made before this one, as far as the popup knows
    kitSend(game_cmd::CBuyGold, msg);
  }
}

void GoldhandLayer::onReply(const pro_buy_gold::SBuyGold& reply) {
  if (!pressing()) return;
  --asked_;
  if (reply.ret() == error_message::SUCCESS) {
    // The server's count and price: a refused request counts nothing.
    n_ = reply.times();
    if (bought_) bought_(n_);
    const std::int64_t paid = reply.cost_diamond();
    results_.push_back({reply.multiple(), reply.gold_add(), paid});
    refreshTexts();
    setButtons(false);
    if (auto* analytics = QelInit::find<AnalyticsHelp>("AnalyticsHelp"))
      analytics->onPurchase("gold_hand", 1, static_cast<double>(paid));
  } else if (!refused_) {
    // One message box for a press: its other requests meet the same refusal.
    refused_ = true;
    kitShowError(reply.ret());
  }
  if (asked_ == 0) endPress();
}

void GoldhandLayer::setButtons(bool on) {
  renewing_ = !on;
  for (const char* button : {"Button_one", "Button_ten"})
    if (auto* widget = dynamic_cast<engine::Widget*>(uimap_.find(button))) widget->setTouchEnabled(on);
  uimap_.at<engine::ScrollView>("ScrollView_result").setScrollingEnabled(on);
}

void GoldhandLayer::endPress() {
  shown_ = results_;
  setButtons(false);  // until the new rows are in, a press wholly refused included
  showRows();
}

// The rows of the press before leave one at a time from the top: each slides 300 to the left,
// goes 0.2 s later, the list shrinks by a row and scrolls to its top, and the next one leaves.
// The last of them empties the list, and the new rows come in.
void GoldhandLayer::showRows() {
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_result");
  std::vector<engine::NodePtr> old;
  for (const auto& child : list.children())
    if (child) old.push_back(child);
  leaveRow(std::move(old), 0);
}

void GoldhandLayer::leaveRow(std::vector<engine::NodePtr> old, std::size_t next) {
  if (next >= old.size()) return enterRows();
  std::weak_ptr<GoldhandLayer> weak = std::static_pointer_cast<GoldhandLayer>(shared_from_this());
  const engine::NodePtr row = old[next];
  row->runAction(engine::Sequence::create(
      engine::MoveBy::create(kLeaveSeconds, {-kLeaveDistance, 0}), engine::DelayTime::create(kGoneAfter),
      engine::CallFunc::create([weak, old, next] {
        auto popup = weak.lock();
        if (!popup) return;
        auto& results = popup->uimap().at<engine::ScrollView>("ScrollView_result");
        if (next + 1 >= old.size()) {
          results.removeAllChildren();
          return popup->enterRows();
        }
        old[next]->removeFromParent();
        const engine::Size inner = results.innerContainerSize();
        results.setInnerContainerSize({inner.width, std::max(inner.height - kRowHeight, results.contentSize().height)});
        results.scrollToTop(kScrollSeconds, false);
        popup->runAction(engine::Sequence::create(engine::DelayTime::create(kScrollSeconds), engine::CallFunc::create([weak, old, next] {
          if (auto again = weak.lock()) again->leaveRow(old, next + 1);
        })));
      })));
}

// The new rows slide in from the right one after another, each to its place below the one before.
void GoldhandLayer::enterRows() {
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_result");
  const float inner = std::max(kRowHeight * static_cast<float>(shown_.size()), list.contentSize().height);
  list.setInnerContainerSize({kRowWidth, inner});
  std::weak_ptr<GoldhandLayer> weak = std::static_pointer_cast<GoldhandLayer>(shared_from_this());
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_goldHand_result");
    row.at<engine::Text>("Text_diamond").setString(fillText(goldui("use_number_diamond"), {static_cast<long long>(shown_[i].fee)}));
    row.at<engine::Text>("Text_gold").setString(fillText(goldui("get_number_gold"), {static_cast<long long>(shown_[i].gold)}));
    row.at<engine::AtlasLabel>("AtlasLabel_multiple").setString(std::to_string(shown_[i].multiple));
    const float y = inner - kRowHeight * (static_cast<float>(i) + 0.5f);
    row.root()->setPosition(kRowWidth * 1.5f, y);
    list.addChild(row.root());
    row.root()->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(i)),
                                                   engine::MoveTo::create(0.1f, {kRowWidth / 2, y})));
  }
  const float settle = 0.1f * static_cast<float>(shown_.size()) + 0.05f;
  const int count = static_cast<int>(shown_.size());
  runAction(engine::Sequence::create(engine::DelayTime::create(settle), engine::CallFunc::create([weak, count] {
    auto popup = weak.lock();
    if (!popup) return;
    auto& results = popup->uimap().at<engine::ScrollView>("ScrollView_result");
    results.jumpToTop();
    popup->setButtons(true);
    if (count > 0) MoveMessage::show(fillText(goldui("times_goldhand"), {static_cast<long long>(count)}));
  })));
}

void registerGoldHandViews(GoldhandLayer::BoughtToday boughtToday, GoldhandLayer::Bought bought) {
  PopupRegistry::shared().add(
      "GoldhandLayer",
      [boughtToday = std::move(boughtToday), bought = std::move(bought)](std::optional<int>) -> engine::NodePtr {
        return std::make_shared<GoldhandLayer>(boughtToday, bought);
      },
      GoldhandLayer::kZOrder);
}

}  // namespace app
