/*
 * Runs the lineup scene: it loads the layout, wires the taps, slides the panels in and redraws the
 * pet, gear and head cells from the data model. The selected slot lives both in nCurSele_ and in
 * the formation record, which carries it to the growth scenes and pickers. A tap updates both and
 * redraws through OnupdataPet(), while replies and events change the record first and then call
 * the same redraw methods. The tutorial is driven by a step table that checkGuide() consults after
 * the play-in, after some taps and on events. Subscriptions made in onEnter() are undone in
 * onExit().
 */
#include "app/screens/Team/TeamScene.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Team/PetPickerRules.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Team/ChangePetLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_treasure.pb.h"

namespace app {

namespace {
// Passed as the quality of head 7, whichever pet sits there; the battle heads take theirs from the
// pet's st_hero row.
constexpr int kReinforcementQuality = 15;
constexpr std::int64_t kZimbaroPet = 6016;
constexpr std::int64_t kGuideBallCell = 155;  // the tutorial step that leads into the ball growth scene
// The index is the equip type minus one: type 1 is drawn in FileNode_lingdang and type 4 in
// FileNode_shipin. Drawing, taps and the tutorial all rely on this order.
const char* const kEquipCells[4] = {"FileNode_lingdang", "FileNode_xiangquan", "FileNode_toushi", "FileNode_shipin"};

// UiMap::find gives a raw pointer while the cell helpers take a shared one. The node must already
// be owned by a shared_ptr, as shared_from_this requires; a null node stays null.
engine::NodePtr shared(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

// What the hand points at for a tutorial step (a dialogue points at nothing).
enum class GuideMark { Dialogue, Head, FirstEquipCell, BallCell, AttackTreasure, Model, OneTap, Back };
// What the step's tap does once the new step is set.
enum class GuideThen { Tap, TapAndCheck, Check, Home, EquipScene, BallScene, PetScene, TreasurePicker, ClearRecordAndCheck, OneTap, End };
// One row of the tutorial: when the player's guide value equals step, mark picks what to point at,
// and the tap stores next and carries out then. The head field counts from 1 and is used both to
// find the marked head and as the argument of OnClick().
struct GuideStep {
  std::int64_t step;
  GuideMark mark;
  int head;  // for GuideMark::Head
  std::int64_t next;
  GuideThen then;
};
// Rows chain through next. For example 214 taps head 4 and checks again at 215, whose dialogue
// clears the go-record and leads to 216; its one-tap enhancement stores 223, which is shown once
// the success reply arrives. A next value with no row here, such as 22, makes checkGuide() do
// nothing in this scene. Keep each step unique, because the search lets a later duplicate win.
constexpr GuideStep kGuideSteps[] = {
    {21, GuideMark::Head, 3, 22, GuideThen::Tap},
    {24, GuideMark::Dialogue, 0, 25, GuideThen::Check},
    {25, GuideMark::Dialogue, 0, 27, GuideThen::Home},
    {80, GuideMark::Head, 2, 81, GuideThen::TapAndCheck},
    {81, GuideMark::FirstEquipCell, 0, 82, GuideThen::EquipScene},
    {96, GuideMark::Head, 2, 97, GuideThen::TapAndCheck},
    {97, GuideMark::FirstEquipCell, 0, 98, GuideThen::EquipScene},
    {134, GuideMark::Head, 4, 135, GuideThen::Tap},
    {136, GuideMark::Back, 0, 137, GuideThen::Home},
    {143, GuideMark::Head, 4, 213, GuideThen::Tap},
    {154, GuideMark::Head, 1, 155, GuideThen::TapAndCheck},
    {155, GuideMark::BallCell, 0, 156, GuideThen::BallScene},
    {178, GuideMark::Dialogue, 0, 179, GuideThen::Check},
    {179, GuideMark::Head, 1, 180, GuideThen::TapAndCheck},
    {180, GuideMark::AttackTreasure, 0, 181, GuideThen::TreasurePicker},
    {183, GuideMark::Head, 1, 220, GuideThen::TapAndCheck},
    {206, GuideMark::Model, 0, 207, GuideThen::PetScene},
    {214, GuideMark::Head, 4, 215, GuideThen::TapAndCheck},
    {215, GuideMark::Dialogue, 0, 216, GuideThen::ClearRecordAndCheck},
    {216, GuideMark::OneTap, 0, 223, GuideThen::OneTap},
    {220, GuideMark::Model, 0, 221, GuideThen::PetScene},
    {223, GuideMark::Dialogue, 0, 0, GuideThen::End},
};

// The play-in: each node starts hidden, `from` away from its place, and slides in at `start`.
struct PlayInSlide {
  const char* node;
  float from, start, seconds;
};
// Horizontal distance of the start position: a negative offset brings a node in from the left, a
// positive one from the right.
constexpr float kPlayInOffset = 260;
constexpr PlayInSlide kPlayIn[] = {
    {"Image_6", -kPlayInOffset, 0.0f, 0.2f},          {"Image_57", -kPlayInOffset, 0.2f, 0.1f},
    {"FileNode_jingling_1", -kPlayInOffset, 0.3f, 0.1f}, {"Image_nature", kPlayInOffset, 0.3f, 0.1f},
    {"FileNode_jingling_2", -kPlayInOffset, 0.4f, 0.1f}, {"FileNode_jingling_3", -kPlayInOffset, 0.5f, 0.1f},
    {"Image_lumo", kPlayInOffset, 0.5f, 0.1f},         {"FileNode_jingling_4", -kPlayInOffset, 0.6f, 0.1f},
    {"FileNode_jingling_5", -kPlayInOffset, 0.7f, 0.1f}, {"FileNode_jingling_6", -kPlayInOffset, 0.8f, 0.1f},
    {"FileNode_jingling_7", -kPlayInOffset, 0.9f, 0.1f},
};
// Must be no earlier than the latest start plus seconds in the table, now 0.9 + 0.1 for
// FileNode_jingling_7. A slide that ended later would still be moving when input returns and the
// tutorial looks for its target.
constexpr float kPlayInEnd = 1.0f;
}  // namespace

TeamScene::TeamScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

DyDataManager* TeamScene::model() const { return kitModel(); }

// The order matters: the selection is read from the record before buildHeads() marks it, the gear
// cells exist before OnupdataPet() fills them, and the heads exist before wireTaps() attaches to
// them. The play-in comes last because it moves nodes that are already in place.
void TeamScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/buzhen");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(shared(bar));
    if (top_) top_->onBackTouch([] { kitEnterScene("HomeScene"); });
  }
  DyDataManager* data = model();
  if (data) nCurSele_ = data->teamFormationData().nCurSelePet;
  // OnupdataTeam() selects the slot named by ChangePet, so it starts out equal to the current
  // selection; otherwise a team change could jump to a slot left over from earlier.
  if (data) data->teamFormationData().ChangePet = nCurSele_;
  for (int i = 0; i < 4; ++i) equips_[i] = EquipUIHelper::initWithNode(shared(ui_.find(kEquipCells[i])));
  attackTreasure_ = EquipUIHelper::initWithNode(shared(ui_.find("FileNode_baoju_attack")));
  defenceTreasure_ = EquipUIHelper::initWithNode(shared(ui_.find("FileNode_defense")));
  ball_ = EquipUIHelper::initWithNode(shared(ui_.find("FileNode_morlomon_ball")));
  buildHeads();
  wireTaps();
  // Slot 1 does not offer the replace button; OnClick() applies the same rule on each change of
  // selection.
  cell::setVisible(ui_, "Button_replce", nCurSele_ != 1);
  OnupdataPet();
  OnPlayInAnimation();
}

