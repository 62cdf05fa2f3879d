#pragma once

namespace app {

// Registers the daily stages' screen by name.
void registerDailyViews();

}  // namespace app
