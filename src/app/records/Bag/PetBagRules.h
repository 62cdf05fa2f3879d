#pragma once

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/HeroData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace app {

class DyDataManager;

// The pet bag's three lists and the rules of its panel and grid.
struct PetBagLists {
  std::vector<HeroData> Pets;      // every owned pet but the food pets, the own character included
  std::vector<HeroData> PetFoods;  // pets whose st_hero type is 3
  std::vector<ItemData> PetChips;
  // The in-screen sell mode's lists: idle pets (and food pets) of quality 2 or lower whose
  // static id is above 2, each in its list's order.
  std::vector<HeroData> PetSells;
  std::vector<HeroData> PetFoodSells;
};

namespace pet_bag {

inline constexpr int kPerLine = 6;
inline constexpr int kCachedCells = 30;
inline constexpr float kCellWidth = 106, kCellHeight = 110, kMinHeight = 417;

// Lists in their orders: pets by slot rank, then a bond with a battle pet, quality (higher
// first), unique id; food pets the same with the static id last; chips by their target pet's
// slot, its bond, the chip quality and the chip id.
PetBagLists buildLists(const DyDataManager& model);

float gridHeight(std::size_t entries);
// Entry i (from 1): x, and the distance below the top of the grid.
std::pair<float, float> cellPlace(int i);
// The first grid row shown after scrolling `scrolled` points down.
int firstRow(float scrolled);

enum class Growth { LevelUp, Other };
// Whether the pet may enter a growth screen: the own character always, a food pet never; level
// up for every other pet, the other screens from quality 4 on.
bool isCanGoto(const DyDataManager& model, const HeroData* pet, Growth growth);
// The lineup pet a food pet feeds: the lowest level in battle slots 1 to 6 (the first slot of
// that level); 0 when no battle slot holds a pet.
std::int64_t foodTarget(const DyDataManager& model);

// The batch sale: candidates of a sell type (1 pets, 3 pet chips, 5 food pets), in quality
// order, the pre-ticked quality and the prices.
struct SaleRow {
  std::optional<HeroData> pet;
  std::optional<ItemData> chip;
  int quality = 0;
  bool isSele = false;
};
std::vector<SaleRow> saleRows(const DyDataManager& model, int sellType);
int preTicked(int sellType);
std::int64_t rowPrice(const DyDataManager& model, const SaleRow& row);
// What a pet, or a whole chip stack, sells for.
std::int64_t salePrice(const DyDataManager& model, const HeroData& pet);
std::int64_t salePrice(const DyDataManager& model, const ItemData& chip);
// A filter map ticks every row of a ticked quality and unticks all the others.
void applyFilter(std::vector<SaleRow>& rows, const std::map<int, bool>& qualities);
// The filter's boxes of a sell type and the quality each stands for, in box order.
std::vector<std::pair<const char*, int>> filterBoxes(int sellType);

}  // namespace pet_bag
}  // namespace app
