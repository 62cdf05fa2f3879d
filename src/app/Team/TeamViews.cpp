#include "app/Team/TeamViews.h"

#include "app/PopupRegistry.h"
#include "app/Team/BackupScene.h"
#include "app/Team/TeamPopups.h"
#include "app/Team/TeamScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerTeamViews() {
  ViewRegistry::shared().add<TeamScene>("TeamScene");
  ViewRegistry::shared().add<BackupScene>("BackupScene");
  // The treasure picker of the selected slot and place, also opened by the treasure growth scene.
  PopupRegistry::shared().add("ChangeBaojuLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<ChangeBaojuLayer>(); });
}

}  // namespace app
