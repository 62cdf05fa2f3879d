/*
 * Runs the activity window from its tab column to its closing. The constructor builds the tabs,
 * and `onEnter` registers the listeners and chooses the first tab, which puts a page object into
 * the vessel node. Claim replies go through `route` to that page and then refresh the chosen tab's
 * dot; a credited purchase first changes the local records, then reaches the page. `selected_`
 * counts from 1 with 0 for none, and `page_` points at an object owned by `ActivityPages`, so the
 * window ends a page with `OnExit` and never deletes it.
 */
#include "app/screens/Activity/Activity.h"
#include "app/screens/Activity/ActivityPageKit.h"

#include "app/base/ListenTo.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/controllers/PayNotices.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/Activity/ActivityNotices.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/Activity/ActivityPages.h"
#include "app/screens/Activity/Activity_1.h"
#include "app/screens/Activity/Activity_10.h"
#include "app/screens/Activity/Activity_11.h"
#include "app/screens/Activity/Activity_12.h"
#include "app/screens/Activity/Activity_13.h"
#include "app/screens/Activity/Activity_14.h"
#include "app/screens/Activity/Activity_15.h"
#include "app/screens/Activity/Activity_16.h"
#include "app/screens/Activity/Activity_2.h"
#include "app/screens/Activity/Activity_21.h"
#include "app/screens/Activity/Activity_22.h"
#include "app/screens/Activity/Activity_23.h"
#include "app/screens/Activity/Activity_24.h"
#include "app/screens/Activity/Activity_25.h"
#include "app/screens/Activity/Activity_3.h"
#include "app/screens/Activity/Activity_5.h"
#include "app/screens/Activity/Activity_7.h"
#include "app/screens/Activity/Activity_8.h"
#include "app/screens/Activity/Activity_9.h"
#include "app/screens/Activity/Allmorlmon.h"
#include "app/screens/Activity/HandGoldDetailed.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_active_doublecard.pb.h"
#include "pro_active_exchange.pb.h"
#include "pro_active_level_pack.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_active_mission.pb.h"
#include "pro_active_pay_addup_reward.pb.h"
#include "pro_active_pay_continue.pb.h"
#include "pro_active_pay_discount.pb.h"
#include "pro_active_payonce.pb.h"
#include "pro_active_super_sign_in.pb.h"
#include "pro_active_vip_daily_pack.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_dine.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace app {

