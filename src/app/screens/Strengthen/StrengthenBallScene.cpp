/*
 * Builds the ball growth screen, which shows either the level-up or the awaken tab in Node_vessel.
 * Changing tab replaces the node, but moving to another pet keeps it and only asks it to refresh.
 * The pet is chosen through nCurSelePet in the shared formation data, so that value has to be
 * written before the tab or the red dots are updated.
 */
#include "app/screens/Strengthen/StrengthenBallScene.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/screens/Strengthen/BallLevelUpNodes.h"
#include "app/screens/Strengthen/BallWakeupNode.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"

namespace app {

namespace {
const char* const kBallTabBoxes[2] = {"CheckBox_shengji", "CheckBox_juexing"};
using growth_selection::sharedNode;
}  // namespace

StrengthenBallScene::StrengthenBallScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void StrengthenBallScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/morlmonball/morlmonball_main");
  if (ui_.root()) addChild(ui_.root());
  FastGoHelper& jump = FastGoHelper::shared();
  const bool jumped = jump.isGoto();
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(sharedNode(bar));
    if (top_)
      top_->onBackTouch([jumped] {
        if (jumped) FastGoHelper::shared().goBackTo();
        else kitEnterScene("TeamScene");
      });
  }
  if (jump.isDirectlyGotoType() && (jump.nDirectlyGotoType == CUR_TYPE_SJ || jump.nDirectlyGotoType == CUR_TYPE_JX))
    nCurType_ = jump.nDirectlyGotoType;
  // After a jump the arrows are hidden, which keeps the scene on the pet it was opened for.
  cell::setVisible(ui_, "Button_left", !jumped);
  cell::setVisible(ui_, "Button_right", !jumped);
  onRelease(ui_.find("Button_left"), true, [this] { OnLeft(); });
  onRelease(ui_.find("Button_right"), true, [this] { OnRight(); });
  for (int tab = 1; tab <= 2; ++tab) onRelease(ui_.find(kBallTabBoxes[tab - 1]), true, [this, tab] { selectTab(tab); });
  // Makes the tab node, so the selectTab call below only has the boxes left to set.
  update();
  selectTab(nCurType_);
}

void StrengthenBallScene::onEnter() {
  SceneView::onEnter();
  listening_.add(kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); }));
}

void StrengthenBallScene::onExit() {
  listening_.clear();
  SceneView::onExit();
}

void StrengthenBallScene::selectTab(int tab) {
  // The second test covers a missing node: the tab is then built even when its number has not
  // changed.
  if (tab != nCurType_ || !tabNode_) {
    nCurType_ = tab;
    update();
  }
  for (int i = 1; i <= 2; ++i)
    if (auto* box = dynamic_cast<engine::CheckBox*>(ui_.find(kBallTabBoxes[i - 1]))) box->setSelected(i == nCurType_);
}

void StrengthenBallScene::update() {
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->removeAllChildren();
  tabNode_.reset();
  // Any number other than CUR_TYPE_SJ ends up on the awaken tab, so nCurType_ must be kept to the
  // two enum values.
  if (nCurType_ == CUR_TYPE_SJ) tabNode_ = std::make_shared<upgradeBallNode>();
  else tabNode_ = std::make_shared<wakeupBallNode>();
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->addChild(tabNode_);
  updateRed();
}

// Does nothing when the neighbour found is the current slot. Otherwise the slot is stored first,
// because the update of the tab and the dots takes no slot argument and relies on the shared
// selection.
void StrengthenBallScene::moveTo(int slot) {
  DyDataManager* model = kitModel();
  if (!model || slot == model->teamFormationData().nCurSelePet) return;
  model->teamFormationData().nCurSelePet = slot;
  if (auto* tab = dynamic_cast<GrowthTabNode*>(tabNode_.get())) tab->update();
  updateRed();
}

void StrengthenBallScene::OnLeft() {
  if (DyDataManager* model = kitModel()) moveTo(model->teamFormationData().getLeftPet(true));
}

void StrengthenBallScene::OnRight() {
  if (DyDataManager* model = kitModel()) moveTo(model->teamFormationData().getRightPet(true));
}

void StrengthenBallScene::updateRed() {
  DyDataManager* model = kitModel();
  // The pet is checked before the ball is asked for. A ball that is not null also proves that the
  // model exists, which is why the model is dereferenced below without another test.
  const MorlballInfo* ball = model && model->teamFormationData().getCurSelePet() ? model->teamFormationData().getCurSeleBall() : nullptr;
  if (!ball) {
    cell::setVisible(ui_, "Image_hongdian_1", false);
    cell::setVisible(ui_, "Image_hongdian_2", false);
    return;
  }
  const TeamGrowthChecks checks(*model);
  cell::setVisible(ui_, "Image_hongdian_1", checks.isCanBallLvUpEx(*ball, model->bagData().getAllupgradeBallExp()));
  cell::setVisible(ui_, "Image_hongdian_2", checks.isCanBallJueXingEx(*ball));
}

}  // namespace app
