#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include "common.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The tasks of the sample player: daily tasks and achievements with the daily points and the
// point chests of st_mission_points_reward, the current main-line task and the current epic task. A claim grants the
// task's rewards into the player's goods once; a second claim, a task not done yet or a chest
// above the points is refused with its result code. Every change of a task record is pushed
// (SMissionChange) before the reply that caused it, as the client mirrors the records from the
// pushes; the whole set is pushed once after login.
class MissionService {
 public:
  // The point chests are flagged by their row id in one word of the reply.
  static constexpr int kMostChests = 31;

  struct Mission {
    int status = 1;  // 1 not taken, 2 taken, 3 done and unclaimed, 4 claimed
    std::int64_t finish = 0;
  };

  // Reads st_mission, st_mission_points_reward and st_reward from `tablesFolder`; missing tables
  // leave the service without tasks.
  MissionService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, const pro_common::VipInfo& vip,
                 std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // Every task record, as one push.
  void pushAll(const Send& send) const;

  std::map<int, Mission>& missions() { return missions_; }
  int points() const { return points_; }
  int chestsTaken() const { return chests_; }

 private:
  // At the server's midnight the daily tasks start again (taken, nothing done), with no points
  // and no chest claimed; the changed records are pushed.
  void startDayIfNew(const Send& send);
  void claimMission(std::string_view body, const Send& send);
  void claimChest(std::string_view body, const Send& send);
  void skipEpic(std::string_view body, const Send& send);
  // Claimed main-line tasks make way for the next one, the lowest main-line id above.
  void advanceMainLine(int claimed, const Send& send);
  void push(const std::vector<int>& ids, const Send& send) const;
  const nlohmann::json* missionRow(int id) const;
  int missionType(int id) const;

  PlayerGoods& goods_;
  const pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  ServerDay day_;
  nlohmann::json missionTable_ = nlohmann::json::array();
  nlohmann::json chestTable_ = nlohmann::json::array();
  nlohmann::json rewardTable_ = nlohmann::json::array();
  nlohmann::json levelTable_ = nlohmann::json::array();
  ServerRules rules_;  // the server's own numbers of play
  std::map<int, Mission> missions_;
  int points_ = 40;
  int chests_ = 0;  // bit k-1 set: chest k claimed
  std::int64_t lastSkipDay_ = -1;  // server-calendar day of the last direct epic completion
  std::map<int, std::int64_t> epicExtra_;  // epic tasks finished at once: their extra reward
};

}  // namespace devserver
