/*
 * Runs the draw machines: reports their counters and performs draws paid with a free turn, tickets
 * or diamonds. A request enters through handle, which keeps the sender in send_ while draw checks
 * the row, takes the payment and lets drawOne pick rewards that goods_ hands over. Rows sharing a
 * machine share its counters, so single and ten-draws advance the same guarantee cycle. Both state
 * and draw first roll the counters over to a new day, since the checks that follow read them.
 */
#include "LotteryService.h"
#include "ItemIds.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>

namespace devserver {

namespace {

// Rows 5 to 8 are single draws too, so ten-draws exist on the other three machines alone.
int drawsOf(int row) { return row == 2 || row == 4 || row == 10 ? 10 : 1; }
bool isLimited(int row) { return row >= 5 && row <= 8; }
// The price climbs with the day's draws: 280 for the first (drawsToday 0), 360 for the second, and
// 1400 from the fifteenth on, where the min stops it.
std::int64_t limitedPrice(int drawsToday) { return 200 + 80 * std::min(drawsToday + 1, 15); }
}  // namespace

LotteryService::LotteryService(std::optional<DrawTables> tables, PlayerGoods& goods, const pro_common::VipInfo& vip,
                               std::function<std::int64_t()> clock, std::uint32_t seed)
    : tables_(std::move(tables)), goods_(goods), vip_(vip), clock_(std::move(clock)), random_(seed) {}

// Resets the daily counters lazily, on the first request of a new day. The running total is left
// alone, so guarantee progress carries over midnight.
void LotteryService::startDayIfNew() {
  // Shifting before dividing puts the day change at the server zone's midnight: with an offset of
  // 3600, clock 82800 is already the first second of day 1.
  const std::int64_t day = (clock_() + kServerZoneSeconds) / 86400;
  if (day == day_) return;
  day_ = day;
  for (auto& m : machines_) {
    m.todayFree = 0;
    m.today = 0;
    // nextFree is 0 for free now, a positive clock time for a running wait, and -1 for no more
    // free draws today.
    m.nextFree = m.type == 3 ? -1 : 0;  // the limited machine has no free draws
  }
}

pro_lottery::SLotteryData LotteryService::state() {
  startDayIfNew();
  pro_lottery::SLotteryData data;
  for (const auto& m : machines_) {  // types 1, 2, 3, 4 in this order: the home screen reads by position
    auto* record = data.add_datas();
    record->set_lottery_type(m.type);
    record->set_next_free_time(m.nextFree);
    record->set_today_free_number(m.todayFree);
    record->set_today_number(m.today);
    record->set_total_number(m.total);
    if (m.type == 3) {
      record->set_today_lottery_id(offeredLimitedRow());
      // Rounds the clock down to the window's start: with a window of 3600, clock 7300 gives 7200.
      record->set_limit_lottery_begin(clock_() / limitedWindow() * limitedWindow());
    }
  }
  if (limitSummonEnd_) data.set_limit_call_end(limitSummonEnd_());
  return data;
}

// At least 1, because callers divide by it.
std::int64_t LotteryService::limitedWindow() const {
  return tables_ ? std::max<std::int64_t>(1, tables_->limitedWindowSeconds) : 1;
}

// Steps through rows 5 to 8, one per window, then starts over: with a window of 3600, clock 7300
// is in window 2 and offers row 7.
int LotteryService::offeredLimitedRow() const { return 5 + static_cast<int>((clock_() / limitedWindow()) % 4); }

bool LotteryService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CLotteryData) {
    auto data = state();
    send(game_cmd::SLotteryData, &data);
    return true;
  }
  if (cmd != game_cmd::CLottery) return false;
  pro_lottery::CLottery msg;
  // Held for the length of this request so that draw can push currency and reward changes; those
  // pushes go out before the reply.
  send_ = send;
  pro_lottery::SLottery reply;
  if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size())))
    reply.set_ret(error_message::CONFIG_ERROR);
  else
    reply = draw(msg.lottery_config_id());
  send(game_cmd::SLottery, &reply);
  send_ = nullptr;
  return true;
}

