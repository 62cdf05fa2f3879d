/*
 * Works out the experience a pet needs per level, the levels a meal brings and the pets that may
 * serve as food. autoAdd() joins these: it narrows foodCandidates() to food pets, puts them into
 * empty slots and asks foodExp() and levelGain() before each one whether more is needed. A slot
 * holds a hero id, with 0 for empty. The model is only read; what changes is the caller's slot
 * vector.
 */
#include "app/records/Strengthen/PetLevelUpRules.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kPickableQuality = 2;
constexpr int kMainSlot = 1;
}  // namespace

int PetLevelUpRules::playerLevel() const { return static_cast<int>(model_.roleData().player_info().level); }

int PetLevelUpRules::openSlots() const { return model_.dyHero().getAllPetMax(); }

double PetLevelUpRules::nextNeedExp(const HeroData& pet, int level) const {
  const ConfigData& config = model_.config();
  int next = level + 1;
  const double top = config.constNumber("player_max_level");
  // Keeps the lookup inside the table: with a top of 100, levels 99 and 100 both read row 100. A
  // top of 0 sets no limit.
  if (top > 0) next = std::min(next, static_cast<int>(top));
  // The pet in the main slot follows the player's experience table, which is not split by
  // aptitude.
  if (pet.position == kMainSlot) return config.row("st_player_level_config", next).num("exp");
  const auto aptitude = config.row("st_hero", pet.id).integer("aptitude");
  return config.GetDoubleArray("st_hero_level_config", next, aptitude).num("exp");
}

int PetLevelUpRules::levelGain(const HeroData& pet, double foodExp) const {
  const int cap = std::min(playerLevel(), kPetLevelCap);
  double total = foodExp + static_cast<double>(pet.exp);
  int gain = 0;
  double need = nextNeedExp(pet, pet.level);
  // A missing row needs nothing and would loop for ever: it ends the count.
  while (pet.level + gain < cap && need > 0 && total >= need) {
    // Each level's need is paid before the next is looked up: 30 earned plus 300 of food against
    // needs of 100, 150 and 200 leaves 230, then 80, a gain of 2.
    ++gain;
    total -= need;
    need = nextNeedExp(pet, pet.level + gain);
  }
  // A pet already above the cap makes cap - pet.level negative; the outer max turns that into 0.
  return std::max(0, std::min(gain, cap - pet.level));
}

double PetLevelUpRules::foodExp(const std::vector<std::int64_t>& slots) const {
  double sum = 0;
  for (std::int64_t id : slots)
    if (id != 0) sum += model_.dyHero().getdataExp(id);
  return sum;
}

std::vector<std::int64_t> PetLevelUpRules::foodCandidates(std::int64_t subjectId) const {
  const ConfigData& config = model_.config();
  struct Candidate {
    std::int64_t id;
    std::int64_t type;
    std::int64_t quality;
  };
  std::vector<Candidate> list;
  for (const auto& [id, pet] : model_.dyHero().heroes()) {
    // The subject cannot eat itself, and pets with a position or with improvements other than
    // level are held back.
    if (id == subjectId || pet.position != 0 || HeroChecks::isImprovedNotLevel(pet)) continue;
    const Row row = config.row("st_hero", pet.id);
    const auto type = row.integer("type");
    const auto quality = row.integer("quality");
    if (type == kFoodPetHeroType || quality == kPickableQuality) list.push_back({id, type, quality});
  }
  // Higher types come first, then lower quality; the stable sort leaves ties in the order heroes()
  // yields them.
  std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
    return a.type != b.type ? a.type > b.type : a.quality < b.quality;
  });
  std::vector<std::int64_t> ids;
  for (const auto& c : list) ids.push_back(c.id);
  return ids;
}

bool PetLevelUpRules::autoAdd(std::int64_t subjectId, std::vector<std::int64_t>& slots) const {
  const HeroData* subject = model_.dyHero().getHero(subjectId);
  if (subject == nullptr) return false;
  const ConfigData& config = model_.config();
  std::vector<std::int64_t> food;
  for (std::int64_t id : foodCandidates(subjectId))
    if (config.row("st_hero", model_.dyHero().getHero(id)->id).integer("type") == kFoodPetHeroType) food.push_back(id);
  // Sorts by least experience and then by config id, the same order OneKeyUpgrade::forPet() uses.
  // The two should change together if both features are to pick the same pets.
  std::stable_sort(food.begin(), food.end(), [&](std::int64_t a, std::int64_t b) {
    const Row ra = config.row("st_hero", model_.dyHero().getHero(a)->id);
    const Row rb = config.row("st_hero", model_.dyHero().getHero(b)->id);
    if (ra.num("offer_exp") != rb.num("offer_exp")) return ra.num("offer_exp") < rb.num("offer_exp");
    return ra.integer("config_id") < rb.integer("config_id");
  });
  // False means no subject or no food pet. True does not promise a change, since the slots may
  // already be full.
  if (food.empty()) return false;
  auto next = food.begin();
  // The iterator only moves forward and passes over ids found in any slot, so pets the player
  // placed by hand are not added twice.
  for (auto& slot : slots) {
    if (slot != 0) continue;
    while (next != food.end() && std::find(slots.begin(), slots.end(), *next) != slots.end()) ++next;
    if (next == food.end()) break;
    // Tested with the food placed so far, before the next pet goes in: a level 10 pet of a level
    // 12 player takes no more once the gain is 2.
    if (subject->level + levelGain(*subject, foodExp(slots)) >= playerLevel()) break;
    slot = *next++;
  }
  return true;
}

}  // namespace app
