#pragma once

#include "app/records/DataCenter/DyTask.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"
#include "pro_mission.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class DyDataManager;
class QelCheckBoxGroup;

// One row of the main and branch task list.
struct TaskEntry {
  DyTask::Record record;
  bool isMain = false;
  bool operator==(const TaskEntry&) const = default;
};

// The rows of a tab in list order. Tab 1: the main-line task unless ended, then the branch
// tasks (kind 1) done, taken, not taken; ended ones are left out. Tab 2: the tasks of kind 2
// done, taken, not taken, ended. Ascending mission id within each status.
std::vector<TaskEntry> taskRows(int tab, const DyTask::State& tasks);

// The progress target a row shows: 1 for the yes/no conditions (3, 29, 30), else the task's param.
std::int64_t taskTarget(std::int64_t finCond, std::int64_t param);

// The main-line and branch task list over the records DyTask mirrors. A claim goes to the
// server; on success the claimed row slides out, the rows below move up into its place (or the
// next main-line task slides in), then the tab is rebuilt. Touches stay off from the successful
// claim until the tab is rebuilt, and come back when the popup leaves midway.
class TaskLayer : public UILayer {
 public:
  static constexpr float kCellWidth = 792;
  static constexpr float kCellHeight = 117;
  static constexpr float kScrollWidth = 730;
  static constexpr float kScrollHeight = 462;
  static constexpr float kSlideSeconds = 0.1f;

  explicit TaskLayer(DyDataManager* data);
  ~TaskLayer() override;

  void selectFun(int index);
  void onClose();
  // The buttons of the row at a list position.
  void claim(std::size_t position);
  void go(std::size_t position);

  int shownTab() const { return select_index; }
  const std::vector<TaskEntry>& rows() const { return shown_; }
  // Rows still on the list by position; a claimed row leaves its position empty until rebuilt.
  const std::map<std::size_t, UiMap>& cells() const { return cellArray; }
  bool claimRunning() const { return isReceive; }

  void onEnter() override;
  void onExit() override;

 private:
  void taskView();
  UiMap cellTask(const TaskEntry& entry, std::size_t position);
  void taskRedPointFun();
  void onReward(const pro_mission::SGetMissionReward* msg);
  void taskEndStatus();
  void updateUI();
  void moveCell(std::size_t position);
  void changeMainTask();
  void finishClaim();
  engine::Node& container();
  DyTask::State* tasks() const;

  // The tab shown survives the popup, so a reopened list shows the tab it was left on.
  static inline int select_index = 1;

  DyDataManager* data_;
  std::shared_ptr<QelCheckBoxGroup> group;
  std::shared_ptr<engine::Node> taskNode;
  std::shared_ptr<engine::Node> achieveNode;
  engine::Node* taskRedPoint = nullptr;
  engine::Node* achieveRedPoint = nullptr;
  DyTask::State read_;  // the tables as read at the last tab selection
  std::vector<TaskEntry> shown_;
  std::map<std::size_t, UiMap> cellArray;
  TaskEntry taskdatd;
  std::size_t cell_idx = 0;
  bool isReceive = false;
  bool isupdataMain = false;
  std::shared_ptr<TouchLock::Guard> lock_;
};

}  // namespace app
