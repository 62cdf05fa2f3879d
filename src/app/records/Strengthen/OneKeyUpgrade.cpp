/*
 * Builds a Subject from the data model for a pet, a treasure or a ball, then computes the previews
 * from it. The factories gather level, experience, cap, the `need` function and the ordered
 * fodder; the constructor takes the Subject over and settles the maximum count once. The previews
 * for a count use the first entries of the fodder list, so the order a factory leaves there
 * decides what is consumed. The `need` functions hold references to the model or its config, which
 * must therefore outlive the object.
 */
#include "app/records/Strengthen/OneKeyUpgrade.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Strengthen/PetLevelUpRules.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kExpTreasureType = 0;
}  // namespace

// The parameter has been moved from, so the body reads subject_ instead.
OneKeyUpgrade::OneKeyUpgrade(Subject subject) : subject_(std::move(subject)) {
  const double toCap = expToCap();
  if (toCap == 0 || subject_.fodder.empty()) return;
  double sum = 0;
  // Counts pieces until the cap is covered: with 250 missing and pieces of 100, the third brings
  // the sum to 300 and the maximum is 3. If all the fodder falls short, the maximum is the whole
  // list.
  for (const Fodder& f : subject_.fodder) {
    sum += f.exp;
    ++max_;
    if (sum >= toCap) break;
  }
}

double OneKeyUpgrade::expToCap() const {
  if (subject_.level >= subject_.cap) return 0;
  double sum = 0;
  for (int level = subject_.level; level < subject_.cap; ++level) sum += subject_.need(level);
  // Experience already earned in the current level is deducted: from level 3 to cap 5 with needs
  // of 100 and 200 and 40 earned, 260 are missing.
  return sum - subject_.exp;
}

double OneKeyUpgrade::expOf(int count) const {
  double sum = 0;
  // A count beyond the list is cut to its size, and a count of 0 or less gives 0.
  for (int i = 0; i < count && i < static_cast<int>(subject_.fodder.size()); ++i) sum += subject_.fodder[i].exp;
  return sum;
}

// Rounding is applied once to the total, not per piece, so fractions do not add up over many
// pieces.
std::int64_t OneKeyUpgrade::goldOf(int count) const { return static_cast<std::int64_t>(std::llround(expOf(count) * subject_.goldPerExp)); }

int OneKeyUpgrade::levelsGained(int count) const {
  // `need` covers a whole level, so the experience already earned is added first. With 40 earned,
  // 260 from fodder and needs of 100 and 200, the rest ends at exactly 0 and both levels count.
  double rest = expOf(count) + subject_.exp;
  int gained = 0;
  for (int level = subject_.level; level < subject_.cap; ++level) {
    rest -= subject_.need(level);
    if (rest < 0) break;
    ++gained;
  }
  return gained;
}

std::vector<std::pair<std::int64_t, std::int64_t>> OneKeyUpgrade::countsOf(int count) const {
  std::vector<std::pair<std::int64_t, std::int64_t>> counts;
  for (int i = 0; i < count && i < static_cast<int>(subject_.fodder.size()); ++i) {
    const std::int64_t key = subject_.fodder[i].configId;
    // A linear search keeps the pairs in the order first taken, which a map sorted by key would
    // lose.
    auto it = std::find_if(counts.begin(), counts.end(), [key](const auto& c) { return c.first == key; });
    if (it == counts.end()) counts.emplace_back(key, 1);
    else ++it->second;
  }
  return counts;
}

int OneKeyUpgrade::stepped(int count, int delta, int max) {
  // std::clamp requires its lower bound not to exceed the upper one, so a maximum below 1 has to
  // leave first. With a maximum of 30, 25 + 10 becomes 30 and 5 - 10 becomes 1.
  if (max <= 0) return count;
  return std::clamp(count + delta, 1, max);
}

