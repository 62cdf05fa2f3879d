/*
 * Sells gold for diamonds, singly or in batches of up to five, and hands out rewards at four
 * purchase counts. init loads the caps and reward lists, and setFirstData draws from them and the
 * shared state, so init has to run first. buy opens a batch by setting sent_ and sends one request
 * per purchase; OnSendMsg counts the answers in received_ and refused_, and endBatch shows the
 * summed gold and draws again. claim keeps its threshold in claiming_ for the reply. A successful
 * recharge runs init and setFirstData again.
 */
#include "app/screens/Activity/Activity_22.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/GoldPurchasePrice.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/Activity/HandGoldDetailed.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"

#include <algorithm>

namespace app {

namespace {

// Sizes caps_ in init and bounds the index into it in cap and buy, so the three stay in step.
constexpr int kTopVipLevel = 16;

std::shared_ptr<pro_buy_gold::SBuyGoldData> goldState(ActivityData* data, int type) {
  return data ? std::dynamic_pointer_cast<pro_buy_gold::SBuyGoldData>(data->GetActivityGameData(type)) : nullptr;
}

// Claimed bits may be spread over several entries: 1 and 4 combine to 5.
int maskOf(const pro_buy_gold::SBuyGoldData& state) {
  int mask = 0;
  for (int bits : state.get_reward()) mask |= bits;
  return mask;
}

std::int64_t costOfRow(int row) { return kitRow("st_buy_gold", row).integer("cost_dimand"); }


void setText(engine::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(node)) label->setString(text);
}

}  // namespace

std::int64_t Activity_22::priceOfOne(int bought) { return costOfRow(goldPriceRow(bought + 1)); }

// Adds up the next purchases one by one, no more than are left: with 7 bought and 3 left it sums
// the prices of purchases 8, 9 and 10. A `left` of 0 or below gives 0.
std::int64_t Activity_22::priceOfFive(int bought, int left) {
  std::int64_t sum = 0;
  for (int k = 1; k <= std::min(5, std::max(left, 0)); ++k) sum += costOfRow(goldPriceRow(bought + k));
  return sum;
}

// Bit i stands for entry i of kThresholds, counted from 0, so mask 5 means the first and third are
// claimed. Reordering kThresholds would change what a stored mask means; an unknown threshold
// counts as unclaimed.
bool Activity_22::claimed(int mask, int threshold) {
  const auto* at = std::find(kThresholds.begin(), kThresholds.end(), threshold);
  return at != kThresholds.end() && (mask >> (at - kThresholds.begin()) & 1) != 0;
}

int Activity_22::rowOfThreshold(int threshold) const {
  const auto* at = std::find(rowThreshold_.begin(), rowThreshold_.end(), threshold);
  return at == rowThreshold_.end() ? 0 : static_cast<int>(at - rowThreshold_.begin()) + 1;
}

// Gives 0 until init has filled caps_; a level outside 0 to 16 is pulled to the nearer end.
int Activity_22::cap() const {
  const auto level = static_cast<std::size_t>(std::clamp(vip_, 0, kTopVipLevel));
  return level < caps_.size() ? caps_[level].first : 0;
}

engine::NodePtr Activity_22::create(ActivityData& data, int type, PublicTopNode*, int) {
  data_ = &data;
  type_ = type;
  details_.clear();
  sent_ = received_ = refused_ = 0;
  batchGold_ = 0;
  map_ = UiBuilder::shared().createCellNode("Activity/Hand_of_midas/Node_hand_of_midas");
  // The labels hold format strings until setFirstData overwrites them, so they are read here,
  // before the first draw.
  dayFormat_ = map_.at<engine::Text>("Text_Hand_of_midas_today_num").string();
  goldFormat_ = map_.at<engine::Text>("Text_Hand_of_midas_today_obtain").string();
  leastFormat_ = map_.at<engine::Text>("Text_Hand_of_midas_min").string();
  if (auto* progress = dynamic_cast<engine::Text*>(namedBelow(map_.find("FileNode_Hand_of_midas_1"), "Text_Hand_of_midas_progress")))
    progressFormat_ = progress->string();
  if (auto* gold = map_.find("FileNode_Hand_of_midas_gold")) {
    UiMap cell = CellHelper::initWithNode(gold->sharedPtr());
    CellHelper::setCell(cell, 1, 1, std::string());
  }
  // Shares the single-purchase path, so buy applies its price and cap tests here as well.
  onRelease(map_.find("Button_pick_Free"), true, [this] { buy(false); });
  onRelease(map_.find("Button_pick_one"), true, [this] { buy(false); });
  onRelease(map_.find("Button_pick_five"), true, [this] { buy(true); });
  onRelease(map_.find("Button_Hand_of_midas_help"), true,
            [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::DJS)); });
  onRelease(map_.find("Button_Hand_of_midas_detail"), true, [this] {
    std::vector<std::string> lines(details_.begin(), details_.end());
    if (map_.root()) addOverWindow(*map_.root(), std::make_shared<HandGoldDetailed>(lines, true));
  });
  for (int row = 1; row <= 4; ++row)
    onRelease(namedBelow(map_.find("FileNode_Hand_of_midas_" + std::to_string(row)), "Button_receive"), true,
              [this, row] { claim(row); });
  init();
  setFirstData();
  // The recharge panel closed: the VIP level, and with it the cap, may have risen.
  stopListening_ = kitOnEvent(QelEvent::RechargeSuccess, this, [this] {
    init();
    setFirstData();
  });
  return map_.root();
}