// playingIn_ marks the time during which this scene holds the input lock. The lock is given back
// either by the closing callback here or by onExit(), and the flag tells onExit() whether it still
// has to.
void TeamScene::OnPlayInAnimation() {
  playingIn_ = true;
  TouchLock::shared().disableTouch();
  for (const PlayInSlide& slide : kPlayIn) {
    engine::Node* node = ui_.find(slide.node);
    if (!node) continue;
    // The resting place is read before the node is shifted, since it is the target of the move.
    // With a resting x of 100 and an offset of -260 the node waits hidden at -160 and slides back
    // to 100.
    const engine::Vec2 place = node->position();
    node->setVisible(false);
    node->setPosition({place.x + slide.from, place.y});
    node->runAction(engine::Sequence::create(engine::DelayTime::create(slide.start), engine::Show::create(),
                                             engine::MoveTo::create(slide.seconds, place)));
  }
  // One timer on the scene itself ends the play-in, so input comes back even if some of the listed
  // nodes are absent from the layout. The flag is cleared before checkGuide(), which returns at
  // once while it is set.
  runAction(engine::Sequence::create(engine::DelayTime::create(kPlayInEnd), engine::CallFunc::create([this] {
                                       playingIn_ = false;
                                       TouchLock::shared().enableTouch();
                                       checkGuide();
                                     })));
}

