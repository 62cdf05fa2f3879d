/*
 * Shows the pets of the team's positions and a scrolling list of cards that compare the selected
 * pet's growth with targets from the st_strong row for the player's level. The heads are drawn
 * once, in the constructor; picking one moves selected_ and runs updatePet, which redraws power
 * and name and rebuilds the cards. slotOf gathers pet, equipment and treasure levels into a
 * strong::Slot, from which the strong functions derive card kinds, current values and jumps. A tap
 * on a card leaves through goTo, and the guide steps go through the same OnClick and goTo.
 */
#include "app/screens/Strong/StrongLayer.h"

#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace app {

namespace {
constexpr int kOwnCharacter = 4;
constexpr float kSelectedShift = 20;
constexpr std::int64_t kGuideHead = 215, kGuideCard = 216;

engine::NodePtr shared(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

const TFData* slotData(int position) {
  DyDataManager* model = kitModel();
  return model ? model->teamFormationData().getData(position) : nullptr;
}

// Null for an empty slot (pet id 0), a missing model or a pet the hero data does not hold. A
// non-null result also means slotData() is non-null for that position, which drawHeads and
// updatePet rely on when they dereference it.
const HeroData* petAt(int position) {
  DyDataManager* model = kitModel();
  const TFData* slot = slotData(position);
  return model && slot && slot->hero_unique_id != 0 ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
}

Row strongRow() { return kitRow("st_strong", kitPlayerLevel()); }
}  // namespace

std::shared_ptr<StrongLayer> StrongLayer::show() { return UILayer::show<StrongLayer>(); }

StrongLayer::StrongLayer() {
  setName("StrongLayer");
  buildLayout("Strong/strong_main");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  cell::setText(uimap_, "Text_recommend",
                kitText("FightBack", "RecommendEffective") + std::to_string(strongRow().integer("recommend_power")));
  drawHeads();
  updatePet();
  openEffect();
}

void StrongLayer::onEnter() {
  UILayer::onEnter();
  // The constructor has already run updatePet, so firstCard_ is set by now if the first card was
  // built.
  checkGuide();
}

void StrongLayer::drawHeads() {
  for (int position = 1; position <= kPositions; ++position) {
    engine::Node* holder = uimap_.find("FileNode_head_" + std::to_string(position));
    if (!holder) continue;
    const HeroData* pet = petAt(position);
    holder->setVisible(pet != nullptr);
    if (!pet) continue;
    // Positions start at 1 and heads_ at 0.
    UiMap& head = heads_[static_cast<std::size_t>(position - 1)];
    head = HeadUIHelper::initWithNode(shared(holder));
    HeadUIHelper::setCell(head, slotData(position)->hero_unique_id);
    onRelease(holder, true, [this, position] {
      kitSound("Effect_qieye");
      OnClick(position);
    });
  }
  // The selected head stands 20 further right. The first one gets that shift here because OnClick
  // takes it back from the old head: 100 becomes 120 and returns to 100. A second run of drawHeads
  // would shift it twice.
  if (engine::Node* first = uimap_.find("FileNode_head_1")) first->setPositionX(first->position().x + kSelectedShift);
}

void StrongLayer::OnClick(int position) {
  // A repeated tap or an empty position changes nothing, so the two shifts below stay paired.
  if (position == selected_ || !petAt(position)) return;
  if (engine::Node* old = uimap_.find("FileNode_head_" + std::to_string(selected_))) old->setPositionX(old->position().x - kSelectedShift);
  if (engine::Node* now = uimap_.find("FileNode_head_" + std::to_string(position))) now->setPositionX(now->position().x + kSelectedShift);
  selected_ = position;
  updatePet();
}

strong::Slot StrongLayer::slotOf(int position) const {
  strong::Slot slot;
  const HeroData* pet = petAt(position);
  const TFData* data = slotData(position);
  DyDataManager* model = kitModel();
  if (!pet || !data || !model) return slot;
  const Row row = kitRow("st_hero", pet->id);
  slot.quality = row.whole("quality");
  slot.ownCharacter = row.integer("type") == kOwnCharacter;
  slot.level = pet->level;
  slot.breakup = pet->breakup_level;
  slot.bloodline = pet->cultivate_info ? pet->cultivate_info->cultivate_level : 0;
  slot.ballLevel = pet->morlball_info ? pet->morlball_info->level : 0;
  slot.ballWakeup = pet->morlball_info ? pet->morlball_info->wakeup_level : 0;
  slot.equips = data->equip_info;
  // No treasure, from id 0 or an unknown id, is kept apart from a treasure at level 0.
  const auto treasure = [&](std::int64_t id) -> std::optional<strong::Slot::Treasure> {
    const TreasureRecord* record = id != 0 ? model->treasureData().getItem(id) : nullptr;
    if (!record) return std::nullopt;
    return strong::Slot::Treasure{record->level, record->refine_level};
  };
  slot.attack = treasure(data->atk_treasure_unique_id);
  slot.defence = treasure(data->def_treasure_unique_id);
  return slot;
}

void StrongLayer::updatePet() {
  DyDataManager* model = kitModel();
  const HeroData* pet = petAt(selected_);
  const Row level = strongRow();
  const double power = pet && model ? TeamPower(*model).getPetPower(slotData(selected_)->hero_unique_id) : 0;
  cell::setText(uimap_, "Text_power", std::to_string(static_cast<long long>(std::floor(power))));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_power")))
    bar->setPercent(strong::powerPercent(power, level.num("max_power")));
  if (pet) {
    cell::setText(uimap_, "Text_name", kitPetName(pet->id));
    cell::setTextColor(uimap_, "Text_name", kitQualityColor(kitRow("st_hero", pet->id).whole("quality")));
  }
  const strong::Slot slot = slotOf(selected_);
  const int recommend1 = level.whole("recommend1_id");
  const int recommend2 = level.whole("recommend2_id");
  kinds_ = pet ? strong::kindsShown(recommend1, recommend2, slot) : std::vector<int>{};
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_strong"));
  // Dropped before the cards go, because it points into one of them; the early return below then
  // leaves it null too.
  firstCard_ = nullptr;
  if (!view) return;
  view->removeAllChildren();
  const float inner = strong::innerHeight(static_cast<int>(kinds_.size()), view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, inner});
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    const int kind = kinds_[i];
    UiMap card = UiBuilder::shared().createCellNode("Strong/Node_strong");
    if (!card.root()) continue;
    const strong::Place place = strong::cardPlace(static_cast<int>(i), inner);
    card.root()->setPosition({place.x, place.y});
    view->addChild(card.root());
    const int current = strong::currentValue(kind, slot);
    // The target column is picked by kind, so kind 3 reads recommend_way_3; with 12 reached of 40
    // the label says 12/40.
    const int target = level.whole("recommend_way_" + std::to_string(kind));
    cell::setText(card, "Text_title", kitItem("Strong", "name", kind));
    cell::setVisible(card, "Image_recommend", kind == recommend1 || kind == recommend2);
    cell::setImage(card, "Image_icon", strong::iconOf(kind));
    cell::setText(card, "Text_progress", std::to_string(current) + "/" + std::to_string(target));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(card.find("LoadingBar_progress"))) bar->setPercent(strong::cardPercent(current, target));
    onRelease(card.find("Image_floor"), true, [this, kind] { goTo(kind); });
    // The guide points at this part of the first card; firstCard_ stays null if that card could
    // not be built.
    if (i == 0) firstCard_ = card.find("Image_floor");
  }
  view->jumpToTop();
}

