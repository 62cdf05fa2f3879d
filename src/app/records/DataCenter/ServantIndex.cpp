/*
 * Ranks held pets by a freshly computed power to decide which one stands for its kind. Each lookup
 * walks the whole pet collection and keeps no result between calls. Both servant overloads go
 * through uniqueId, while sortedServants takes the winners of all kinds from one walk by chosen.
 */
#include "app/records/DataCenter/ServantIndex.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/HeroData.h"

#include <algorithm>
#include <map>

namespace app::ServantIndex {

double power(const DyDataManager& model, const HeroData& pet) {
  // getOurAttr works on a copy because the held pet is const here.
  HeroData copy = pet;
  copy.getOurAttr(model.config());
  return HeroChecks::getHeroFightPower(copy.attr.getFinalAttr(), copy.level);
}

namespace {

// The chosen pet of every held kind with its power; the map walks unique ids in order, so the
// smaller unique id wins among equal powers.
std::map<std::int64_t, std::pair<std::int64_t, double>> chosen(const DyDataManager& model) {
  std::map<std::int64_t, std::pair<std::int64_t, double>> best;
  for (const auto& [unique, pet] : model.dyHero().heroes()) {
    const double p = power(model, pet);
    auto it = best.find(pet.id);
    // The strict comparison keeps the earlier pet on a tie: ids 5 and 9, both at power 300, leave
    // 5 chosen.
    if (it == best.end() || p > it->second.second) best[pet.id] = {unique, p};
  }
  return best;
}

}  // namespace

std::int64_t uniqueId(const DyDataManager& model, std::int64_t staticId) {
  std::int64_t found = 0;
  double bestPower = 0;
  for (const auto& [unique, pet] : model.dyHero().heroes()) {
    if (pet.id != staticId) continue;
    const double p = power(model, pet);
    // The first match is taken whatever its power, so a pet of power 0 is still found.
    if (found == 0 || p > bestPower) {
      found = unique;
      bestPower = p;
    }
  }
  return found;
}

const HeroData* servant(const DyDataManager& model, std::int64_t staticId) {
  const std::int64_t unique = uniqueId(model, staticId);
  return unique == 0 ? nullptr : model.dyHero().getHero(unique);
}

HeroData* servant(DyDataManager& model, std::int64_t staticId) {
  const std::int64_t unique = uniqueId(model, staticId);
  return unique == 0 ? nullptr : model.dyHero().getHero(unique);
}

std::vector<DyHero::PowerEntry> sortedServants(const DyDataManager& model) {
  std::vector<DyHero::PowerEntry> list;
  for (const auto& [staticId, pick] : chosen(model)) list.push_back({staticId, pick.second});
  // Stability matters: equal powers keep the map's ascending static id order.
  std::stable_sort(list.begin(), list.end(), [](const DyHero::PowerEntry& a, const DyHero::PowerEntry& b) { return a.power > b.power; });
  return list;
}

}  // namespace app::ServantIndex