// Shows the hand or dialogue for the player's current tutorial step, if the table has a row for
// it. Calls during the play-in are dropped, as the targets are still moving; the end of the
// play-in calls it again.
void TeamScene::checkGuide() {
  DyDataManager* data = model();
  if (!data || playingIn_) return;
  auto& step = data->roleData().player_info().guide;
  const GuideStep* found = nullptr;
  for (const GuideStep& entry : kGuideSteps)
    if (entry.step == step) found = &entry;
  if (!found) return;
  // The row is copied because the tap handler runs later, after this call has returned.
  const GuideStep guide = *found;
  auto onTap = [this, guide] {
    // The model is fetched again at tap time instead of keeping the pointer from when the hand was
    // shown.
    DyDataManager* now = model();
    if (!now) return;
    TeamFormationData& team = now->teamFormationData();
    // The new step is stored before the action runs, because a following checkGuide() or the scene
    // being entered has to see it. With the old value a re-check would show the same step again.
    // End leaves the stored step alone and only calls sendGuideCountOver().
    if (guide.then != GuideThen::End) now->roleData().player_info().guide = guide.next;
    switch (guide.then) {
      case GuideThen::Tap: return OnClick(guide.head);
      case GuideThen::TapAndCheck: OnClick(guide.head); return checkGuide();
      case GuideThen::Check: return checkGuide();
      case GuideThen::Home: return kitEnterScene("HomeScene");
      case GuideThen::EquipScene:
        // Type 1 is the piece in kEquipCells[0], the cell that FirstEquipCell points at.
        team.nCurSeleEquip = 1;
        FastGoHelper::shared().clearRecord();
        return kitEnterScene("StrengthenEquipScene");
      case GuideThen::BallScene: return kitEnterScene("StrengthenBallScene");
      case GuideThen::PetScene: return kitEnterScene("StrengthenPetScene");
      case GuideThen::TreasurePicker:
        // The picker is opened without arguments, so the slot and treasure kind go into the
        // formation record first, as in onTreasureTap().
        team.nCurSelePet = nCurSele_;
        team.nCurSeleTreasure = 1;
        ChangeBaojuLayer::open();
        return;
      case GuideThen::ClearRecordAndCheck: FastGoHelper::shared().clearRecord(); return checkGuide();
      case GuideThen::OneTap: return onAutoEnhance();  // its success reply checks again
      case GuideThen::End: return NewGuildeLayer::sendGuideCountOver();
    }
  };
  engine::Node* target = nullptr;
  switch (guide.mark) {
    case GuideMark::Dialogue: return NewGuildeLayer::showDialogue(onTap, guide.step);
    // Table heads count from 1 and the array from 0, so head 4 is heads_[3]. The hand points at
    // the same node that carries the head's own tap.
    case GuideMark::Head: target = heads_[guide.head - 1].find("Image_tianjia"); break;
    case GuideMark::FirstEquipCell: target = touchArea(kEquipCells[0]); break;
    case GuideMark::BallCell: target = touchArea("FileNode_morlomon_ball"); break;
    case GuideMark::AttackTreasure: target = touchArea("FileNode_baoju_attack"); break;
    // The model's touch panel stands on the ground the model stands on.
    case GuideMark::Model: target = ui_.find("Panel_jinglin"); break;
    case GuideMark::OneTap: target = ui_.find("Button_qianghua_all"); break;
    case GuideMark::Back: target = top_ && top_->rootNode() ? top_->uimap().find("Button_back") : nullptr; break;
  }
  NewGuildeLayer::show(target, onTap);
}

