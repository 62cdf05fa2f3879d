#pragma once

#include "app/records/Call/DyCall.h"
#include "app/screens/kit/UILayer.h"

#include <utility>
#include <vector>

namespace app {

// The servant choice of the time-limited draw: the offered servants as head cells, four a line;
// the picked one's name, skills, treasure and the materials one draw takes. Confirm stores the
// pick as the chosen row and fires `ServantChoose`; closing keeps the earlier choice.
class ChooseLayer : public UILayer {
 public:
  static constexpr int kPerLine = 4;
  static constexpr float kCellWidth = 94, kCellHeight = 100, kFirstX = 46;

  explicit ChooseLayer(LimitDrawRow chosen);

  // Where the i-th offered cell (1-based) stands in a list `listHeight` high holding n cells.
  static engine::Vec2 cellPosition(int i, int n, float listHeight);

  void showPicked(const LimitDrawRow& row);
  void closeLayer();
  const LimitDrawRow& picked() const { return picked_; }

 private:
  void buildGrid();

  LimitDrawRow picked_;
  std::vector<std::pair<std::int64_t, UiMap>> cells_;  // hero id, head cell
};

}  // namespace app
