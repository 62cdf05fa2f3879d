/*
 * Turns st_maze rows into MazeNode values for the maze screens, all at once or one by id, and
 * opens the two purchase popups by handing named roads their arguments. Both readers go through
 * nodeOf, so a column added there reaches each of them.
 */
#include "app/screens/Strategy/MazeTable.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include <cstdint>
#include <utility>

namespace app {

namespace {

// Copies the columns as they stand, without checking ranges or filling in defaults of its own.
MazeNode nodeOf(const Row& row) {
  MazeNode node;
  node.config_id = row.whole("config_id");
  node.maze_id = row.whole("maze_id");
  node.maze_name = row.text("maze_name");
  node.event = row.whole("event");
  node.arg = row.whole("arg");
  node.auto_mark = row.whole("auto_mark");
  node.can_left = row.whole("can_left");
  node.can_right = row.whole("can_right");
  node.can_straight = row.whole("can_straight");
  node.maze_action_str = row.text("maze_action_str");
  return node;
}

constexpr int kChurchStore = 4;

}  // namespace

std::vector<MazeNode> mazeRows() {
  std::vector<MazeNode> rows;
  DyDataManager* model = kitModel();
  auto table = model ? model->config().load("st_maze") : nullptr;
  // A missing model and a missing table both end here with an empty list, so a caller can't tell
  // them from a table without rows.
  if (!table) return rows;
  for (std::size_t i = 0; i < table->rowCount(); ++i) rows.push_back(nodeOf(table->row(i)));
  return rows;
}

std::optional<MazeNode> mazeRow(int configId) {
  const Row row = kitRow("st_maze", configId);
  // An unknown id gives nullopt, not a node full of zeros.
  if (!row) return std::nullopt;
  return nodeOf(row);
}

void buyPointerDice() {
  // The church store's buy popup for the dice over the maze screen (not the store itself).
  if (!Roads::shared().has("StoreLayer.buyItem")) return MoveMessage::show(kitText("not_open"));
  // The road takes the item and the store kind as one pair; the braces fix its type as
  // std::int64_t and int, whatever type kDiceItem has.
  Roads::shared().take("StoreLayer.buyItem", std::make_pair(std::int64_t{DyMaze::kDiceItem}, int{kChurchStore}));
}

void buyDiamonds() { Roads::shared().take("PayUIlayer"); }

}  // namespace app
