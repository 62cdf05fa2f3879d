#pragma once

namespace app {

// Registers the arena by name.
void registerArenaViews();

}  // namespace app
