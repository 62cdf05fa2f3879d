#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

#include "pro_rank.pb.h"

namespace app {

// A ranked player's lineup: the master with its stars and name, and up to five servants with
// their stars, levels and names. Any touch on it closes it.
class RankTeamLayer : public UILayer {
 public:
  static constexpr int kServantSlots = 5;

  explicit RankTeamLayer(const pro_rank::RankTeam& team);
  // Opens it over `parent` (the rank window), which takes it along when it goes.
  static std::shared_ptr<RankTeamLayer> showOver(engine::Node& parent, const pro_rank::RankTeam& team);
};

}  // namespace app
