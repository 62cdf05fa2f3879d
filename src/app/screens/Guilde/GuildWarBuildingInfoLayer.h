#pragma once

#include "app/records/DataCenter/DyGuildWar.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace app {

// A fort's name, its occupation reward and the war teams in it. Made hidden with the war
// screen, filled and shown by each fort-teams answer, hidden by a tap outside its panel; its
// rows are reused from one fort to the next.
class GuildWarBuildingInfoLayer : public UILayer {
 public:
  static constexpr float cell_h = 82, box_w = 404, box_h = 365;

  GuildWarBuildingInfoLayer();
  void showInfo(const WarBuildingInfo& info);
  void setShowCellsNum(std::size_t n);
  std::vector<UiMap>& rows() { return rows_; }

 private:
  void setOneCellData(UiMap& row, const WarFortPlayer& player);
  std::vector<UiMap> rows_;
  std::shared_ptr<engine::Node> group_;
};

}  // namespace app
