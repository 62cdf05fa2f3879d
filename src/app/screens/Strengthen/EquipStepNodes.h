#pragma once

#include "app/records/Strengthen/EquipStepRules.h"
#include "app/screens/Strengthen/EquipTabNode.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>

namespace app {

// The rank-up tab: the selected piece's rank attribute now and one grade up, the gold and up to
// four rank-up materials against what the player holds, and CEquipmentUpgrade. The scene
// applies the reply and rebuilds the tab.
class upgradeEquipNode : public EquipTabNode {
 public:
  upgradeEquipNode();
  void onEnterTransitionDidFinish() override;
  void update() override;
  void OnUpgrade();
  // The tutorial's rank-up step: the hand on the rank-up button, whose tap saves and ranks up.
  void checkGuide();
  UiMap& ui() { return ui_; }
  std::int64_t cost() const { return step_.gold; }
  bool materialsHeld() const { return step_.materialsHeld(); }

 private:
  UiMap ui_;
  EquipStepRules::Step step_;
};

// The awaken tab: the awaken attribute (and from level 4 its percentage line) now and one level
// up, the look now and after, the gold and two items, and CEquipmentWakeup.
class wakeupEquipNode : public EquipTabNode {
 public:
  wakeupEquipNode();
  void update() override;
  void OnWakeup();
  UiMap& ui() { return ui_; }
  std::int64_t cost() const { return step_.gold; }
  bool materialsHeld() const { return step_.materialsHeld(); }

 private:
  void drawPercent(const EquipEntry& entry);
  UiMap ui_;
  EquipStepRules::Step step_;
};

}  // namespace app
