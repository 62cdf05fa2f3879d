/*
 * Feeds spare pets to the selected one, through a tab with food slots and a popup list that fills
 * them. The slots are hero ids with 0 for an empty one; the popup edits seleItem_, which starts
 * from the tab's slots, and hands it back through CallBackSeleItem on confirm. The tab's update()
 * derives addExp_, isMoreThanExp_ and needExp_ from the slots and the model, and the button
 * handlers act on those stored values, so a change to the slots has to be followed by update().
 * Food leaves the model in onReply, after the server has accepted. The level-up tutorial passes
 * back and forth between both classes.
 */
#include "app/screens/Strengthen/PetLevelUpNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Strengthen/PetLevelUpRules.h"
#include "app/screens/Strengthen/KeyUpgradeLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kPetLevelCap = PetLevelUpRules::kPetLevelCap;
constexpr int kCampaignMap = 111;

using growth_selection::selectedPet;

std::string slotName(const char* prefix, int i) { return prefix + std::to_string(i); }

void setBright(UiMap& ui, const char* name, bool bright) {
  if (auto* widget = dynamic_cast<engine::Widget*>(ui.find(name))) widget->setBright(bright);
}

using growth_selection::truncated;

// The tab handles steps 40, 43, 44 and 45, and the popup 41 and 42. Each tap writes the next step
// before it opens or calls the code that checks for it, so the order of those two lines matters
// throughout.
constexpr std::int64_t kGuideAddSign = 40, kGuideFirstRow = 41, kGuideConfirm = 42, kGuideLevelUp = 43,
                       kGuideFirstWords = 44, kGuideLastWords = 45, kGuideAfter = 46;

// Points straight into the player record, so a write through it changes the model. The value is a
// double because the guide can also hold fractional sub-steps. Null without a model.
double* guideStep() {
  DyDataManager* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}
void setGuide(std::int64_t step) {
  if (double* now = guideStep()) *now = step;
}
}  // namespace

upgradePetNode::upgradePetNode() {
  setName("upgradePetNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/leveup");
  if (ui_.root()) addChild(ui_.root());
  // The number of open slots has to be known before the selection is sized and before update()
  // draws locks and plus signs.
  if (DyDataManager* model = kitModel()) nCanAddPetMax_ = PetLevelUpRules(*model).openSlots();
  curSelePet_.assign(nCanAddPetMax_, 0);
  for (int i = 1; i <= kSlots; ++i) {
    onRelease(ui_.find(slotName("Button_close_", i)), true, [this, i] { removePet(i); });
    onRelease(ui_.find(slotName("Image_add_", i)), true, [this, i] {
      // The level check comes first, so a pet already at the player's level gets that toast even
      // when the tapped slot is locked.
      if (!isCanAdd()) return;
      if (i <= nCanAddPetMax_) openAdd();
      else MoveMessage::show(kitText("longDes", "open50_upgradepet"));
    });
  }
  onRelease(ui_.find("Button_tianjia_zd"), true, [this] { onLeftButton(); });
  onRelease(ui_.find("Button_leveup"), true, [this] { onRightButton(); });
  cell::setVisible(ui_, "Node_effect", false);
  update();
}

void upgradePetNode::onEnter() {
  engine::Node::onEnter();
  handlers_.add(kitOnReply(game_cmd::SHeroUplevel, [this](const pro_hero::SHeroUplevel* reply) {
    // A missing reply is passed on as a failure with neutral values, so onReply remains the one
    // place that handles errors.
    if (!reply) return onReply(error_message::FAILUE, 0, 0, nullptr);
    onReply(reply->ret(), reply->level(), reply->exp(), reply->has_new_hero() ? &reply->new_hero() : nullptr);
  }));
  // The one-key level-up answers like the manual one; the server pushes the removal of the food.
  handlers_.add(kitOnReply(game_cmd::SHeroAutoUplevel, [this](const pro_hero::SHeroAutoUplevel* reply) {
    if (!reply) return onReply(error_message::FAILUE, 0, 0, nullptr);
    onReply(reply->ret(), reply->level(), reply->exp(), reply->has_new_hero() ? &reply->new_hero() : nullptr);
  }));
}

void upgradePetNode::onEnterTransitionDidFinish() {
  engine::Node::onEnterTransitionDidFinish();
  checkGuide();
}