namespace {

// The values are also the child tags `lookOf` searches for, so they have to match the tags in the
// tab layout.
constexpr int kLookUnselected = 1, kLookSelected = 2;

// The money of a product in the unit the recharge activities count.
double moneyOf(int productId) { return kitRow("st_pay", productId).num("money"); }

// The fallback also covers a field of another type, such as a number in quotes, and a record that
// is not an object, where find gives end().
double numberOr(const nlohmann::json& record, const char* field, double fallback) {
  auto it = record.find(field);
  return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

// A key holding null still counts as present; `numberOr` deals with its type afterwards.
bool has(const nlohmann::json& record, const char* field) { return record.is_object() && record.contains(field); }

// One of the two looks of a tab, kept by tag on its "Node_Activity".
engine::Node* lookOf(const UiMap& cell, int tag) {
  engine::Node* holder = cell.find("Node_Activity");
  return holder ? holder->childByTag(tag) : nullptr;
}

}  // namespace

// The command is captured beside the typed message because `route` and the pages choose by number.
// A null message is dropped, and the undo function is kept for `OnExit` to call.
template <class Reply>
void Activity::routeReply(std::uint32_t cmd) {
  registrations_.push_back(kitOnReply(cmd, [this, cmd](const Reply* msg) {
    if (msg) route(cmd, ActivityReply(*msg));
  }));
}

// A claim reply missing from this list does not reach a page through the window. Each line pairs a
// command number, found through the using directive, with the message class the handler receives.
void Activity::routeReplies() {
  using namespace game_cmd;
  routeReply<pro_signin::SGetSignReward>(SGetSignReward);
  routeReply<pro_dine::SHaveLunch>(SHaveLunch);
  routeReply<pro_dine::SHaveSupper>(SHaveSupper);
  routeReply<pro_dine::SHaveMidnightSnack>(SHaveMidnightSnack);
  routeReply<pro_player::SPackCodeReward>(SPackCodeReward);
  routeReply<pro_shop::SBuyFund>(SBuyFund);
  routeReply<pro_shop::SFetchFundReward>(SFetchFundReward);
  routeReply<pro_buy_gold::SBuyGold>(SBuyGold);
  routeReply<pro_buy_gold::SGetBuyGoldReward>(SGetBuyGoldReward);
  routeReply<pro_active_super_sign_in::SFetchSuperSignInReward>(SFetchSuperSignInReward);
  routeReply<pro_active_pay_discount::SBuyPayDiscountItem>(SBuyPayDiscountItem);
  routeReply<pro_active_pay_addup_reward::SFetchPayAddupRewardReward>(SFetchPayAddupRewardReward);
  routeReply<pro_active_vip_daily_pack::SFetchVipDailyPackReward>(SFetchVipDailyPackReward);
  routeReply<pro_active_level_pack::SGetActiveLevelPack>(SGetActiveLevelPack);
  routeReply<pro_active_login_addup::SFetchLoginAddupReward>(SFetchLoginAddupReward);
  routeReply<pro_active_exchange::SExchange>(SExchange);
  routeReply<pro_active_payonce::SFetchPayOnceReward>(SFetchPayOnceReward);
  routeReply<pro_active_pay_addup_reward::SFetchPayAddupReward>(SFetchPayAddupReward);
  routeReply<pro_active_pay_continue::SFetchPayContinueReward>(SFetchPayContinueReward);
  routeReply<pro_active_doublecard::SFetchDoubleCardReward>(SFetchDoubleCardReward);
  routeReply<pro_active_mission::SFetchActiveMissionReward>(SFetchActiveMissionReward);
}

// Several types can share one page: 20, 21 and 28 all give "Activity_21", while 9 falls through to
// "Activity_9". The result must equal a key added in `registerActivityViews`, or `selectTab` finds
// no page.
std::string Activity::pageModule(int type) {
  if (type == 25 || type == 27) return "Activity_25";
  if (type == 20 || type == 21 || type == 28) return "Activity_21";
  if (ActivityData::IsCountActivity(type)) return "Activity_16";
  return "Activity_" + std::to_string(type);
}

std::vector<std::string> Activity::helpLines(int type) {
  std::vector<std::string> lines;
  const Row row = kitRow("st_activity", type);
  // The same missing row makes `selectTab` hide the help button, so this empty list is the answer
  // for a direct caller.
  if (!row) return lines;
  for (int k = 1; k <= 4; ++k) {
    const std::string text = row.text("desc" + std::to_string(k));
    if (!text.empty()) lines.push_back(std::to_string(k) + "." + text + "\n");
  }
  return lines;
}

// The tabs must exist before the search for `activeId` below. Nothing is selected here: the
// constructor only stores the position, and `onEnter` opens the page.
Activity::Activity(ActivityData& data, ActivityRedPoints::Facts facts, std::optional<int> activeId)
    : UILayer(true), data_(data), redPoints_(data, std::move(facts)) {
  buildLayout("Activity/Activity_main");
  if (auto* bar = uimap_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->sharedPtr());
    // There is never a second window: the bar's own gold button stays off here.
    if (auto* coin = dynamic_cast<engine::Widget*>(top_->uimap().find("Button_buyCoin"))) coin->setTouchEnabled(false);
    top_->onBackTouch([this] { OnExit(); });
    if (auto* power = top_->uimap().find("Button_buyPower"))
      onRelease(power, true, [this] {
        // The window closes before the other screen opens; after that only the global routes are
        // used, no member of the window.
        OnExit();
        if (kitRoutes().addEnergy) kitRoutes().addEnergy();
      });
    if (auto* vigor = top_->uimap().find("Button_buyJL"))
      onRelease(vigor, true, [this] {
        OnExit();
        if (kitRoutes().addVigor) kitRoutes().addVigor();
      });
  }
  UpDataScroll(data_.GetActivityList());
  // Tabs count from 1, so a match at i = 2 stores 3. Without a match `openOn_` keeps its 1, and a
  // tab with no id cannot match.
  if (activeId)
    for (std::size_t i = 0; i < tabs_.size(); ++i)
      if (tabs_[i].info->GetActiveID() == activeId) {
        openOn_ = static_cast<int>(i) + 1;
        break;
      }
  uimap_.at<engine::ImageView>("Image_text").setImage(
      fillText("UI/fanyi/Activity/0%d.png", {static_cast<long long>(data_.GetActivityStyleToType())}));
}

