/*
 * Runs the equipment growth screen and its enhance tab. The scene hosts one of three tab nodes,
 * and the selected pet and equipment kind live in the shared formation data, which the tabs, cells
 * and red dots read back. Requests leave from the enhance tab, but the replies arrive at the
 * scene, which stores the new equipment and then rebuilds the tab through updatePlayer. Tutorial
 * steps are split between the two classes, both working on the same guide number in the role data.
 */
#include "app/screens/Strengthen/StrengthenEquipScene.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/records/Strengthen/EquipEnhanceRules.h"
#include "app/screens/Strengthen/EquipStepNodes.h"
#include "app/screens/Strengthen/StrengthenMasterLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
constexpr int kMaxCritMarks = 5;  // one mark per step, and a request takes at most five
const char* const kEquipTabBoxes[3] = {"CheckBox_qianghua", "CheckBox_shengjie", "CheckBox_juexing"};
// Steps 98 and 99 lead to the rank-up tab and its button. Step 133 shows the closing dialogue,
// which stores 103 and goes home.
constexpr std::int64_t kGuideRankUpTab = 98, kGuideRankUpButton = 99, kGuideLastDialogue = 133, kGuideAfterLast = 103;
// The dialogues shown on this scene after the rank-up, each with the step that follows it.
constexpr std::pair<std::int64_t, std::int64_t> kGuideDialogues[] = {{101, 102}, {102, 131}, {131, 132}, {132, 133}};

// The enhance tab's tutorial: a hand on five times moves to the next step and enhances; a
// dialogue moves on and checks again, or ends the way (`home`) or the whole tutorial (`end`).
enum class EnhanceGuide { FiveTimes, Dialogue, DialogueHome, DialogueEnd };
// One row of the tutorial table: the step it answers to, the step stored afterwards and the way it
// is shown. For DialogueEnd the next value is not used.
struct EnhanceGuideStep {
  std::int64_t step, next;
  EnhanceGuide kind;
};
// The first chain runs 82, 83, 84, 85 and leaves 86 behind; the second runs 216, 223 and ends the
// tutorial. Steps must stay unique, because the search stops at the first match.
constexpr EnhanceGuideStep kEnhanceGuides[] = {{82, 83, EnhanceGuide::FiveTimes}, {83, 84, EnhanceGuide::FiveTimes},
                                               {84, 85, EnhanceGuide::Dialogue},  {85, 86, EnhanceGuide::DialogueHome},
                                               {216, 223, EnhanceGuide::FiveTimes}, {223, 0, EnhanceGuide::DialogueEnd}};

constexpr int kEffectZ = 100;

// The scene's growth effect: one movement of TX_equip over the scene, gone when it has played.
void playEquipEffect(engine::Node& scene, const std::string& movement) {
  auto effect = ModelLoader::forClient().loadUIEffect("TX_equip");
  effect->setName("TX_equip");
  const engine::Size size = engine::Director::instance().visibleSize();
  effect->setPosition(size.width / 2, size.height / 2);
  scene.addChild(effect, kEffectZ);
  // The listener belongs to the effect, so holding it by a shared pointer would form a cycle and
  // keep it in memory after removal.
  std::weak_ptr<engine::Node> weak = effect;
  effect->animation().setMovementListener([weak](engine::MovementEventType, const std::string&) {
    if (auto alive = weak.lock()) alive->removeFromParent();
  });
  effect->animation().play(movement, 0);
}

// A critical step's mark: the effect layout with the crit picture, its timeline played once.
void playCritMark() {
  engine::Scene* running = engine::Director::instance().runningScene();
  UiMap mark = UiBuilder::shared().createCellNode("TX/putong");
  // The mark hangs on the running scene and not on a given node, so without a running scene or a
  // layout there is nothing to do.
  if (!running || !mark.root()) return;
  cell::setText(mark, "putong", "");
  cell::setImage(mark, "Image_putong", "UI/fanyi/zi/equip_baoji.png");
  engine::NodePtr root = mark.root();
  root->setName("TX_putong");
  const engine::Size size = engine::Director::instance().visibleSize();
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(size.width / 2, size.height / 2);
  // One level above the growth effect, so the mark is drawn over it when both are children of the
  // same scene.
  running->addChild(root, kEffectZ + 1);
  if (auto timeline = engine::timelineOf(*root)) {
    std::weak_ptr<engine::Node> weak = root;
    // The callback is set before playback starts, and it holds the root weakly because the scene
    // may drop the mark earlier.
    timeline->setLastFrameCallback([weak] {
      if (auto alive = weak.lock()) alive->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0, false);
  }
}

using growth_selection::sharedNode;

using growth_selection::selectedEquip;

std::string levelText(int level, int cap) { return kitText("public", "lv") + std::to_string(level) + "/" + std::to_string(cap); }
// An attribute id of 0 borrows the label of attribute 1, so an empty preview still shows a name.
// The cast drops any fraction, so 12.9 would read 12.
std::string attrText(const TeamGrowthCaps::Preview& p) {
  return attrLabel(p.attrId == 0 ? 1 : p.attrId) + std::to_string(static_cast<long long>(p.value));
}
}  // namespace