void upgradePetNode::checkGuide() {
  const double* step = guideStep();
  if (!step || *step != std::floor(*step)) return;  // no step here is a sub-step between two rows
  switch (static_cast<std::int64_t>(*step)) {
    case kGuideAddSign:
      // The step becomes 41 before the popup opens, because the popup looks for that value when it
      // builds its first row.
      return NewGuildeLayer::show(ui_.find("Image_add_1"), [this] {
        setGuide(kGuideFirstRow);
        openAdd();
      });
    case kGuideLevelUp:
      return NewGuildeLayer::show(ui_.find("Button_leveup"), [this] {
        // Called while the guide still holds 43; the step moves on only afterwards.
        NewGuildeLayer::sendCurGuideCount();
        setGuide(kGuideFirstWords);
        onUpgrade();
        // Starts the dialogue of step 44 at once, without waiting for the level-up reply.
        checkGuide();
      });
    case kGuideFirstWords:
      return NewGuildeLayer::showDialogue([this] {
        setGuide(kGuideLastWords);
        checkGuide();
      }, kGuideFirstWords);
    case kGuideLastWords:
      return NewGuildeLayer::showDialogue([] {
        setGuide(kGuideAfter);
        kitEnterScene("HomeScene");
      }, kGuideLastWords);
    default: return;
  }
}

void upgradePetNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

// Shows a toast when the pet has reached the player's level, so it belongs in tap handlers, not in
// drawing code. With no pet it refuses silently.
bool upgradePetNode::isCanAdd() const {
  const HeroData* pet = selectedPet(kitModel());
  if (!pet) return false;
  if (pet->level >= kitPlayerLevel()) {
    MoveMessage::show(kitText("longDes", "No_more_than_leading_level"));
    return false;
  }
  return true;
}

// True while the player is below the level_yijian constant. In that mode the right button levels
// up with the chosen food; from that level on it opens the one-key popup instead.
bool upgradePetNode::isUpgrade() const { return kitPlayerLevel() < kitConstInt("level_yijian"); }

// Decides whether the left button adds food or levels up, and update() uses it for the button's
// label too. Stored experience that already covers the next level always means level up. Otherwise
// a player below level_yijian always gets auto-add, and a higher one gets it only while all slots
// are empty.
bool upgradePetNode::isAutoAdd() const {
  if (isMoreThanExp_) return false;
  if (isUpgrade()) return true;
  return std::all_of(curSelePet_.begin(), curSelePet_.end(), [](std::int64_t id) { return id == 0; });
}

void upgradePetNode::openAdd() {
  auto picker = UILayer::show<addupgradePetLayer>(*this, needExp_);
  (void)picker;
}

void upgradePetNode::CallBackSeleItem(const std::vector<std::int64_t>& selection) {
  curSelePet_ = selection;
  // Keeps one entry per open slot whatever length came in; missing entries become 0, an empty
  // slot.
  curSelePet_.resize(nCanAddPetMax_, 0);
  update();
  // In the tutorial the popup has set step 43 before confirming, so this call moves the hand to
  // the level-up button.
  checkGuide();
}

void upgradePetNode::autoAdd() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (!pet) return;
  // The rules fill curSelePet_ in place. A false result means nothing could be added, so the toast
  // is shown and no redraw is needed.
  if (!PetLevelUpRules(*model).autoAdd(pet->hero_id, curSelePet_)) {
    MoveMessage::show(kitText("longDes", "No_material_can_be_automatically_added"));
    return;
  }
  update();
}

void upgradePetNode::removePet(int slot) {
  // Slots are numbered from 1 as in the widget names; a number outside the open slots is ignored.
  if (slot < 1 || slot > static_cast<int>(curSelePet_.size())) return;
  curSelePet_[slot - 1] = 0;
  update();
}

void upgradePetNode::onLeftButton() {
  if (isAutoAdd()) {
    if (isCanAdd()) autoAdd();
    return;
  }
  onUpgrade();
}

void upgradePetNode::onRightButton() {
  if (isUpgrade()) return onUpgrade();
  // The callback empties the slots just before the one-key request leaves, so its reply finds no
  // manual food to light up or remove.
  KeyUpgradeLayer::show(KeyUpgradeLayer::Variant::Pet, [this] {
    for (int slot = 1; slot <= static_cast<int>(curSelePet_.size()); ++slot) removePet(slot);
  });
}