// Gives the unselected look, since that is the one carrying the tap handler. For the chosen tab
// the node is still returned, though hidden and with touch off.
engine::Node* Activity::tabNode(int index) const {
  if (index < 1 || index > static_cast<int>(tabs_.size())) return nullptr;
  return lookOf(tabs_[static_cast<std::size_t>(index - 1)].cell, kLookUnselected);
}

std::vector<ActivityInfoPtr> Activity::tabs() const {
  std::vector<ActivityInfoPtr> out;
  for (const auto& tab : tabs_) out.push_back(tab.info);
  return out;
}

// Rebuilds the column and `tabs_` together, so that position k means the same activity in both.
void Activity::UpDataScroll(const std::vector<ActivityInfoPtr>& list) {
  auto& column = uimap_.at<engine::ScrollView>("ScrollView_Activity");
  column.removeAllChildren();
  tabs_.clear();
  // The inner height is at least the visible height, which keeps a short list at the top. With 3
  // tabs in a column 500 high it is 500; with 10 tabs it is 710.
  const float inner = std::max(kTabHeight * static_cast<float>(list.size()), column.contentSize().height);
  column.setInnerContainerSize({column.contentSize().width, inner});
  for (std::size_t k = 0; k < list.size(); ++k) {
    UiMap cell = UiBuilder::shared().createCellNode("Activity/Node_checkbox");
    // Positions count upward from the bottom, so the first tab gets the highest one. With an inner
    // height of 500 the centres are 464.5, 393.5 and so on, 71 apart.
    cell.root()->setPosition(column.contentSize().width / 2, inner - kTabHeight * static_cast<float>(k + 1) + kTabHeight / 2);
    column.addChild(cell.root());
    // The cell is filled before std::move hands it to `tabs_`.
    SetCellData(cell, list[k]);
    tabs_.push_back({std::move(cell), list[k]});
  }
}

// Both looks carry the name, so switching between them needs only visibility. Calling this again
// is how a dot is refreshed; an activity without an id falls back to its `active_id` field.
void Activity::SetCellData(UiMap& cell, const ActivityInfoPtr& info) {
  const std::string name = info->GetActiveName();
  cell.at<engine::Text>("Text_Activity_1_N").setString(name);
  cell.at<engine::Text>("Text_Activity_2").setString(name);
  if (auto* dot = cell.find("Image_hongdian_activity_2"))
    dot->setVisible(redPoints_.IsHaveRedPoint(*info, info->GetActiveID().value_or(info->active_id)));
}

void Activity::onEnter() {
  UILayer::onEnter();
  // Entering the scene again must not register everything twice. A filled list means the handlers,
  // taps and first page are already in place.
  if (!registrations_.empty()) return;
  // Replies are registered before the first page is made, so a request sent from a page's `create`
  // or `setData` already has its handler.
  routeReplies();
  registrations_.push_back(listenTo(pay_notice::OnVIPLevel, [this](const engine::CustomEvent& event) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    if (const auto* credit = std::any_cast<PayCredited>(&event.payload); credit && credit->msg) OnVIPLevel(*credit->msg);
  }));
  registrations_.push_back(listenTo(kJumpToOtherPlaces, [this](const engine::CustomEvent& event) {
    const int* skip = std::any_cast<int>(&event.payload);
    if (!skip) return;
    // The number is copied first because `OnExit` undoes this very registration; afterwards
    // neither the event nor the window is needed.
    const int target = *skip;
    OnExit();
    FastGoHelper::shared().OpenScene(target);
  }));
  // The picker of a choice-box step, over the window (it goes with the window).
  registrations_.push_back(listenTo(activity_notice::ShowAllmorlmon, [this](const engine::CustomEvent& event) {
    if (const auto* show = std::any_cast<ShowChoices>(&event.payload))
      addChild(std::make_shared<Allmorlmon>(show->propId, show->career, show->msg), 10);
  }));
  // init: the tabs take taps; the first choice is silent.
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (auto* look = lookOf(tabs_[i].cell, kLookUnselected))
      onRelease(look, true, [this, i] { selectTab(static_cast<int>(i) + 1); });
  // With an empty list nothing is chosen: `selected_` stays 0 and `page_` null, which the other
  // methods check for.
  if (!tabs_.empty()) selectTab(std::min<int>(openOn_, static_cast<int>(tabs_.size())), false);
  onRelease(uimap_.find("Button_help"), true, [this] { showHelp(); });
  // A new server day: the shown page is made again from the day's data asked for anew.
  registrations_.push_back(kitOnEvent(QelEvent::DayChange, this, [this] {
    // Dots are refreshed on every tab, but only the shown page is rebuilt; the others are built
    // when chosen anyway.
    for (auto& tab : tabs_) SetCellData(tab.cell, tab.info);
    if (selected_ >= 1) selectTab(selected_, false);
  }));
}

