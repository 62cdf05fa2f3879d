/*
 * Binds the stage records to their data sources, then registers their reset and init callbacks
 * with the data manager.
 */
#include "app/records/Tollgate/StageRecords.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"

namespace app {

bool StageRecords::attachTo(DyDataManager& data) {
  tollgate.bind(data.config(), data.roleData());
  tower.bind(data.config(), &data.roleData());
  story.bind(data.config());
  // The callbacks capture this, so the object must stay at its address for as long as they can be
  // called.
  bool ok = data.attach("CFightData", [this] { fight.reset(); });
  // The old result is tested last so that one refused name does not stop the later records from
  // being attached.
  ok = data.attach("DyTollgate", [this] { tollgate.reset(); }, [this] { tollgate.init(); }) && ok;
  ok = data.attach("DyStory", [this] { story.reset(); }, [this] { story.init(); }) && ok;
  ok = data.attach("TowerData", [this] { tower.reset(); }) && ok;
  return ok;
}

}  // namespace app
