/*
 * Hosts the growth tabs for one pet of the lineup. onCreate picks the first tab, builds the six
 * heads and draws; afterwards selectTab changes the tab and ClickPet the slot. A new tab means a
 * new node in the container, while a new slot keeps the node and refreshes it. The selected slot
 * is kept in the formation record, not in the scene, so ClickPet writes it there before anything
 * is redrawn. While a navigation jump is active the scene shows one head, hides the arrows and
 * goes back to where the jump started.
 */
#include "app/screens/Strengthen/StrengthenPetScene.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/screens/Strengthen/BloodlineNodes.h"
#include "app/screens/Strengthen/PetBreakupNodes.h"
#include "app/screens/Strengthen/PetLevelUpNodes.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"

namespace app {

namespace {
// Ordered by tab number, so the box of a tab is at tab - 1; the click handlers, the ticks and the
// tutorial hand all rely on that.
const char* const kPetTabBoxes[4] = {"CheckBox_leveup", "CheckBox_xuetong", "CheckBox_tupo", "CheckBox_tujian"};
using growth_selection::sharedNode;

// An empty slot has quality 0.
int quality(const HeroData* pet) { return pet ? kitRow("st_hero", pet->id).whole("quality") : 0; }
}  // namespace

StrengthenPetScene::StrengthenPetScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

// Asked of the jump record on each call and not remembered by the scene; without a model it is
// false.
bool StrengthenPetScene::jumpMode() const {
  DyDataManager* model = kitModel();
  return model && model->services().jump().isGoto;
}

void StrengthenPetScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/morlmon_leve/morlmon_main");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(sharedNode(bar));
    // A jump goes back where it came from; the lineup's own visit returns to the lineup.
    if (top_) top_->onBackTouch([this] {
      if (jumpMode()) FastGoHelper::shared().goBackTo();
      else kitEnterScene("TeamScene");
    });
  }
  // Has to be set before updatePet below, which ends by building the node of this tab.
  nCurType_ = entryTab();
  onRelease(ui_.find("Button_zuo"), true, [this] {
    if (nCurNode_) OnLeft();
  });
  onRelease(ui_.find("Button_you"), true, [this] {
    if (nCurNode_) OnRight();
  });
  for (int tab = 1; tab <= 4; ++tab) onRelease(ui_.find(kPetTabBoxes[tab - 1]), true, [this, tab] { selectTab(tab); });
  cell::setVisible(ui_, "Image_no_xuetong", false);
  cell::setVisible(ui_, "Image_no_tupo", false);
  DyDataManager* model = kitModel();
  const bool jump = jumpMode();
  cell::setVisible(ui_, "Button_zuo", !jump);
  cell::setVisible(ui_, "Button_you", !jump);
  for (int i = 1; i <= 6; ++i) {
    // A jump looks up no battle slots here; the line after next gives head 1 the selected slot's
    // pet, and heads 2 to 6 stay empty.
    const TFData* slot = model && !jump ? model->teamFormationData().getData(i) : nullptr;
    const HeroData* pet = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
    if (jump && i == 1 && model) pet = model->dyHero().getHero(model->teamFormationData().getCurSelePet()->hero_unique_id);
    heads_[i - 1] = HeadUIHelper::initWithMoveNode(sharedNode(ui_.find("FileNode_jingling_" + std::to_string(i))), quality(pet), !pet);
    // Only a head that has a pet now gets a tap handler, so tapping an empty or locked slot
    // selects nothing.
    if (pet && !jump) onRelease(heads_[i - 1].find("Image_tianjia"), true, [this, i] { ClickPet(i); });
    if (jump && i > 1 && heads_[i - 1].root()) heads_[i - 1].root()->setVisible(false);
  }
  drawTabs();
  updatePet();
  // Comes last because it sets marks inside the heads built above.
  setupdateRed();
}