// Ends the old page, then builds the new one. Choosing the current index again is not skipped: the
// day change relies on that to rebuild the page. An index out of range does nothing, not even a
// sound.
void Activity::selectTab(int index, bool withSound) {
  if (index < 1 || index > static_cast<int>(tabs_.size())) return;
  if (withSound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  // Set before `PressCheckBox`, which reads it to decide which tab looks chosen.
  selected_ = index;
  PressCheckBox();
  const ActivityInfoPtr& info = tabs_[static_cast<std::size_t>(index - 1)].info;
  const int type = info->GetActiveType().value_or(info->active_type);
  if (auto* help = uimap_.find("Button_help")) help->setVisible(static_cast<bool>(kitRow("st_activity", type)));
  auto& vessel = *uimap_.find("Node_vessel");
  // The old page must end before the next is created, because both tabs may use the same object:
  // going from type 20 to 21 exits and re-creates one "Activity_21". Clearing `page_` here also
  // leaves no stale page when the lookup below fails.
  if (page_) {
    page_->OnExit();
    vessel.removeAllChildren();
    page_ = nullptr;
  }
  ActivityPage* next = ActivityPages::shared().page(pageModule(type));
  if (!next) {
    // The tab stays chosen over an empty vessel, and `route` drops replies until another tab
    // brings a page.
    engine::logWarning("activity: no page for type " + std::to_string(type));
    return;
  }
  // Type and id are both passed because one page object serves several types, and one type can
  // have several activities.
  engine::NodePtr root = next->create(data_, type, top_.get(), info->GetActiveID().value_or(info->active_id));
  next->setData();
  if (root) vessel.addChild(root);
  // Set last, so `route` hands over nothing until the page has its layout and data.
  page_ = next;
}

// With `selected_` at 2, the second tab shows its selected look and its other look is hidden with
// touch off, so tapping it again cannot rebuild the page. The other tabs get the reverse.
void Activity::PressCheckBox() {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const bool chosen = static_cast<int>(i) + 1 == selected_;
    if (auto* off = lookOf(tabs_[i].cell, kLookUnselected)) {
      off->setVisible(!chosen);
      if (auto* widget = dynamic_cast<engine::Widget*>(off)) widget->setTouchEnabled(!chosen);
    }
    if (auto* on = lookOf(tabs_[i].cell, kLookSelected)) on->setVisible(chosen);
  }
}

void Activity::showHelp() {
  // Guards the index below, which would be -1 while no tab is chosen.
  if (selected_ < 1) return;
  const ActivityInfoPtr& info = tabs_[static_cast<std::size_t>(selected_ - 1)].info;
  auto popup = std::make_shared<HandGoldDetailed>(helpLines(info->GetActiveType().value_or(info->active_type)), false);
  addChild(popup, 10);
}

// Passes the reply on first, so the dot is worked out from whatever the page has changed in the
// data. A reply arriving while no page is shown is dropped.
void Activity::route(std::uint32_t cmd, const ActivityReply& msg) {
  if (!page_) return;
  page_->OnSendMsg(cmd, msg);
  // These two replies leave the dots as they are and send no RedDot event from here.
  if (cmd == game_cmd::SPackCodeReward || cmd == game_cmd::SGetBuyGoldReward) return;
  // Checked again because the page may have closed the window while handling the reply, which sets
  // `page_` to null.
  if (selected_ < 1 || !page_) return;
  const ActivityInfoPtr& info = tabs_[static_cast<std::size_t>(selected_ - 1)].info;
  // The refresh goes to the chosen tab, not to one derived from the command.
  UpdateRedPoint(info->GetActiveType().value_or(info->active_type), info->GetActiveID().value_or(info->active_id));
}

