/*
 * Reads the carnival's table rows, splits them into reward slots and draws or toasts those slots.
 * The panels pick their rows with rowsOf, then pass each row through slot to drawSlot, while
 * reached tells them whether a day is open.
 */
#include "app/screens/Activity/SevenDayRows.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"

#include "engine/scene/Node.h"

namespace app::seven_day {

// Scans the whole table on each call and keeps table order. Without a model or table the result is
// empty, so callers' loops simply do nothing.
std::vector<Row> rowsOf(int day, int clientType) {
  std::vector<Row> out;
  auto* model = kitModel();
  const auto table = model ? model->config().load("st_seven_days_active") : nullptr;
  if (!table) return out;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    if (row.integer("day") == day && row.integer("client_type") == clientType) out.push_back(row);
  }
  return out;
}

Slot slot(const Row& row, int k) {
  // The slot number is the column suffix: k = 2 reads item_type2, item_id2 and item_number2.
  const std::string n = std::to_string(k);
  return {row.whole("item_type" + n), row.integer("item_id" + n), row.integer("item_number" + n)};
}

void drawSlot(engine::Node* node, const Slot& reward) {
  if (!node) return;
  UiMap cell = CellHelper::initWithNode(node->sharedPtr());
  CellHelper::setCell(cell, reward.type, reward.id, reward.number, true);
}

void toastRow(const Row& row) {
  for (int k = 1; k <= kSlots; ++k) {
    const Slot s = slot(row, k);
    if (s.id != 0) RewardTip::addToShow(s.type, s.id, s.number);
  }
}

bool reached(int day) {
  auto* model = kitModel();
  // With create_days at 3, days 1 to 3 are reached and day 4 is not. No model counts as not
  // reached.
  return model && day <= model->roleData().player_info().create_days;
}

}  // namespace app::seven_day
