#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/TimerHandle.h"
#include "pro_mission.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace packages::net {
class NetEngine;
}

namespace app {

class DyDataManager;

// One task as the server reports it.
struct TaskRow {
  int mission_id = 0;
  int status = 0;  // 1 not taken, 2 taken, 3 done and unclaimed, 4 claimed
  std::int64_t finish = 0;
  bool operator==(const TaskRow&) const = default;
};

// What the task list reaches: the data singletons, the connection, and the flag of the home
// screen's task mark.
struct TaskListContext {
  DyDataManager* data = nullptr;
  packages::net::NetEngine* net = nullptr;
  std::function<void(bool)> setTaskRed;
};

// A count in the short form of the lists: below 10,000 as it is, then in ten thousands, then
// in hundred thousands, and from 1,000,000,000 again as it is.
std::string GetWanValue(std::int64_t value);

// Sorts a tab: claimable first, then taken, then not taken, then claimed; by id within each.
void sortTasks(std::vector<TaskRow>& rows);

// The daily tasks (tab 1) and the achievements (tab 2) with the daily points and the four point
// chests. Each opening asks the server for the whole state; claims go to the server and the
// list changes on its answer. While open it keeps the home screen's task mark up to date.
class TaskListLayer : public UILayer {
 public:
  static constexpr int kLastDailyId = 19;
  static constexpr float kRowHeight = 107;
  static constexpr int kChestStep = 50;

  explicit TaskListLayer(TaskListContext context, int pressindex = 1);
  ~TaskListLayer() override;

  void SetData(int index);
  void PressCheckBox(int index);
  void UpDataRedPoint();

  // Taps, as the buttons of the rows and the chests do them.
  void claimTask(int missionId);
  void goTask(int missionId);
  void tapChest(int threshold);

  int points() const { return _mission_points; }
  const std::array<int, 4>& chestsTaken() const { return _clicktable; }
  const std::vector<TaskRow>& daily() const { return _DailyTasksData; }
  const std::vector<TaskRow>& achievements() const { return _AchievementData; }
  int shownTab() const { return shownTab_; }

  void onEnter() override;
  void onExit() override;

 private:
  void onMissionData(const pro_mission::SMissionData* msg);
  void onMissionReward(const pro_mission::SGetMissionReward* msg);
  void onPointsReward(const pro_mission::SGetMissionPointsReward* msg);
  void takeChestBits(int bits);
  void UpDataScroll(int index);
  void setCellData(int index, UiMap& row, const TaskRow& data);
  void stopRows();
  void pointTutorial(UiMap& row, const TaskRow& data);
  Row missionRow(int id) const;

  TaskListContext context_;
  int _pressindex = 1;
  int shownTab_ = 0;
  int _mission_points = 0;
  int _get_reward = 0;
  std::array<int, 4> _clicktable{};
  std::vector<TaskRow> _DailyTasksData;
  std::vector<TaskRow> _AchievementData;
  int _mission_id = 0;
  int _getscore = 0;
  int _tag = 0;
  std::string pointsFormat_;
  engine::TimerHandle updatetime1{};
  std::vector<UiMap> rows_;
};

// The preview of a point chest above the player's points: its rewards and the progress.
class TaskListBox : public UILayer {
 public:
  TaskListBox(DyDataManager* data, int score, int progress);
};

}  // namespace app
