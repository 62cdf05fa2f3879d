#pragma once

namespace app {

// Registers the lineup screens by name: TeamScene, BackupScene.
void registerTeamViews();

}  // namespace app
