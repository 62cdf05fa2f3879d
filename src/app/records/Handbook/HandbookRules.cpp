/*
 * Holds the handbook's filtering, ordering and list geometry as functions without shared state.
 * Filter boxes and buttons are first mapped to a career or quality, where 0 means no restriction.
 * Positions count from 1, and what a player owns or has claimed comes from the caller's callbacks.
 */
#include "app/records/Handbook/HandbookRules.h"

#include <algorithm>
#include <cmath>

namespace app::handbook {

int careerOfTypeBox(int box) {
  switch (box) {
    case 3: return 3;
    case 4: return 1;
    case 5: return 2;
    case 6: return 4;
    default: return 0;
  }
}

int qualityOfColorButton(int button) { return button >= 2 && button <= 6 ? 8 - button : 0; }

std::vector<std::int64_t> filterPets(const std::vector<BookPet>& all, int typeBox, int colorButton) {
  const int career = careerOfTypeBox(typeBox);
  const int quality = qualityOfColorButton(colorButton);
  std::vector<const BookPet*> kept;
  for (const BookPet& pet : all) {
    // Box 2 maps to career 0, so it filters by collection alone.
    if (typeBox == 2 && !pet.collected) continue;
    if (career != 0 && pet.career != career) continue;
    if (quality != 0 && pet.quality != quality) continue;
    kept.push_back(&pet);
  }
  // Pets with equal catalogue numbers keep their input order.
  std::stable_sort(kept.begin(), kept.end(), [](const BookPet* a, const BookPet* b) { return a->handbookId < b->handbookId; });
  std::vector<std::int64_t> ids;
  for (const BookPet* pet : kept) ids.push_back(pet->id);
  return ids;
}

CellPlace cellPlace(int i) {
  // 52 is half the pitch. Position 6 is the second cell of the second row: x 156, below 156.
  return {52 + kPitch * static_cast<float>((i - 1) % kPerRow), 52 + kPitch * static_cast<float>((i - 1) / kPerRow)};
}

float contentHeight(int pets) {
  // An empty list still counts as one row. Up to three rows (312) the minimum height applies; 13
  // pets need four rows, 416.
  const int rows = pets <= 0 ? 1 : (pets - 1) / kPerRow + 1;
  return std::max(kPitch * static_cast<float>(rows), kMinContent);
}

// Row 0 stays first until 164 points are scrolled; at 300, 240 / 104 rounds down to row 2.
int firstRow(float scrolled) { return std::max(0, static_cast<int>(std::floor((scrolled - 60) / kPitch))); }

std::vector<std::int64_t> rewardRows(std::vector<std::int64_t> rates, const std::function<bool(std::int64_t)>& claimed) {
  constexpr std::int64_t kClaimedShift = 99999;
  // The shift sorts claimed rates behind unclaimed ones as long as rates differ by less than
  // 99999: a claimed 10 compares as 100009. The callback runs many times during the sort and must
  // keep giving the same answers.
  std::stable_sort(rates.begin(), rates.end(), [&](std::int64_t a, std::int64_t b) {
    return (claimed(a) ? a + kClaimedShift : a) < (claimed(b) ? b + kClaimedShift : b);
  });
  std::vector<std::int64_t> kept;
  int unclaimed = 0;
  for (std::int64_t rate : rates) {
    if (claimed(rate)) kept.push_back(rate);
    else if (unclaimed++ < kShownUnclaimed) kept.push_back(rate);
  }
  return kept;
}

float percentOf(int part, int total) { return total <= 0 ? 0.f : static_cast<float>(part) * 100.f / static_cast<float>(total); }

std::vector<QualityBlock> qualityBlocks(const std::vector<BookPet>& careerPets) {
  std::vector<QualityBlock> blocks;
  for (int quality = 6; quality >= 2; --quality) {
    QualityBlock block;
    block.quality = quality;
    for (const BookPet& pet : careerPets) {
      if (pet.quality != quality) continue;
      ++block.size;
      if (pet.collected) ++block.collected;
      block.shown.push_back(pet.id);
    }
    if (block.size == 0) continue;
    block.large = block.size > 5;
    // The minimum matters because resize would otherwise pad a short group with zero ids: 7 pets
    // make a large block showing 7.
    block.shown.resize(std::min<std::size_t>(block.shown.size(), block.large ? 10 : 5));
    blocks.push_back(std::move(block));
  }
  return blocks;
}

int recommendedOwned(const std::vector<std::int64_t>& others, const std::function<bool(std::int64_t)>& owns) {
  // Starts at 1 for the main pet, so `others` must not contain it. Id 0 is skipped without asking
  // the callback.
  int owned = 1;
  for (std::int64_t id : others)
    if (id != 0 && owns(id)) ++owned;
  return owned;
}

}  // namespace app::handbook
