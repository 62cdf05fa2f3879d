#pragma once

namespace app {

// Registers the earlier stage popups by name ("TollgateDailyLayer", "TollgateLegendLayer",
// "GoldTollgateInfoLayer" and "TollgateInfoLayer" with a stage) and lets the free-walking map
// open the earlier stage dialog.
void registerOlderStageViews();

}  // namespace app
