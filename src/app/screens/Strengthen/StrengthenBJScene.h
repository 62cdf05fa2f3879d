#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// Grows one treasure: the treasure in place `nCurSeleTreasure` of the slot `nCurSelePet` (or the
// treasure a recorded jump names), three tabs (level-up, refine, bonds) hosted one at a time,
// arrows to the slot's other place, change and take-off through CEquipTreasure, whose reply this
// scene applies, and the strengthen-master popup.
class StrengthenBJScene : public SceneView {
 public:
  enum Tab { CUR_TYPE_SJ = 1, CUR_TYPE_JL = 2, CUR_TYPE_JB = 3 };

  StrengthenBJScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void update();
  void selectTab(int tab);
  void updateRed();
  void OnLeft();
  void OnRight();
  void OnMaster();
  void OnTakeOff();

  int currentTab() const { return nCurType_; }
  engine::Node* tabNode() const { return tabNode_.get(); }
  UiMap& ui() { return ui_; }

 private:
  void onEquipReply(int ret);

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  int nCurType_ = CUR_TYPE_SJ;
  bool jumped_ = false;
  engine::NodePtr tabNode_;
  WhileShown listening_;
};

}  // namespace app
