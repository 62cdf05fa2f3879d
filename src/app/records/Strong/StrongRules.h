#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace app::strong {

// The ten growth kinds the get-stronger guide measures: equipment enhance, rank-up and
// awakening (1-3), treasure level-up and refining (4-5), pet level-up, breakthrough and
// bloodline (6-8), ball level-up and awakening (9-10).
inline constexpr int kKinds = 10;
inline constexpr int kPerRow = 3;
inline constexpr float kCardPitch = 250;
inline constexpr float kRowHeight = 138;
inline constexpr int kCardsInView = 9;
inline constexpr int kNoEquipment = 200;  // the equipment search starts here

// What the guide reads of one battle position.
struct Slot {
  int quality = 0;
  bool ownCharacter = false;  // the player's own character (st_hero type 4)
  int level = 0, breakup = 0, bloodline = 0, ballLevel = 0, ballWakeup = 0;
  std::vector<EquipEntry> equips;
  struct Treasure {
    int level = 0;
    int refine = 0;
  };
  std::optional<Treasure> attack, defence;
};

bool isCanShow(int kind, const Slot& slot);
// The two recommended kinds first (when shown), then every other shown kind in ascending order.
std::vector<int> kindsShown(int recommend1, int recommend2, const Slot& slot);

int currentValue(int kind, const Slot& slot);

// Where a card leads: a navigation id with its equipment or treasure place, or the lineup
// screen when a treasure is missing.
struct Jump {
  int navigationId = 0;
  std::optional<int> data{};
  bool lineup = false;
};
Jump jumpOf(int kind, const Slot& slot);

// Bars in per cent: 0 for a target of 0, full above it.
float cardPercent(int current, int target);
float powerPercent(double power, double maxPower);

// Card i (from 0): its centre in the scroll area of inner height `inner`.
struct Place {
  float x = 0;
  float y = 0;
};
Place cardPlace(int i, float inner);
float innerHeight(int cards, float visibleHeight);

std::string iconOf(int kind);

}  // namespace app::strong