int StrongLayer::goTo(int kind) {
  if (QelInit::isRunning()) global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
  TollgateNotices::shared().recordPlayerLV(0);  // no level-up notice after the jump
  // The choice is stored before the jump, so the screen that opens can read which position was
  // picked.
  if (DyDataManager* model = kitModel()) model->teamFormationData().nCurSelePet = selected_;
  // A lineup jump takes precedence; otherwise navigation id 0 opens nothing.
  const strong::Jump jump = strong::jumpOf(kind, slotOf(selected_));
  if (jump.lineup) kitEnterScene("TeamScene");
  else if (jump.navigationId != 0) FastGoHelper::shared().directlyGoto(jump.navigationId, jump.data);
  return 0;
}

void StrongLayer::checkGuide() {
  DyDataManager* model = kitModel();
  if (!model) return;
  auto& guide = model->roleData().player_info().guide;
  // The guide's two steps are kept in the player's guide value. At 215 the tap on head 2 moves it
  // to 216, calls OnClick(2) and then checkGuide again; that order matters, as OnClick rebuilds
  // the cards and the second step must point at the new first card. With no first card, the value
  // stays at 216 and nothing is shown.
  if (guide == kGuideHead) {
    NewGuildeLayer::show(uimap_.find("FileNode_head_2"), [this] {
      if (DyDataManager* m = kitModel()) m->roleData().player_info().guide = kGuideCard;
      OnClick(2);
      checkGuide();
    });
  } else if (guide == kGuideCard && firstCard_) {
    NewGuildeLayer::show(firstCard_, [this] {
      // Cleared before the jump, so this step does not start again on the next entry.
      if (DyDataManager* m = kitModel()) m->roleData().player_info().guide = 0;
      const int kEquipEnhance = 1;
      goTo(kEquipEnhance);
    });
  }
}

}  // namespace app
