/*
 * Answers the four task commands (task list, task claim, point chest, direct epic completion) from
 * one map of task records plus the day's points and chest bits. handle first lets the day turn
 * over, then passes the message to a handler, which checks it, changes the state and sends one
 * reply with a result code. Claimed daily tasks raise the points that claimChest later compares
 * with a chest's threshold. Completing an epic task directly only marks it done: its reward and
 * the extra noted for it are paid when claimMission runs on it.
 */
#include "MissionService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "app/records/Task/EpicTaskRules.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mission.pb.h"

#include <fstream>
#include <limits>

namespace devserver {

namespace {
// The daily tasks: the kind whose points fill the day's point bar, the tasks the task screen lists
// as the day's (st_mission keeps them below id 20); kind 1 is the achievements.
constexpr int kDaily = 2;
// Kinds 3 and 4 are left out of the CMissionData reply; their records reach the client through
// push.
constexpr int kMainLine = 3;
constexpr int kEpic = 4;
}  // namespace

// day_ is built from the member clock_, because the parameter has been moved from by then. This
// relies on clock_ being declared before day_ in the class. The goods and VIP info are held by
// reference and must outlive the service.
MissionService::MissionService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, const pro_common::VipInfo& vip,
                               std::function<std::int64_t()> clock)
    : goods_(goods),
      vip_(vip),
      clock_(std::move(clock)),
      day_(clock_),
      missionTable_(readTable(tablesFolder, "st_mission")),
      chestTable_(readTable(tablesFolder, "st_mission_points_reward")),
      rewardTable_(readTable(tablesFolder, "st_reward")),
      levelTable_(readTable(tablesFolder, "st_player_level_config")),
      rules_(rules) {
  // A day in progress: one task of each state in both lists.
  // The first main-line task is done and waits for its claim; the epic task is under way.
  const std::pair<int, Mission> start[] = {{1, {3, 3}},   {2, {2, 1}},    {3, {1, 0}},  {4, {4, 1}},
                                           {5, {2, 0}},   {20, {3, 10}},  {21, {2, 35}}, {22, {4, 1}},
                                           {23, {4, 1}},  {301, {3, 1}},  {400301, {2, 4}}};
  // Only ids with a row in the mission table get a record, so a missing table leaves the map empty
  // and claims are answered with ERROR_REQ_ID.
  for (const auto& [id, mission] : start)
    if (missionRow(id)) missions_[id] = mission;
}

// The pointer leads into missionTable_, which is not changed after construction, so callers may
// hold it while they edit the records.
const nlohmann::json* MissionService::missionRow(int id) const {
  for (const auto& row : missionTable_)
    if (number(row, "config_id") == id) return &row;
  return nullptr;
}

// An unknown id gives 0, which matches none of the kinds tested here.
int MissionService::missionType(int id) const {
  const auto* row = missionRow(id);
  return row ? static_cast<int>(number(*row, "mission_type")) : 0;
}

// Ids without a record are skipped, so a caller may pass an id that has just been erased. The
// message goes out even if nothing was added to it.
void MissionService::push(const std::vector<int>& ids, const Send& send) const {
  pro_mission::SMissionChange change;
  for (int id : ids) {
    auto it = missions_.find(id);
    if (it == missions_.end()) continue;
    auto* info = change.add_mission_infos();
    info->set_mission_id(id);
    info->set_status(it->second.status);
    info->set_finish(it->second.finish);
  }
  send(game_cmd::SMissionChange, &change);
}

void MissionService::pushAll(const Send& send) const {
  std::vector<int> ids;
  for (const auto& entry : missions_) ids.push_back(entry.first);
  push(ids, send);
}

// Resets every daily record whatever its status, so a task done yesterday but not claimed goes
// back to taken with no progress. Achievements, main-line and epic records keep their state, as do
// extras waiting for a claim.
void MissionService::startDayIfNew(const Send& send) {
  if (!day_.turned()) return;
  std::vector<int> daily;
  for (auto& [id, mission] : missions_) {
    if (missionType(id) != kDaily) continue;
    mission = {2, 0};
    daily.push_back(id);
  }
  // Points and chest bits are cleared together: old bits would block the new day's chests, and old
  // points would open them early.
  points_ = 0;
  chests_ = 0;
  if (!daily.empty()) push(daily, send);
}