LotteryService::Machine& LotteryService::machineOf(int row) {
  if (row <= 2) return machines_[0];
  if (row <= 4) return machines_[1];
  if (row <= 8) return machines_[2];
  return machines_[3];
}

bool LotteryService::freeNow(const Machine& m) const { return m.nextFree == 0 || (m.nextFree > 0 && m.nextFree <= clock_()); }

// Needs loaded tables, which draw has checked by then. The last free draw of the day sets -1; an
// earlier one starts the wait for the next.
void LotteryService::takeFree(Machine& m, int perDay) {
  ++m.todayFree;
  if (m.todayFree >= perDay)
    m.nextFree = -1;
  else
    m.nextFree = clock_() + tables_->freeDrawSeconds;
}

int LotteryService::chestCap() const {
  if (!tables_) return 0;
  auto it = tables_->chestCapByVip.find(vip_.vip_level());
  return it == tables_->chestCapByVip.end() ? 0 : it->second;
}

bool LotteryService::holdsKind(std::int64_t kind) const {
  const auto held = goods_.heroReply();
  for (const auto& pet : held->hero())
    if (pet.hero_id() == kind) return true;
  return false;
}

// Picks one reward without giving it; the caller hands it over.
pro_common::RewardInfo LotteryService::drawOne(const DrawTables::Row& row, int index) {
  // `index` counts the machine's draws from 1; every cycle's last draw comes from the guarantee.
  int pool = row.pool_id;
  bool firstOfNewPlayer = false;
  if (row.config_id == 3 || row.config_id == 4) {
    const int cycle = tables_->row(3) ? tables_->row(3)->special_num_1 : 0;
    // Both rows use row 3's cycle and guarantee pool. With a cycle of 10 and 7 draws made, a
    // ten-draw covers indexes 8 to 17 and its third reward is guaranteed.
    if ((cycle > 0 && index % cycle == 0) || sureHighDraw_) pool = tables_->row(3)->guarantee_pool_id;
    firstOfNewPlayer = sureHighDraw_;
    // Cleared at once, so in a ten-draw just the first reward gets the new player's treatment.
    sureHighDraw_ = false;
  } else if (row.config_id == 9 || row.config_id == 10) {
    const auto* one = tables_->row(9);
    const auto* ten = tables_->row(10);
    // Row 10's cycle is tested first and wins when both fall on the same index: with cycles of 10
    // and 50, draw 50 uses row 10's guarantee pool.
    if (ten && ten->special_num_2 > 0 && index % ten->special_num_2 == 0) pool = ten->guarantee_pool_id;
    else if (one && one->special_num_1 > 0 && index % one->special_num_1 == 0) pool = one->guarantee_pool_id;
  }
  auto reward = tables_->draw(pool, random_);
  // A new player's first draw brings a kind the player does not hold yet, when its pool has one,
  // so that the tutorial's lineup step has a pet to put in the free slot.
  if (firstOfNewPlayer && reward && reward->reward_type() == PlayerGoods::kPet && holdsKind(reward->item_id()))
    if (const auto entries = tables_->pools.find(pool); entries != tables_->pools.end())
      for (const auto& entry : entries->second)
        if (entry.reward.reward_type() == PlayerGoods::kPet && !holdsKind(entry.reward.item_id())) {
          // Takes the first unheld pet in pool order, not a random one; if every pet there is
          // held, the drawn reward stands.
          reward = entry.reward;
          break;
        }
  if (!reward) {  // an empty pool pays in gold rather than nothing
    reward.emplace();
    reward->set_reward_type(PlayerGoods::kItem);
    reward->set_item_id(kGoldItem);
    reward->set_number(100);
  }
  return *reward;
}