// Sends the filled slots as food. The gold price equals the food's experience, one for one, so 500
// experience needs 500 gold.
void upgradePetNode::onUpgrade() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (!pet || !isCanAdd()) return;
  if (model->roleData().player_info().gold < addExp_) return openGetWayForGold();
  // An empty request is allowed only when stored experience already covers the next level;
  // otherwise the player is asked for material.
  if (!isMoreThanExp_ && addExp_ == 0) return MoveMessage::show(kitText("teamui", "PleaseAddMaterial"));
  pro_hero::CHeroUplevel msg;
  msg.set_hero_unique_id(pet->hero_id);
  for (std::int64_t id : curSelePet_)
    if (id != 0) msg.add_ids(id);
  kitSend(game_cmd::CHeroUplevel, msg, true);
}

// Shared by the manual and the one-key reply. The new level is stored first, then the slots are
// emptied, and only then does update() run, so the redraw counts neither the old level nor food
// that is gone.
void upgradePetNode::onReply(int ret, int level, std::int64_t exp, const pro_hero::heroProto* newHero) {
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (model && pet) {
    // Without a new hero in the reply an empty record is passed, and level and exp carry the
    // change.
    const ProtoHero record = newHero ? toProtoHero(*newHero) : ProtoHero{};
    model->dyHero().HeroUplevel(pet->hero_id, level, exp, record);
  }
  int lit = 0;
  for (auto& id : curSelePet_) {
    // The counter is raised before use because the light widgets start at 1. Lights are set before
    // the effect plays, so it shows only on slots that held food.
    cell::setVisible(ui_, slotName("Layer_light_", ++lit), id != 0);
    if (id != 0 && model) model->dyHero().removeHero(id);
    id = 0;
  }
  playEffectOnce(ui_.find("Node_effect"));
  update();
  kitSound("Effect_shengji");
  kitEvent(QelEvent::RedDot);
  kitShowPowerGain();
}

void upgradePetNode::drawEmpty() {
  cell::setText(ui_, "Text_leve_N", kitText("public", "lv") + "0");
  cell::setVisible(ui_, "Text_leveup_num_N", false);
  cell::setText(ui_, "Text_jingyan_num", "0/0");
  ui_.at<engine::LoadingBar>("LoadingBar_plan").setPercent(0);
  cell::setText(ui_, "Text_gold_num_N", "0");
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(true));
  const char* now[] = {"Text_atk_now_N", "Text_def_now_N", "Text_health_now_N"};
  for (int a = 1; a <= 3; ++a) cell::setText(ui_, now[a - 1], attrLabel(a) + "0");
  cell::setVisible(ui_, "Node_up", false);
}