// Fills the texts before the node is attached to a scene; the tutorial check waits for onEnter.
strengtheEquipNode::strengtheEquipNode() {
  setName("strengtheEquipNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/equip/qianghua");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { OnStrengthe(1); });
  onRelease(ui_.find("Button_buy5"), true, [this] { OnStrengthe(5); });
  update();
}

void strengtheEquipNode::onEnter() {
  EquipTabNode::onEnter();
  listening_.add(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  checkGuide();
}

void strengtheEquipNode::onExit() {
  listening_.clear();
  EquipTabNode::onExit();
}

// Looks up the current tutorial step in the table and shows its hand or dialogue. A step that is
// not listed shows nothing, so this can be called again at will, as the updateGuide event does.
void strengtheEquipNode::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  const std::int64_t step = model->roleData().player_info().guide;
  for (const EnhanceGuideStep& guide : kEnhanceGuides) {
    if (guide.step != step) continue;
    // Runs later, on the player's tap, so it fetches the model anew and keeps only the next step
    // by value.
    auto setNext = [next = guide.next] {
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = next;
    };
    switch (guide.kind) {
      case EnhanceGuide::FiveTimes:
        // The reply rebuilds this tab, whose check then shows the next step.
        return NewGuildeLayer::show(ui_.find("Button_buy5"), [this, setNext] {
          // The count is sent while the guide number is still the step just shown; only then does
          // the number move on and the enhance request leave.
          NewGuildeLayer::sendCurGuideCount();
          setNext();
          OnStrengthe(5);
        });
      case EnhanceGuide::Dialogue:
        // No server reply comes between two dialogues, so the check is called directly: closing 84
        // stores 85 and opens that dialogue at once.
        return NewGuildeLayer::showDialogue([this, setNext] {
          setNext();
          checkGuide();
        }, step);
      case EnhanceGuide::DialogueHome:
        return NewGuildeLayer::showDialogue([setNext] {
          setNext();
          kitEnterScene("HomeScene");
        }, step);
      case EnhanceGuide::DialogueEnd: return NewGuildeLayer::showDialogue([] { NewGuildeLayer::sendGuideCountOver(); }, step);
    }
  }
}

