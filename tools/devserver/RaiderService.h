#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupService;
class TableStageBattles;

// The raider event: the player's own raider and a friend's shared one, each with its HP and
// run-out time. An attack costs tickets (a heavy attack 2, 1 from 12:00 to 15:59 server time),
// is fought here in the engine's raider mode against the raider's monster group on the
// server's seed and handed over as a replay; its damage is the battle's, its points grow with
// the damage (heavy attacks and the 18:00-21:59 period double them) and it earns courage. A
// gone raider answers STRIKE_IS_FINISHED. Point rewards of the day's class are claimed once,
// when the points reach them.
class RaiderService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: attacks are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };
  struct Raider {
    std::int64_t strike_id = 0;
    int config_id = 0;
    std::int64_t hp = 0;
    std::int64_t total = 0;
    std::int64_t run_end = 0;  // 0: stays
    std::string finder;
    bool shared = false;
    int play_times = 0;
  };
  static constexpr std::int64_t kRunSeconds = 4 * 3600;
  static constexpr std::int64_t kTicketItem = 8;
  static constexpr std::int64_t kCourageItem = 13;

  RaiderService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // The state, for tests and the sample world.
  std::optional<Raider>& own() { return own_; }
  std::optional<Raider>& friendShared() { return friend_; }
  std::int64_t points() const { return points_; }
  void setPoints(std::int64_t points) { points_ = points; }
  const std::vector<int>& claimed() const { return claimed_; }
  // The day's reward class by the player's level (1 to 13).
  int rewardClass() const;

 private:
  void data(std::string_view body, const Send& send);
  void attack(std::string_view body, const Send& send);
  void share(std::string_view body, const Send& send);
  void fetch(std::string_view body, const Send& send);
  void fetchAll(const Send& send);
  Raider* live(std::int64_t strikeId);
  int serverHour() const;
  // The class's rows that the points reach and that are not claimed yet.
  std::vector<const nlohmann::json*> reachable() const;
  void grant(const nlohmann::json& row, const Send& send);

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  nlohmann::json strikes_;
  nlohmann::json rewards_;
  nlohmann::json rewardLists_;
  std::optional<Raider> own_;
  std::optional<Raider> friend_;
  std::int64_t points_ = 0;
  std::int64_t honor_ = 0;
  std::int64_t maxDamage_ = 0;
  std::vector<int> claimed_;
};

}  // namespace devserver
