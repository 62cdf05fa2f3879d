#pragma once

namespace app {

// Registers the ranking list by name.
void registerRankingViews();

}  // namespace app