// Has three outcomes: placeholders when no equipment is selected, only the current values at the
// absolute cap, and otherwise the next level with both costs. The large cell is set before these
// tests, so it also receives a null entry and can show an empty place.
void strengtheEquipNode::update() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  if (engine::Node* big = ui_.find("FileNode_equip")) {
    UiMap cell = EquipUIHelper::initWithBigNode(big->shared_from_this());
    EquipUIHelper::setEquipBigCell(cell, entry);
  }
  if (!entry || !model) {
    cell::setText(ui_, "Text_level_now_N", kitText("public", "lv") + "0/0");
    cell::setText(ui_, "Text_level_next_N", kitText("public", "lv") + "0/0");
    cell::setText(ui_, "Text_attr_now_N", attrLabel(1) + "0");
    cell::setText(ui_, "Text_attr_next_N", attrLabel(1) + "0");
    cell::setText(ui_, "Text_attr_up_N", "0");
    cell::setText(ui_, "Text_des_N", "");
    cell::setText(ui_, "Text_gold_num_N", "0");
    cell::setText(ui_, "Text_gold5_num_N", "0");
    // Costs are reset whenever there is nothing to buy, so none are left over from the piece shown
    // before.
    single_ = five_ = 0;
    return;
  }
  const EquipEnhanceRules rules(*model);
  const TeamGrowthCaps caps(*model);
  // The figure after the slash is the cap that applies to this player; the test for the top below
  // uses the absolute cap instead, so the two can differ.
  const int cap = rules.playerCap();
  const StrengthenRules texts(model->config(), kitPlayerLevel());
  cell::setText(ui_, "Text_des_N",
                texts.getstrengDes(Define::streng_type::Equip_QH, TeamPower(*model).getCurSeleEquipMinLv(Define::streng_type::Equip_QH)));
  // True from the absolute cap upwards. With a cap of 100, for example, level 99 gives 100 > 100
  // and is false, while level 100 gives 101 > 100 and is true.
  const bool atTop = entry->level + 1 > EquipEnhanceRules::kAbsoluteCap;
  cell::setVisible(ui_, "Node_next", !atTop);
  cell::setVisible(ui_, "Image_max", atTop);
  // This changes the look of the buttons only; the handlers stay in place, and OnStrengthe makes
  // its own check of the level and the gold.
  for (const char* button : {"Button_buy", "Button_buy5"})
    if (auto* widget = dynamic_cast<engine::Widget*>(ui_.find(button))) widget->setBright(!atTop);
  // At the top the cap itself is printed, so a stored level above it would not be shown.
  cell::setText(ui_, "Text_level_now_N", levelText(atTop ? EquipEnhanceRules::kAbsoluteCap : entry->level, cap));
  cell::setText(ui_, "Text_attr_now_N", attrText(caps.getCurEquipQHAttr()));
  if (atTop) {
    single_ = five_ = 0;
    return;
  }
  const auto next = caps.getNextEquipQHAttr();
  cell::setText(ui_, "Text_level_next_N", levelText(entry->level + 1, cap));
  cell::setText(ui_, "Text_attr_next_N", attrText(next));
  // The gain is the difference of the two previews, cut to a whole number only after the
  // subtraction.
  cell::setText(ui_, "Text_attr_up_N", "+" + std::to_string(static_cast<long long>(next.value - caps.getCurEquipQHAttr().value)));
  single_ = rules.singleCost(entry->level);
  five_ = rules.fiveCost(entry->level);
  const auto gold = model->roleData().player_info().gold;
  cell::setText(ui_, "Text_gold_num_N", std::to_string(single_));
  // Gold equal to the cost counts as enough, and each price is coloured on its own: 500 gold
  // against costs of 100 and 600 meets the first and misses the second.
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(gold >= single_));
  cell::setText(ui_, "Text_gold5_num_N", std::to_string(five_));
  cell::setTextColor(ui_, "Text_gold5_num_N", meetColor(gold >= five_));
}

// Asks for one or five steps on the selected piece. Nothing changes locally here: the level moves
// only when the scene handles the reply.
void strengtheEquipNode::OnStrengthe(int times) {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  if (!entry || !model) return;
  // The rules are asked again at the tap, because gold or level may have changed since the texts
  // were drawn. A refusal ends in a message or the gold popup, and no request is sent.
  switch (EquipEnhanceRules(*model).check(times, entry->level)) {
    case EquipEnhanceRules::Verdict::AtCap: return MoveMessage::show(kitText("longDes", "Level_cap"));
    case EquipEnhanceRules::Verdict::GoldShort: return openGetWayForGold();
    case EquipEnhanceRules::Verdict::Allowed: break;
  }
  // Must run before the request, while the formation still holds the levels from before this step;
  // the reply handler shows tipsMasterLayer once they have changed.
  TeamPower(*model).setMasterData(Define::Master::CUR_TYPE_QH);
  pro_equip::CEquipmentEnhance msg;
  // The piece is named by its slot and equipment kind and not by an id, so both selections must
  // still point at the piece that was checked.
  msg.set_formation_slot(model->teamFormationData().nCurSelePet);
  msg.set_equip_type(model->teamFormationData().nCurSeleEquip);
  msg.set_enhance_times(times);
  kitSend(game_cmd::CEquipmentEnhance, msg, true);
}

// ---------------------------------------------------------------------------------------------

