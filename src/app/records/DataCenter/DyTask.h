#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <optional>

namespace app {

class ConfigData;

// Task records by kind. Kind 1 rows (the achievements, listed with the main line on the first tab)
// live in `achievesData` and kind 2 rows (the daily tasks of the everyday tab, the kind that carries
// points and that the server resets each day) in `tasksData`: the screens read them under those
// names, whatever the kind constants say.
class DyTask {
 public:
  enum Status { MISSED_TASK = 1, ALREADY_TASK = 2, FULFILL_TASK = 3, END_TASK = 4 };
  enum Kind { TASK_TYPE_EVERY = 1, TASK_TYPE_ACHIEVE = 2, TASK_TYPE_MAIN = 3, TASK_TYPE_EPIC = 4 };

  struct Record {
    std::int64_t mission_id = 0;
    int status = 0;
    std::int64_t finish = 0;
    bool operator==(const Record&) const = default;
  };
  struct State {
    std::map<std::int64_t, Record> achievesData;
    std::map<std::int64_t, Record> tasksData;
    std::map<std::int64_t, Record> maintaskData;
    Record epictaskData;
    bool istaskOnce = true;
    std::int64_t last_complete_time = 0;
    bool operator==(const State&) const = default;
  };

  explicit DyTask(const ConfigData& config) : config_(config) {}

  State& state() { return state_; }
  const State& state() const { return state_; }
  // Back to the state before login, the epic task and the bubble flag included.
  void reset() { state_ = State{}; }
  void addProtoTask(const ProtoTask& proto) { addData({proto.mission_id, proto.status, proto.finish}); }
  // Files a record by the kind of its st_mission row; a mission without a row is not kept.
  void addData(const Record& record);
  void changeData(const Record& record);
  bool checkRedPoint() const;

 private:
  const ConfigData& config_;
  State state_;
};

}  // namespace app
