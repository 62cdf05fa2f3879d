/*
 * Sorts task records into the stores of one state object by the kind in their st_mission row. A
 * changed record first overwrites the stored one with the same id, and goes through addData only
 * when no store holds it, so a mission already held needs no table row.
 */
#include "app/records/DataCenter/DyTask.h"

#include "app/records/DataCenter/ConfigData.h"

namespace app {

void DyTask::addData(const Record& record) {
  Row row = config_.row("st_mission", record.mission_id);
  if (!row) return;
  switch (row.integer("mission_type")) {
    case TASK_TYPE_EVERY: state_.achievesData[record.mission_id] = record; break;
    case TASK_TYPE_ACHIEVE: state_.tasksData[record.mission_id] = record; break;
    // The whole map is replaced, so filing a new main task drops the previous one.
    case TASK_TYPE_MAIN: state_.maintaskData = {{record.mission_id, record}}; break;
    case TASK_TYPE_EPIC: state_.epictaskData = record; break;
    default: break;
  }
}

void DyTask::changeData(const Record& record) {
  for (auto* store : {&state_.tasksData, &state_.achievesData, &state_.maintaskData}) {
    auto it = store->find(record.mission_id);
    if (it != store->end()) {
      it->second = record;
      return;
    }
  }
  if (state_.epictaskData.mission_id == record.mission_id) {
    state_.epictaskData = record;
    return;
  }
  addData(record);
}

bool DyTask::checkRedPoint() const {
  for (const auto* store : {&state_.tasksData, &state_.achievesData, &state_.maintaskData})
    for (const auto& [id, record] : *store)
      if (record.status == FULFILL_TASK) return true;
  return false;
}

}  // namespace app