// Each subscription returns an undo function kept in undo_. The handlers capture this scene, so
// every new subscription here must be added to that list as well.
void TeamScene::onEnter() {
  SceneView::onEnter();
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { setupdateRed(); }));
  undo_.push_back(kitOnEvent(QelEvent::changeTeam, this, [this] { OnupdataTeam(); }));
  undo_.push_back(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  undo_.push_back(kitOnReply(game_cmd::SEquipmentAutoEnhance, [this](const pro_equip::SEquipmentAutoEnhance* reply) {
    // A null reply is handled as a general failure, so it goes through the same error path as a
    // refused request.
    if (reply == nullptr) return onAutoEnhanceReply(error_message::FAILUE, false);
    // The new equipment goes into the formation record before onAutoEnhanceReply() runs, because
    // its redraw reads the record and not the reply.
    if (reply->ret() == error_message::SUCCESS && model())
      for (const auto& entry : reply->result()) model()->teamFormationData().setNewEquipInfo(toEquipEntry(entry));
    onAutoEnhanceReply(reply->ret(), reply->result_size() > 0);
  }));
  undo_.push_back(kitOnReply(game_cmd::SEquipTreasure, [this](const pro_treasure::SEquipTreasure* reply) {
    const int ret = reply ? reply->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) return kitShowError(ret);
    // The treasure data is brought up to date first; OnupdataPet() then draws both treasure cells
    // from it.
    if (model()) model()->treasureData().OnChangeTreasure();
    OnupdataPet();
    kitShowPowerGain();
  }));
}

void TeamScene::onExit() {
  // Leaving during the play-in gives the input lock back.
  if (playingIn_) TouchLock::shared().enableTouch();
  playingIn_ = false;
  // Runs the undo functions before the base class leaves, then empties the list so that entering
  // again starts with fresh subscriptions and none is undone twice.
  for (auto& undo : undo_)
    if (undo) undo();
  undo_.clear();
  SceneView::onExit();
}

// Fills heads 1 to 6 from the formation record and head 7 from its own rules, then sets the red
// marks. A slot without a pet uses quality 1 and the add sign, and is not drawn as selected even
// if it is the current one.
void TeamScene::buildHeads() {
  DyDataManager* data = model();
  bool lockedMet = false;
  for (int i = 1; i <= kHeads; ++i) {
    engine::NodePtr node = shared(ui_.find("FileNode_jingling_" + std::to_string(i)));
    const TFData* slot = data ? data->teamFormationData().getData(i) : nullptr;
    const HeroData* pet = slot && data ? data->dyHero().getHero(slot->hero_unique_id) : nullptr;
    const int quality = pet ? kitRow("st_hero", pet->id).whole("quality") : 1;
    UiMap& cell = heads_[i - 1];
    cell = HeadUIHelper::initWithMoveNode(node, quality, false);
    if (pet) {
      HeadUIHelper::setMoveCell(cell, pet->hero_id, i == nCurSele_, false);
    } else {
      HeadUIHelper::setMoveCell(cell, std::nullopt, false, false);
      HeadUIHelper::setMoveShowAdd(cell, true);
    }
    // Only the first locked slot names its level; it and every slot after it wear the lock mask.
    const bool locked = !HeadUIHelper::setMoveIsOpen(cell, !lockedMet, i) || lockedMet;
    // Tested before lockedMet is set for this slot, so the add sign is taken away only from slots
    // after the first locked one.
    if (lockedMet) HeadUIHelper::setMoveShowAdd(cell, false);
    if (locked) {
      lockedMet = true;
      HeadUIHelper::isShowMask(cell, true);
    }
  }
  UiMap& backup = heads_[kHeads];
  backup = HeadUIHelper::initWithMoveNode(shared(ui_.find("FileNode_jingling_7")), kReinforcementQuality, false);
  const TFData* seven = data ? data->teamFormationData().getData(7) : nullptr;
  HeadUIHelper::setMoveCell(backup, seven ? std::optional<std::int64_t>(seven->hero_unique_id) : std::nullopt, false, true);
  HeadUIHelper::setMoveIsOpen(backup, false, 7);
  // The comparison includes equality: a player exactly at the required level has the place open.
  // The tap on head 7 uses the same test.
  const bool sevenOpen = kitRow("st_formation_active", 7).integer("player_level") <= kitPlayerLevel();
  HeadUIHelper::isShowMask(backup, !sevenOpen);
  HeadUIHelper::setMoveShowAdd(backup, true);
  setupdateRed();
}

