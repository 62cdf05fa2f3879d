/*
 * Draws the reinforcement screen from the current formation and redraws it on each changeTeam
 * event between onEnter and onExit. onCreate loads the layout, wires the taps, settles which heads
 * are locked and ends with a first OnupdataTeam. OnupdataTeam redraws the heads, recounts the
 * active bonds, rebuilds the bond texts and then sets which panel shows. No pet data is kept
 * between redraws: each one reads the model again, and only the chosen panel and the bond total
 * stay as members.
 */
#include "app/screens/Team/BackupScene.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/Team/ChangePetLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {
// rebuildBondTexts uses both heights twice, to sum the content height and to place the lines, so
// the two passes must agree on them.
constexpr float kLineHeight = 26;
constexpr float kBandHeight = 34;

engine::NodePtr sharedBackupNode(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

// Reaching the level exactly is enough: a slot whose row asks for 30 is open at level 30 and
// closed at 29.
bool isOpen(int position) { return kitRow("st_formation_active", position).integer("player_level") <= kitPlayerLevel(); }

// A pet with breakup_level 3 reads as its name followed by "+3"; at 0 the name stands alone.
std::string petName(const HeroData& pet) {
  std::string name = kitPetName(pet.id);
  if (pet.breakup_level > 0) name.append("+").append(std::to_string(pet.breakup_level));
  return name;
}
}  // namespace

BackupScene::BackupScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void BackupScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("buzhentu/houyuan/houyuan_main");
  if (ui_.root()) addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(sharedBackupNode(bar));
    if (top_) top_->onBackTouch([] { kitEnterScene("TeamScene"); });
  }
  onRelease(ui_.find("Button_qiehuan"), true, [this] { toggle(); });
  bool lockedMet = false;
  for (int i = 1; i <= kHeads; ++i) {
    // Heads count from 1 and formation positions go on after the battle slots, so head 1 is
    // position 7 and head 8 is position 14.
    const int position = i + kFrontSpace;
    heads_[i - 1] = HeadUIHelper::initWithNode(sharedBackupNode(ui_.find("FileNode_houyuan_" + std::to_string(i))));
    UiMap& head = heads_[i - 1];
    drawHead(i);
    // Only the first locked head names its level; every locked one, that one and those after
    // it, wears the grey base (the text call answers open for a head whose text it hides).
    const bool locked = !HeadUIHelper::setIsOpen(head, !lockedMet, position) || lockedMet;
    // Tested before lockedMet is set below, so this hides the image on the heads after the first
    // locked one and not on that one.
    if (lockedMet) cell::setVisible(head, "Image_tianjia", false);
    if (locked) {
      lockedMet = true;
      HeadUIHelper::isShowMaskCell(head, true);
      onRelease(head.find("Image_huidi"), true, [] { MoveMessage::show(kitText("longDes", "not_meet_the_level")); });
    }
    cell::setVisible(head, "Text_num", false);
    // The level is read at the tap, not when the scene is built, so the check follows the player's
    // current level.
    onRelease(head.find("Image_tianjia"), true, [this, position] {
      if (isOpen(position)) OnClick(position);
    });
  }
  OnupdataTeam();
}

void BackupScene::onEnter() {
  SceneView::onEnter();
  // kitOnEvent hands back the function that ends the subscription; it is kept for onExit.
  undo_.push_back(kitOnEvent(QelEvent::changeTeam, this, [this] { OnupdataTeam(); }));
}

void BackupScene::onExit() {
  // An empty std::function throws when called, hence the test. Clearing the list afterwards lets a
  // later onEnter subscribe again without running old undos twice.
  for (auto& undo : undo_)
    if (undo) undo();
  undo_.clear();
  SceneView::onExit();
}

// Takes the head number from 1 to 8. The slot gives a unique id and the id gives the pet; if
// either lookup fails, the head is drawn empty.
void BackupScene::drawHead(int i) {
  DyDataManager* model = kitModel();
  const int position = i + kFrontSpace;
  const TFData* slot = model ? model->teamFormationData().getData(position) : nullptr;
  // A non-null slot implies a non-null model, so the model needs no second test here.
  const HeroData* pet = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
  UiMap& head = heads_[i - 1];
  HeadUIHelper::setCell(head, pet ? std::optional<std::int64_t>(pet->hero_id) : std::nullopt, false, false);
  cell::setText(ui_, "Text_houyuan_name_" + std::to_string(i), pet ? petName(*pet) : "");
  if (pet) cell::setTextColor(ui_, "Text_houyuan_name_" + std::to_string(i), kitQualityColor(kitRow("st_hero", pet->id).whole("quality")));
  // Marks an empty, open slot while the player has a pet that could fill it. The model test must
  // stand before the dyHero call.
  cell::setVisible(head, "Image_shengpin", !pet && isOpen(position) && model && model->dyHero().isHaveCanWearPet());
  // Only turns the image on. For an empty slot this line leaves it alone, so it does not undo the
  // hiding done in onCreate for locked heads.
  if (pet) cell::setVisible(head, "Image_tianjia", true);
}