bool MissionService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // The day is checked only for commands this service owns, since a turnover may send a push. It
  // comes before the handlers so that a claim after midnight is judged against the new day's
  // records.
  if (cmd == game_cmd::CMissionData || cmd == game_cmd::CGetMissionReward || cmd == game_cmd::CGetMissionPointsReward ||
      cmd == game_cmd::CSkipEpicMission)
    startDayIfNew(send);
  if (cmd == game_cmd::CMissionData) {
    pro_mission::SMissionData data;
    data.set_mission_points(points_);
    data.set_get_reward(chests_);
    // The task list of the home screen shows the daily tasks and achievements only.
    for (const auto& [id, mission] : missions_) {
      if (const int type = missionType(id); type == kMainLine || type == kEpic) continue;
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
  if (cmd == game_cmd::CSkipEpicMission) {
    skipEpic(body, send);
    return true;
  }
  return false;
}

// An unreadable body and an unknown id both end as a null row and get ERROR_REQ_ID. Refusals carry
// no mission info.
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
    // Only daily tasks feed the point bar: with 40 points, a task whose row says 10 brings it to
    // 50.
    if (missionType(it->first) == kDaily) points_ += static_cast<int>(number(*row, "point"));
    // A row has four reward slots, and an item id of 0 marks an empty one.
    for (int slot = 1; slot <= 4; ++slot) {
      const std::string n = std::to_string(slot);
      const auto id = number(*row, ("item_id" + n).c_str());
      if (id != 0) goods_.give(reward(number(*row, ("item_type" + n).c_str()), id, number(*row, ("item_number" + n).c_str())), send);
    }
    // A task of an experience kind also gives the player experience, the level's factor times its
    // kind's rule (50 for kind 1, 40 for kind 2), as the task screen's reward row shows it.
    if (const auto kind = number(*row, "exp_type"); kind == 1 || kind == 2) {
      // The level is read after the items are given. With a level factor of 3 and a rule of 50 the
      // player gets 150 experience; a level without a row gives a factor of 0.
      const nlohmann::json* level = findRow(levelTable_, "level", goods_.playerLevel());
      const std::int64_t factor = level ? number(*level, "daily_exp_lv_para") : 0;
      goods_.addPlayerExp(factor * rules_[kind == 1 ? "task_exp_factor_1" : "task_exp_factor_2"], playerExpToNext(levelTable_), std::numeric_limits<int>::max(), send);
    }
    // The extra is paid in the item of the row's first slot, on top of the normal reward. Erasing
    // the entry keeps it from being paid twice.
    if (auto extra = epicExtra_.find(it->first); extra != epicExtra_.end()) {
      goods_.give(reward(number(*row, "item_type1"), number(*row, "item_id1"), extra->second), send);
      epicExtra_.erase(extra);
    }
    // A main-line task leaves the records when claimed: the answer is taken from it first.
    const int claimed = it->first;
    auto* info = answer.mutable_mission_info();
    info->set_mission_id(claimed);
    info->set_status(4);
    info->set_finish(it->second.finish);
    const int type = missionType(claimed);
    // advanceMainLine erases the record, so `it` must not be used after this call. Daily tasks and
    // achievements are not pushed here; their new state travels in the answer.
    if (type == kMainLine) advanceMainLine(claimed, send);
    else if (type == kEpic) push({claimed}, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SGetMissionReward, &answer);
}

// Scans the whole table, so its rows need no order: after claiming 301, rows 305 and 303 set next
// to 305 and then to 303.
void MissionService::advanceMainLine(int claimed, const Send& send) {
  int next = 0;
  for (const auto& row : missionTable_) {
    const auto id = static_cast<int>(number(row, "config_id"));
    if (number(row, "mission_type") == kMainLine && id > claimed && (next == 0 || id < next)) next = id;
  }
  // The claimed task leaves the records: the player holds one main-line task at a time.
  missions_.erase(claimed);
  // After the last main-line task the player holds none, and nothing is pushed.
  if (next == 0) return;
  missions_[next] = {2, 0};
  push({next}, send);
}

void MissionService::skipEpic(std::string_view body, const Send& send) {
  pro_mission::CSkipEpicMission msg;
  pro_mission::SSkipEpicMission answer;
  auto it = parse(msg, body) ? missions_.find(msg.mission_id()) : missions_.end();
  // The row stays null for a task that is not epic, so other kinds are refused below like an
  // unknown id.
  const nlohmann::json* row = it != missions_.end() && missionType(it->first) == kEpic ? missionRow(it->first) : nullptr;
  const std::int64_t param = row ? number(*row, "param") : 0;
  const std::int64_t price = row ? number(*row, "price") : 0;
  const std::int64_t cost = row ? app::epic::completePrice(param, it->second.finish, price) : 0;
  const std::int64_t today = serverDay(clock_());
  if (!row || it->second.status >= 3 || app::epic::finished(param, it->second.finish)) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (vip_.vip_level() < app::epic::kCompleteVipLevel) {
    // A completion is allowed once per server day. The day number itself is stored, so this limit
    // needs no reset at midnight.
    answer.set_ret(error_message::VIP_LEVEL_NOTENOUGH);
  } else if (lastSkipDay_ == today) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else if (goods_.count(PlayerGoods::kItem, kDiamondItem) < cost) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamondItem, -cost, send);
    // The extra depends on the progress made so far, so it must be worked out before the next line
    // overwrites finish with the full param.
    epicExtra_[it->first] = app::epic::extraReward(number(*row, "item_number1"), param, it->second.finish, price);
    it->second = {3, param};
    lastSkipDay_ = today;
    push({it->first}, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SSkipEpicMission, &answer);
}

// Points are a threshold and are not spent, so one total can open several chests, each once a day.
void MissionService::claimChest(std::string_view body, const Send& send) {
  pro_mission::CGetMissionPointsReward msg;
  pro_mission::SGetMissionPointsReward answer;
  const int points = parse(msg, body) ? msg.points() : 0;
  // The chest is the st_mission_points_reward row of those points; its bit is its row id.
  const nlohmann::json* chestRow = nullptr;
  // The points > 0 test keeps an unreadable or empty request from matching a row with 0 points. If
  // rows share a value, the last one wins.
  for (const auto& row : chestTable_)
    if (points > 0 && number(row, "points") == points) chestRow = &row;
  const int chest = chestRow ? static_cast<int>(number(*chestRow, "config_id")) : 0;
  // The range check keeps the shift below between 0 and 30, which fits an int. Chest 3, for
  // example, uses bit 2, value 4.
  if (chest < 1 || chest > kMostChests) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (chests_ & (1 << (chest - 1))) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (points_ < points) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    chests_ |= 1 << (chest - 1);
    for (const auto& granted : rewardList(rewardTable_, number(*chestRow, "reward_id"))) goods_.give(granted, send);
    answer.set_ret(error_message::SUCCESS);
  }
  // The chest bits go out with refusals too, so the client always gets the current state.
  answer.set_get_reward(chests_);
  send(game_cmd::SGetMissionPointsReward, &answer);
}

}  // namespace devserver
