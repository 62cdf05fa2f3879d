#include "app/Team/TeamViews.h"

#include "app/Team/BackupScene.h"
#include "app/Team/TeamScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerTeamViews() {
  ViewRegistry::shared().add<TeamScene>("TeamScene");
  ViewRegistry::shared().add<BackupScene>("BackupScene");
}

}  // namespace app
