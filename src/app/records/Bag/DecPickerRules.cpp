/*
 * Lists what can be put into the decomposer, moves entries in and out of its five slots and works
 * out what an entry yields. pickerCandidates sends each picker to a helper that filters owned
 * entries against position, count or config data and returns them as DecomposeSlot values. The
 * same kind and id pair then passes through checkIntoSlots, slotsHold and uncheckFromSlots, and
 * decomposeFigure resolves it back to the owned entry. The slots belong to the caller; the model
 * is only read.
 */
#include "app/records/Bag/DecPickerRules.h"
#include "app/records/DataCenter/HeroTypes.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/TreasureData.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace app {

namespace {

using IT = Define::Item_Type;
constexpr std::int64_t kSharedMaterialAptitude = 500;

struct Ranked {
  std::int64_t quality;
  std::int64_t id;
  // Quality decides first and the id breaks ties, so the order is the same on each rebuild of the
  // list.
  bool operator<(const Ranked& o) const { return std::tie(quality, id) < std::tie(o.quality, o.id); }
};

// Sorts its own copy, then drops the quality: a slot carries just the kind and the id.
std::vector<DecomposeSlot> inOrder(IT kind, std::vector<Ranked> ranked) {
  std::sort(ranked.begin(), ranked.end());
  std::vector<DecomposeSlot> out;
  out.reserve(ranked.size());
  for (const auto& r : ranked) out.push_back({static_cast<int>(kind), r.id});
  return out;
}

bool decomposableQuality(std::int64_t quality) { return quality >= 2 && quality <= 5; }

const std::map<std::int64_t, ItemData>& store(const DyDataManager& model, IT kind) {
  // The function returns a reference, so an absent store needs an empty map that outlives the
  // call; a local one would dangle.
  static const std::map<std::int64_t, ItemData> none;
  const auto& stores = model.bagData().state().stores;
  auto it = stores.find(kind);
  return it == stores.end() ? none : it->second;
}

std::vector<DecomposeSlot> pets(const DyDataManager& model, bool rebirth) {
  std::vector<Ranked> ranked;
  for (const auto& [unique, pet] : model.dyHero().heroes()) {
    // A non-zero position means the pet is placed somewhere, so it is offered neither for
    // decomposing nor for rebirth.
    if (pet.position != 0) continue;
    const Row row = model.config().row("st_hero", pet.id);
    const auto quality = row.integer("quality");
    // The conditional covers the whole expression after the colon: for rebirth, being improved is
    // the sole test, and quality and food type apply to decomposing alone.
    const bool listed = rebirth ? HeroChecks::isImproved(pet) : decomposableQuality(quality) && row.integer("type") != kFoodPetHeroType;
    if (listed) ranked.push_back({quality, unique});
  }
  return inOrder(IT::PET, std::move(ranked));
}

// `keep` decides from the config row whether a stack is listed. Stacks with a count of zero or
// less are dropped before the row is read.
std::vector<DecomposeSlot> stacks(const DyDataManager& model, IT kind, const char* table, auto&& keep) {
  std::vector<Ranked> ranked;
  for (const auto& [id, item] : store(model, kind)) {
    if (item.number <= 0) continue;
    const Row row = model.config().row(table, id);
    if (keep(row)) ranked.push_back({row.integer("quality"), id});
  }
  return inOrder(kind, std::move(ranked));
}

std::vector<DecomposeSlot> treasures(const DyDataManager& model) {
  std::vector<DecomposeSlot> out;
  for (const auto& [unique, record] : model.treasureData().state().data)
    if (record.position == 0 && TreasureData::isImproved(record)) out.push_back({static_cast<int>(IT::TREASURE), unique});
  return out;  // the records are keyed by unique id, so already in order
}

}  // namespace