// Type and id must both match, since several activities can share a type. The RedDot event goes
// out even when no tab matches, so listeners outside the window hear of the change too.
void Activity::UpdateRedPoint(int type, int activeId) {
  for (auto& tab : tabs_)
    if (tab.info->GetActiveType() == type && tab.info->GetActiveID() == activeId) {
      SetCellData(tab.cell, tab.info);
      break;
    }
  kitEvent(QelEvent::RedDot);
}

// The recharge activities count the purchase locally until the server's own state replaces it
// at the next opening of their window.
void Activity::OnVIPLevel(const pro_player::SPaySuccess& msg) {
  // Everything below adjusts the local records by this amount, and each kind has its own rule for
  // what one purchase counts for.
  const double m = moneyOf(msg.pay_data().product_id());
  // A row counts purchases of exactly its own price, up to its limit. With `times` 3 and
  // `pay_times` 2, a matching purchase gives 3 and the next one adds nothing.
  for (const auto& info : data_.activitiesOfKind(9)) {
    for (auto& row : info->getreadendjsondata()["rechargeType"]) {
      if (!row.is_object() || !has(row, "pay_times") || !has(row, "reward_times")) continue;
      if (numberOr(row, "money", -1) == m && numberOr(row, "pay_times", 0) < numberOr(row, "times", 0))
        row["pay_times"] = numberOr(row, "pay_times", 0) + 1;
    }
    UpdateRedPoint(9, info->GetActiveID().value_or(0));
  }
  // Here the amounts add up whatever the product: a total of 30 and a purchase of 6 give 36. A
  // record without a total is passed over, dot included.
  for (const auto& info : data_.activitiesOfKind(10)) {
    auto& record = info->getreadendjsondata();
    if (!has(record, "total_money")) continue;
    record["total_money"] = numberOr(record, "total_money", 0) + m;
    UpdateRedPoint(10, info->GetActiveID().value_or(0));
  }
  // Only the first purchase of the day moves the status from 0 to 1. The cast gives null when the
  // data is absent or of another class, and the step is then skipped.
  if (auto sign = std::dynamic_pointer_cast<pro_active_super_sign_in::SSuperSignInData>(data_.GetActivityGameData(12));
      sign && sign->today_status() == 0) {
    sign->set_today_status(1);
    UpdateRedPoint(12, data_.GetActivityID(12));
  }
  if (auto offer = std::dynamic_pointer_cast<pro_active_pay_discount::SPayDiscountData>(data_.GetActivityGameData(13));
      offer && offer->today_status() == 0) {
    offer->set_today_status(1);
    UpdateRedPoint(13, data_.GetActivityID(13));
  }
  // The paid flag keeps a second purchase on the same day from adding another day; the count grows
  // only if the message carries one.
  if (auto days = std::dynamic_pointer_cast<pro_active_pay_addup_reward::SPayAddupRewardData>(data_.GetActivityGameData(14));
      days && !days->is_today_pay()) {
    days->set_is_today_pay(true);
    if (days->has_pay_days()) days->set_pay_days(days->pay_days() + 1);
    UpdateRedPoint(14, data_.GetActivityID(14));
  }
  // Purchases add up towards the day after `pay_days`. If that day needs 100 and holds 60, paying
  // 50 brings it to 110, so `pay_days` moves on and `can_pay` turns false. Later purchases are
  // then not counted until `can_pay` is true again.
  for (const auto& info : data_.activitiesOfKind(23)) {
    auto& record = info->getreadendjsondata();
    // The type is tested before get<bool>, which would throw on a value that is not a boolean.
    const bool canPay = record.contains("can_pay") && record["can_pay"].is_boolean() && record["can_pay"].get<bool>();
    if (has(record, "pay_days") && canPay && record.contains("rechargeType") && record["rechargeType"].is_array()) {
      const double next = numberOr(record, "pay_days", 0) + 1;
      for (auto& row : record["rechargeType"]) {
        if (!row.is_object() || numberOr(row, "day", -1) != next) continue;
        const double need = numberOr(row, "money", 0);
        if (numberOr(row, "all_pay_money", 0) < need) row["all_pay_money"] = numberOr(row, "all_pay_money", 0) + m;
        if (numberOr(row, "all_pay_money", 0) >= need) {
          record["pay_days"] = next;
          record["can_pay"] = false;
        }
        // Only the first row for that day is used.
        break;
      }
    }
    // Unlike kind 10, the dot is refreshed even when the record was left unchanged.
    UpdateRedPoint(23, info->GetActiveID().value_or(0));
  }
  // No amount is counted locally for this kind; only its dots are worked out again.
  for (const auto& info : data_.activitiesOfKind(24)) UpdateRedPoint(24, info->GetActiveID().value_or(0));
  // The page comes last, so that it draws from the records changed above.
  if (page_) page_->OnVIPLevel(msg);
}