int StrengthenPetScene::entryTab() const {
  const FastGoHelper& go = FastGoHelper::shared();
  int tab = CUR_TYPE_SJ;
  // Accepts tabs 1 to 3, so a direct request for the information tab, 4, falls back to level-up.
  if (go.isDirectlyGotoType() && go.nDirectlyGotoType >= CUR_TYPE_SJ && go.nDirectlyGotoType <= CUR_TYPE_TP) tab = go.nDirectlyGotoType;
  // In jump mode the jump's navigation id names the tab: 13 level-up, 14 bloodline, 15 breakthrough.
  constexpr int kLevelUpJump = 13;
  // Tested last, so in jump mode this id wins over the direct type. Id 14 gives 14 - 13 + 1 = 2,
  // the bloodline tab.
  if (jumpMode() && go.nCurGotoType >= kLevelUpJump && go.nCurGotoType <= kLevelUpJump + 2) tab = go.nCurGotoType - kLevelUpJump + 1;
  return tab;
}

void StrengthenPetScene::onEnter() {
  SceneView::onEnter();
  // Added on each entry and dropped in onExit, so the red marks are refreshed only while the scene
  // is shown.
  listening_.add(kitOnEvent(QelEvent::RedDot, this, [this] { setupdateRed(); }));
  checkGuide();
}

void StrengthenPetScene::checkGuide() {
  constexpr std::int64_t kGuideBloodline = 207, kGuideBreakupTab = 221, kGuideBreakup = 222;
  DyDataManager* model = kitModel();
  if (!model) return;
  const std::int64_t step = model->roleData().player_info().guide;
  if (step == kGuideBloodline)
    NewGuildeLayer::show(ui_.find(kPetTabBoxes[CUR_TYPE_XT - 1]), [this] {
      // The tutorial ends here on the client; nothing is saved.
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = 0;
      // The tab is set directly and not through selectTab, so the node is rebuilt even if this tab
      // is already current.
      nCurType_ = CUR_TYPE_XT;
      update();
      drawTabs();
    });
  if (step == kGuideBreakupTab)
    NewGuildeLayer::show(ui_.find(kPetTabBoxes[CUR_TYPE_TP - 1]), [this] {
      // Moved on before update, so whatever reads the step while the new tab node is built already
      // finds 222.
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuideBreakup;
      nCurType_ = CUR_TYPE_TP;
      update();
      drawTabs();
      checkGuide();
    });
}

void StrengthenPetScene::onExit() {
  listening_.clear();
  SceneView::onExit();
}

void StrengthenPetScene::drawTabs() {
  // Ticks are set from nCurType_ for all four boxes, which keeps exactly one of them selected.
  for (int tab = 1; tab <= 4; ++tab)
    if (auto* box = dynamic_cast<engine::CheckBox*>(ui_.find(kPetTabBoxes[tab - 1]))) box->setSelected(tab == nCurType_);
}

void StrengthenPetScene::selectTab(int tab) {
  if (tab != nCurType_) {
    nCurType_ = tab;
    update();
  }
  // Runs for the current tab too: a tapped check box flips its own tick, and this puts it back.
  drawTabs();
}

void StrengthenPetScene::updatePet() {
  DyDataManager* model = kitModel();
  if (model) {
    const bool jump = jumpMode();
    bool lockedMet = false;
    for (int i = 1; i <= 6; ++i) {
      UiMap& head = heads_[i - 1];
      if (jump) {
        // Head 1 shows the selected slot's pet as chosen; the others get no pet, and no lock is
        // drawn.
        HeadUIHelper::setMoveCell(head, i == 1 ? std::optional<std::int64_t>(model->teamFormationData().getCurSelePet()->hero_unique_id)
                                               : std::nullopt,
                                  i == 1, false);
        continue;
      }
      const TFData* slot = model->teamFormationData().getData(i);
      HeadUIHelper::setMoveCell(head, slot ? std::optional<std::int64_t>(slot->hero_unique_id) : std::nullopt,
                                i == model->teamFormationData().nCurSelePet, false);
      // Only the first locked slot names its level; it and every slot after it wear the lock mask.
      const bool locked = !HeadUIHelper::setMoveIsOpen(head, !lockedMet, i) || lockedMet;
      // Reads the flag before this slot can set it. If slot 4 is the first locked one, it keeps
      // what setMoveIsOpen drew, while slots 5 and 6 have their add sign turned off.
      if (lockedMet) HeadUIHelper::setMoveShowAdd(head, false);
      if (locked) {
        lockedMet = true;
        HeadUIHelper::isShowMask(head, true);
      }
    }
  }
  // The tab node is rebuilt as well, even without a model.
  update();
}

