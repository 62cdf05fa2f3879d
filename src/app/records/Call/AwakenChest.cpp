/*
 * Applies the daily cap, the guarantee counters and the choice of payment to one lottery record.
 * The record belongs to the caller's state and is held by pointer, so it must outlive its use
 * here. `press` checks the cap and notes the payment without changing the record; `apply` writes
 * the server's reply into it.
 */
#include "app/records/Call/AwakenChest.h"

#include "app/records/DataCenter/ConfigData.h"

#include <algorithm>

namespace app {

AwakenChest::AwakenChest(Services services) : services_(std::move(services)) {
  if (!services_.config) return;
  one_ = lotteryRow(*services_.config, kOne);
  ten_ = lotteryRow(*services_.config, kTen);
  setVipLevel(services_.vipLevel);
}

void AwakenChest::setVipLevel(int vipLevel) {
  services_.vipLevel = vipLevel;
  // A VIP level without a cap row opens nothing; the server decides all the same.
  cap_ = services_.config ? services_.config->GetDoubleArray("st_vip_function", kCapFunction, vipLevel).whole("function_value")
                          : 0;
}

pro_lottery::LotteryData* AwakenChest::recordOf(pro_lottery::SLotteryData* state) {
  pro_lottery::LotteryData* record = nullptr;
  if (state)
    for (auto& data : *state->mutable_datas())
      if (data.lottery_type() == 4) record = &data;
  return record;
}

void AwakenChest::build(pro_lottery::SLotteryData* state) { record_ = recordOf(state); }

int AwakenChest::dayShown() const { return record_ ? std::min(record_->today_number(), cap_) : 0; }

// On an exact multiple a full period is shown, not 0: with a period of 10, a total of 23 leaves 7
// and a total of 20 leaves 10. The check on `period` also prevents a division by zero.
int AwakenChest::awakeLeft() const {
  const int period = one_.special_num_1;
  return period > 0 && record_ ? period - record_->total_number() % period : 0;
}

int AwakenChest::soulLeft() const {
  const int period = ten_.special_num_2;
  return period > 0 && record_ ? period - record_->total_number() % period : 0;
}

AwakenChest::Verdict AwakenChest::press(int tag) {
  if ((tag != kOne && tag != kTen) || !record_) return Verdict::Ignored;
  // Ten opens must fit under the cap as a whole: with a cap of 20 they pass at 10 opened today and
  // are refused at 11.
  const int counted = tag == kOne ? record_->today_number() + record_->today_free_number() : record_->today_number() + 10;
  if (counted > cap_) return Verdict::OverCap;
  const LotteryRow& r = row(tag);
  const auto held = [this](std::int64_t id) { return services_.held ? services_.held(id) : 0; };
  const auto hint = [this](std::int64_t id) { return services_.shortageText ? services_.shortageText(id) : std::string(); };
  press_ = {tag, r.prop_id, held(r.prop_id), r.prop_number, hint(r.prop_id)};
  // Too few of the row's item switches the noted payment to diamonds. The verdict is Send even if
  // diamonds are short too; `press_` then shows the shortage.
  if (press_.held < press_.need) press_ = {tag, kDiamondItem, held(kDiamondItem), r.diamond_num, hint(kDiamondItem)};
  return Verdict::Send;
}

bool AwakenChest::apply(const pro_lottery::SLottery& reply) {
  const int tag = reply.lottery_config_id();
  if (!record_ || (tag != kOne && tag != kTen)) return false;
  record_->set_today_number(reply.today_number());
  record_->set_today_free_number(reply.today_free_number());
  record_->set_next_free_time(reply.next_free_time());
  // The lifetime total is advanced locally by the number of opens, while the other fields are
  // copied from the reply.
  record_->set_total_number(record_->total_number() + (tag == kOne ? 1 : 10));
  return true;
}

}  // namespace app
