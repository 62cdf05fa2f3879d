#pragma once

#include "app/records/Strengthen/BallLevelUpRules.h"
#include "app/screens/Strengthen/GrowthTabNode.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pro_morlball {
class SMorlballUplevel;
}

namespace app {

// Tab 1 of the ball growth scene: five slots of ball exp units (by hand through the picker or by
// auto-add), the level and attributes they would bring within the ball's current cap, three gold
// per point of exp, and CMorlballUplevel. From the one-key level the level-up button opens the
// one-key popup instead. The tab owns the reply while it is in the scene, the popup's included.
class upgradeBallNode : public GrowthTabNode {
 public:
  using Selection = BallLevelUpRules::Selection;

  upgradeBallNode();
  void onEnter() override;
  void onExit() override;

  void update() override;
  void CallBackSeleItem(const Selection& selection);
  void removePet(int slot);
  void autoAdd();
  bool isCanAdd() const;
  // Below the one-key level.
  bool isUpgrade() const;
  bool isAutoAdd() const;
  void openAdd();
  void onLeftButton();
  void onRightButton();
  void onUpLeve();
  void applyReply(const pro_morlball::SMorlballUplevel& reply);
  // The tutorial's ball steps: point at auto-add, then at level-up, then back home.
  void checkGuide();

  const Selection& selection() const { return sele_; }
  const std::vector<std::int64_t>& units() const { return units_; }
  double needExp() const { return needExp_; }
  double needGold() const { return needGold_; }
  UiMap& ui() { return ui_; }

 private:
  void drawEmpty();
  void drawSlots();

  UiMap ui_;
  Selection sele_{};
  std::vector<std::int64_t> units_;
  double needGold_ = 0;
  double needExp_ = 0;
  bool isMoreThanExp_ = false;
  WhileShown handlers_;
};

// The hand picker of ball exp units: one row per unit held, ticking stops at the ball's cap and
// at five units; confirm hands the choice to the tab.
class addupgradeItemLayer : public UILayer {
 public:
  using Selection = BallLevelUpRules::Selection;

  addupgradeItemLayer(upgradeBallNode& tab, double needExp);
  void onEnter() override;
  void onExit() override;

  const std::vector<std::int64_t>& units() const { return units_; }
  const Selection& selection() const { return sele_; }
  // Ticks (true) or unticks the unit at a 1-based list position; a refused tick stays unticked.
  bool toggle(int position, bool tick);
  void confirm();

 private:
  void addCell();
  void updateOther();

  std::weak_ptr<engine::Node> tab_;
  upgradeBallNode* tabNode_;
  double needExp_;
  Selection sele_;
  std::vector<std::int64_t> units_;
  std::vector<UiMap> rows_;
  int curIndex_ = 0;
  bool open_ = false;
};

}  // namespace app
