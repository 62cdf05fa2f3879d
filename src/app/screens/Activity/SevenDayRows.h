#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The rows of st_seven_days_active that the carnival reads, and the reward cells of a row.
namespace seven_day {

inline constexpr int kSlots = 4;
// The login (client_type 1) or snap-up (client_type 2) rows of an account day.
std::vector<Row> rowsOf(int day, int clientType);
// A row's reward slot k (1 to 4); type 0 is an empty slot.
struct Slot {
  int type = 0;
  std::int64_t id = 0, number = 0;
};
Slot slot(const Row& row, int k);
// Draws a reward as the item cell under `node`, tap tips on.
void drawSlot(engine::Node* node, const Slot& reward);
// Queues a reward toast for every slot of `row` whose item id is not 0.
void toastRow(const Row& row);
// Whether an account day is reached (not after the account day).
bool reached(int day);

}  // namespace seven_day
}  // namespace app
