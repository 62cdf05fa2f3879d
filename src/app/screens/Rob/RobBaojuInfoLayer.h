#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

// One treasure in two tabs: the treasure with the pets whose bonds ask for it, and its first
// fragment with the places it drops, each with a go button that jumps there. It asks the
// server nothing.
class RobBaojuInfoLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 110;
  // Bonds of pets of the treasure kind are the only ones listed.
  static constexpr int kBondType = 5;
  static constexpr std::int64_t kLowestPetBond = 6000;

  explicit RobBaojuInfoLayer(std::int64_t treasureId);
  static std::shared_ptr<RobBaojuInfoLayer> show(std::int64_t treasureId);

  void selectTab(int tab);
  int tab() const { return tab_; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void showTreasure();
  void showFragment();
  engine::ScrollView* emptyList(int rows);

  std::int64_t treasure_;
  std::int64_t fragment_ = 0;
  int tab_ = 0;
  std::vector<UiMap> rows_;
  std::shared_ptr<void> tabs_;
};

}  // namespace app
