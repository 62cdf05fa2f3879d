#pragma once

namespace app {

// Registers the chapter tower's screens by name.
void registerTowerViews();

}  // namespace app
