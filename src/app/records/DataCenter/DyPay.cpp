/*
 * Answers what the player has bought and which card rewards are taken, from one map of payment
 * records by product id. Setting the days or the permanent card changes only a record that exists,
 * whereas the reward setters create a missing one. Ownership is read differently per card: the
 * permanent card by its times, the month card by its days.
 */
#include "app/records/DataCenter/DyPay.h"

namespace app {

namespace {
constexpr int kLastProduct = 9;
}

const ProtoPayData* DyPay::record(int productId) const {
  auto it = state_.PayDatas.find(productId);
  return it == state_.PayDatas.end() ? nullptr : &it->second;
}

ProtoPayData* DyPay::record(int productId) {
  auto it = state_.PayDatas.find(productId);
  return it == state_.PayDatas.end() ? nullptr : &it->second;
}

int DyPay::getTimes(int productId) const {
  const ProtoPayData* r = record(productId);
  return r ? r->times : 0;
}

// Adds products 1 to 9, both cards included; a record with a higher id is left out.
int DyPay::getAllTimes() const {
  int sum = 0;
  for (int product = 1; product <= kLastProduct; ++product) sum += getTimes(product);
  return sum;
}

// The -1 tells a missing record from a card whose days stand at 0.
int DyPay::GetMonthCardData() const {
  const ProtoPayData* r = record(kMonthCard);
  return r ? r->month_card_day : -1;
}

bool DyPay::isBuyMonthCard(int productId) const {
  const ProtoPayData* r = record(productId);
  return r && r->month_card_day > 0;
}

int DyPay::SetMonthCardDay(int productId, int days) {
  if (ProtoPayData* r = record(productId); r && days >= 0) r->month_card_day = days;
  return 0;
}

bool DyPay::rewardTaken(int productId) const {
  const ProtoPayData* r = record(productId);
  return r && r->is_got;
}

// A claim without a record is answered by the server only for an owned card, so the flag is
// kept on a record made for it rather than lost.
void DyPay::setRewardTaken(int productId, bool got) {
  ProtoPayData& r = state_.PayDatas[productId];
  r.product_id = productId;
  r.is_got = got;
}

bool DyPay::GetMonthCardReward() const { return rewardTaken(kMonthCard); }
void DyPay::SetMonthCardReward(bool got) { setRewardTaken(kMonthCard, got); }

bool DyPay::isBuyYongJiuCard() const {
  const ProtoPayData* r = record(kPermanentCard);
  return r && r->times > 0;
}

void DyPay::SetYongJiuCardDay(int value) {
  // Here times serves as the owned flag, so values other than 0 and 1 are ignored.
  if (ProtoPayData* r = record(kPermanentCard); r && (value == 0 || value == 1)) r->times = value;
}

bool DyPay::GetYongJiuKaReward() const { return rewardTaken(kPermanentCard); }
void DyPay::SetYongJiuKaReward(bool got) { setRewardTaken(kPermanentCard, got); }

bool DyPay::isGetAllMonthCard() const {
  const ProtoPayData* permanent = record(kPermanentCard);
  const ProtoPayData* month = record(kMonthCard);
  return permanent && month && permanent->is_got && month->is_got;
}

// The permanent card counts as owned while its times is above 0, so clearing it here would take
// the card away.
void DyPay::resetTimes() {
  for (auto& [product, r] : state_.PayDatas)
    if (product != kPermanentCard && product != kMonthCard) r.times = 0;
}

bool DyPay::canGetTodyMonthCardDiamond(int productId) const {
  if (productId == kPermanentCard) return isBuyYongJiuCard() && !GetYongJiuKaReward();
  if (productId == kMonthCard) return isBuyMonthCard(kMonthCard) && !GetMonthCardReward();
  return false;
}

}  // namespace app
