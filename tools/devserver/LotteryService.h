#pragma once

#include "DrawTables.h"
#include "PlayerGoods.h"

#include "pro_lottery.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>

namespace devserver {

// The capsule machines and the awaken chest on the server: the state of each machine, free
// draws by the day (three on the normal machine with a cool-down between them, one on the high
// machine and on the chest), what a draw takes (a free draw, tickets, then diamonds), the
// guarantee cycles and the draws themselves from the reward pools with the server's own seeded
// randomness. The state goes out in the order of the machine types 1 to 4.
class LotteryService {
 public:

  LotteryService(std::optional<DrawTables> tables, PlayerGoods& goods, const pro_common::VipInfo& vip,
                 std::function<std::int64_t()> clock, std::uint32_t seed);

  // True when the command is one of this service's; the reply and the pushes go out by `send`.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  pro_lottery::SLotteryData state();
  // Where the state finds the end of the time-limited summon (0 while none runs).
  void setLimitSummonEnd(std::function<std::int64_t()> end) { limitSummonEnd_ = std::move(end); }
  // A player created on this server: the high machine's first draw comes from its guarantee,
  // so the summon the tutorial leads to shows the new-pet reveal that carries the tutorial on.
  void startNewPlayer() { sureHighDraw_ = true; }

 private:
  struct Machine {
    int type = 0;
    int todayFree = 0;
    std::int64_t nextFree = 0;  // 0 free now, -1 used up, else the moment of the next
    int today = 0;
    int total = 0;
  };

  pro_lottery::SLottery draw(int row);
  void startDayIfNew();
  Machine& machineOf(int row);
  bool freeNow(const Machine& machine) const;
  void takeFree(Machine& machine, int perDay);
  int chestCap() const;
  int offeredLimitedRow() const;
  // Seconds of one limited-draw window (the rules'; 1 without tables, whose server does not start).
  std::int64_t limitedWindow() const;
  pro_common::RewardInfo drawOne(const DrawTables::Row& row, int index);

  std::optional<DrawTables> tables_;
  bool holdsKind(std::int64_t kind) const;
  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  std::mt19937 random_;
  std::array<Machine, 4> machines_{Machine{1}, Machine{2}, Machine{3}, Machine{4}};
  std::int64_t day_ = -1;
  Send send_;
  std::function<std::int64_t()> limitSummonEnd_;
  bool sureHighDraw_ = false;
};

}  // namespace devserver
