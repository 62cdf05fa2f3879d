#pragma once

#include "app/records/Strengthen/TreasureRefineRules.h"
#include "app/screens/Strengthen/TreasureTabNode.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>

namespace pro_treasure {
class STreasureRefine;
}

namespace app {

// Tab 2 of the treasure growth scene: the refine level and attributes now and one level up, the
// gold, a prop and copies of the treasure against what the player holds, and CTreasureRefine.
// The tab owns the reply while it is in the scene.
class refiningBaojuNode : public TreasureTabNode {
 public:
  refiningBaojuNode();
  void onEnter() override;
  void onExit() override;

  void update() override;
  void OnRefine();
  void applyReply(const pro_treasure::STreasureRefine& reply);

  std::int64_t needGold() const { return step_.gold; }
  bool isMeetItem() const { return step_.materialsMet(); }
  UiMap& ui() { return ui_; }

 private:
  void drawEmpty();
  void drawMaterial(int i, const TreasureRefineRules::Material& material, int kind, const std::string& name, int quality);

  UiMap ui_;
  TreasureRefineRules::Step step_;
  WhileShown handlers_;
};

// Tab 3 of the treasure growth scene: the pets whose bond asks for the shown treasure, with a mark
// on those standing in the battle team. It shows data only.
class jiBanBaojuNode : public TreasureTabNode {
 public:
  static constexpr float kRowHeight = 80;

  jiBanBaojuNode();
  void update() override;
  int rows() const { return rows_; }
  UiMap& ui() { return ui_; }

 private:
  UiMap ui_;
  int rows_ = 0;
};

}  // namespace app