StrengthenEquipScene::StrengthenEquipScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void StrengthenEquipScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/equip/equip_main");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(sharedNode(bar));
    // A recorded jump (from the equipment list) returns where it came from.
    if (top_) top_->onBackTouch([] {
      // The helper is read at the tap and not at creation. A jump counts as recorded when it is
      // direct or has a start point other than 0, a missing one being taken as 0; otherwise the
      // record is cleared before going to the team scene.
      auto& go = FastGoHelper::shared();
      const bool recordedReturn = go.isGoto() && (go.isDirectlyGoto || go.nCurstartpoint.value_or(0) != 0);
      if (recordedReturn) return go.goBackTo();
      go.clearRecordEx();
      kitEnterScene("TeamScene");
    });
  }
  // Has to come before selectTab at the end, which opens whatever tab this number names.
  nCurType_ = entryTab();
  head_ = HeadUIHelper::initWithNode(sharedNode(ui_.find("FileNode_head")));
  // Equipment kinds count from 1 and the array from 0, so kind 3 is kept in cells_[2]; the other
  // loops over the cells rely on the same shift.
  for (int i = 1; i <= 4; ++i) {
    cells_[i - 1] = EquipUIHelper::initWithNode(sharedNode(ui_.find("FileNode_equip_" + std::to_string(i))));
    onRelease(ui_.find("FileNode_equip_" + std::to_string(i)), true, [this, i] { ClickEquipCell(i); });
  }
  onRelease(ui_.find("Button_master"), true, [this] {
    if (tabNode_ && kitModel() && kitModel()->teamFormationData().getCurSelePet()) StrengthenMasterLayer::open(nCurType_);
  });
  onRelease(ui_.find("Button_you"), true, [this] {
    if (tabNode_) OnRight();
  });
  onRelease(ui_.find("Button_zuo"), true, [this] {
    if (tabNode_) OnLeft();
  });
  onRelease(ui_.find("Button_shang"), true, [this] {
    if (tabNode_) OnUp();
  });
  onRelease(ui_.find("Button_xia"), true, [this] {
    if (tabNode_) OnDown();
  });
  for (int tab = 1; tab <= 3; ++tab) onRelease(ui_.find(kEquipTabBoxes[tab - 1]), true, [this, tab] { selectTab(tab); });
  // No tab node exists yet, so selectTab builds one although the number is unchanged.
  selectTab(nCurType_);
  updatePlayer();
}

// Chooses the opening tab: enhance by default, then a direct jump within range, then a recorded
// jump, which overrides both. Id 19, for instance, gives 19 - 18 + 1 = 2, the rank-up tab.
int StrengthenEquipScene::entryTab() {
  const FastGoHelper& go = FastGoHelper::shared();
  int tab = CUR_TYPE_QH;
  if (go.isDirectlyGotoType() && go.nDirectlyGotoType >= CUR_TYPE_QH && go.nDirectlyGotoType <= CUR_TYPE_JX) tab = go.nDirectlyGotoType;
  // A recorded jump names the tab by its navigation id (18 enhance, 19 rank-up, 20 awaken).
  constexpr int kEnhanceJump = 18;
  if (go.isGoto() && go.nCurGotoType >= kEnhanceJump && go.nCurGotoType <= kEnhanceJump + 2) tab = go.nCurGotoType - kEnhanceJump + 1;
  return tab;
}

void StrengthenEquipScene::onEnter() {
  SceneView::onEnter();
  listening_.add(kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); }));
  listening_.add(kitOnReply(game_cmd::SEquipmentEnhance, [this](const pro_equip::SEquipmentEnhance* msg) { onEnhanceReply(msg); }));
  // A reply without a message is treated as a failure. The presence test matters because a
  // protobuf getter returns a default object for an unset field, and storing that would replace
  // the real equipment with an empty one.
  listening_.add(kitOnReply(game_cmd::SEquipmentUpgrade, [this](const pro_equip::SEquipmentUpgrade* reply) {
    onStepReply(reply ? reply->ret() : error_message::FAILUE, reply && reply->has_new_equip_info() ? &reply->new_equip_info() : nullptr, true);
  }));
  listening_.add(kitOnReply(game_cmd::SEquipmentWakeup, [this](const pro_equip::SEquipmentWakeup* reply) {
    onStepReply(reply ? reply->ret() : error_message::FAILUE, reply && reply->has_new_equip_info() ? &reply->new_equip_info() : nullptr, false);
  }));
  listening_.add(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
}

// The tutorial hand waits until the transition is over, when the buttons it points at have come to
// rest.
void StrengthenEquipScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  checkGuide();
}

