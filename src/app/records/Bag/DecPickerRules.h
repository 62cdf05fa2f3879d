#pragma once

#include "app/records/Bag/DecomposeRules.h"

#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;

// The five pickers of the decomposer, one per tab, in tab order.
enum class DecPicker { Pets = 1, Materials, Balls, PetRebirth, TreasureRebirth };

// The candidates a picker lists on one of its tabs (1 or 2; pickers without tabs read tab 1),
// in the order they are shown:
// - pets: idle pets of quality 2 to 5 that are not food pets; tab 2 the pet chips of quality 2
//   to 5; both by quality, then id;
// - materials: tab 1 those of aptitude below 500 (bound to one equipment kind), tab 2 the rest;
//   by quality, then item id;
// - balls: by ball quality, then item id;
// - pet rebirth: idle pets that were raised in any way, by quality, then unique id;
// - treasure rebirth: unworn raised treasures, by unique id.
// A pet is named by its unique id, a stack by its item id, a treasure by its unique id.
std::vector<DecomposeSlot> pickerCandidates(const DyDataManager& model, DecPicker picker, int tab);

// Checks `entry` into the first empty slot; false (nothing changed) when all five are taken.
bool checkIntoSlots(DecomposeSlots& slots, const DecomposeSlot& entry);
// Empties the first slot holding `entry`; the other slots keep their places.
void uncheckFromSlots(DecomposeSlots& slots, const DecomposeSlot& entry);
bool slotsHold(const DecomposeSlots& slots, const DecomposeSlot& entry);

// What decomposing `entry` yields by the decomposition table: the row of the entry's kind and
// its own aptitude, times the stack's count (a pet counts once). 0 without a row.
std::int64_t decomposeFigure(const DyDataManager& model, const DecomposeSlot& entry);

// A percentage with at most one decimal, without trailing zeros ("12.5", "12").
std::string percentText(double value);

}  // namespace app
