#pragma once

namespace app {

// Registers the start-up views by name: "LaunchScene", "MainScene", "LoginScene", "SpaceScene".
void registerStartupViews();

}  // namespace app
