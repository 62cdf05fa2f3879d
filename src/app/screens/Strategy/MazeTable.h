#pragma once

#include "app/records/Strategy/DyMaze.h"

#include <optional>
#include <vector>

namespace app {

// The maze's rows of st_maze as the screens read them (empty while no tables are loaded).
std::vector<MazeNode> mazeRows();
std::optional<MazeNode> mazeRow(int configId);
// The pointer dice's purchase: the church store's buy popup for them, over the screen.
void buyPointerDice();
// The buy-diamonds popup over the maze screen (the recharge screen is another road).
void buyDiamonds();

}  // namespace app
