#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <map>

namespace app {

// The recharge history: purchases per product, the permanent card (product 1) and the month
// card (product 2), and the first-recharge gift.
class DyPay {
 public:
  static constexpr int kPermanentCard = 1;
  static constexpr int kMonthCard = 2;

  struct State {
    std::map<int, ProtoPayData> PayDatas;
    bool is_first_pay_reward = false;
    int curr_month_card_id = 1;
    bool operator==(const State&) const = default;
  };

  const State& state() const { return state_; }
  void reset() { state_ = State{}; }
  void addPayData(const ProtoPayData& record) { state_.PayDatas[record.product_id] = record; }
  void setFirstPayReward(bool taken) { state_.is_first_pay_reward = taken; }
  bool isFirstPayReward() const { return state_.is_first_pay_reward; }
  void setCurrMonthCardId(int id) { state_.curr_month_card_id = id; }
  int getTimes(int productId) const;
  int getAllTimes() const;
  bool checkRedPoint() const { return getAllTimes() > 0; }
  int GetMonthCardData() const;
  bool isBuyMonthCard(int productId) const;
  int SetMonthCardDay(int productId, int days);
  bool GetMonthCardReward() const;
  void SetMonthCardReward(bool got);
  bool isBuyYongJiuCard() const;
  void SetYongJiuCardDay(int value);
  bool GetYongJiuKaReward() const;
  void SetYongJiuKaReward(bool got);
  bool isGetAllMonthCard() const;
  void resetTimes();
  // Whether today's diamonds of an owned card can still be taken.
  bool canGetTodyMonthCardDiamond(int productId) const;

 private:
  bool rewardTaken(int productId) const;
  void setRewardTaken(int productId, bool got);
  const ProtoPayData* record(int productId) const;
  ProtoPayData* record(int productId);
  State state_;
};

}  // namespace app