void Activity_22::init() {
  vip_ = kitModel() ? kitModel()->roleData().vip_info().vip_level : 0;
  caps_.clear();
  for (int level = 0; level <= kTopVipLevel; ++level) {
    const Row row = kitDoubleRow("st_vip_function", static_cast<int>(Define::VIP_OpenFunctionType::DJSshop), level);
    // Pairs the level's purchase cap with the message buy shows once that cap is used up.
    caps_.emplace_back(row.whole("function_value"), row.text("error_content"));
  }
  std::array<std::pair<std::int64_t, int>, 4> lists{};
  for (std::size_t i = 0; i < kThresholds.size(); ++i)
    lists[i] = {kitRow("st_buy_gold", kThresholds[i]).integer("reward_id"), kThresholds[i]};
  // Screen rows follow the lists' reward ids; each row shows, claims, marks and toasts the
  // threshold whose list it shows.
  std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // For example, reward ids 12, 11, 13, 14 in threshold order put the second threshold on row 1
  // and the first on row 2.
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // init also runs after a recharge, so old entries must go or each list would double.
    rewards_[i].clear();
    rowThreshold_[i] = lists[i].second;
    if (auto* model = kitModel())
      for (const Row& r : model->config().list("st_reward", lists[i].first))
        rewards_[i].push_back({r.whole("reward_type"), r.integer("item_id"), r.integer("number")});
  }
}

