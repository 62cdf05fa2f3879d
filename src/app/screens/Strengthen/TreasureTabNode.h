#pragma once

#include "app/screens/Strengthen/GrowthTabNode.h"

namespace app {

// A tab of the treasure growth scene. The arrows move the selection to the slot's other treasure
// place (attack and defence, wrapping) and redraw the tab.
class TreasureTabNode : public GrowthTabNode {
 public:
  virtual void OnLeft();
  virtual void OnRight();

 protected:
  // Moves to the other place; the selection outlives the scene.
  static void switchPlace();
};

}  // namespace app
