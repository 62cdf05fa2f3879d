/*
 * Holds the formation slots in a map keyed by position and answers what the growth screens ask
 * about them. Server entries replace whole slots, equipment updates patch a slot already held, and
 * battle place changes wait in a list until OnFormationSuccessful writes them into the slots. The
 * cursors choose the slot, equipment and treasure that the getCurSele lookups resolve, unless an
 * active navigation jump brings its own id. Slots know their pets by unique id, so questions about
 * a static id go through the hero records first.
 */
#include "app/records/DataCenter/TeamFormationData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TreasureData.h"

namespace app {

void TeamFormationData::reset() {
  data.clear();
  ChangeFormationData.clear();
  ChangePet = 1;
  nCurSelePet = nCurSeleTreasure = nCurSeleEquip = 1;
  upperPet_id = 0;
  MasterType = Define::Master::NO;
  curMasterLv = 0;
  curPower = 0;
}

// Pending place changes are dropped with the old slots, as they were made against them. ChangePet,
// upperPet_id and the master and power records keep their values here; only reset() restores
// those.
void TeamFormationData::setFormationList(const std::vector<ProtoFormation>& entries) {
  data.clear();
  ChangeFormationData.clear();
  nCurSelePet = nCurSeleTreasure = nCurSeleEquip = 1;
  for (const ProtoFormation& entry : entries) setTeamFormationData(entry);
}

void TeamFormationData::setTeamFormationData(const ProtoFormation& entry) {
  TFData slot;
  // TFData adds no fields to ProtoFormation, so assigning the base part fills the whole slot. A
  // later entry for the same position replaces the earlier one.
  static_cast<ProtoFormation&>(slot) = entry;
  data[entry.position] = std::move(slot);
}

namespace {

void applyEquip(TFData* slot, const EquipEntry& entry) {
  if (!slot) return;
  // Only entries the slot already holds are updated: a type it lacks is ignored, not added.
  for (EquipEntry& held : slot->equip_info) {
    if (held.equip_type != entry.equip_type) continue;
    held.level = entry.level;
    held.grade = entry.grade;
    held.wakeup_level = entry.wakeup_level;
    held.attrs = entry.attrs;
  }
}

}  // namespace

void TeamFormationData::setNewEquipInfo(const EquipEntry& entry) { applyEquip(getData(nCurSelePet), entry); }

void TeamFormationData::setNewEquipInfoAt(int position, const EquipEntry& entry) {
  applyEquip(getData(position), entry);
}

// Changes are applied in the order they were saved, so the last one for a position wins, and
// positions without a slot are passed over. The list stays filled until ClearChangeFormationData()
// or a new formation empties it.
void TeamFormationData::OnFormationSuccessful() {
  for (const BattlePlaceChange& change : ChangeFormationData)
    if (TFData* slot = getData(change.position)) slot->battle_position = change.battle_position;
}

const TFData* TeamFormationData::getData(int position) const {
  auto it = data.find(position);
  return it == data.end() ? nullptr : &it->second;
}

TFData* TeamFormationData::getData(int position) {
  auto it = data.find(position);
  return it == data.end() ? nullptr : &it->second;
}

const TFData* TeamFormationData::getDataToPetId(std::int64_t uniqueId) const {
  // An empty slot carries unique id 0, so a search for 0 must find nothing rather than the first
  // empty slot.
  for (const auto& [position, slot] : data)
    if (slot.hero_unique_id == uniqueId && uniqueId != 0) return &slot;
  return nullptr;
}

const TFData* TeamFormationData::getCurSelePet() const {
  NavigationJump jump = model_.services().jump();
  if (jump.isGoto && jump.data) {
    // The jump target need not stand in the formation, so a stand-alone slot is built with only
    // its unique id set. The pointer leads to one shared member that the next call during a jump
    // overwrites; don't keep it.
    jumpSlot_ = TFData{};
    jumpSlot_.hero_unique_id = *jump.data;
    return &jumpSlot_;
  }
  return getData(nCurSelePet);
}

const EquipEntry* TeamFormationData::getCurSeleEquip() const {
  const TFData* slot = getCurSelePet();
  if (!slot) return nullptr;
  for (const EquipEntry& entry : slot->equip_info)
    if (entry.equip_type == nCurSeleEquip) return &entry;
  return nullptr;
}

std::pair<const TreasureRecord*, std::int64_t> TeamFormationData::getCurSeleTreasure() const {
  const TreasureData& treasures = model_.treasureData();
  NavigationJump jump = model_.services().jump();
  if (jump.isGoto) {
    // During a jump the id is taken as a treasure's, while getCurSelePet() takes the same field as
    // a pet's; the screen jumped to decides which call fits.
    std::int64_t id = jump.data.value_or(0);
    return {treasures.getItem(id), id};
  }
  const TFData* slot = getData(nCurSelePet);
  if (!slot) return {nullptr, 0};
  // Cursor 1 picks the attack treasure and 2 the defence treasure; another value gives 0 and so
  // the empty pair.
  std::int64_t id = nCurSeleTreasure == 1 ? slot->atk_treasure_unique_id
                    : nCurSeleTreasure == 2 ? slot->def_treasure_unique_id
                                            : 0;
  if (id == 0) return {nullptr, 0};
  return {treasures.getItem(id), id};
}

const MorlballInfo* TeamFormationData::getCurSeleBall() const {
  NavigationJump jump = model_.services().jump();
  std::int64_t petId = 0;
  if (jump.isGoto) {
    petId = jump.data.value_or(0);
  } else if (const TFData* slot = getData(nCurSelePet)) {
    petId = slot->hero_unique_id;
  }
  const HeroData* pet = model_.dyHero().getHero(petId);
  return pet && pet->morlball_info ? &*pet->morlball_info : nullptr;
}

std::pair<std::vector<int>, std::vector<int>> TeamFormationData::getCanUsePositionIndex() const {
  std::pair<std::vector<int>, std::vector<int>> lists;
  // The map is ordered by position, so both lists come out ascending: up to 6 in the first,
  // reinforcements in the second.
  for (const auto& [position, slot] : data) {
    if (slot.hero_unique_id == 0) continue;
    (position <= kBattleSlots ? lists.first : lists.second).push_back(position);
  }
  return lists;
}

std::int64_t TeamFormationData::petStaticId(const TFData& slot) const {
  const HeroData* pet = slot.hero_unique_id ? model_.dyHero().getHero(slot.hero_unique_id) : nullptr;
  return pet ? pet->id : 0;
}

int TeamFormationData::neighbour(int step, bool isball) const {
  int at = nCurSelePet;
  // Walks the battle positions as a ring: from 6 a step of +1 goes to 7 and wraps to 1. The sixth
  // step lands on the starting position again, so a cursor within 1-6 is returned unchanged when
  // no other slot qualifies.
  for (int i = 0; i < kBattleSlots; ++i) {
    at += step;
    if (at < 1) at = kBattleSlots;
    if (at > kBattleSlots) at = 1;
    const TFData* slot = getData(at);
    if (!slot || slot->hero_unique_id == 0) continue;
    if (isball && model_.config().row("st_hero", petStaticId(*slot)).integer("morlball_id") == 0) continue;
    return at;
  }
  return at;
}

bool TeamFormationData::anySlotHolds(std::int64_t staticId, int lastPosition, std::optional<int> skip) const {
  for (const auto& [position, slot] : data) {
    if (position > lastPosition || slot.hero_unique_id == 0 || (skip && position == *skip)) continue;
    if (petStaticId(slot) == staticId) return true;
  }
  return false;
}

bool TeamFormationData::isHavePetInTeam(std::int64_t staticId) const {
  return anySlotHolds(staticId, kAllSlots, std::nullopt);
}

bool TeamFormationData::isHavePetInBattle(std::int64_t staticId) const {
  return anySlotHolds(staticId, kBattleSlots, std::nullopt);
}

bool TeamFormationData::isHavePet(std::int64_t uniqueId, std::optional<int> slot) const {
  const HeroData* pet = model_.dyHero().getHero(uniqueId);
  if (!pet) return false;
  const TFData* replaced = slot ? getData(*slot) : nullptr;
  std::optional<int> skip;
  // The pet about to be replaced does not count as a duplicate: with slot 3 holding one copy of a
  // pet, asking about another copy for slot 3 ignores the one there. An empty slot needs no such
  // exception.
  if (replaced && replaced->hero_unique_id != 0) skip = *slot;
  return anySlotHolds(pet->id, kAllSlots, skip);
}

}  // namespace app
