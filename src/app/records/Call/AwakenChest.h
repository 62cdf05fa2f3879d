#pragma once

#include "app/records/Call/CapsuleMachines.h"

#include "pro_lottery.pb.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

class ConfigData;

// The awaken chest's rules over its lottery state record (machine kind 4, draw rows 9 and 10):
// the daily cap by VIP level, the guarantee counters, the cap check of a press and its payment
// context, and a reply written back into the shared record.
class AwakenChest {
 public:
  static constexpr int kOne = 9, kTen = 10;
  static constexpr int kCapFunction = 19;
  enum class Verdict { Send, OverCap, Ignored };

  struct Services {
    const ConfigData* config = nullptr;
    std::function<std::int64_t(std::int64_t itemId)> held;
    std::function<std::string(std::int64_t itemId)> shortageText;
    int vipLevel = 0;
  };

  explicit AwakenChest(Services services);

  // Takes the record of kind 4 from the state list (the controller's own); null leaves none.
  void build(pro_lottery::SLotteryData* state);
  // Works on the record given; null leaves none.
  void use(pro_lottery::LotteryData* record) { record_ = record; }
  // The record of kind 4 in a state list, or null.
  static pro_lottery::LotteryData* recordOf(pro_lottery::SLotteryData* state);
  // Reads the daily cap again for another VIP level.
  void setVipLevel(int vipLevel);
  const pro_lottery::LotteryData* record() const { return record_; }
  int cap() const { return cap_; }
  const LotteryRow& row(int tag) const { return tag == kOne ? one_ : ten_; }

  bool freeNow() const { return record_ && record_->next_free_time() == 0; }
  // Opens today as the label shows them: never above the cap.
  int dayShown() const;
  // Opens left until the guaranteed awakening stone and the guaranteed equipment soul.
  int awakeLeft() const;
  int soulLeft() const;

  // A single open counts the free opens used today, not itself; ten opens count their ten.
  Verdict press(int tag);
  const CapsuleMachines::Press& lastPress() const { return press_; }
  bool apply(const pro_lottery::SLottery& reply);

 private:
  Services services_;
  pro_lottery::LotteryData* record_ = nullptr;
  LotteryRow one_, ten_;
  int cap_ = 0;
  CapsuleMachines::Press press_;
};

}  // namespace app
