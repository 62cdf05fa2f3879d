#pragma once

namespace app {

// Registers the world boss by name.
void registerWorldBossViews();

}  // namespace app