// Recomputes the stored values and redraws the tab from the model and the slots. The button labels
// come last because isAutoAdd reads isMoreThanExp_, which is set further up.
void upgradePetNode::update() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (engine::Node* big = ui_.find("FileNode_1")) {
    UiMap bigCell = HeadUIHelper::initWithBigNode(big->shared_from_this());
    HeadUIHelper::setBigCell(bigCell, pet ? std::optional<std::int64_t>(pet->hero_id) : std::nullopt);
  }
  if (!pet) {
    drawEmpty();
    drawSlots(false);
    return;
  }
  const PetLevelUpRules rules(*model);
  const TeamPower power(*model);
  const int playerLevel = kitPlayerLevel();
  const bool main = pet->position == 1;
  addExp_ = rules.foodExp(curSelePet_);
  // The previewed gain stops at the player's level: a pet at 10 with food for 5 levels under a
  // level 12 player shows min(5, 2) = 2. The inner max keeps the result from going negative when
  // the pet is above the player.
  const int gain = std::min(rules.levelGain(*pet, addExp_), std::max(0, playerLevel - pet->level));
  const double need = rules.nextNeedExp(*pet, pet->level);
  cell::setImage(ui_, "Image_model", "UI/icon/lihui/" + std::to_string(kitRow("st_hero", pet->id).integer("icon_id")) + ".png");
  const char* now[] = {"Text_atk_now_N", "Text_def_now_N", "Text_health_now_N"};
  const char* up[] = {"Text_atk_up_N", "Text_def_up_N", "Text_health_up_N"};
  // At the cap no food counts, so the stored values are reset here; the button handlers would
  // otherwise act on figures from an earlier draw.
  if (pet->level >= kPetLevelCap) {
    cell::setText(ui_, "Text_jingyan_num", kitText("public", "exp") + "max/max");
    ui_.at<engine::LoadingBar>("LoadingBar_plan").setPercent(100);
    cell::setText(ui_, "Text_leve_N", kitText("public", "lv") + std::to_string(kPetLevelCap));
    cell::setVisible(ui_, "Text_leveup_num_N", false);
    cell::setVisible(ui_, "Node_up", false);
    for (const char* mark : {"Text_max_N", "Image_max_1", "Image_max_2"}) cell::setVisible(ui_, mark, true);
    setBright(ui_, "Button_tianjia_zd", false);
    setBright(ui_, "Button_leveup", false);
    addExp_ = 0;
    isMoreThanExp_ = false;
    needExp_ = 0;
  } else {
    cell::setVisible(ui_, "Node_up", true);
    for (const char* mark : {"Text_max_N", "Image_max_1", "Image_max_2"}) cell::setVisible(ui_, mark, false);
    setBright(ui_, "Button_tianjia_zd", true);
    setBright(ui_, "Button_leveup", true);
    cell::setText(ui_, "Text_leve_N", kitText("public", "lv") + std::to_string(pet->level));
    cell::setVisible(ui_, "Text_leveup_num_N", gain > 0);
    cell::setText(ui_, "Text_leveup_num_N", "+" + std::to_string(gain));
    cell::setText(ui_, "Text_jingyan_num", kitText("public", "exp") + std::to_string(pet->exp) + "/" + std::to_string(truncated(need)));
    // Guards the division when no experience is needed. For example, 30 of 120 fills the bar to 25
    // percent.
    ui_.at<engine::LoadingBar>("LoadingBar_plan").setPercent(need > 0 ? static_cast<float>(pet->exp * 100.0 / need) : 0);
    cell::setText(ui_, "Text_gold_num_N", std::to_string(truncated(addExp_)));
    cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= addExp_));
    for (int a = 1; a <= 3; ++a) {
      const double current = power.getPetAttr(pet->hero_id, pet->level, pet->breakup_level, a);
      // The preview reads the attribute at the level after the gain and subtracts the current one,
      // so with a gain of 0 the increase is 0 and its label is hidden.
      const double increase = power.getPetAttr(pet->hero_id, pet->level + gain, pet->breakup_level, a) - current;
      cell::setText(ui_, now[a - 1], attrLabel(a) + std::to_string(truncated(current)));
      cell::setVisible(ui_, up[a - 1], increase > 0);
      cell::setText(ui_, up[a - 1], "+" + std::to_string(truncated(increase)));
    }
    // With 120 stored and 100 needed this is true and needExp_ becomes -20; the popup clamps that
    // to 0 when it prints it.
    isMoreThanExp_ = static_cast<double>(pet->exp) >= need;
    needExp_ = need - static_cast<double>(pet->exp);
  }
  cell::setText(ui_, "Text_leveup", kitText("Formation", isUpgrade() ? "Upgrade" : "KeyUpgrade"));
  cell::setText(ui_, "Text_tianjia_zd", kitText("Formation", isAutoAdd() ? "AutoAdd" : "Upgrade"));
  drawSlots(main);
}

// Draws each slot as locked, empty or filled. A slot whose id no longer finds a hero is drawn as
// empty.
void upgradePetNode::drawSlots(bool mainPet) {
  DyDataManager* model = kitModel();
  for (int i = 1; i <= kSlots; ++i) {
    const bool open = i <= nCanAddPetMax_;
    const std::int64_t id = open && i <= static_cast<int>(curSelePet_.size()) ? curSelePet_[i - 1] : 0;
    const HeroData* food = id && model ? model->dyHero().getHero(id) : nullptr;
    cell::setVisible(ui_, slotName("Button_close_", i), food != nullptr);
    cell::setVisible(ui_, slotName("Image_lock_", i), !open);
    cell::setVisible(ui_, slotName("Image_add_", i), food == nullptr);
    // A closed slot shows its lock where the open one shows its plus.
    if (auto* add = dynamic_cast<engine::Button*>(ui_.find(slotName("Image_add_", i))))
      add->titleRenderer().setVisible(open);
    if (engine::Node* head = ui_.find(slotName("FileNode_daoju_", i))) {
      head->setVisible(food != nullptr);
      if (food) {
        UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
        HeadUIHelper::setCell(cell, id, false, false);
      }
    }
  }
  // The main pet gets the Node_shuoming area in place of Node_yincang.
  cell::setVisible(ui_, "Node_yincang", !mainPet);
  cell::setVisible(ui_, "Node_shuoming", mainPet);
}

