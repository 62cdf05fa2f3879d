#include "app/screens/kit/ClearCache.h"

#include "app/base/ArmatureFiles.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"

namespace app {

void clearCache() {
  ArmatureFiles::shared().clearArmatureCache();
  UiBuilder::shared().clearCache();
  engine::Director::instance().purgeCachedData();
}

}  // namespace app
