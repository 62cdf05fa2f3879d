#pragma once

namespace app {

// Registers the campaign map screens by name.
void registerCampaignViews();

}  // namespace app
