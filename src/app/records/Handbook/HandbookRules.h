#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace app::handbook {

// A collectable pet as the handbook sorts and filters it.
struct BookPet {
  std::int64_t id = 0;
  int quality = 0;
  int career = 0;
  std::int64_t handbookId = 0;  // catalogue number, the sort key
  bool collected = false;
};

inline constexpr int kCells = 24;     // reused head cells of the list
inline constexpr int kPerRow = 4;
inline constexpr float kPitch = 104;  // cell pitch in both directions
inline constexpr float kMinContent = 357;
inline constexpr int kShownUnclaimed = 5;  // unclaimed reward rows listed at once

// Type filter box (1 to 6): 1 every pet, 2 collected pets, 3 to 6 the careers 3, 1, 2, 4.
int careerOfTypeBox(int box);
// Quality button (1 to 6): 1 any (0), then the qualities 6 down to 2.
int qualityOfColorButton(int button);

// The pets passing both filters, by catalogue number.
std::vector<std::int64_t> filterPets(const std::vector<BookPet>& all, int typeBox, int colorButton);

// List geometry: the cell of list position i (from 1) sits at x and `below` points under the
// top of the content; the content height for n pets; the first row drawn when the list is
// scrolled `scrolled` points down from its top.
struct CellPlace {
  float x = 0;
  float below = 0;
};
CellPlace cellPlace(int i);
float contentHeight(int pets);
int firstRow(float scrolled);

// The reward rates listed: unclaimed ones first (the lowest five), then every claimed one, each
// part in ascending order.
std::vector<std::int64_t> rewardRows(std::vector<std::int64_t> rates, const std::function<bool(std::int64_t)>& claimed);

// part × 100 / total, 0 for an empty total.
float percentOf(int part, int total);

// The older handbook's quality blocks: qualities 6 down to 2 that have pets, a large block of
// ten places for more than five pets, else a small one of five; collected counts over the
// whole group.
struct QualityBlock {
  int quality = 0;
  bool large = false;
  std::vector<std::int64_t> shown;  // the group's first ten (or five) pets
  int collected = 0;
  int size = 0;
  float height() const { return large ? 225.f : 155.f; }
};
std::vector<QualityBlock> qualityBlocks(const std::vector<BookPet>& careerPets);

// "owned/6" of a recommended lineup: the main pet always counts.
int recommendedOwned(const std::vector<std::int64_t>& others, const std::function<bool(std::int64_t)>& owns);

}  // namespace app::handbook
