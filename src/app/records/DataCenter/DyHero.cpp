/*
 * Keeps the player's pets in a map by unique id and answers questions about them, from counts and
 * experience worth to handbook progress. Server messages pass through one reader, which either
 * fills a fresh record for a gained pet or updates the stored one in place. Pets, new marks and
 * handbook share a single State value, so one assignment clears them together. The handbook maps
 * are seeded from config tables and then marked from the player's own ids, and the reward check
 * compares its thresholds with the running collected count. Gaining a pet, viewing the handbook or
 * claiming from it fires the RedDot event.
 */
#include "app/records/DataCenter/DyHero.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include "app/base/QelEventCenter/QelEvent.h"

#include <algorithm>

namespace app {

const HeroData* DyHero::getHero(std::int64_t uniqueId) const {
  auto it = state_.heroes.find(uniqueId);
  return it == state_.heroes.end() ? nullptr : &it->second;
}

HeroData* DyHero::getHero(std::int64_t uniqueId) {
  auto it = state_.heroes.find(uniqueId);
  return it == state_.heroes.end() ? nullptr : &it->second;
}

void DyHero::reset() {
  state_ = State{};
  // The shop answer lives outside State, so the assignment above does not release it.
  msgShop.reset();
}

// Plain fields are replaced whatever the message holds, while optional ones overwrite only when
// present, so a partial update keeps the earlier star, equipment or treasure values. The id names
// cross over: the message's id is the unique id, stored as hero_id, and its hero_id is the static
// id, stored as id.
void DyHero::readMessage(HeroData& record, const ProtoHero& message) {
  record.hero_id = message.id;
  record.id = message.hero_id;
  record.exp = message.hero_exp;
  record.level = message.hero_level;
  record.breakup_level = message.breakup_level;
  record.position = message.position;
  record.morlball_info = message.morlball_info;
  record.cultivate_info = message.cultivate_info;
  record.special = message.special;
  // Attributes are rebuilt, so one the message no longer lists does not survive from the earlier
  // record.
  record.attr.clear();
  for (const AttrEntry& entry : message.attrs) record.attr.add(entry.attr_id, entry.attr_value);
  if (message.star) record.star = *message.star;
  if (message.advance) record.advance = *message.advance;
  if (message.equips) record.equips = *message.equips;
  if (message.treasure_id) record.treasure_id = *message.treasure_id;
  if (message.treasure_enhance_level) record.treasure_enhance_level = *message.treasure_enhance_level;
  if (message.treasure_refine_level) record.treasure_refine_level = *message.treasure_refine_level;
  if (message.hero_breach_level) record.hero_breach_level = *message.hero_breach_level;
  if (message.hero_breach_time) record.hero_breach_time = *message.hero_breach_time;
  if (message.special_change) record.special_change = *message.special_change;
  // Runes merge by position: a position absent from the message keeps its earlier level and
  // experience.
  for (const ProtoHero::Rune& rune : message.runes) {
    record.rune_levels[rune.pos] = rune.level;
    record.rune_exps[rune.pos] = rune.exp;
  }
  // Skill keys start at 1, so levels {4, 2} become key 1 = 4 and key 2 = 2. Keys past the
  // message's length keep their earlier values.
  for (std::size_t slot = 0; slot < message.skill_levels.size(); ++slot)
    record.skilllevels[static_cast<int>(slot) + 1] = message.skill_levels[slot];
}

// Starts from a blank record, so optional fields missing from the message take their defaults,
// whereas changeHero would keep the stored ones.
void DyHero::addProtoHero(const ProtoHero& message) {
  HeroData record;
  readMessage(record, message);
  state_.heroes[message.id] = std::move(record);
}

void DyHero::changeHero(std::int64_t uniqueId, const ProtoHero& message) {
  HeroData* record = getHero(uniqueId);
  // A message with id 0 is not applied, so the values that HeroUplevel, cultivateUplevel or
  // PetBallUpLevel wrote just before calling remain.
  if (!record || message.id == 0) return;
  readMessage(*record, message);
  record->hero_id = uniqueId;  // the record stays under its key
}

void DyHero::HeroUplevel(std::int64_t uniqueId, int level, std::int64_t exp, const ProtoHero& message) {
  if (HeroData* record = getHero(uniqueId)) {
    record->level = level;
    record->exp = exp;
  }
  // Runs last, so a message that carries a pet wins over the two values set above.
  changeHero(uniqueId, message);
}

bool DyHero::cultivateUplevel(std::int64_t uniqueId, int level, std::int64_t exp, const ProtoHero& message) {
  HeroData* record = getHero(uniqueId);
  if (!record) return false;
  // Read before the writes below, since the result compares against it: going from 3 to 4 gives
  // true, a repeated 4 gives false. A pet without cultivate info starts from 0.
  int old = record->cultivate_info ? record->cultivate_info->cultivate_level : 0;
  if (!record->cultivate_info) record->cultivate_info = CultivateInfo{};
  record->cultivate_info->cultivate_level = level;
  record->cultivate_info->cultivate_exp = exp;
  changeHero(uniqueId, message);
  return level > old;
}

void DyHero::PetBallUpLevel(std::int64_t uniqueId, std::int64_t exp, int level, const ProtoHero& message) {
  if (HeroData* record = getHero(uniqueId)) {
    if (!record->morlball_info) record->morlball_info = MorlballInfo{};
    record->morlball_info->level = level;
    record->morlball_info->exp = exp;
  }
  changeHero(uniqueId, message);
}

void DyHero::updateLevel(std::int64_t uniqueId, int level, std::int64_t exp) {
  if (HeroData* record = getHero(uniqueId)) {
    record->level = level;
    record->exp = exp;
  }
}

void DyHero::updateHeroExp(std::int64_t uniqueId, std::int64_t exp) {
  if (HeroData* record = getHero(uniqueId)) record->exp = exp;
}

void DyHero::updataPosition(std::int64_t uniqueId, int position) {
  if (HeroData* record = getHero(uniqueId)) record->position = position;
}

void DyHero::removeHero(std::int64_t uniqueId) {
  state_.heroes.erase(uniqueId);
  // The new mark goes with the pet, so isNewHero does not report an id that has left the
  // collection. The handbook entry stays.
  state_.new_heroes.erase(uniqueId);
}

// Kept under the unique id, as every lookup reads the collection; keyed by the static id, two
// copies of one kind would overwrite each other and neither could be found by its own id.
void DyHero::addHero(const HeroData& record) { state_.heroes[record.hero_id] = record; }

// The new mark takes the unique id, the handbook the static id. A kind collected for the first
// time fires RedDot twice, once inside addHandBookHeroe and once here; a further copy fires it
// only here.
void DyHero::onNewHero(const ProtoHero& message) {
  addProtoHero(message);
  addNewHero(message.id);
  addHandBookHeroe(message.hero_id);
  model_.services().fire(QelEvent::RedDot);
}

void DyHero::initHandBookHeroes(const std::vector<std::int64_t>& staticIds) {
  const Table* heroes = model_.config().index("st_hero").table();
  for (std::size_t r = 0; heroes && r < heroes->rowCount(); ++r) {
    Row row = heroes->row(r);
    if (row.num("career") > 0) {
      state_.handBook_heroes[row.integer("config_id")] = false;
      state_.new_handBook_heroes[row.integer("config_id")] = false;
    }
  }
  // Must follow the table pass, which writes false into its entries. The count below is the length
  // of the given list, and addHandBookHeroe goes on counting from there.
  for (std::int64_t id : staticIds) state_.handBook_heroes[id] = true;
  state_.nhandBook_number = static_cast<int>(staticIds.size());
}

void DyHero::initHandBookReward(const std::vector<std::int64_t>& rates) {
  const Table* rewards = model_.config().index("st_handbook_reward").table();
  for (std::size_t r = 0; rewards && r < rewards->rowCount(); ++r)
    state_.handBook_Reward[rewards->row(r).integer("rate")] = false;
  // Claims are marked after the table pass, which would otherwise set them back to unclaimed.
  for (std::int64_t rate : rates) state_.handBook_Reward[rate] = true;
}

void DyHero::addHandBookHeroe(std::int64_t staticId) {
  Row row = model_.config().row("st_hero", staticId);
  // Only rows with is_pet 1 are collected, and a kind already present is skipped, so the count
  // rises once per kind.
  if (!row || row.integer("is_pet") != 1 || ishanveHandBookHeroe(staticId)) return;
  state_.handBook_heroes[staticId] = true;
  state_.new_handBook_heroes[staticId] = true;
  state_.isHaveNewHandBook = true;
  ++state_.nhandBook_number;
  model_.services().fire(QelEvent::RedDot);
}

bool DyHero::ishanveHandBookHeroe(std::int64_t staticId) const {
  auto it = state_.handBook_heroes.find(staticId);
  return it != state_.handBook_heroes.end() && it->second;
}

bool DyHero::isNewHandBookHeroe(std::int64_t staticId) const {
  auto it = state_.new_handBook_heroes.find(staticId);
  return it != state_.new_handBook_heroes.end() && it->second;
}

void DyHero::clearNewBookHeroe() {
  for (auto& [id, mark] : state_.new_handBook_heroes) mark = false;
  state_.isHaveNewHandBook = false;
  state_.NewHandBookheroes_id = 0;
  model_.services().fire(QelEvent::RedDot);
}

bool DyHero::isHandBookReward(std::int64_t rate) const {
  auto it = state_.handBook_Reward.find(rate);
  return it != state_.handBook_Reward.end() && it->second;
}

void DyHero::addHandBookReward(std::int64_t rate) {
  state_.handBook_Reward[rate] = true;
  model_.services().fire(QelEvent::RedDot);
}

// A rate is both the reward's key and the collected count it asks for. With 12 collected, an
// unclaimed 10 gives true, while a claimed 10 and an unclaimed 15 give false.
bool DyHero::isHaveHandBookReward() const {
  for (const auto& [rate, claimed] : state_.handBook_Reward)
    if (!claimed && state_.nhandBook_number >= rate) return true;
  return false;
}

bool DyHero::isHavePet(std::int64_t staticId) const { return getPetAllNumber(staticId) > 0; }

int DyHero::getPetAllNumber(std::int64_t staticId) const {
  return static_cast<int>(std::count_if(state_.heroes.begin(), state_.heroes.end(),
                                        [&](const auto& entry) { return entry.second.id == staticId; }));
}

// Counts copies of a kind still at their starting experience, level, breakup, cultivation and ball
// values, leaving out one given pet. A copy at level 1 with 5 experience is not counted.
int DyHero::getPetNumber(std::int64_t staticId, std::int64_t excludedUniqueId) const {
  int count = 0;
  for (const auto& [uniqueId, pet] : state_.heroes) {
    if (pet.id != staticId || uniqueId == excludedUniqueId) continue;
    int cultivate = pet.cultivate_info ? pet.cultivate_info->cultivate_level : 0;
    // A pet without a ball record counts as having an untouched ball.
    int ballLevel = pet.morlball_info ? pet.morlball_info->level : 1;
    int ballWakeup = pet.morlball_info ? pet.morlball_info->wakeup_level : 0;
    if (pet.exp == 0 && pet.level == 1 && pet.breakup_level == 0 && cultivate == 0 && ballLevel == 1 &&
        ballWakeup == 0)
      ++count;
  }
  return count;
}

int DyHero::getPetQualityNumber23() const {
  int count = 0;
  for (const auto& [uniqueId, pet] : state_.heroes) {
    if (pet.position != 0) continue;
    Row row = model_.config().row("st_hero", pet.id);
    auto quality = row.integer("quality");
    if ((quality == 2 || quality == 3) && row.integer("type") != 3) ++count;
  }
  return count;
}

bool DyHero::isHaveCanWearPet() const {
  const TeamFormationData& team = model_.teamFormationData();
  for (const auto& [uniqueId, pet] : state_.heroes) {
    if (pet.position != 0) continue;
    auto type = model_.config().row("st_hero", pet.id).integer("type");
    // The team test takes the static id, so a second copy of a kind already in the team does not
    // count as wearable.
    if (type >= 0 && type <= 2 && !team.isHavePetInTeam(pet.id)) return true;
  }
  return false;
}

int DyHero::getAllPetMax() const { return model_.roleData().player_info().level < 50 ? 5 : 10; }

// Adds only the base offer_exp of pets at position 0; experience a pet has gained is left out,
// unlike in getdataExp.
double DyHero::allExpPet() const {
  double sum = 0;
  for (const auto& [uniqueId, pet] : state_.heroes) {
    if (pet.position != 0) continue;
    double offer = model_.config().row("st_hero", pet.id).num("offer_exp");
    if (offer > 0) sum += offer;
  }
  return sum;
}

double DyHero::getdataExp(std::int64_t uniqueId) const {
  const HeroData* pet = getHero(uniqueId);
  if (!pet) return 0;
  const ConfigData& config = model_.config();
  Row row = config.row("st_hero", pet->id);
  auto aptitude = row.integer("aptitude");
  if (aptitude == 0) return row.num("offer_exp");
  // The worth is the base offer, the current experience and the table's figure for each level from
  // 1 up to and including the pet's own. With an offer of 100, 20 experience, level 2 and table
  // figures of 50 and 60, it is 230.
  double exp = row.num("offer_exp") + static_cast<double>(pet->exp);
  for (int i = 1; i <= pet->level; ++i) exp += config.GetDoubleArray("st_hero_level_config", i, aptitude).num("exp");
  return exp;
}

std::vector<DyHero::PowerEntry> DyHero::getSortHeroes() const {
  std::vector<PowerEntry> list;
  for (const auto& [uniqueId, pet] : state_.heroes) {
    HeroData copy = pet;
    copy.getOurAttr(model_.config());
    list.push_back({pet.id, HeroChecks::getHeroFightPower(copy.attr.getFinalAttr(), copy.level)});
  }
  // Stable sorting keeps pets of equal power in map order, which is ascending unique id.
  std::stable_sort(list.begin(), list.end(), [](const PowerEntry& a, const PowerEntry& b) { return a.power > b.power; });
  return list;
}

}  // namespace app
