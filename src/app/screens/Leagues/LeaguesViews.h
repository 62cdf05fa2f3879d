#pragma once

namespace app {

// The league window and the league list as the league controller and the battle screen open
// them.
void registerLeaguesViews();

}  // namespace app
