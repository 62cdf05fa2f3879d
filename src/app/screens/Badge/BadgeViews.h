#pragma once

namespace app {

// Registers the badge screen by name.
void registerBadgeViews();

}  // namespace app
