#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/Strengthen/EquipTabNode.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"
#include "pro_equip.pb.h"

#include <google/protobuf/message.h>

#include <array>
#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// The enhance tab: the selected piece's level and attribute now and after one step, the cost of
// one and of five steps, and CEquipmentEnhance. The scene applies the reply.
class strengtheEquipNode : public EquipTabNode {
 public:
  strengtheEquipNode();
  void onEnter() override;
  void onExit() override;
  void update() override;
  void OnStrengthe(int times);
  // The tutorial's enhance steps: hands on five times (each tap saves and enhances) and the
  // dialogues after them.
  void checkGuide();
  UiMap& ui() { return ui_; }
  std::int64_t singleCost() const { return single_; }
  std::int64_t fiveCost() const { return five_; }

 private:
  UiMap ui_;
  std::int64_t single_ = 0;
  std::int64_t five_ = 0;
  WhileShown listening_;
};

// Grows the four equipment pieces of one lineup slot: the slot's pet and pieces, arrows between
// the battle slots and the kinds, three tabs (enhance, rank-up, awaken) and the replies of their
// requests, which it applies to the formation record.
class StrengthenEquipScene : public SceneView {
 public:
  enum Tab { CUR_TYPE_QH = 1, CUR_TYPE_SJ = 2, CUR_TYPE_JX = 3 };

  StrengthenEquipScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void updatePlayer();
  void update();
  void updateRed();
  void ClickEquipCell(int kind);
  void OnUp();
  void OnDown();
  void OnLeft();
  void OnRight();
  void selectTab(int tab);
  // The tutorial's steps on this scene: the hand on the rank-up tab, then the dialogues that
  // follow the rank-up and the way home.
  void checkGuide();

  int currentTab() const { return nCurType_; }
  engine::Node* tabNode() const { return tabNode_.get(); }
  UiMap& ui() { return ui_; }
  // Critical marks started by the last enhance reply.
  int critMarks() const { return critMarks_; }

 private:
  void onEnhanceReply(const pro_equip::SEquipmentEnhance* msg);
  // Rank-up and awakening replies: the new piece, the redraw and the step's result popup.
  void onStepReply(int ret, const pro_formation::EquipInfo* newEquip, bool rankUp);
  void markSelectedTab();
  // The tab a navigation jump asks for, or enhance.
  static int entryTab();

  UiMap ui_;
  UiMap head_;
  std::array<UiMap, 4> cells_;
  std::shared_ptr<PublicTopNode> top_;
  int nCurType_ = CUR_TYPE_QH;
  engine::NodePtr tabNode_;
  int critMarks_ = 0;
  WhileShown listening_;
};

}  // namespace app
