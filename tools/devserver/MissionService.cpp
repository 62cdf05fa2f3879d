#include "MissionService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mission.pb.h"

#include <fstream>

namespace devserver {

MissionService::MissionService(PlayerGoods& goods, const std::string& tablesFolder)
    : goods_(goods),
      missionTable_(readTable(tablesFolder, "st_mission")),
      chestTable_(readTable(tablesFolder, "st_mission_points_reward")),
      rewardTable_(readTable(tablesFolder, "st_reward")) {
  // A day in progress: one task of each state in both lists.
  const std::pair<int, Mission> start[] = {{1, {3, 3}},  {2, {2, 1}},  {3, {1, 0}}, {4, {4, 1}}, {5, {2, 0}},
                                           {20, {3, 10}}, {21, {2, 35}}, {22, {4, 1}}, {23, {4, 1}}};
  for (const auto& [id, mission] : start)
    if (missionRow(id)) missions_[id] = mission;
}

const nlohmann::json* MissionService::missionRow(int id) const {
  for (const auto& row : missionTable_)
    if (number(row, "config_id") == id) return &row;
  return nullptr;
}

bool MissionService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CMissionData) {
    pro_mission::SMissionData data;
    data.set_mission_points(points_);
    data.set_get_reward(chests_);
    for (const auto& [id, mission] : missions_) {
      auto* info = data.add_mission_infos();
      info->set_mission_id(id);
      info->set_status(mission.status);
      info->set_finish(mission.finish);
    }
    send(game_cmd::SMissionData, &data);
    return true;
  }
  if (cmd == game_cmd::CGetMissionReward) {
    claimMission(body, send);
    return true;
  }
  if (cmd == game_cmd::CGetMissionPointsReward) {
    claimChest(body, send);
    return true;
  }
  return false;
}

void MissionService::claimMission(std::string_view body, const Send& send) {
  pro_mission::CGetMissionReward msg;
  pro_mission::SGetMissionReward answer;
  auto it = parse(msg, body) ? missions_.find(msg.mission_id()) : missions_.end();
  const nlohmann::json* row = it != missions_.end() ? missionRow(it->first) : nullptr;
  if (!row) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (it->second.status == 4) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (it->second.status != 3) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    it->second.status = 4;
    points_ += static_cast<int>(number(*row, "point"));
    for (int slot = 1; slot <= 4; ++slot) {
      const std::string n = std::to_string(slot);
      const auto id = number(*row, ("item_id" + n).c_str());
      if (id != 0) goods_.give(reward(number(*row, ("item_type" + n).c_str()), id, number(*row, ("item_number" + n).c_str())), send);
    }
    answer.set_ret(error_message::SUCCESS);
    auto* info = answer.mutable_mission_info();
    info->set_mission_id(it->first);
    info->set_status(4);
    info->set_finish(it->second.finish);
  }
  send(game_cmd::SGetMissionReward, &answer);
}

void MissionService::claimChest(std::string_view body, const Send& send) {
  pro_mission::CGetMissionPointsReward msg;
  pro_mission::SGetMissionPointsReward answer;
  const int points = parse(msg, body) ? msg.points() : 0;
  const int chest = points / kChestStep;
  const bool valid = points > 0 && points % kChestStep == 0 && chest >= 1 && chest <= kChests;
  if (!valid) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (chests_ & (1 << (chest - 1))) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (points_ < points) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    chests_ |= 1 << (chest - 1);
    std::int64_t rewardId = 0;
    for (const auto& row : chestTable_)
      if (number(row, "config_id") == chest) rewardId = number(row, "reward_id");
    for (const auto& granted : rewardList(rewardTable_, rewardId)) goods_.give(granted, send);
    answer.set_ret(error_message::SUCCESS);
  }
  answer.set_get_reward(chests_);
  send(game_cmd::SGetMissionPointsReward, &answer);
}

}  // namespace devserver
