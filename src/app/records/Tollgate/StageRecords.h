#pragma once

#include "app/records/DataCenter/DyStory.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"

namespace app {

class DyDataManager;

// The records of the stage and tower battles and the stage stories, reset with the other data singletons.
struct StageRecords {
  CFightData fight;
  DyTollgate tollgate;
  TowerData tower;
  DyStory story;

  // Joins the data registry under the records' names; false when the registry refuses one.
  bool attachTo(DyDataManager& data);
};

}  // namespace app
