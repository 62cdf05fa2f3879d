/*
 * Keeps working copies of three capsule machines and decides what a pressed draw row leads to.
 * `build` fills the copies from the server's state list, `tick` runs their countdowns each second,
 * and `press` notes the currency, the amount held and the price before giving a verdict. `apply`
 * then updates both the working copy and the state list from the reply. The list is held by
 * pointer, so it must stay alive while this object uses it.
 */
#include "app/records/Call/CapsuleMachines.h"

#include "app/base/ServerTime.h"
#include "app/records/Call/FreeDraw.h"

namespace app {

std::int64_t freeDrawCountdown(std::int64_t nextFreeTime, std::int64_t serverNow) {
  // Both markers must return before the subtraction, or -1 (used up) would end as 0 and read as
  // free now. For a real moment, 1000 at server time 940 gives 60, and at 1005 gives 0.
  if (nextFreeTime == -1 || nextFreeTime == 0) return nextFreeTime;
  const std::int64_t left = nextFreeTime - serverNow;
  return left > 0 ? left : 0;
}

CapsuleMachines::CapsuleMachines(Services services) : services_(std::move(services)) {
  if (!services_.config) return;
  // Rows are stored under their own id, so index 0 stays empty; `row()` answers ids outside 1 to
  // 10 with a shared empty row.
  for (int id = 1; id <= 10; ++id) rows_[id] = lotteryRow(*services_.config, id);
}

const LotteryRow& CapsuleMachines::row(int configId) const {
  static const LotteryRow none;
  return configId >= 1 && configId <= 10 ? rows_[configId] : none;
}

// Resets all three machines first, so a machine absent from the list keeps defaults and no values
// from an earlier build. A non-null state requires `services_.serverTime` to be set.
void CapsuleMachines::build(pro_lottery::SLotteryData* state) {
  state_ = state;
  normal_ = MachineRecord{rows_[1].lottery_type ? rows_[1].lottery_type : lottery_type::kNormal};
  high_ = MachineRecord{rows_[3].lottery_type ? rows_[3].lottery_type : lottery_type::kHigh};
  limited_ = MachineRecord{rows_[5].lottery_type ? rows_[5].lottery_type : lottery_type::kLimited};
  if (!state) return;
  const std::int64_t now = services_.serverTime->getTime();
  for (const auto& m : state->datas()) {
    if (m.lottery_type() == normal_.lottery_type) {
      // The server sends the free draws used, while the working record holds those left; with an
      // allowance of 5 and 2 used, it holds 3.
      normal_.today_free_number = freeDrawsPerDay(lottery_type::kNormal) - m.today_free_number();
      normal_.next_free_time = freeDrawCountdown(m.next_free_time(), now);
      if (m.next_free_time() == -1) normal_.today_free_number = 0;
      normal_.today_number = m.today_number();
      normal_.total_number = m.total_number();
    } else if (m.lottery_type() == high_.lottery_type) {
      high_.next_free_time = m.next_free_time();
      high_.today_number = m.today_number();
      high_.today_free_number = freeDrawsPerDay(lottery_type::kHigh) - m.today_free_number();
      high_.total_number = m.total_number();
    } else if (m.lottery_type() == limited_.lottery_type) {
      limited_.next_free_time = m.next_free_time();
      limited_.today_number = m.today_number();
      limited_.today_free_number = m.today_free_number();
      // Turns the window's start into the time left: a window opened 100 seconds ago has its full
      // length minus 100 remaining.
      limited_.limit_lottery_begin = m.limit_lottery_begin() + kLimitedWindowSeconds - now;
      limited_.today_lottery_id = m.today_lottery_id();
      limited_.total_number = m.total_number();
      limited_.havedata = true;
    }
  }
}

// The high machine has no countdown: its free draw is offered exactly when the server's value
// is 0, as the home screen's dot reads it; a time, even one gone by, waits for a later reply.
bool CapsuleMachines::highFreeNow() const { return high_.next_free_time == 0; }

void CapsuleMachines::tick() {
  if (normal_.next_free_time > 0) {
    --normal_.next_free_time;
  } else if (normal_.next_free_time == 0 && normal_.today_free_number <= 0) {
    normal_.next_free_time = -1;
  }
  if (!limited_.havedata) return;
  // Reaching 0 shows for one tick, then the next tick starts a full window again. A negative value
  // is left alone.
  if (limited_.limit_lottery_begin > 0)
    --limited_.limit_lottery_begin;
  else if (limited_.limit_lottery_begin == 0)
    limited_.limit_lottery_begin = kLimitedWindowSeconds;
}

// Overwrites the whole context of the last press, which `onNotEnough` later reads to choose its
// answer. Without a `held` callback the amount counts as 0.
void CapsuleMachines::remember(int row, std::int64_t currency, std::int64_t need) {
  press_.row = row;
  press_.currency = currency;
  press_.held = services_.held ? services_.held(currency) : 0;
  press_.need = need;
  press_.hint = services_.shortageText ? services_.shortageText(currency) : std::string{};
}

CapsuleMachines::Verdict CapsuleMachines::press(int row) {
  using namespace lottery_row;
  const LotteryRow& r = this->row(row);
  if (row == kNormalOne || row == kNormalTen) {
    if (normal_.lottery_type != lottery_type::kNormal) return Verdict::Ignored;
    remember(row, r.prop_id, r.prop_number);
    // A free draw is sent even when the currency is short, so the shortage verdicts apply to paid
    // draws only.
    if (press_.held >= press_.need || normalFreeNow()) return Verdict::Send;
    return press_.currency == kDiamondItem ? Verdict::DiamondQuestion : Verdict::ShortageToast;
  }
  if (row == kHighOne || row == kHighTen) {
    if (high_.lottery_type != lottery_type::kHigh) return Verdict::Ignored;
    remember(row, r.prop_id, r.prop_number);
    // The second call replaces the item context with diamonds. Holding 3 of 10 items therefore
    // moves the test to the diamond price, and a later refusal leads to the diamond question.
    if (press_.held < press_.need) remember(row, kDiamondItem, r.diamond_num);
    if (press_.held >= press_.need || highFreeNow()) return Verdict::Send;
    return Verdict::DiamondQuestion;
  }
  if (isLimited(row)) {
    if (!limited_.havedata) return Verdict::LimitedNotOpen;
    // The cap counts the draws taken, not the step of the price.
    if (limited_.today_number >= r.diamond_limit) return Verdict::DailyCapReached;
    remember(row, kDiamondItem, limitedDrawPrice(limited_.today_number));
    return press_.held < press_.need ? Verdict::DiamondQuestion : Verdict::Send;
  }
  return Verdict::Ignored;
}

CapsuleMachines::Verdict CapsuleMachines::onNotEnough() const {
  return press_.currency == kDiamondItem ? Verdict::DiamondQuestion : Verdict::ShortageToast;
}

// Returns a pointer into the state list itself, so changes made through it reach everyone who
// reads that list.
pro_lottery::LotteryData* CapsuleMachines::stateOf(int lotteryType) {
  if (!state_) return nullptr;
  for (auto& m : *state_->mutable_datas())
    if (m.lottery_type() == lotteryType) return &m;
  return nullptr;
}

// An unknown row returns false before anything is changed. For the others, the working record is
// updated first, because the state record takes its new total from there.
bool CapsuleMachines::apply(const pro_lottery::SLottery& reply) {
  using namespace lottery_row;
  const int row = reply.lottery_config_id();
  MachineRecord* machine = nullptr;
  if (row == kNormalOne || row == kNormalTen) {
    machine = &normal_;
    normal_.total_number += drawsOf(row);
    normal_.today_number = reply.today_number();
    normal_.today_free_number = freeDrawsPerDay(lottery_type::kNormal) - reply.today_free_number();
    normal_.next_free_time = freeDrawCountdown(reply.next_free_time(), services_.serverTime->getTime());
  } else if (row == kHighOne || row == kHighTen) {
    machine = &high_;
    high_.total_number += drawsOf(row);
    high_.today_number = reply.today_number();
    high_.today_free_number = freeDrawsPerDay(lottery_type::kHigh) - reply.today_free_number();
    high_.next_free_time = reply.next_free_time();
  } else if (isLimited(row)) {
    machine = &limited_;
    limited_.total_number += 1;
    limited_.today_number = reply.today_number();
    limited_.today_free_number = reply.today_free_number();
  } else {
    return false;
  }
  if (auto* record = stateOf(machine->lottery_type)) {
    record->set_today_number(reply.today_number());
    // The state record keeps the server's form, free draws used, unlike the working copy's draws
    // left for the normal and high machines. This lets a later `build` do its subtraction again.
    record->set_today_free_number(reply.today_free_number());
    // The limited machine's reply time is not copied into its working record either, so both keep
    // the value they had.
    if (!isLimited(row)) record->set_next_free_time(reply.next_free_time());
    record->set_total_number(machine->total_number);
  }
  return true;
}

}  // namespace app
