/*
 * Decides what the maze selection and walk screens show and send. buildMazeData fills the
 * selection that card and select judge by, so it has to run before them. During a walk, sendsStart
 * picks start or resume, chooseMove and checksOf turn a trigger into a request, MoveHandshake
 * waits for reply and animation, and arrivalStories names the stories of the node reached.
 */
#include "app/records/Strategy/DyMaze.h"

#include <algorithm>

namespace app::maze_rules {

int difficulty(int arg) { return arg <= 10 ? 1 : arg <= 20 ? 2 : 3; }

void buildMazeData(DyMaze::Selection& selection, const std::vector<MazeNode>& rows) {
  for (const MazeNode& row : rows) {
    if (row.event == DyMaze::EVENT_TYPE_TWO) {
      // Start and end rows may come in either order, since each creates the maze's entry if needed
      // and fills only its own fields.
      auto& maze = selection.mazeData[row.maze_id];
      maze.maze_name = row.maze_name;
      maze.start = difficulty(row.arg);
    } else if (row.event == DyMaze::EVENT_TYPE_ONE) {
      selection.mazeData[row.maze_id].arg = row.arg;
    }
  }
  // The map is ordered by id, so its last key is the highest maze in the table.
  selection.maxOpenMaze = selection.mazeData.empty() ? 0 : selection.mazeData.rbegin()->first;
}

bool isEnd(const MazeNode& node) { return node.event == DyMaze::EVENT_TYPE_TWO || node.event == DyMaze::EVENT_TYPE_THREE; }
bool isFork(const MazeNode& node) { return node.auto_mark == DyMaze::MAZE_AUTOMARK_ONE; }

std::string redirection(const MazeNode& node) {
  if (node.can_left == 1) return "LEFT";
  if (node.can_right == 1) return "RIGHT";
  if (node.can_straight == 1) return "STRAIGHT";
  return "";
}

Card card(const DyMaze& maze, int mazeId, std::int64_t now) {
  const auto& s = maze.selection;
  Card c;
  c.open = mazeId <= s.maxOpenMaze;
  if (!c.open) {
    c.selectGreyed = true;
    return c;
  }
  // A running walk is tested before the saved one, so the live countdown wins for the current
  // maze.
  if (maze.maze_times != 0 && s.curr_mazeid == mazeId) {
    c.time = Card::Time::Live;
    c.liveSeconds = std::max<std::int64_t>(0, DyMaze::kWalkSeconds - (now - maze.maze_times));
    c.continueShown = true;
    c.selectShown = false;
    return c;
  }
  if (maze.updata_times != "00:00:00") {
    if (s.curr_mazeid == mazeId) {
      c.time = Card::Time::Saved;
      c.continueShown = true;
      c.selectShown = false;
    } else {
      // Another maze holds the saved walk, so this one cannot be picked.
      c.selectGreyed = true;
    }
    return c;
  }
  // Reached without a saved walk: a running walk in another maze greys this card.
  c.selectGreyed = maze.maze_times != 0;
  return c;
}

Select select(const DyMaze& maze, int mazeId) {
  if (mazeId > maze.selection.maxOpenMaze) return Select::NotOpen;
  // With a walk started, every open maze passes; otherwise only the current one does.
  if (maze.selection.isStart || mazeId == maze.selection.curr_mazeid) return Select::Enter;
  return Select::NotFinished;
}

bool sendsStart(const DyMaze::Walk& walk, int node, const MazeNode* row) {
  // A node the table lacks cannot be shown: a new walk starts instead.
  if (node != 0 && row == nullptr) return true;
  // The first entry of the run trusts the server's node and starts anew only if that node is an
  // end. Later entries go by endmaze instead.
  if (walk.onceGoinMaze && node != 0) return isEnd(*row);
  return walk.endmaze || node == 0;
}

Checks checksOf(Trigger trigger, bool isdivination) {
  switch (trigger) {
    case Trigger::Button: return {true, false};
    case Trigger::Divination: return {true, true};
    case Trigger::AutoPrompt:
    case Trigger::AutoStep: return {true, isdivination};
    case Trigger::BoughtDice: return {true, false};
  }
  return {};
}

Move chooseMove(Trigger trigger, bool isdivination, const MazeNode& node, const std::string& buttonDir) {
  const bool fork = isFork(node);
  switch (trigger) {
    case Trigger::Button: return {true, buttonDir, false};
    case Trigger::Divination:
      if (!fork) return {false, "", false};
      return {true, "RANDOM", true};
    case Trigger::AutoPrompt:
    case Trigger::AutoStep:
      // With divination, a fork is bought and left to the server as RANDOM, and a one-way node
      // uses its open way. Without it the two are swapped: the fork takes its first open way and
      // nothing is bought.
      if (isdivination) return fork ? Move{true, "RANDOM", true} : Move{true, redirection(node), false};
      return fork ? Move{true, redirection(node), false} : Move{true, "RANDOM", false};
    case Trigger::BoughtDice: return fork ? Move{true, "RANDOM", true} : Move{true, redirection(node), false};
  }
  return {};
}

std::vector<int> arrivalStories(DyMaze::Walk& walk, const MazeNode& node, int step) {
  switch (node.event) {
    case DyMaze::EVENT_TYPE_ONE: return {151};
    case DyMaze::EVENT_TYPE_TWO: return {157};
    case DyMaze::EVENT_TYPE_THREE: return {156};
    default: break;
  }
  std::vector<int> stories;
  // Set on arriving at a fork, this flag makes the next arrival tell how the fork went. It is
  // cleared before the fork test below, which may set it again when forks follow each other.
  if (walk.isLCK) {
    walk.isLCK = false;
    stories.push_back(walk.isbuy ? 154 : 153);
  }
  // Step 20 (30 * 2 / 3) takes the midway story in place of the fork story, and then leaves the
  // flag unset.
  if (step == DyMaze::kMidwayStep) {
    stories.push_back(155);
  } else if (isFork(node)) {
    walk.isLCK = true;
    stories.push_back(152);
  }
  return stories;
}

MoveHandshake::Then MoveHandshake::animationEnded() {
  animation_ = true;
  if (!moving_) return Then::Wait;
  // The refusal came during the animation, so the buttons were held back until now.
  if (refused_) {
    moving_ = false;
    return Then::ShowButtonsAgain;
  }
  if (!reply_) return Then::Wait;
  moving_ = false;
  return Then::ShowArrival;
}

MoveHandshake::Then MoveHandshake::replied(bool successWithNode) {
  // A reply with no move pending is ignored, so it cannot trigger a second arrival.
  if (!moving_) return Then::Wait;
  if (successWithNode) {
    reply_ = true;
  } else {
    refused_ = true;
  }
  if (!animation_) return Then::Wait;
  moving_ = false;
  return successWithNode ? Then::ShowArrival : Then::ShowButtonsAgain;
}

}  // namespace app::maze_rules
