#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// Daily tasks and achievements of the sample player: their states, the daily points and the
// four point chests. A claim grants the task's rewards into the player's goods once; a second
// claim, a task not done yet or a chest above the points is refused with its result code.
class MissionService {
 public:
  static constexpr int kChestStep = 50;
  static constexpr int kChests = 4;

  struct Mission {
    int status = 1;  // 1 not taken, 2 taken, 3 done and unclaimed, 4 claimed
    std::int64_t finish = 0;
  };

  // Reads st_mission, st_mission_points_reward and st_reward from `tablesFolder`; missing tables
  // leave the service without tasks.
  MissionService(PlayerGoods& goods, const std::string& tablesFolder);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  std::map<int, Mission>& missions() { return missions_; }
  int points() const { return points_; }
  int chestsTaken() const { return chests_; }

 private:
  void claimMission(std::string_view body, const Send& send);
  void claimChest(std::string_view body, const Send& send);
  const nlohmann::json* missionRow(int id) const;

  PlayerGoods& goods_;
  nlohmann::json missionTable_ = nlohmann::json::array();
  nlohmann::json chestTable_ = nlohmann::json::array();
  nlohmann::json rewardTable_ = nlohmann::json::array();
  std::map<int, Mission> missions_;
  int points_ = 40;
  int chests_ = 0;  // bit k-1 set: chest k claimed
};

}  // namespace devserver
