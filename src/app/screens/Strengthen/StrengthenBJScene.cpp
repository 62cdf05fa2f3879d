/*
 * Builds the treasure growth screen and keeps one tab node alive in Node_vessel. A tab change
 * throws the old node away and makes a new one, while the arrows are passed on to the live tab.
 * Which treasure is shown is not stored here: it is read from teamFormationData whenever it is
 * needed, so other screens share that selection. Reply and red dot handlers are held in listening_
 * between onEnter and onExit, and a successful equip reply updates the data before the tab is
 * rebuilt.
 */
#include "app/screens/Strengthen/StrengthenBJScene.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Strengthen/StrengthenMasterLayer.h"
#include "app/screens/Strengthen/TreasureLevelUpNodes.h"
#include "app/screens/Strengthen/TreasureRefineNodes.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {
const char* const kTreasureTabBoxes[3] = {"CheckBox_leveup", "CheckBox_jinglian", "CheckBox_jiban"};
constexpr int kRefineJump = 11;  // the navigation id of the refine tab
// Moves tabs 1 to 3 to master kinds 4 to 6, for example the refine tab 2 opens kind 5; the
// equipment scene passes its tab numbers unshifted.
constexpr int kMasterKindOffset = 3;
using growth_selection::sharedNode;
}  // namespace

StrengthenBJScene::StrengthenBJScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void StrengthenBJScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/baoju/baoju_main");
  if (ui_.root()) addChild(ui_.root());
  FastGoHelper& jump = FastGoHelper::shared();
  jumped_ = jump.isGoto();
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(sharedNode(bar));
    // The jump flag is copied into the callback, so the way back depends on how the scene was
    // entered and not on the helper's state at the moment of the tap.
    if (top_)
      top_->onBackTouch([jumped = jumped_] {
        if (jumped) return FastGoHelper::shared().goBackTo();
        FastGoHelper::shared().clearRecordEx();
        kitEnterScene("TeamScene");
      });
  }
  // A direct jump may name only tabs 1 and 2; any other number leaves the default. The recorded
  // jump on the next line is tested later and therefore wins.
  if (jump.isDirectlyGotoType() && jump.nDirectlyGotoType >= CUR_TYPE_SJ && jump.nDirectlyGotoType <= CUR_TYPE_JL) nCurType_ = jump.nDirectlyGotoType;
  if (jumped_ && jump.nCurGotoType == kRefineJump) nCurType_ = CUR_TYPE_JL;
  for (const char* button : {"Button_genghuan", "Button_xiexia", "Button_zuo", "Button_you"}) cell::setVisible(ui_, button, !jumped_);
  onRelease(ui_.find("Button_zuo"), true, [this] { OnLeft(); });
  onRelease(ui_.find("Button_you"), true, [this] { OnRight(); });
  onRelease(ui_.find("Button_equip_master"), true, [this] { OnMaster(); });
  onRelease(ui_.find("Button_genghuan"), true, [] { PopupRegistry::shared().show("ChangeBaojuLayer"); });
  onRelease(ui_.find("Button_xiexia"), true, [this] { OnTakeOff(); });
  for (int tab = 1; tab <= 3; ++tab) onRelease(ui_.find(kTreasureTabBoxes[tab - 1]), true, [this, tab] { selectTab(tab); });
  // Builds the tab first, so the selectTab call that follows finds the number unchanged and a node
  // present, and only sets the boxes.
  update();
  selectTab(nCurType_);
}

void StrengthenBJScene::onEnter() {
  SceneView::onEnter();
  listening_.add(kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); }));
  listening_.add(kitOnReply(game_cmd::SEquipTreasure, [this](const pro_treasure::SEquipTreasure* reply) {
    onEquipReply(reply ? reply->ret() : error_message::FAILUE);
  }));
}

void StrengthenBJScene::onExit() {
  listening_.clear();
  SceneView::onExit();
}

