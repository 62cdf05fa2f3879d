#pragma once

#include "app/records/Call/LotteryRows.h"

#include "pro_lottery.pb.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

class ConfigData;
class ServerTime;

// The capsule machine scene's own view of one machine, rebuilt from the lottery state records
// whenever the scene is made. For the normal machine `today_free_number` holds the free draws
// left and `next_free_time` the countdown in seconds (0 free now, -1 used up); for the high
// machine the free draws left and the server's value; for the limited machine
// `limit_lottery_begin` holds the time left of its window.
struct MachineRecord {
  int lottery_type = 0;
  std::int64_t next_free_time = 0;
  int today_number = 0;
  int today_free_number = 0;
  int total_number = 0;
  int today_lottery_id = 0;
  std::int64_t limit_lottery_begin = 0;
  bool havedata = false;
};

// The seconds until the next free draw of the normal machine from the server's value: -1 stays
// -1 (used up), 0 stays 0 (free now), a moment becomes the time left on the server clock, and
// 0 once it has passed.
std::int64_t freeDrawCountdown(std::int64_t nextFreeTime, std::int64_t serverNow);

// The three capsule machines: their working records, the one-second countdowns, the pre-check
// of a pressed draw row and how a draw reply updates the working and the state records.
class CapsuleMachines {
 public:
  // What a pressed row leads to.
  enum class Verdict { Send, ShortageToast, DiamondQuestion, DailyCapReached, LimitedNotOpen, Ignored };

  // The context of the last press: the currency looked at, held and needed, and the shortage
  // text. The draw result popup receives it for its again button.
  struct Press {
    int row = 0;
    std::int64_t currency = 0;
    std::int64_t held = 0;
    std::int64_t need = 0;
    std::string hint;
  };

  struct Services {
    const ConfigData* config = nullptr;
    const ServerTime* serverTime = nullptr;
    std::function<std::int64_t(std::int64_t itemId)> held;  // items of type ITEM held
    std::function<std::string(std::int64_t itemId)> shortageText;
  };

  explicit CapsuleMachines(Services services);

  // Fills the working records from the state list (the controller's own; draw results are
  // written back into it). Null: every machine keeps its defaults, the limited one not open.
  void build(pro_lottery::SLotteryData* state);

  const MachineRecord& normal() const { return normal_; }
  const MachineRecord& high() const { return high_; }
  const MachineRecord& limited() const { return limited_; }
  const LotteryRow& row(int configId) const;

  bool normalFreeNow() const { return normal_.next_free_time == 0 && normal_.today_free_number > 0; }
  bool highFreeNow() const;

  // One second of the scene's timer.
  void tick();

  Verdict press(int row);
  const Press& lastPress() const { return press_; }

  // A successful draw reply; false when its row is none of the machines'.
  bool apply(const pro_lottery::SLottery& reply);
  // What a refused reply (PROP_NOTENOUGH) leads to, from the remembered press.
  Verdict onNotEnough() const;

  // The price shown on the limited button, and the draws left of its day.
  std::int64_t limitedLabelPrice() const { return limitedDrawPrice(limited_.today_number); }

 private:
  pro_lottery::LotteryData* stateOf(int lotteryType);
  void remember(int row, std::int64_t currency, std::int64_t need);

  Services services_;
  pro_lottery::SLotteryData* state_ = nullptr;
  LotteryRow rows_[11];
  MachineRecord normal_{1};
  MachineRecord high_{2};
  MachineRecord limited_{3};
  Press press_;
};

}  // namespace app