void Activity_22::setFirstData() {
  const auto state = goldState(data_, type_);
  const int count = state ? state->buy_times() : 0;
  const int mask = state ? maskOf(*state) : 0;
  for (int row = 1; row <= 4; ++row) {
    engine::Node* node = map_.find("FileNode_Hand_of_midas_" + std::to_string(row));
    const int threshold = rowThreshold_[static_cast<std::size_t>(row - 1)];
    const bool taken = claimed(mask, threshold);
    const auto& list = rewards_[static_cast<std::size_t>(row - 1)];
    for (int slot = 0; slot < 2; ++slot) {
      // The slots are crossed: the list's first reward goes into the node ending in 2 and the
      // second into the one ending in 1; further entries are not drawn.
      engine::Node* cellNode = namedBelow(node, slot == 0 ? "FileNode_Hand_of_midas_reward_2" : "FileNode_Hand_of_midas_reward_1");
      if (!cellNode) continue;
      cellNode->setVisible(static_cast<std::size_t>(slot) < list.size());
      if (static_cast<std::size_t>(slot) >= list.size()) continue;
      UiMap cell = CellHelper::initWithNode(cellNode->sharedPtr());
      CellHelper::setReward(cell, list[static_cast<std::size_t>(slot)], true);
    }
    if (auto* button = dynamic_cast<engine::Widget*>(namedBelow(node, "Button_receive"))) {
      button->setVisible(!taken);
      // Grey is only a look here: touch is not switched off, and claim answers an early tap with a
      // message.
      button->setBright(taken || count >= threshold);
    }
    if (auto* mark = namedBelow(node, "Image_have_to_recive_floor")) mark->setVisible(taken);
    if (auto* progress = dynamic_cast<engine::Text*>(namedBelow(node, "Text_Hand_of_midas_progress")))
      progress->setString(fillText(progressFormat_, {static_cast<long long>(threshold)}));
  }
  setText(map_.find("Text_Hand_of_midas_today_num"),
          fillText(dayFormat_, {static_cast<long long>(count), static_cast<long long>(cap())}));
  setText(map_.find("Text_Hand_of_midas_today_obtain"), fillText(goldFormat_, {static_cast<long long>(state ? state->today_gold() : 0)}));
  setText(map_.find("Text_Hand_of_midas_min"), fillText(leastFormat_, {static_cast<long long>(state ? state->next_gold() : 0)}));
  // buy tests these stored values, so the prices and the balance it uses are those last drawn.
  priceOne_ = priceOfOne(count);
  priceFive_ = priceOfFive(count, cap() - count);
  diamonds_ = kitModel() ? kitModel()->roleData().player_info().diamond : 0;
  for (auto [name, price] : {std::pair{"Text_diamond_pick_one", priceOne_}, std::pair{"Text_diamond_pick_five", priceFive_}}) {
    auto& label = map_.at<engine::Text>(name);
    label.setString(std::to_string(price));
    label.setTextColor(diamonds_ < price ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
  }
  // Before the first counted purchase the free button stands in for both paid ones.
  if (auto* free = map_.find("Button_pick_Free")) free->setVisible(count == 0);
  for (const char* name : {"Button_pick_one", "Button_pick_five", "Image_diamond_pick_five", "Text_diamond_pick_five"})
    if (auto* node = map_.find(name)) node->setVisible(count > 0);
}

void Activity_22::buy(bool five) {
  const auto state = goldState(data_, type_);
  if (!state) return;
  const std::int64_t price = five ? priceFive_ : priceOne_;
  // With the cap used up priceFive_ is 0, so a tap on five passes this test and gets the cap
  // message below.
  if (diamonds_ < price) {
    // The alert holds the page weakly and so does not keep it alive; closing it without an answer
    // counts as no.
    Alert::show("", kitText("thomas", "DiamondIsNotAndRecharge"), Alert::TYPE_YES_NO,
                [page = std::weak_ptr<engine::Node>(map_.root())](std::optional<bool> yes) {
      if (yes.value_or(false)) openRechargeOverPage(page.lock());
    });
    return;
  }
  const int left = cap() - state->buy_times();
  if (left <= 0) {
    const auto level = static_cast<std::size_t>(std::clamp(vip_, 0, kTopVipLevel));
    MoveMessage::show(level < caps_.size() ? caps_[level].second : std::string());
    return;
  }
  received_ = refused_ = 0;
  batchGold_ = 0;
  // Set before the first send because OnSendMsg measures the batch against it. With 3 left, a tap
  // on five sends 3 requests.
  sent_ = five ? std::min(5, left) : 1;
  for (int k = 0; k < sent_; ++k) kitSend(game_cmd::CBuyGold, pro_buy_gold::CBuyGold());
}

void Activity_22::claim(int row) {
  const auto state = goldState(data_, type_);
  // Kept for the reply handler, which finds the row whose rewards to toast through this value.
  claiming_ = rowThreshold_[static_cast<std::size_t>(row - 1)];
  if (state && state->buy_times() >= claiming_) {
    pro_buy_gold::CGetBuyGoldReward msg;
    msg.set_times(claiming_);
    kitSend(game_cmd::CGetBuyGoldReward, msg);
  } else {
    MoveMessage::show(kitText("handgold", "Not_Get"));
  }
}

void Activity_22::OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) {
  const auto state = goldState(data_, type_);
  if (const auto* reply = msg.as<pro_buy_gold::SBuyGold>(); reply && cmd == game_cmd::SBuyGold) {
    // sent_ is 0 when no batch is open; such a reply changes neither the counts nor the state.
    if (sent_ == 0) return;
    if (reply->ret() != error_message::SUCCESS) {
      // One message box for a batch: its other buys meet the same refusal.
      if (refused_++ == 0) reportRefusal(msg);
    } else if (state) {
      // The purchase count and the next amount replace the old values, while the gold gained is
      // added to today's sum.
      state->set_buy_times(reply->times());
      state->set_today_gold(state->today_gold() + reply->gold_add());
      state->set_next_gold(reply->next_gold());
      const char* key = reply->multiple() > 1 ? "CostBreakDown2" : "CostBreakDown1";
      details_.push_back(fillText(kitText("handgold", key),
                                  {static_cast<long long>(reply->times()), static_cast<long long>(reply->cost_diamond()),
                                   static_cast<long long>(reply->gold_add()), static_cast<long long>(reply->multiple())}));
      while (details_.size() > kDetailLines) details_.pop_front();
      ++received_;
      batchGold_ += reply->gold_add();
    }
    // Refusals count as answers too: 5 sent with 3 successes and 2 refusals ends the batch with
    // one toast for the gold of the three.
    if (received_ + refused_ == sent_) endBatch();
    return;
  }
  if (const auto* reply = msg.as<pro_buy_gold::SGetBuyGoldReward>();
      reply && cmd == game_cmd::SGetBuyGoldReward) {
    if (reportRefusal(msg) || !state) return;
    if (const int row = rowOfThreshold(claiming_); row > 0) {
      const auto& list = rewards_[static_cast<std::size_t>(row - 1)];
      for (std::size_t i = 0; i < std::min<std::size_t>(2, list.size()); ++i) RewardTip::addToShow(list[i]);
    }
    // The reply's value replaces all stored entries, so maskOf reads just this one from now on.
    state->clear_get_reward();
    state->add_get_reward(reply->get_reward());
    setFirstData();
    return;
  }
  reportRefusal(msg);
}

void Activity_22::endBatch() {
  if (received_ > 0) RewardTip::addToShow(1, std::int64_t{1}, batchGold_);
  sent_ = received_ = refused_ = 0;
  batchGold_ = 0;
  setFirstData();
}

void Activity_22::OnExit() {
  // The recharge handler draws on map_, so it is removed before the map is emptied.
  if (stopListening_) stopListening_();
  stopListening_ = nullptr;
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
