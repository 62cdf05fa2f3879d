/*
 * Flips the treasure place held in the team formation data and redraws the tab from it.
 */
#include "app/screens/Strengthen/TreasureTabNode.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/kit/KitData.h"

namespace app {

void TreasureTabNode::switchPlace() {
  if (DyDataManager* model = kitModel()) {
    int& place = model->teamFormationData().nCurSeleTreasure;
    // Any value but 1, such as 2 or 0, becomes 1.
    place = place == 1 ? 2 : 1;
  }
}

void TreasureTabNode::OnLeft() {
  switchPlace();
  update();
}

void TreasureTabNode::OnRight() {
  switchPlace();
  update();
}

}  // namespace app