pro_lottery::SLottery LotteryService::draw(int rowId) {
  startDayIfNew();
  pro_lottery::SLottery reply;
  reply.set_lottery_config_id(rowId);
  const DrawTables::Row* row = tables_ ? tables_->row(rowId) : nullptr;
  if (!row || rowId < 1 || rowId > 10) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return reply;
  }
  Machine& m = machineOf(rowId);
  const int draws = drawsOf(rowId);
  // Refusals return through here before anything is spent, so a failed draw leaves goods and
  // counters as they were.
  auto fail = [&](int ret) {
    reply.set_ret(ret);
    return reply;
  };

  // What the draw takes: a free draw (single draws only), the row's tickets, then diamonds.
  enum class Pay { Free, Tickets, Diamonds } pay;
  std::int64_t price = 0;
  if (isLimited(rowId)) {
    // The row must match the current window, so a request for the previous offer is refused once
    // the window has turned.
    if (rowId != offeredLimitedRow()) return fail(error_message::CONFIG_ERROR);
    // Past a daily cap the day's draws are used up (not a shortage, which asks for a recharge).
    if (m.today >= row->diamond_limit) return fail(error_message::TIME_EXCEED);
    pay = Pay::Diamonds;
    price = limitedPrice(m.today);
  } else {
    // A single open is refused only once the day's opens and free open pass the cap.
    if (rowId >= 9 && m.today + (rowId == 9 ? m.todayFree : draws) > chestCap())
      return fail(error_message::TIME_EXCEED);
    // Ten-draws never use up a free turn, even when one is ready.
    const bool canBeFree = draws == 1 && (rowId == 1 || rowId == 3 || rowId == 9);
    if (canBeFree && freeNow(m)) {
      pay = Pay::Free;
    } else if (row->prop_number > 0 && goods_.count(PlayerGoods::kItem, row->prop_id) >= row->prop_number) {
      // Tickets must cover the whole prop_number; a partial stock is not topped up with diamonds
      // but left untouched.
      pay = Pay::Tickets;
    } else if (row->diamond_num > 0) {
      pay = Pay::Diamonds;
      price = row->diamond_num;
    } else {
      return fail(error_message::PROP_NOTENOUGH);
    }
  }
  if (pay == Pay::Diamonds && goods_.count(PlayerGoods::kItem, kDiamondItem) < price)
    return fail(error_message::PROP_NOTENOUGH);

  switch (pay) {
    case Pay::Free: takeFree(m, rowId == 1 ? tables_->freeNormalDraws : tables_->freeOtherDraws); break;
    case Pay::Tickets: goods_.add(PlayerGoods::kItem, row->prop_id, -row->prop_number, send_); break;
    case Pay::Diamonds: goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send_); break;
  }
  // Free draws are counted in todayFree instead, yet they do advance the total below.
  if (pay != Pay::Free) m.today += draws;

  for (int i = 1; i <= draws; ++i) {
    // The total is raised after the loop, so i = 1 is the machine's next draw.
    pro_common::RewardInfo reward = drawOne(*row, m.total + i);
    goods_.give(reward, send_);
    *reply.add_rewards() = reward;
  }
  m.total += draws;
  // The chest's fixed gold: one entry per opening.
  for (int i = 0; row->const_reward_num_1 > 0 && i < draws; ++i) {
    pro_common::RewardInfo gold;
    gold.set_reward_type(PlayerGoods::kItem);
    gold.set_item_id(kGoldItem);
    gold.set_number(row->const_reward_num_1);
    goods_.give(gold, send_);
    *reply.add_rewards() = gold;
  }
  reply.set_ret(error_message::SUCCESS);
  reply.set_today_number(m.today);
  reply.set_today_free_number(m.todayFree);
  // A wait that has already run out is reported as 0, which happens when a ten-draw is paid while
  // a free single draw stands ready.
  reply.set_next_free_time(freeNow(m) && m.nextFree > 0 ? 0 : m.nextFree);
  return reply;
}

}  // namespace devserver
