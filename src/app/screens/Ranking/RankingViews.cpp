#include "app/screens/Ranking/RankingViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Ranking/RankLayer.h"
#include "app/screens/Ranking/RankScene.h"
#include "app/screens/Ranking/RankingListScene.h"

namespace app {

void registerRankingViews() {
  ViewRegistry::shared().add<RankingListScene>("RankingListScene");
  // The earliest ranking scene: nothing in the client enters it.
  ViewRegistry::shared().add<RankScene>("RankScene");
  // The strategy hub's mode windows open their rank window by name with their starting board.
  PopupRegistry::shared().add("RankLayer", [](std::optional<int> board) -> engine::NodePtr { return std::make_shared<RankLayer>(board); });
}

}  // namespace app
