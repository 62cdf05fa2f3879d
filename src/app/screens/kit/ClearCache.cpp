#include "app/screens/kit/ClearCache.h"

#include "app/base/ArmatureFiles.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace app {

void clearCache() {
  ArmatureFiles::shared().clearArmatureCache();
  UiBuilder::shared().clearCache();
  engine::Director::instance().purgeCachedData();
  // Names are looked up afresh: what the files hold may have changed by other means.
  engine::FileUtils::shared().forgetFoundNames();
}

}  // namespace app
