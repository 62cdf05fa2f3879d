/*
 * Adds RankingListScene to the shared view registry under its own name.
 */
#include "app/Ranking/RankingViews.h"

#include "app/Ranking/RankingListScene.h"
#include "app/ViewRegistry.h"

namespace app {

void registerRankingViews() { ViewRegistry::shared().add<RankingListScene>("RankingListScene"); }

}  // namespace app