// Tapping the current tab keeps its node and whatever it holds; the boxes are set again in either
// case so that one alone stays ticked.
void StrengthenBJScene::selectTab(int tab) {
  if (tab != nCurType_ || !tabNode_) {
    nCurType_ = tab;
    update();
  }
  for (int i = 1; i <= 3; ++i)
    if (auto* box = dynamic_cast<engine::CheckBox*>(ui_.find(kTreasureTabBoxes[i - 1]))) box->setSelected(i == nCurType_);
}

void StrengthenBJScene::update() {
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->removeAllChildren();
  tabNode_.reset();
  if (nCurType_ == CUR_TYPE_SJ) tabNode_ = std::make_shared<upgradeBaojuNode>();
  else if (nCurType_ == CUR_TYPE_JL) tabNode_ = std::make_shared<refiningBaojuNode>();
  else tabNode_ = std::make_shared<jiBanBaojuNode>();
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->addChild(tabNode_);
  updateRed();
}

// Both tab dots are hidden before anything is tested, so a missing model or treasure leaves them
// off. After a jump the dot for changing is left alone, because its button is hidden.
void StrengthenBJScene::updateRed() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = model ? model->teamFormationData().getCurSeleTreasure() : std::pair<const TreasureRecord*, std::int64_t>{};
  cell::setVisible(ui_, "Image_hongdian_1", false);
  cell::setVisible(ui_, "Image_hongdian_2", false);
  if (!model) return;
  const TeamGrowthChecks checks(*model);
  if (treasure) {
    cell::setVisible(ui_, "Image_hongdian_1", checks.isCanBaojuLvUpExOne(*treasure, checks.BaojuLvUpAllExp()));
    cell::setVisible(ui_, "Image_hongdian_2", checks.isCanBaojuJingLianExOne(*treasure, id));
  }
  const TFData* slot = model->teamFormationData().getCurSelePet();
  if (!jumped_)
    cell::setVisible(ui_, "Image_hongdian_genghuan",
                     slot && model->treasureData().isHaveCanWearTreasureEx(model->teamFormationData().nCurSeleTreasure, *slot));
}

// The tab decides what the arrow does; the dots are refreshed afterwards because the selected
// treasure may differ by then.
void StrengthenBJScene::OnLeft() {
  if (auto* tab = dynamic_cast<TreasureTabNode*>(tabNode_.get())) tab->OnLeft();
  updateRed();
}

void StrengthenBJScene::OnRight() {
  if (auto* tab = dynamic_cast<TreasureTabNode*>(tabNode_.get())) tab->OnRight();
  updateRed();
}

void StrengthenBJScene::OnMaster() {
  DyDataManager* model = kitModel();
  const TFData* slot = model ? model->teamFormationData().getCurSelePet() : nullptr;
  // Both treasure places of the slot must be filled, an id of 0 meaning empty; otherwise only the
  // message appears.
  if (slot && slot->atk_treasure_unique_id != 0 && slot->def_treasure_unique_id != 0)
    return (void)StrengthenMasterLayer::open(nCurType_ + kMasterKindOffset);
  MoveMessage::show(kitText("longDes", "not_have_Treasure"));
}

void StrengthenBJScene::OnTakeOff() {
  DyDataManager* model = kitModel();
  if (!model || !model->teamFormationData().getCurSeleTreasure().first) return;
  // The pending id is stored before the request goes out, since the reply handler calls
  // OnChangeTreasure without passing an id. Zero stands for taking the treasure off, both here and
  // in the message.
  model->treasureData().setCurChangeTreasureID(0);
  pro_treasure::CEquipTreasure msg;
  msg.set_treasure_unique_id(0);
  msg.set_position(model->teamFormationData().nCurSelePet);
  msg.set_type(model->teamFormationData().nCurSeleTreasure);
  kitSend(game_cmd::CEquipTreasure, msg, true);
}

// On failure the data and the tab stay as they were. On success the change is applied first, so
// the rebuilt tab and its dots read the new state.
void StrengthenBJScene::onEquipReply(int ret) {
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  if (DyDataManager* model = kitModel()) model->treasureData().OnChangeTreasure();
  update();
}

}  // namespace app
