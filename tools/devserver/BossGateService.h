#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include "pro_world_boss.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace devserver {

// The strategy hub's weekday boss gate: a boss stage (the `st_limit_gate` row of type 16, 17 or
// 18) open on Mondays, Wednesdays and Fridays within the hours of st_server_rules (12:00:00 to
// 19:59:59 server time, UTC+8),
// with the row's `max_times` free fights a day and fights bought with diamonds (the VIP row's
// `buy_world_boss_times` a day, priced by the consume rows of type 105). Each fight adds the
// rule's score a star (100) to the gate's score; the score rewards (`st_world_boss_reward`) are claimed once each,
// as bits of a set. Counts start again at the server's midnight. Its counters ride in every
// `SWorldBossData` beside the shared boss's live fields.
class BossGateService {
 public:
  BossGateService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                  const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The gate's counters in a boss reply.
  void fill(pro_world_boss::SWorldBossData& reply);

  bool isGateStage(int stage) const;
  // Why a fight of the gate's stage is refused now (0: it may start): another day's stage, out
  // of hours or no fight left.
  int startRefusal(int stage);
  // A fight of the gate's stage was fought with these stars.
  void fought(int stage, int stars);

  std::int64_t score() const { return score_; }
  void setScore(std::int64_t score) { score_ = score; }
  std::int64_t rewarded() const { return rewarded_; }
  int bought() const { return bought_; }
  int played() const { return played_; }
  // Today's fights bought and played, for tests.
  void setCounts(int bought, int played) {
    rollDay();
    bought_ = bought;
    played_ = played;
  }

  // The gate's weekday (1 Monday .. 7 Sunday) and second of the day, server time.
  static int weekday(std::int64_t epoch);
  bool openAt(std::int64_t epoch) const;

 private:
  void rollDay();
  void buy(std::string_view body, const Send& send);
  void claim(std::string_view body, const Send& send);
  const nlohmann::json* todaysGate() const;
  int freeFights() const;

  const pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  nlohmann::json gates_, vip_table_, consume_, rewards_, rewardLists_;
  ServerRules rules_;  // the server's own numbers of play
  ServerDay day_;
  std::int64_t score_ = 0;
  std::int64_t rewarded_ = 0;
  int bought_ = 0;
  int played_ = 0;
};

}  // namespace devserver