// Attaches the taps to nodes found in heads_ and ui_, so it has to run after buildHeads().
// Handlers look up the model and slot when tapped, which keeps them right after the selection or
// team changes.
void TeamScene::wireTaps() {
  for (int i = 1; i <= kHeads; ++i) onRelease(heads_[i - 1].find("Image_tianjia"), true, [this, i] { OnClick(i); });
  onRelease(heads_[kHeads].find("Image_tianjia"), true, [] {
    const int needed = kitRow("st_formation_active", 7).whole("player_level");
    if (needed <= kitPlayerLevel()) return kitEnterScene("BackupScene");
    // Below the required level the tap only shows a message with that level filled in.
    MoveMessage::show(fillText(kitText("longDes", "open_backup"), {static_cast<long long>(needed)}));
  });
  for (int type = 1; type <= 4; ++type)
    onRelease(touchArea(kEquipCells[type - 1]), true, [this, type] {
      if (!model() || !model()->teamFormationData().getData(nCurSele_)) return;
      // The equipment scene gets no argument; the piece to open is handed over through the
      // formation record.
      model()->teamFormationData().nCurSeleEquip = type;
      kitEnterScene("StrengthenEquipScene");
    });
  onRelease(touchArea("FileNode_baoju_attack"), true, [this] { onTreasureTap(1); });
  onRelease(touchArea("FileNode_defense"), true, [this] { onTreasureTap(2); });
  onRelease(touchArea("FileNode_morlomon_ball"), true, [this] {
    const TFData* slot = model() ? model()->teamFormationData().getData(nCurSele_) : nullptr;
    const HeroData* pet = slot ? model()->dyHero().getHero(slot->hero_unique_id) : nullptr;
    // The ball scene opens only if the slot has a pet, the pet has ball data and its st_hero row
    // names a ball; otherwise the tap does nothing.
    if (!pet || !pet->morlball_info || kitRow("st_hero", pet->id).integer("morlball_id") == 0) return;
    auto& step = model()->roleData().player_info().guide;
    // Tapping the ball directly during step 155 moves the tutorial to 156, the same value its
    // table row stores, so the step is not shown again on return.
    if (step == kGuideBallCell) step = kGuideBallCell + 1;
    kitEnterScene("StrengthenBallScene");
  });
  onRelease(ui_.find("Button_replce"), true, [this] { ChangePetLayer::open(nCurSele_); });
  onRelease(ui_.find("Button_qianghua_all"), true, [this] { onAutoEnhance(); });
  onRelease(ui_.find("Button_qianghua"), true, [] { PopupRegistry::shared().show("StrengthenMasterLayer", static_cast<int>(Define::Master::CUR_TYPE_QH)); });
  onRelease(ui_.find("Panel_jinglin"), true, [this] { onModelTap(); });
  onRelease(ui_.find("Button_buzhen"), true, [] { FormationLayer::open(); });
  onRelease(ui_.find("Image_nature"), true, [this] {
    const TFData* slot = model() ? model()->teamFormationData().getData(nCurSele_) : nullptr;
    if (slot) PetShowAllAttrLayer::open(slot->hero_unique_id);
  });
  onRelease(ui_.find("Image_lumo"), true, [this] {
    const TFData* slot = model() ? model()->teamFormationData().getData(nCurSele_) : nullptr;
    if (slot) PetCombinationDetailedLayer::open(slot->hero_unique_id);
  });
}

// Expects n from 1 to kHeads. Tapping the head already selected is harmless to the highlight: it
// is switched off and then on again, and the panel is redrawn.
void TeamScene::OnClick(int n) {
  kitSound("Effect_qieye");
  DyDataManager* data = model();
  if (!data) return;
  TeamFormationData& team = data->teamFormationData();
  // Stored even when the slot is empty, so that the later changeTeam event knows which slot was
  // being filled. With slot 2 selected, a tap on empty slot 5 opens the picker and leaves 2
  // selected; once 5 holds a pet, OnupdataTeam() calls OnClick(5) and selects it.
  team.ChangePet = n;
  if (!team.getSpecifiedPet(n)) {
    ChangePetLayer::open(n);
    return;
  }
  team.nCurSelePet = n;
  // nCurSele_ still holds the previous slot here; assigning it earlier would leave the old head
  // highlighted.
  HeadUIHelper::setMoveSele(heads_[nCurSele_ - 1], false);
  nCurSele_ = n;
  HeadUIHelper::setMoveSele(heads_[n - 1], true);
  cell::setVisible(ui_, "Button_replce", n != 1);
  OnupdataPet();
}