std::vector<DecomposeSlot> pickerCandidates(const DyDataManager& model, DecPicker picker, int tab) {
  switch (picker) {
    case DecPicker::Pets:
      if (tab == 2) return stacks(model, IT::PET_CHIP, "st_chip", [](const Row& r) { return decomposableQuality(r.integer("quality")); });
      return pets(model, false);
    case DecPicker::Materials:
      return stacks(model, IT::EQUIP_UP, "st_prop", [tab](const Row& r) {
        // Comparing two booleans serves both tabs with one test. Aptitude 500 gives true, which
        // matches tab 2; aptitude 300 gives false, which matches any other tab.
        return (r.integer("aptitude") >= kSharedMaterialAptitude) == (tab == 2);
      });
    case DecPicker::Balls: return stacks(model, IT::PET_BALL, "st_morlball", [](const Row&) { return true; });
    case DecPicker::PetRebirth: return pets(model, true);
    case DecPicker::TreasureRebirth: return treasures(model);
  }
  // Reached when picker holds a value outside the enumerators, for example after a cast from an
  // integer.
  return {};
}

bool slotsHold(const DecomposeSlots& slots, const DecomposeSlot& entry) {
  // Equality covers kind and id together, so a pet and a stack with the same number are not
  // confused.
  return std::find(slots.begin(), slots.end(), entry) != slots.end();
}

// Does not look for duplicates: an entry that is already held would take a second slot, so
// slotsHold is the test to make first.
bool checkIntoSlots(DecomposeSlots& slots, const DecomposeSlot& entry) {
  auto free = std::find_if(slots.begin(), slots.end(), [](const DecomposeSlot& s) { return s.kind == 0; });
  if (free == slots.end()) return false;
  *free = entry;
  return true;
}

void uncheckFromSlots(DecomposeSlots& slots, const DecomposeSlot& entry) {
  auto held = std::find(slots.begin(), slots.end(), entry);
  // Resetting to the default value frees the slot for checkIntoSlots, which looks for kind 0. An
  // entry that is not held changes nothing.
  if (held != slots.end()) *held = {};
}

std::int64_t decomposeFigure(const DyDataManager& model, const DecomposeSlot& entry) {
  const ConfigData& config = model.config();
  using D = Define::Decompose;
  D kind{};
  Row own;
  std::int64_t count = 1;
  switch (static_cast<IT>(entry.kind)) {
    case IT::PET: {
      const auto& heroes = model.dyHero().heroes();
      auto pet = heroes.find(entry.id);
      // A pet that is no longer owned yields 0, since its static id, and so its aptitude, can't be
      // found.
      if (pet == heroes.end()) return 0;
      kind = D::DEC_PET;
      own = config.row("st_hero", pet->second.id);
      break;
    }
    case IT::PET_CHIP: kind = D::DEC_PET_CHIP; own = config.row("st_chip", entry.id); break;
    case IT::EQUIP_UP: kind = D::DEC_EQUIP; own = config.row("st_prop", entry.id); break;
    case IT::PET_BALL: kind = D::DEC_PET_BALL; own = config.row("st_morlball", entry.id); break;
    default: return 0;
  }
  if (entry.kind != static_cast<int>(IT::PET)) {
    const ItemData* held = model.bagData().getItem(static_cast<IT>(entry.kind), entry.id);
    // A stack that is no longer in the bag counts as 0, which makes the whole figure 0. With a
    // decompose_num of 20, a stack of 3 gives 60 and a single pet gives 20.
    count = held ? held->number : 0;
  }
  const Row yield = config.GetDoubleArray("st_decompose", static_cast<std::int64_t>(kind), own.integer("aptitude"));
  return yield.integer("decompose_num") * count;
}

std::string percentText(double value) {
  // Rounding to whole tenths first keeps the digits exact: 12.5 becomes 125 and prints "12.5",
  // while 12.04 becomes 120 and prints "12" because the remainder is 0.
  const long long tenths = std::llround(value * 10);
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(std::llabs(tenths % 10));
  return out;
}

}  // namespace app