void StrengthenEquipScene::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  // A reference into the role data, so the callbacks below write the step straight back. It is
  // used after this method has returned, so the record must stay in place until the player taps.
  auto& step = model->roleData().player_info().guide;
  if (step == kGuideRankUpTab) {
    NewGuildeLayer::show(ui_.find(kEquipTabBoxes[CUR_TYPE_SJ - 1]), [this, &step] {
      // The step is stored before the tab is rebuilt, so the new node already finds 99. Calling
      // update directly rebuilds it even if the rank-up tab was open, which selectTab would skip.
      step = kGuideRankUpButton;
      nCurType_ = CUR_TYPE_SJ;
      update();
      markSelectedTab();
    });
    return;
  }
  // Each closed dialogue stores its follower and checks again, so the player is led from 101
  // through 102, 131 and 132 to 133, which is handled below.
  for (const auto& [shown, next] : kGuideDialogues)
    if (step == shown) {
      // The init capture copies next, because a C++17 lambda cannot capture a structured binding
      // by name; shown is passed outside the lambda and needs no copy.
      NewGuildeLayer::showDialogue([this, &step, next = next] {
        step = next;
        checkGuide();
      }, shown);
      return;
    }
  if (step == kGuideLastDialogue)
    NewGuildeLayer::showDialogue([&step] {
      step = kGuideAfterLast;
      kitEnterScene("HomeScene");
    }, step);
}

void StrengthenEquipScene::onExit() {
  listening_.clear();
  SceneView::onExit();
}

// Applies an enhance reply. A null reply becomes FAILUE and leaves at the error check, so the
// lines after it can use the message directly.
void StrengthenEquipScene::onEnhanceReply(const pro_equip::SEquipmentEnhance* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  // One result picks the single-step movement; any other count picks the five-step one, including
  // a request for five that came back with fewer.
  playEquipEffect(*this, reply->result_size() == 1 ? "equip_qianghua_1" : "equip_qianghua_5");
  DyDataManager* model = kitModel();
  // Stored before updatePlayer, since the rebuilt tab, the cells and the dots all read the
  // formation data.
  if (model && reply->has_new_equip_info()) model->teamFormationData().setNewEquipInfo(toEquipEntry(reply->new_equip_info()));
  updatePlayer();
  kitSound("Effect_qianghua");
  kitShowPowerGain();
  // A reply never carries more steps than a request asks for; extra entries start no mark.
  critMarks_ = 0;
  // Caps the loop at five entries: with seven results, only the first five are looked at. Each
  // critical one starts its own mark, and critMarks_ keeps the count for this reply.
  for (int i = 0; i < std::min(reply->result_size(), kMaxCritMarks); ++i)
    if (reply->result(i).is_crit() == 1) {
      ++critMarks_;
      playCritMark();
    }
  tipsMasterLayer::show();
}

// Shared by rank-up and awaken, which differ only in the effect and the result popup. A success
// without equipment data still plays and redraws, but leaves the stored piece as it was.
void StrengthenEquipScene::onStepReply(int ret, const pro_formation::EquipInfo* newEquip, bool rankUp) {
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  playEquipEffect(*this, rankUp ? "equip_shengjie" : "equip_juexing");
  DyDataManager* model = kitModel();
  if (model && newEquip) model->teamFormationData().setNewEquipInfo(toEquipEntry(*newEquip));
  updatePlayer();
  if (rankUp) tipsShengJieLayer::show();
  else tipsJueXingLayer::show(Define::streng_type::Equip_JX);
  kitSound("Effect_juexing");
}

void StrengthenEquipScene::selectTab(int tab) {
  // A tap on the open tab does not rebuild it; the boxes are marked again all the same.
  if (tab != nCurType_ || !tabNode_) {
    nCurType_ = tab;
    update();
  }
  markSelectedTab();
}

void StrengthenEquipScene::markSelectedTab() {
  for (int i = 1; i <= 3; ++i)
    if (auto* box = dynamic_cast<engine::CheckBox*>(ui_.find(kEquipTabBoxes[i - 1]))) box->setSelected(i == nCurType_);
}