// ---------------------------------------------------------------------------------------------

addupgradePetLayer::addupgradePetLayer(upgradePetNode& tab, double needExp)
    : tab_(tab.shared_from_this()), tabNode_(&tab), needExp_(needExp), seleItem_(tab.slots()) {
  setName("addupgradePetLayer");
  buildLayout("buzhentu/morlmon_leve/tianjia");
  cell::setVisible(uimap_, "Node_yincang", false);
  onRelease(uimap_.find("Button_yes"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_no"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_gain"), true, [] { kitDirectlyGoto(kCampaignMap); });
}

void addupgradePetLayer::onEnter() {
  UILayer::onEnter();
  // Together with onExit this tells the row loop whether the popup is still on screen, since the
  // object can outlive its time there.
  open_ = true;
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (model) nCanAddPetMax_ = PetLevelUpRules(*model).openSlots();
  seleItem_.resize(nCanAddPetMax_, 0);
  pets_ = model && pet ? PetLevelUpRules(*model).foodCandidates(pet->hero_id) : std::vector<std::int64_t>{};
  auto& list = uimap_.at<engine::ScrollView>("ScrollView_3");
  list.innerContainer().removeAllChildren();
  rows_.clear();
  // Rows are 110 apart with 120 for the last one, and the height is never under 340: five rows
  // need 110 * 4 + 120 = 560, while three need exactly 340. The count is cast to float before the
  // subtraction, so an empty list gives -1 and not a huge unsigned number.
  list.setInnerContainerSize({list.contentSize().width, std::max(110.0f * (static_cast<float>(pets_.size()) - 1) + 120, 340.0f)});
  list.jumpToTop();
  cell::setVisible(uimap_, "Node_yincang", pets_.empty());
  curIndex_ = 0;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // Rows are built one per scheduler call, not all at once. The weak pointer is tested first
  // because the popup may be gone by the time the call comes.
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
  updateOther();
}

void addupgradePetLayer::onEnterTransitionDidFinish() {
  UILayer::onEnterTransitionDidFinish();
  checkGuide();
}

// Handles step 42 only. It is also called after the first food is ticked, since that is when the
// step becomes 42.
void addupgradePetLayer::checkGuide() {
  const double* step = guideStep();
  if (!step || *step != kGuideConfirm) return;
  NewGuildeLayer::show(uimap_.find("Button_yes"), [this] {
    setGuide(kGuideLevelUp);
    confirm();
  });
}

// The tutorial's first food goes in without the projection check.
void addupgradePetLayer::guideFirstRow(engine::CheckBox& box, std::int64_t petId) {
  const double* step = guideStep();
  if (!step || *step != kGuideFirstRow) return;
  // The row may be destroyed before the player taps, so the box is held weakly and ticked only if
  // it still exists.
  std::weak_ptr<engine::Node> boxAlive = box.shared_from_this();
  NewGuildeLayer::show(&box, [this, boxAlive, petId] {
    setGuide(kGuideConfirm);
    // Writes the id straight into the first empty slot; if none is empty, the selection stays as
    // it is.
    if (auto free = std::find(seleItem_.begin(), seleItem_.end(), 0); free != seleItem_.end()) *free = petId;
    if (auto alive = std::dynamic_pointer_cast<engine::CheckBox>(boxAlive.lock())) alive->setSelected(true);
    updateOther();
    checkGuide();
  });
}

void addupgradePetLayer::onExit() {
  open_ = false;
  UILayer::onExit();
}

