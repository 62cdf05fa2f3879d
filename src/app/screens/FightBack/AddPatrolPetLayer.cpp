/*
 * Supplies the pet list and row contents for the patrol picker and reports the chosen pet through
 * a callback. listedPets gathers the candidates, fillRow dresses each row, and both the row button
 * and the tutorial pointer end in pick.
 */
#include "app/screens/FightBack/AddPatrolPetLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/FightBack/FightBackRules.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiKit.h"

namespace app {

namespace {
constexpr int kGuidePick = 202;
}  // namespace

AddPatrolPetLayer::AddPatrolPetLayer(Callback callback, std::vector<std::int64_t> patrolling)
    : callback_(std::move(callback)), patrolling_(std::move(patrolling)) {
  setName("AddPatrolPetLayer");
}

std::shared_ptr<AddPatrolPetLayer> AddPatrolPetLayer::show(Callback callback, std::vector<std::int64_t> patrolling) {
  return UILayer::show<AddPatrolPetLayer>(std::move(callback), std::move(patrolling));
}

// Collects each owned pet with its type and power, then lets offeredPets filter and order them
// against patrolling_. Without a data model the list is empty.
std::vector<std::int64_t> AddPatrolPetLayer::listedPets() {
  DyDataManager* model = kitModel();
  if (!model) return {};
  const TeamPower power(*model);
  std::vector<fight_back_rules::Pet> pets;
  for (const auto& [uniqueId, pet] : model->dyHero().heroes())
    pets.push_back({uniqueId, pet.id, kitRow("st_hero", pet.id).whole("type"), power.getPetPower(uniqueId)});
  std::vector<std::int64_t> ids;
  for (const auto& pet : fight_back_rules::offeredPets(std::move(pets), patrolling_)) ids.push_back(pet.unique_id);
  return ids;
}

void AddPatrolPetLayer::fillRow(UiMap& row, std::int64_t id, int index) {
  cell::setVisible(row, "Text_jh_yuanfen_N", false);
  cell::setVisible(row, "Text_jh_jlq_N", false);
  cell::setText(row, "Text_change_1", kitText("public", "patrol"));
  engine::Node* button = row.find("Button_change_1");
  onRelease(button, true, [this, id] { pick(id); });
  DyDataManager* model = kitModel();
  // The pointer belongs to the first row only, and only at its own tutorial step.
  if (index != 0 || !model || model->roleData().player_info().guide != kGuidePick) return;
  NewGuildeLayer::show(button, [this, id] {
    // Moves the guide from 202 to 203 before picking, since the callback may lead to
    // FightBackLayer::choosePet, whose checkGuide looks for step 203.
    if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuidePick + 1;
    pick(id);
  });
}

void AddPatrolPetLayer::pick(std::int64_t id) {
  auto self = shared_from_this();  // the callback may redraw the popup that opened this one
  if (callback_) callback_(id);
  close();
}

}  // namespace app