// The flag makes a second call harmless, for example when a page's action and the back button both
// close the window.
void Activity::OnExit() {
  if (closed_) return;
  closed_ = true;
  // Removing the window from its parent may drop the last outside reference; this one keeps the
  // object alive to the end of the method.
  auto keep = shared_from_this();
  // Undone first, so that the events and page exit below cannot call back into a closing window.
  for (auto& undo : registrations_) undo();
  registrations_.clear();
  // The group's flag is stored before RedDot is sent, so a listener reading it gets the new value.
  // Both come before the reset of the open list. Any style other than 2 and 4 counts as the third
  // group.
  switch (data_.GetActivityStyleToType()) {
    case 2: data_._have_red_point_1 = redPoints_.IsHaveRedPoint_1(); break;
    case 4: data_._have_red_point_2 = redPoints_.IsHaveRedPoint_2(); break;
    default: data_._have_red_point_3 = redPoints_.IsHaveRedPoint_3(); break;
  }
  kitEvent(QelEvent::RedDot);
  data_.ResetOpenActivityList();
  if (page_) {
    // The page stops its timers and listeners while its nodes still exist; the vessel is emptied
    // afterwards.
    page_->OnExit();
    if (auto* vessel = uimap_.find("Node_vessel")) vessel->removeAllChildren();
    page_ = nullptr;
  }
  removeFromParent();
}

// Must run before the first tab is chosen. Only factories are stored here, and a page object is
// made when its name is first asked for.
void registerActivityViews() {
  auto& pages = ActivityPages::shared();
  pages.add("Activity_1", [] { return std::make_unique<Activity_1>(); });
  // The page receives a function, not an hour, so it can read the server's current hour each time
  // it asks.
  pages.add("Activity_2", [] { return std::make_unique<Activity_2>([] { return global::ServerTime().hourOfNow(); }); });
  pages.add("Activity_3", [] { return std::make_unique<Activity_3>(); });
  pages.add("Activity_5", [] { return std::make_unique<Activity_5>(); });
  pages.add("Activity_12", [] { return std::make_unique<Activity_12>(); });
  pages.add("Activity_15", [] { return std::make_unique<Activity_15>(); });
  pages.add("Activity_22", [] { return std::make_unique<Activity_22>(); });
  pages.add("Activity_10", [] { return std::make_unique<Activity_10>(); });
  pages.add("Activity_11", [] { return std::make_unique<Activity_11>(); });
  pages.add("Activity_13", [] { return std::make_unique<Activity_13>(); });
  pages.add("Activity_14", [] { return std::make_unique<Activity_14>(); });
  pages.add("Activity_16", [] { return std::make_unique<Activity_16>(); });
  pages.add("Activity_23", [] { return std::make_unique<Activity_23>(); });
  pages.add("Activity_24", [] { return std::make_unique<Activity_24>(); });
  pages.add("Activity_9", [] { return std::make_unique<Activity_9>(); });
  pages.add("Activity_7", [] { return std::make_unique<Activity_7>(); });
  pages.add("Activity_8", [] { return std::make_unique<Activity_8>(); });
  pages.add("Activity_21", [] { return std::make_unique<Activity_21>(); });
  pages.add("Activity_25", [] { return std::make_unique<Activity_25>(); });
}

}  // namespace app