void addupgradePetLayer::addCell() {
  // Ends the chain once the popup has left the screen or the last candidate is done.
  if (!open_ || curIndex_ >= static_cast<int>(pets_.size())) return;
  DyDataManager* model = kitModel();
  const std::int64_t id = pets_[curIndex_];
  const HeroData* pet = model ? model->dyHero().getHero(id) : nullptr;
  UiMap row = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_cailiao");
  if (pet && row.root()) {
    auto& list = uimap_.at<engine::ScrollView>("ScrollView_3");
    // Counts down from the top of the list: at height 560 the rows sit at 500, 390, 280, 170 and
    // 60.
    const float y = list.innerContainerSize().height - 60 - 110 * static_cast<float>(curIndex_);
    row.root()->setPosition({150, y});
    list.innerContainer().addChild(row.root());
    row.root()->runAction(engine::MoveTo::create(0.1f, {250, y}));
    const Row cfg = kitRow("st_hero", pet->id);
    if (engine::Node* head = row.find("FileNode_head")) {
      UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
      HeadUIHelper::setCell(cell, id, false, false);
    }
    cell::setText(row, "Text_name_1_N", cfg.text("name"));
    cell::setTextColor(row, "Text_name_1_N", kitQualityColor(cfg.whole("quality")));
    cell::setText(row, "Text_level_1_N", kitText("public", "lv") + std::to_string(pet->level));
    cell::setText(row, "Text_num_N", kitText("public", "exp") + std::to_string(truncated(model->dyHero().getdataExp(id))));
    auto& box = row.at<engine::CheckBox>("CheckBox_1");
    // Food already in the tab's slots appears ticked when the popup opens.
    box.setSelected(std::find(seleItem_.begin(), seleItem_.end(), id) != seleItem_.end());
    box.addEventListener([this, id](engine::CheckBox& sender, engine::CheckBoxEvent) {
      // A refused tick is undone here, so the box and seleItem_ keep agreeing.
      if (!toggle(id, sender.isSelected())) sender.setSelected(false);
    });
    rows_.push_back(row);
    if (curIndex_ == 0) guideFirstRow(box, id);
  }
  // The index moves on even when a candidate could not be drawn, otherwise the chain would retry
  // that one forever. Its place in the list then stays blank.
  ++curIndex_;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
}

// Returns false when a tick is refused; unticking always succeeds. Emptied slots are not closed
// up: from 7, 8, 0, unticking 7 gives 0, 8, 0, and the next pick takes the first place.
bool addupgradePetLayer::toggle(std::int64_t petId, bool tick) {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (!tick) {
    for (auto& id : seleItem_)
      if (id == petId) id = 0;
    updateOther();
    return true;
  }
  if (!pet) return false;
  const PetLevelUpRules rules(*model);
  // Tests the food chosen so far, without the new one. A level 10 pet under a level 12 player,
  // with food for one level, stands at 11 and may take one more, even if that overshoots; the pick
  // after it is then refused.
  if (pet->level + rules.levelGain(*pet, rules.foodExp(seleItem_)) >= kitPlayerLevel()) {
    MoveMessage::show(kitText("DEC", "ExpLimit"));
    return false;
  }
  auto free = std::find(seleItem_.begin(), seleItem_.end(), 0);
  if (free == seleItem_.end()) {
    MoveMessage::show(kitText("DEC", "SeleAll"));
    return false;
  }
  *free = petId;
  updateOther();
  return true;
}

void addupgradePetLayer::updateOther() {
  DyDataManager* model = kitModel();
  const int chosen = static_cast<int>(std::count_if(seleItem_.begin(), seleItem_.end(), [](std::int64_t id) { return id != 0; }));
  const double exp = model ? PetLevelUpRules(*model).foodExp(seleItem_) : 0;
  cell::setText(uimap_, "Text_xuanze_num_N",
                kitText("Formation", "HasChosen") + std::to_string(chosen) + "/" + std::to_string(nCanAddPetMax_));
  cell::setText(uimap_, "Text_huode_N", kitText("Formation", "GainExperience") + std::to_string(truncated(exp)));
  // The remaining need never goes below zero: needing 100 with 130 chosen prints 0.
  cell::setText(uimap_, "Text_sj_xuyao_N", kitText("Formation", "ToUpgrade") + std::to_string(truncated(std::max(needExp_ - exp, 0.0))));
}

void addupgradePetLayer::confirm() {
  // The plain tab pointer is used only after the weak one shows that the tab still exists; if it
  // is gone, the selection is dropped and the popup just closes.
  if (tab_.lock()) tabNode_->CallBackSeleItem(seleItem_);
  closeWithEffect();
}

}  // namespace app
