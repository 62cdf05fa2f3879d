#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include "pro_world_boss.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class LineupService;
class TableStageBattles;

// The world boss shared by the server's players. A boss stays up for its run time; each
// player may fight it 3 times, with a cool-down after each fight; the player's damage goes on
// the damage board (110), on which the sample players stand too. When the run ends, or the
// HP is gone, the boss rests and the summoning value grows until the next one comes. A fight
// is fought here on the server's seed and handed over as a replay, with its damage.
class WorldBossService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: fights are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };

  WorldBossService(const pro_common::PlayerInfo& player, const PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                   std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // What every boss reply carries beside the shared boss (the strategy hub's gate counters).
  void setReplyFill(std::function<void(pro_world_boss::SWorldBossData&)> fill) { fill_ = std::move(fill); }

  // The state, for tests and the sample world.
  bool bossUp() const;
  std::int64_t runEnd() const { return runEnd_; }
  void setRunEnd(std::int64_t end) { runEnd_ = end; }
  std::int64_t currentHp() const { return hp_; }
  std::int64_t damage() const { return damage_; }
  int fightsUsed() const { return fights_; }
  std::int64_t coolDownEnd() const { return coolDown_; }
  void setCoolDownEnd(std::int64_t end) { coolDown_ = end; }
  void setFightsUsed(int n) { fights_ = n; }
  // A lagging server keeps reporting the boss up past its run end (the client must not ask
  // again and again).
  void setLagging(bool lagging) { lagging_ = lagging; }
  // The player's place on the damage board; 0 without damage.
  int rank() const;

 private:
  void data(const Send& send);
  void fight(const Send& send);
  void board(const Send& send) const;
  // Puts the boss to rest when its run is over.
  void settle();
  std::int64_t fullHp() const;

  const pro_common::PlayerInfo& player_;
  const PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  nlohmann::json bosses_;
  int level_ = 1;
  std::int64_t runEnd_ = 0;
  std::int64_t hp_ = 0;
  std::int64_t conjure_ = 300;
  std::int64_t damage_ = 0;
  int fights_ = 0;
  int fightsADay_ = 0;  // st_server_rules
  std::int64_t runSeconds_ = 0, coolDownSeconds_ = 0;  // st_server_rules
  std::int64_t coolDown_ = 0;
  bool lagging_ = false;
  std::function<void(pro_world_boss::SWorldBossData&)> fill_;
};

}  // namespace devserver