// Redraws everything that depends on the selected pet, then rebuilds the tab and refreshes the
// dots. This is the full refresh used after a reply or a change of pet.
void StrengthenEquipScene::updatePlayer() {
  DyDataManager* model = kitModel();
  const TFData* slot = model ? model->teamFormationData().getCurSelePet() : nullptr;
  HeadUIHelper::setCell(head_, slot ? std::optional<std::int64_t>(slot->hero_unique_id) : std::nullopt, false, false);
  // All four cells are emptied first, because equip_info lists only what is worn and a gap would
  // otherwise keep the previous pet's picture.
  for (int i = 1; i <= 4; ++i) EquipUIHelper::setEquipCell(cells_[i - 1], nullptr);
  if (slot)
    for (const EquipEntry& entry : slot->equip_info)
      if (entry.equip_type >= 1 && entry.equip_type <= 4) EquipUIHelper::setEquipCell(cells_[entry.equip_type - 1], &entry);
  const int kind = model ? model->teamFormationData().nCurSeleEquip : 1;
  for (int i = 1; i <= 4; ++i) EquipUIHelper::setSelect(cells_[i - 1], i == kind);
  update();
  updateRed();
}

// Replaces the tab node even when the type is the same, so the new one starts from current data.
// An unknown type leaves tabNode_ null, a case the button handlers test for.
void StrengthenEquipScene::update() {
  if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->removeAllChildren();
  tabNode_.reset();
  if (nCurType_ == CUR_TYPE_QH) tabNode_ = std::make_shared<strengtheEquipNode>();
  if (nCurType_ == CUR_TYPE_SJ) tabNode_ = std::make_shared<upgradeEquipNode>();
  if (nCurType_ == CUR_TYPE_JX) tabNode_ = std::make_shared<wakeupEquipNode>();
  if (tabNode_)
    if (engine::Node* vessel = ui_.find("Node_vessel")) vessel->addChild(tabNode_);
}

void StrengthenEquipScene::updateRed() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = selectedEquip();
  const char* dots[] = {"Image_hongdian_qianghua_1", "Image_hongdian_qianghua_2", "Image_hongdian_qianghua_3"};
  // Without a selected piece there is nothing to grow, so the three dots are switched off instead
  // of keeping their last state.
  if (!model || !entry) {
    for (const char* dot : dots) cell::setVisible(ui_, dot, false);
    return;
  }
  const TeamGrowthChecks checks(*model);
  cell::setVisible(ui_, dots[0], checks.isCanEquipQianghuaExOne(*entry));
  cell::setVisible(ui_, dots[1], checks.isCanEquipShengjieExOne(*entry));
  cell::setVisible(ui_, dots[2], checks.isCanEquipJueXingExOne(*entry));
}

// Changes the equipment kind for the same pet. The kind is stored first, because the tab and the
// dots look it up there; the live tab is refreshed in place and not rebuilt.
void StrengthenEquipScene::ClickEquipCell(int kind) {
  DyDataManager* model = kitModel();
  if (!model) return;
  model->teamFormationData().nCurSeleEquip = kind;
  for (int i = 1; i <= 4; ++i) EquipUIHelper::setSelect(cells_[i - 1], i == kind);
  if (auto* tab = dynamic_cast<EquipTabNode*>(tabNode_.get())) tab->update();
  updateRed();
}

void StrengthenEquipScene::OnRight() {
  // Steps forward through kinds 1 to 4 and wraps: 2 gives 2 % 4 + 1 = 3, and 4 gives 0 + 1 = 1.
  if (DyDataManager* model = kitModel()) ClickEquipCell(model->teamFormationData().nCurSeleEquip % 4 + 1);
}

void StrengthenEquipScene::OnLeft() {
  // Steps back with the same wrap: 3 gives 5 % 4 + 1 = 2, and 1 gives 3 % 4 + 1 = 4. Adding 2
  // keeps the left side positive; subtracting 2 would turn kind 1 into -1 and, as C++ keeps the
  // sign of a remainder, end at 0.
  if (DyDataManager* model = kitModel()) ClickEquipCell((model->teamFormationData().nCurSeleEquip + 2) % 4 + 1);
}

// A change of pet needs the full updatePlayer, as the head and the four cells belong to the pet.
// The selected kind is kept, so the same place is compared from one pet to the next.
void StrengthenEquipScene::OnUp() {
  DyDataManager* model = kitModel();
  if (!model) return;
  model->teamFormationData().nCurSelePet = model->teamFormationData().getLeftPet();
  updatePlayer();
}

void StrengthenEquipScene::OnDown() {
  DyDataManager* model = kitModel();
  if (!model) return;
  // The slot is stored before the redraw, which reads the pet back from the formation data.
  model->teamFormationData().nCurSelePet = model->teamFormationData().getRightPet();
  updatePlayer();
}

}  // namespace app
