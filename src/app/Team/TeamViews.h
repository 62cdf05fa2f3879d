#pragma once

namespace app {

// Registers the lineup screen by name: TeamScene.
void registerTeamViews();

}  // namespace app
