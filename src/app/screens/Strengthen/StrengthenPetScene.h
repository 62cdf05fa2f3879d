#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// Grows one pet of the lineup: the six battle slot heads with arrows, four tabs (level-up,
// bloodline, breakthrough, information) and the container of the current tab's node. The
// subject is the slot `nCurSelePet`, or the pet of a navigation jump, which then stands alone.
class StrengthenPetScene : public SceneView {
 public:
  enum Tab { CUR_TYPE_SJ = 1, CUR_TYPE_XT = 2, CUR_TYPE_TP = 3, CUR_TYPE_TJ = 4 };

  StrengthenPetScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void updatePet();
  void update();
  void ClickPet(int slot);
  void OnLeft();
  void OnRight();
  void selectTab(int tab);
  void setupdateRed();
  // The tutorial's steps on the scene: the hand on the bloodline or the breakthrough tab.
  void checkGuide();

  int currentTab() const { return nCurType_; }
  engine::Node* tabNode() const { return nCurNode_.get(); }
  UiMap& ui() { return ui_; }
  UiMap& head(int slot) { return heads_.at(static_cast<std::size_t>(slot - 1)); }

 private:
  bool jumpMode() const;
  // The tab a navigation jump asks for, or level-up.
  int entryTab() const;
  void drawTabs();

  UiMap ui_;
  std::array<UiMap, 6> heads_;
  std::shared_ptr<PublicTopNode> top_;
  int nCurType_ = CUR_TYPE_SJ;
  engine::NodePtr nCurNode_;
  WhileShown listening_;
};

}  // namespace app