void StrengthenPetScene::update() {
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->removeAllChildren();
  // The old node is taken out of the container and released before the next one is made, so two
  // tabs are not held at once. A tab number without a case leaves this null, which turns off the
  // arrows and the refresh in ClickPet.
  nCurNode_.reset();
  switch (nCurType_) {
    case CUR_TYPE_SJ: nCurNode_ = std::make_shared<upgradePetNode>(); break;
    case CUR_TYPE_TP: nCurNode_ = std::make_shared<breakupPetNode>(); break;
    case CUR_TYPE_TJ: nCurNode_ = std::make_shared<mapPetNode>(); break;
    case CUR_TYPE_XT: nCurNode_ = std::make_shared<cultivatePetNode>(); break;
    default: break;
  }
  if (nCurNode_) {
    if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->addChild(nCurNode_);
  }
}

void StrengthenPetScene::ClickPet(int slot) {
  DyDataManager* model = kitModel();
  // A tap on the slot already selected ends here and redraws nothing.
  if (!model || slot == model->teamFormationData().nCurSelePet) return;
  // Written before the refresh below, because the tab nodes' update takes no slot and must find
  // the new one in the record.
  model->teamFormationData().nCurSelePet = slot;
  for (int i = 1; i <= 6; ++i) HeadUIHelper::setMoveSele(heads_[i - 1], i == slot);
  if (!nCurNode_) return;
  // The node is held as a plain engine::Node, so its update is reached by trying each type. A tab
  // added to the switch in update needs a line here too, or it would go on showing the previous
  // pet.
  if (auto* levelUp = dynamic_cast<upgradePetNode*>(nCurNode_.get())) levelUp->update();
  if (auto* breakup = dynamic_cast<breakupPetNode*>(nCurNode_.get())) breakup->update();
  if (auto* info = dynamic_cast<mapPetNode*>(nCurNode_.get())) info->update();
  if (auto* bloodline = dynamic_cast<cultivatePetNode*>(nCurNode_.get())) bloodline->update();
  setupdateRed();
}

void StrengthenPetScene::OnLeft() {
  // The formation record picks the neighbour; if it returns the current slot, ClickPet does
  // nothing.
  if (DyDataManager* model = kitModel()) ClickPet(model->teamFormationData().getLeftPet());
}

void StrengthenPetScene::OnRight() {
  if (DyDataManager* model = kitModel()) ClickPet(model->teamFormationData().getRightPet());
}

void StrengthenPetScene::setupdateRed() {
  DyDataManager* model = kitModel();
  const TFData* slot = model ? model->teamFormationData().getCurSelePet() : nullptr;
  if (!slot) {
    cell::setVisible(ui_, "Image_hongdian_leveup_1", false);
    cell::setVisible(ui_, "Image_hongdian_leveup_2", false);
    return;
  }
  const TeamGrowthChecks checks(*model);
  cell::setVisible(ui_, "Image_hongdian_leveup_1", checks.isCanPetLvUpEx(slot->hero_unique_id, model->dyHero().allExpPet()));
  cell::setVisible(ui_, "Image_hongdian_leveup_2", checks.isCanPetTupoEx(slot->hero_unique_id));
  for (int i = 1; i <= 6; ++i) {
    // In jump mode only head 1 is tested, against the selected slot; the null for the others hides
    // their marks.
    const TFData* other = jumpMode() ? (i == 1 ? slot : nullptr) : model->teamFormationData().getData(i);
    cell::setVisible(heads_[i - 1], "Image_shengpin", other && checks.isShowPetRed(other->hero_unique_id));
  }
}

}  // namespace app