// Searches below the named cell because each gear cell has its own Panel_touch, so that name alone
// does not tell them apart. Gives null if the cell is not in the layout.
engine::Node* TeamScene::touchArea(const char* cell) {
  engine::Node* node = ui_.find(cell);
  return node ? findBelow(*node, "Panel_touch") : nullptr;
}

void TeamScene::onModelTap() {
  if (modelTapped_) return;
  const TFData* slot = model() ? model()->teamFormationData().getData(nCurSele_) : nullptr;
  const HeroData* pet = slot ? model()->dyHero().getHero(slot->hero_unique_id) : nullptr;
  if (!pet) return;  // an empty slot has no pet to grow
  // Blocks further taps while the scene change is under way. It is set after the pet check, so a
  // tap on an empty slot does not use it up.
  modelTapped_ = true;
  if (pet->id == kZimbaroPet) kitSound("zimbaro");
  kitEnterScene("StrengthenPetScene");
}

// Kind 1 is the attack treasure and 2 the defence one. A filled place leads to the treasure's
// growth scene, an empty one to the picker.
void TeamScene::onTreasureTap(int kind) {
  DyDataManager* data = model();
  if (!data || !data->teamFormationData().getData(nCurSele_)) return;
  TeamFormationData& team = data->teamFormationData();
  // getCurSeleTreasure() takes no argument, so slot and kind must be in the record before it is
  // asked.
  team.nCurSelePet = nCurSele_;
  team.nCurSeleTreasure = kind;
  if (team.getCurSeleTreasure().first) kitEnterScene("StrengthenBJScene");
  else ChangeBaojuLayer::open();
}

void TeamScene::onAutoEnhance() {
  DyDataManager* data = model();
  if (!data || !data->teamFormationData().getData(nCurSele_)) return;
  // Done before the request is sent, while the record still holds the equipment as it was before
  // the enhancement.
  TeamPower(*data).setMasterData(Define::Master::CUR_TYPE_QH);
  pro_equip::CEquipmentAutoEnhance msg;
  msg.set_formation_slot(data->teamFormationData().nCurSelePet);
  kitSend(game_cmd::CEquipmentAutoEnhance, msg, true);
}

// Too little gold opens the ways to get it, and equipment at its level limit gives a short
// message; other failures show the general error. Only success redraws, shows the power gain and
// moves the tutorial on.
void TeamScene::onAutoEnhanceReply(int ret, bool) {
  if (ret == error_message::GOLD_NOTENOUGH) return openGetWayForGold();
  if (ret == error_message::EQUIP_LEVEL_MAX) return MoveMessage::show(kitText("Formation", "StrengtheningLevelHaveLimit"));
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  OnupdataPet();
  kitShowPowerGain();
  tipsMasterLayer::show();
  checkGuide();
  setupdateRed();
}

// Updates the existing head cells in place after a team change instead of rebuilding them, so the
// taps from wireTaps() stay attached.
void TeamScene::OnupdataTeam() {
  DyDataManager* data = model();
  if (!data) return;
  for (int i = 1; i <= kHeads; ++i) {
    const TFData* slot = data->teamFormationData().getData(i);
    HeadUIHelper::setMoveHead(heads_[i - 1], slot ? std::optional<std::int64_t>(slot->hero_unique_id) : std::nullopt);
    if (slot) {
      const HeroData* pet = data->dyHero().getHero(slot->hero_unique_id);
      HeadUIHelper::setMoveBK(heads_[i - 1], pet ? kitRow("st_hero", pet->id).whole("quality") : 1);
    }
  }
  const int changed = data->teamFormationData().ChangePet;
  // Only the six battle slots can be selected here. Head 7 also has a cell in heads_, but it leads
  // to its own scene and must not reach OnClick().
  if (changed >= 1 && changed <= kHeads) OnClick(changed);
  if (data->roleData().player_info().guide != 0) checkGuide();
  setupdateRed();
}

