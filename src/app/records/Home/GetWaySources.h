#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace app {

// Where an item comes from: one row of st_drop_show, with the order key of the list and, for a
// campaign stage, the tries left today.
struct DropSource {
  enum Kind {
    Stage = 1, Daily = 2, Mall = 3, Rob = 4, EquipShop = 5, TowerShop = 6, AwakenChest = 7, BallShop = 8,
    PrestigeShop = 9, PetShop = 10, CourageShop = 11, TenDraw = 12, GoldHand = 13
  };
  int kind = 0;
  std::int64_t arg = 0;  // the stage of a campaign row (0: any stage), else an order number
  std::int64_t key = 0;
  bool won = false;  // a campaign row's stage has been won
  int tries = 0;     // tries left today on a campaign row's stage
  bool operator==(const DropSource&) const = default;
};

// What the campaign rows are filtered by: the player's stages and the reset rules.
struct StageFacts {
  std::function<bool(int stage)> won;
  std::function<int(int stage)> triesLeft;
  std::function<int(int stage)> resetsMade;
  std::int64_t resetsPerDay = 0;          // the VIP level's daily resets of a stage
  std::vector<std::int64_t> resetPrices;  // the price of the n-th reset of a day at n - 1
  std::int64_t diamonds = 0;
};

// The table index the sources of an item kind are filed under; a pet's are under its fragments'.
int getWayIndex(int kind);

// The sources of the listed rows: campaign stages that can neither be played nor reset today are
// left out (a reset without a price is not possible); the rest ordered by kind, highest first,
// then by key, highest first. Campaign keys put won stages with tries first, then won stages that
// need a reset, then stages not won yet, each by ascending stage id.
std::vector<DropSource> getWaySources(const std::vector<Row>& rows, const StageFacts& stages);

// The list's inner height for that many rows, and the centre of row i (from 1).
float getWayListHeight(std::size_t rows);
float getWayRowY(std::size_t i, float height);

}  // namespace app
