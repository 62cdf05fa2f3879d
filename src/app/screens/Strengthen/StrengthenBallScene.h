#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// Grows the ball of one lineup pet: two tabs (level-up, awaken) hosted one at a time, arrows to
// the nearest battle slots whose pet carries a ball, and a red dot per tab. The subject is the
// slot `nCurSelePet`, or the pet a navigation jump names, which then stands alone.
class StrengthenBallScene : public SceneView {
 public:
  enum Tab { CUR_TYPE_SJ = 1, CUR_TYPE_JX = 2 };

  StrengthenBallScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void update();
  void selectTab(int tab);
  void OnLeft();
  void OnRight();
  void updateRed();

  int currentTab() const { return nCurType_; }
  engine::Node* tabNode() const { return tabNode_.get(); }
  UiMap& ui() { return ui_; }

 private:
  void moveTo(int slot);

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  int nCurType_ = CUR_TYPE_SJ;
  engine::NodePtr tabNode_;
  WhileShown listening_;
};

}  // namespace app