void TeamScene::setupdateRed() {
  DyDataManager* data = model();
  if (!data) return;
  const TeamGrowthChecks checks(*data);
  for (int i = 1; i <= kHeads; ++i) {
    const TFData* slot = data->teamFormationData().getData(i);
    const bool open = kitRow("st_formation_active", i).integer("player_level") <= kitPlayerLevel();
    // An occupied slot asks whether its pet has something to grow. An empty one is marked only if
    // the player's level opens it and there is a pet that could be put in.
    const bool red = slot ? checks.isShowPetRed(slot->hero_unique_id) : open && data->dyHero().isHaveCanWearPet();
    cell::setVisible(heads_[i - 1], "Image_shengpin", red);
  }
  cell::setVisible(heads_[kHeads], "Image_shengpin", checks.ishaveBackup());
}

// Redraws everything that depends on the selected slot. The gear is drawn first in either case;
// the pet panel is filled only when model, slot and pet all exist, and is otherwise reset.
void TeamScene::OnupdataPet() {
  OnupdataEquip();
  DyDataManager* data = model();
  const TFData* slot = data ? data->teamFormationData().getData(nCurSele_) : nullptr;
  const HeroData* pet = slot ? data->dyHero().getHero(slot->hero_unique_id) : nullptr;
  if (pet) drawPetPanel();
  else clearPetPanel();
}

void TeamScene::clearPetPanel() {
  cell::setVisible(ui_, "Text_morlomon_name", false);
  cell::setText(ui_, "Text_level", "0/0");
  for (const char* name : {"Text_attack", "Text_defense", "Text_health"}) cell::setText(ui_, name, "0");
  cell::setText(ui_, "Text_qianli", "");
  for (int i = 1; i <= PetPickerRules::kBondPlaces; ++i) cell::setText(ui_, "Text_lumo_" + std::to_string(i) + "_N", "");
  cell::setImage(ui_, "Image_xi", "UI/buzhentu/jia.png");
  cell::setVisible(ui_, "Image_promt", false);
  cell::setImage(ui_, "Image_model", "");
  cell::setVisible(ui_, "Image_model", false);
}

// Dereferences model, slot and pet without testing them, so call it only after the checks in
// OnupdataPet().
void TeamScene::drawPetPanel() {
  DyDataManager& data = *model();
  const TFData& slot = *data.teamFormationData().getData(nCurSele_);
  const HeroData& pet = *data.dyHero().getHero(slot.hero_unique_id);
  const Row cfg = kitRow("st_hero", pet.id);
  const bool main = cfg.integer("type") == 4;
  const int quality = cfg.whole("quality");
  const int playerLevel = kitPlayerLevel();

  cell::setVisible(ui_, "Image_model", true);
  cell::setImage(ui_, "Image_model", "UI/icon/lihui/" + std::to_string(cfg.integer("icon_id")) + ".png");
  const TeamGrowthChecks checks(data);
  const bool levelHint = checks.isCanPetLvUpEx(pet.hero_id, data.dyHero().allExpPet());
  // At most one hint is shown and levelling up comes first; the breakthrough check is not even
  // made when a level-up is possible.
  const bool breakHint = !levelHint && checks.isCanPetTupoEx(pet.hero_id);
  cell::setVisible(ui_, "Image_promt", levelHint || breakHint);
  cell::setText(ui_, "Text_promt", levelHint ? kitText("Formation", "Upgrade") : breakHint ? kitText("Formation", "Breakup") : "");

  // A pet of type 4 stands for the player: it shows the player's name and just the player's level.
  // Another pet at level 20 with breakup level 3, under a level 35 player, shows its table name
  // with +3 and 20/35.
  std::string name = main ? data.roleData().player_info().name : cfg.text("name");
  if (pet.breakup_level > 0) name.append("+").append(std::to_string(pet.breakup_level));
  cell::setVisible(ui_, "Text_morlomon_name", true);
  cell::setText(ui_, "Text_morlomon_name", name);
  cell::setTextColor(ui_, "Text_morlomon_name", kitQualityColor(quality));
  cell::setText(ui_, "Text_level", main ? std::to_string(playerLevel) : std::to_string(pet.level) + "/" + std::to_string(playerLevel));
  // The cast drops any fraction, so the attributes appear as whole numbers.
  cell::setText(ui_, "Text_attack", std::to_string(static_cast<long long>(pet.getATT())));
  cell::setText(ui_, "Text_defense", std::to_string(static_cast<long long>(pet.getDEF())));
  cell::setText(ui_, "Text_health", std::to_string(static_cast<long long>(pet.getHP())));

  const PetPickerRules rules(data);
  const bool bonds = cfg.integer("combination_id") != 0;
  cell::setVisible(ui_, "Text_no_lumo", !bonds);
  for (int i = 1; i <= PetPickerRules::kBondPlaces; ++i) {
    const std::string text = "Text_lumo_" + std::to_string(i) + "_N";
    const std::string frame = "Image_lumo_" + std::to_string(i);
    // An empty Row tests as false, so a pet without bonds, or a place without a row, gets a hidden
    // frame, empty text and white colour. Active bonds are green. Every place is written each
    // time, so nothing remains from the previous pet.
    const Row row = bonds ? rules.placeRow(pet, i) : Row{};
    cell::setVisible(ui_, frame, bonds && row);
    cell::setText(ui_, text, row ? pet.getCombinationName(data.config(), row.whole("group_seq")) : "");
    const bool active = row && rules.isActive(pet, row);
    cell::setTextColor(ui_, text, active ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 255, 255});
  }
  const auto career = cfg.integer("career");
  const auto department = cfg.integer("department");
  cell::setVisible(ui_, "Image_xi", career != 0);
  if (career != 0) cell::setImage(ui_, "Image_xi", IconPath::DepartmentIcon(static_cast<int>(career)));
  cell::setVisible(ui_, "Image_xi_2", department != 0);
  if (department != 0) cell::setImage(ui_, "Image_xi_2", IconPath::DepartmentIcon(static_cast<int>(department)));
  cell::setText(ui_, "Text_qianli", kitText("DEC", "aptitude") + std::to_string(cfg.integer("aptitude")));
  cell::setTextColor(ui_, "Text_qianli", kitQualityColor(quality));
}

