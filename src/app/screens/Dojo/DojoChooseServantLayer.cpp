/*
 * Builds one cell for each held pet and turns taps into a choice or a stop. Choosing writes
 * selectedHeroID into the shared DojoData and fires changePracticeHero; DojoScene then sends the
 * request for the slot at practiceItemPos, which has to be set before the picker opens. Stopping
 * sends the request from here and remembers the pet in stopping_, until stopHeroTraining comes
 * back from the scene and the marks on its cell are cleared.
 */
#include "app/screens/Dojo/DojoChooseServantLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/Dojo/DojoData.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"

#include <algorithm>

namespace app {

namespace {

constexpr int kServantPickSoftGuide = 2;

void setNodeShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

}  // namespace

DojoChooseServantLayer::DojoChooseServantLayer() {
  buildLayout("DojoUIall/DojoUIView_servantPick");
  onRelease(uimap_.find("Button_1"), true, [this] {
    // On this event the scene drops its selection and the remembered slot, if that slot is still
    // without a pet.
    kitEvent(QelEvent::updateDojoInfo);
    closeWithEffect();
  });
  const ServantServices& services = ServantServices::current();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (list != nullptr && services.data != nullptr && services.dojo != nullptr) {
    const auto pets = ServantIndex::sortedServants(*services.data);
    const float width = list->contentSize().width;
    // Adding 1 before the integer division rounds up: 5 pets give 6 / 2 = 3 rows, 375 high at 125
    // a row.
    const float rows = static_cast<float>((pets.size() + 1) / 2);
    // Not less than the visible height, so that a few pets still start at the top of the list.
    const float height = std::max(list->contentSize().height, rows * kRowHeight);
    list->setInnerContainerSize({width, height});
    for (std::size_t i = 0; i < pets.size(); ++i) {
      const std::int64_t hero = pets[i].id;
      UiMap cell = UiBuilder::shared().createCellNode("DojoUIall/DojoUIView_servantPickItem");
      if (!cell.root()) continue;
      // y grows upward, so rows count down from the top. Pet 0 stands at a quarter of the width
      // and 62.5 below the top; pet 3 is in row 3 / 2 = 1, at three quarters and 187.5 below.
      cell.root()->setPosition({width * (i % 2 == 0 ? 0.25f : 0.75f), height - kRowHeight * (static_cast<float>(i / 2) + 0.5f)});
      list->addChild(cell.root());
      const DojoData::HeroInfo info = services.dojo->getPracticeHeroInfo(hero);
      const HeroData* pet = ServantIndex::servant(*services.data, hero);
      if (engine::Node* head = cell.find("ProjectNode_servant"))
        HeadUIHelper::setRoleHeadIcon(*head, info.icon_id, pet ? pet->advance : 1, false);
      if (auto* name = dynamic_cast<engine::Text*>(cell.find("Text_name"))) name->setString(info.name);
      // The level label may be a bitmap-digit label or a plain text; the cast that does not fit
      // gives null and is skipped.
      if (auto* level = dynamic_cast<engine::AtlasLabel*>(cell.find("AtlasLabel_level"))) level->setString(std::to_string(info.level));
      if (auto* level = dynamic_cast<engine::Text*>(cell.find("AtlasLabel_level"))) level->setString(std::to_string(info.level));
      if (auto* bar = dynamic_cast<engine::LoadingBar*>(cell.find("LoadingBar"))) bar->setPercent(static_cast<float>(info.exp_percent));
      const bool training = services.dojo->isHeroAtPractice(hero);
      setNodeShown(cell.find("Image_training"), training);
      setNodeShown(cell.find("Button_terminate"), training);
      // The handlers capture the pet's id, not its cell, which is moved into the map below.
      onRelease(cell.find("Image_baseMap_01"), false, [this, hero] { heroSelected(hero); });
      onRelease(cell.find("Button_terminate"), true, [this, hero] { stopTraining(hero); });
      // The top pet is the one the guide points at; first_ stays 0 if its cell could not be built,
      // and the guide is then skipped.
      if (i == 0) first_ = hero;
      cells_[hero] = std::move(cell);
    }
  }
  whileShown([this] {
    return kitOnEvent(QelEvent::stopHeroTraining, this, [this] {
      // The event names no pet, so stopping_ tells which cell to clear; with no stop pending here
      // it is ignored.
      if (!stopping_) return;
      if (UiMap* cell = cellOf(*stopping_)) {
        setNodeShown(cell->find("Image_training"), false);
        setNodeShown(cell->find("Button_terminate"), false);
      }
      stopping_.reset();
    });
  });
  openEffect();
}

UiMap* DojoChooseServantLayer::cellOf(std::int64_t hero) {
  auto it = cells_.find(hero);
  return it == cells_.end() ? nullptr : &it->second;
}

void DojoChooseServantLayer::heroSelected(std::int64_t hero) {
  DojoData* dojo = ServantServices::current().dojo;
  if (dojo == nullptr) return;
  // A pet in training cannot be chosen again; the picker stays open after the toast.
  if (dojo->isHeroAtPractice(hero)) return MoveMessage::show(kitText("dojoui", "is_at_practice"));
  // Has to be stored before the event, whose handler in DojoScene reads it to build the request.
  dojo->selectedHeroID = hero;
  kitEvent(QelEvent::changePracticeHero);
  close();
}

void DojoChooseServantLayer::stopTraining(std::int64_t hero) {
  DojoData* dojo = ServantServices::current().dojo;
  // The slot is found through the pet; one that is not training has none, and nothing is sent.
  const auto slot = dojo ? dojo->getConfigIDByHeroID(hero) : std::nullopt;
  if (!slot) return;
  stopping_ = hero;
  pro_formation::CSetPractice request;
  request.set_config_id(*slot);
  // Pet 0 empties the slot. When the reply confirms it, the scene fires stopHeroTraining, which
  // the constructor listens for.
  request.set_hero_id(0);
  kitSend(game_cmd::CSetPractice, request);
}

void DojoChooseServantLayer::onEnterTransitionDidFinish() {
  UILayer::onEnterTransitionDidFinish();
  DyDataManager* data = ServantServices::current().data;
  UiMap* first = first_ != 0 ? cellOf(first_) : nullptr;
  // Step 2 is set by DojoScene::checkGuide when its guide opens the picker; at another step the
  // picker shows no guide.
  if (data == nullptr || first == nullptr || !data->roleData().hasSoftGuide(kServantPickSoftGuide) || data->roleData().state().soft_step != 2) return;
  NewGuildeLayer::Params params;
  params.soft_guide_no = kServantPickSoftGuide;
  params.step = 3;
  const std::int64_t hero = first_;
  NewGuildeLayer::show(first->find("Image_baseMap_01"), [this, data, hero] {
    // Advanced before updateGuide fires, because the scene picks its next hint by this number.
    data->roleData().state().soft_step = 3;
    heroSelected(hero);
    kitEvent(QelEvent::updateGuide);
  }, params);
}

}  // namespace app
