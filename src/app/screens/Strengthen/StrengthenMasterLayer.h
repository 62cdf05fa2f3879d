#pragma once

#include "app/screens/kit/UILayer.h"

#include <memory>

namespace app {

// The strengthen-master bonus of the selected lineup slot on five tabs (enhance, rank-up,
// awaken, treasure level, treasure refine): the current master level and bonus, the next one
// with its requirement, and each piece's progress; a piece's tap jumps to the tab that grows
// it. It only reads. A slot without its pieces shows empty cells, level 0 and jumps nowhere.
class StrengthenMasterLayer : public UILayer {
 public:
  static std::shared_ptr<StrengthenMasterLayer> open(int kind);
  explicit StrengthenMasterLayer(int kind);

  int kind() const { return kind_; }
  void select(int kind);

 private:
  void updateDes();
  void updataIcon();

  int kind_ = 1;
  bool bothTreasures_ = false;
  bool pieces_ = false;
};

}  // namespace app