// Fills the four equipment cells, two treasures and the ball of the selected slot. Without a slot
// every cell is set to empty and no treasure mark is looked up.
void TeamScene::OnupdataEquip() {
  DyDataManager* data = model();
  const TFData* slot = data ? data->teamFormationData().getData(nCurSele_) : nullptr;
  if (!slot) {
    for (auto& equip : equips_) EquipUIHelper::setEquipCell(equip, nullptr);
    EquipUIHelper::setBaojuCell(attackTreasure_, nullptr);
    EquipUIHelper::setBaojuCell(defenceTreasure_, nullptr);
    EquipUIHelper::setJLQCell(ball_, nullptr);
    return;
  }
  // All four are emptied first because equip_info may lack some types; a piece of the slot shown
  // before would otherwise stay. A type outside 1 to 4 is skipped, since it would index past
  // equips_.
  for (auto& equip : equips_) EquipUIHelper::setEquipCell(equip, nullptr);
  for (const EquipEntry& entry : slot->equip_info)
    if (entry.equip_type >= 1 && entry.equip_type <= 4) EquipUIHelper::setEquipCell(equips_[entry.equip_type - 1], &entry);
  TreasureData& treasures = data->treasureData();
  auto drawTreasure = [&](UiMap& cell, std::int64_t id, int kind) {
    // An id of 0 means the place is empty.
    EquipUIHelper::setBaojuCell(cell, id ? treasures.getItem(id) : nullptr);
    // setBaojuCell() may already have turned the mark on; that is kept. Only if it is off does the
    // check for a wearable treasure decide, so the mark shows when either reason holds.
    if (!cell::isVisible(cell, "Image_shengpin")) cell::setVisible(cell, "Image_shengpin", treasures.isHaveCanWearTreasureEx(kind, *slot));
  };
  drawTreasure(attackTreasure_, slot->atk_treasure_unique_id, 1);
  drawTreasure(defenceTreasure_, slot->def_treasure_unique_id, 2);
  const HeroData* pet = data->dyHero().getHero(slot->hero_unique_id);
  if (pet && pet->morlball_info) {
    // Works on a copy because the ball id is replaced with the one from the pet's st_hero row, and
    // the pet's own record must stay as it is. The copy lives only to the end of this block, so
    // the cell must not keep the pointer. A table id of 0 draws the cell empty.
    MorlballInfo ball = *pet->morlball_info;
    ball.morlball_id = kitRow("st_hero", pet->id).integer("morlball_id");
    EquipUIHelper::setJLQCell(ball_, ball.morlball_id ? &ball : nullptr);
  } else {
    EquipUIHelper::setJLQCell(ball_, nullptr);
  }
}

}  // namespace app