std::optional<OneKeyUpgrade::Subject> OneKeyUpgrade::forPet(const DyDataManager& model) {
  const TFData* slot = model.teamFormationData().getCurSelePet();
  const HeroData* pet = slot ? model.dyHero().getHero(slot->hero_unique_id) : nullptr;
  if (pet == nullptr) return std::nullopt;
  const ConfigData& config = model.config();
  Subject s;
  s.variant = Variant::Pet;
  s.id = pet->hero_id;
  s.staticId = pet->id;
  s.level = pet->level;
  s.exp = static_cast<double>(pet->exp);
  // The pet may not outgrow the player, so the lower of the player's level and the fixed pet cap
  // applies.
  s.cap = std::min(static_cast<int>(model.roleData().player_info().level), PetLevelUpRules::kPetLevelCap);
  // The function captures a copy of the pet, so it does not depend on the hero record staying in
  // place.
  const HeroData subject = *pet;
  s.need = [&model, subject](int level) { return PetLevelUpRules(model).nextNeedExp(subject, level); };
  // Only food pets the food picker would offer: idle, unimproved and never the subject.
  for (std::int64_t id : PetLevelUpRules(model).foodCandidates(pet->hero_id)) {
    const Row row = config.row("st_hero", model.dyHero().getHero(id)->id);
    if (row.integer("type") == kFoodPetHeroType) s.fodder.push_back({id, row.integer("config_id"), row.num("offer_exp")});
  }
  // Pieces with the least experience go first. Among equals the config id decides, which keeps
  // pets of the same kind together.
  std::stable_sort(s.fodder.begin(), s.fodder.end(), [](const Fodder& a, const Fodder& b) {
    return a.exp != b.exp ? a.exp < b.exp : a.configId < b.configId;
  });
  return s;
}

std::optional<OneKeyUpgrade::Subject> OneKeyUpgrade::forTreasure(const DyDataManager& model) {
  const auto [treasure, uniqueId] = model.teamFormationData().getCurSeleTreasure();
  if (treasure == nullptr) return std::nullopt;
  const ConfigData& config = model.config();
  Subject s;
  s.variant = Variant::Treasure;
  s.id = uniqueId;
  s.staticId = treasure->treasure_id;
  s.level = treasure->level;
  s.exp = static_cast<double>(treasure->exp);
  s.cap = TeamGrowthCaps::getBaoJuLVMAX();
  const auto quality = config.row("st_treasure", treasure->treasure_id).integer("quality");
  // A row is filed under the level it reaches, hence level + 1 for the step that starts at
  // `level`.
  s.need = [&config, quality](int level) { return config.GetDoubleArray("st_treasure_uplevel", level + 1, quality).num("exp"); };
  for (const auto& [id, record] : model.treasureData().state().data) {
    const Row row = config.row("st_treasure", record.treasure_id);
    // Leaves out the subject itself, treasures with a position other than 0 and those of another
    // type.
    if (id != uniqueId && record.position == 0 && row.integer("type") == kExpTreasureType)
      s.fodder.push_back({id, record.treasure_id, model.treasureData().getdataExp(id)});
  }
  std::stable_sort(s.fodder.begin(), s.fodder.end(), [](const Fodder& a, const Fodder& b) { return a.exp < b.exp; });
  return s;
}

std::optional<OneKeyUpgrade::Subject> OneKeyUpgrade::forBall(const DyDataManager& model) {
  const TFData* slot = model.teamFormationData().getCurSelePet();
  const MorlballInfo* ball = model.teamFormationData().getCurSeleBall();
  if (slot == nullptr || ball == nullptr) return std::nullopt;
  const ConfigData& config = model.config();
  Subject s;
  s.variant = Variant::Ball;
  s.id = slot->hero_unique_id;
  s.staticId = ball->morlball_id;
  s.level = ball->level;
  s.exp = static_cast<double>(ball->exp);
  s.cap = TeamGrowthCaps(model).getPetBallMAX().first;
  s.goldPerExp = kBallGoldPerExp;
  const auto aptitude = config.row("st_morlball", ball->morlball_id).integer("aptitude");
  s.need = [&config, aptitude](int level) { return config.GetDoubleArray("st_morlball_uplevel", level + 1, aptitude).num("exp"); };
  // Each unit becomes its own entry, so a count can stop partway through a stack: three units of
  // one item make three equal entries, which countsOf() folds back into one pair with 3. The order
  // is that of kBallExpItems, with no sorting afterwards.
  for (std::int64_t item : BagData::kBallExpItems) {
    const double exp = config.row("st_prop", item).num("param1");
    for (std::int64_t unit = model.bagData().itemNum(item, Define::Item_Type::ITEM); unit > 0; --unit) s.fodder.push_back({item, item, exp});
  }
  return s;
}

std::optional<OneKeyUpgrade::Subject> OneKeyUpgrade::forVariant(const DyDataManager& model, Variant variant) {
  switch (variant) {
    case Variant::Pet: return forPet(model);
    case Variant::Treasure: return forTreasure(model);
    case Variant::Ball: return forBall(model);
  }
  // Reached only by a value outside the enumerators.
  return std::nullopt;
}

}  // namespace app