// The total starts from zero on each call, so repeated events don't add up. Without a model the
// heads are drawn empty and the total shown is 0.
void BackupScene::OnupdataTeam() {
  DyDataManager* model = kitModel();
  total_ = 0;
  for (int i = 1; i <= kHeads; ++i) drawHead(i);
  if (!model) return setShowPetOrDes();
  const HeroChecks checks(*model);
  for (int position = 1; position <= TeamFormationData::kBattleSlots; ++position) {
    const TFData* slot = model->teamFormationData().getData(position);
    const HeroData* pet = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
    const std::string n = std::to_string(position);
    cell::setVisible(ui_, "Node_pet_" + n, pet != nullptr);
    // Comes after the visibility call, so an empty battle slot hides its node and adds nothing to
    // the total.
    if (!pet) continue;
    if (engine::Node* node = ui_.find("FileNode_pet_" + n)) {
      UiMap head = HeadUIHelper::initWithNode(node->shared_from_this());
      HeadUIHelper::setCell(head, pet->hero_id, false, false);
    }
    const int active = static_cast<int>(checks.getPetCombination(pet->hero_id).size());
    cell::setText(ui_, "Text_pet_name_" + n, petName(*pet));
    cell::setTextColor(ui_, "Text_pet_name_" + n, kitQualityColor(kitRow("st_hero", pet->id).whole("quality")));
    cell::setText(ui_, "Text_pet_bonds_" + n, fillText(kitText("public", "cur_Can_activated_x"), {static_cast<long long>(active)}));
    total_ += active;
  }
  rebuildBondTexts();
  setShowPetOrDes();
}

// Collects the lines first, because they are placed from the top down and the top is known only
// once the full height is. With one pet and three bonds the height is 34 + 3 * 26 = 112; in a view
// 300 high the content stays 300, the name goes to y 283 and the first bond to 253.
void BackupScene::rebuildBondTexts() {
  DyDataManager* model = kitModel();
  auto* view = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_des"));
  if (!view || !model) return;
  // Without this, each redraw would lay new texts over the old ones.
  view->innerContainer().removeAllChildren();
  struct Line {
    std::string text;
    engine::Color3B colour;
    bool band;
  };
  std::vector<Line> lines;
  const HeroChecks checks(*model);
  const ConfigData& config = model->config();
  for (int position = 1; position <= TeamFormationData::kBattleSlots; ++position) {
    const TFData* slot = model->teamFormationData().getData(position);
    const HeroData* pet = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
    if (!pet) continue;
    const Row cfg = config.row("st_hero", pet->id);
    lines.push_back({petName(*pet), kitQualityColor(cfg.whole("quality")), true});
    const auto active = checks.getPetCombination(pet->hero_id);
    // Lists every configured bond of the pet, active or not; a bond is on when its group_seq is
    // among the active ones.
    for (const Row& bond : config.list("st_hero_combinationArray", cfg.integer("combination_id"))) {
      const bool on = std::find(active.begin(), active.end(), bond.integer("group_seq")) != active.end();
      std::string text = "[";
      text.append(bond.text("name")).append("],").append(bond.text("desc"));
      lines.push_back({std::move(text), on ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 255, 255}, false});
    }
  }
  float height = 0;
  for (const Line& line : lines) height += line.band ? kBandHeight : kLineHeight;
  // Never less than the view's height, so a short list starts at the top edge.
  const float inner = std::max(height, view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, inner});
  float y = inner;
  for (const Line& line : lines) {
    const float step = line.band ? kBandHeight : kLineHeight;
    auto text = std::make_shared<engine::Text>();
    text->setString(line.text);
    text->setFontSize(18);
    text->setTextColor(line.colour);
    text->setTextAreaSize({view->contentSize().width - 20, 0});
    text->setPosition({view->contentSize().width / 2, y - step / 2});
    view->innerContainer().addChild(text);
    y -= step;
  }
  view->jumpToTop();
}

// The button's text names the panel a tap would bring, not the one on screen.
void BackupScene::setShowPetOrDes() {
  cell::setVisible(ui_, "Node_pets", showPets_);
  cell::setVisible(ui_, "ScrollView_des", !showPets_);
  cell::setText(ui_, "Text_qiehuan", kitText("Formation", showPets_ ? "BondDetail" : "Lineup"));
  cell::setText(ui_, "Text_total_N", fillText(kitText("public", "cur_activated_all_x"), {static_cast<long long>(total_)}));
}

// Needs no recount, since OnupdataTeam refreshes both panels whichever is visible.
void BackupScene::toggle() {
  showPets_ = !showPets_;
  setShowPetOrDes();
}

// The position is stored in the model before the picker opens. Without a model the picker still
// opens, but its list is empty.
void BackupScene::OnClick(int position) {
  if (DyDataManager* model = kitModel()) model->teamFormationData().ChangePet = position;
  ChangePetLayer::open(position);
}

}  // namespace app
