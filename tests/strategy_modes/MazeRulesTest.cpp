// The maze's rules: what reset keeps, the selection's cards, the start decision, the moves of
// each trigger, the arrival stories and the two-sided move handshake.
#include "app/records/Strategy/DyMaze.h"

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace app::maze_rules;

MazeNode node(int event, int fork, int l, int r, int s) {
  MazeNode n;
  n.config_id = 1002;
  n.maze_id = 1;
  n.event = event;
  n.auto_mark = fork;
  n.can_left = l;
  n.can_right = r;
  n.can_straight = s;
  return n;
}

TEST(Maze, ResetClearsOnlyTheOptions) {
  DyMaze maze;
  maze.maze.isOpenDivRem = true;
  maze.maze.isdivination = true;
  maze.Step = 7;
  maze.store_id = 2;
  maze.walk.endmaze = true;
  maze.reset();
  EXPECT_FALSE(maze.maze.isOpenDivRem);
  EXPECT_FALSE(maze.maze.isdivination);
  EXPECT_EQ(maze.Step, 7);
  EXPECT_EQ(maze.store_id, 2);
  EXPECT_TRUE(maze.walk.endmaze);
}

TEST(Maze, SelectionFromTheTable) {
  EXPECT_EQ(difficulty(10), 1);
  EXPECT_EQ(difficulty(11), 2);
  EXPECT_EQ(difficulty(20), 2);
  EXPECT_EQ(difficulty(21), 3);
  DyMaze maze;
  MazeNode start = node(1, 0, 0, 0, 1);
  start.arg = 3;
  MazeNode end = node(2, 0, 0, 0, 0);
  end.maze_name = "幽光迷宮";
  end.arg = 15;
  MazeNode start2 = start;
  start2.maze_id = 2;
  buildMazeData(maze.selection, {start, end, start2});
  EXPECT_EQ(maze.selection.maxOpenMaze, 2);
  EXPECT_EQ(maze.selection.mazeData[1].arg, 3);
  EXPECT_EQ(maze.selection.mazeData[1].start, 2);
  EXPECT_EQ(maze.selection.mazeData[1].maze_name, "幽光迷宮");

  // A walk under way in maze 2.
  maze.selection.curr_mazeid = 2;
  maze.maze_times = 1000;
  const Card two = card(maze, 2, 1600);
  EXPECT_EQ(two.time, Card::Time::Live);
  EXPECT_EQ(two.liveSeconds, 7200 - 600);
  EXPECT_TRUE(two.continueShown);
  EXPECT_FALSE(two.selectShown);
  EXPECT_TRUE(card(maze, 1, 1600).selectGreyed);
  EXPECT_EQ(select(maze, 1), Select::NotFinished);
  EXPECT_EQ(select(maze, 2), Select::Enter);
  const Card three = card(maze, 3, 1600);
  EXPECT_FALSE(three.open);
  EXPECT_EQ(select(maze, 3), Select::NotOpen);

  // No walk, a saved time text: the card of the last maze continues, the others look greyed
  // but still enter, since the server reported no walk.
  maze.maze_times = 0;
  maze.updata_times = "01:10:00";
  maze.selection.curr_mazeid = 1;
  maze.selection.isStart = true;
  EXPECT_EQ(card(maze, 1, 0).time, Card::Time::Saved);
  EXPECT_TRUE(card(maze, 1, 0).continueShown);
  EXPECT_TRUE(card(maze, 2, 0).selectGreyed);
  EXPECT_EQ(select(maze, 2), Select::Enter);
  maze.updata_times = "00:00:00";
  EXPECT_FALSE(card(maze, 2, 0).selectGreyed);
}

TEST(Maze, StartOrResume) {
  const MazeNode plain = node(0, 0, 0, 0, 1);
  const MazeNode wrongEnd = node(3, 0, 0, 0, 0);
  DyMaze::Walk walk;
  EXPECT_TRUE(sendsStart(walk, 0, nullptr)) << "no walk under way";
  EXPECT_FALSE(sendsStart(walk, 1002, &plain)) << "the first opening resumes a plain node";
  EXPECT_TRUE(sendsStart(walk, 1007, &wrongEnd)) << "the first opening at an end starts anew";
  EXPECT_TRUE(sendsStart(walk, 1002, nullptr)) << "a node the table lacks starts anew";
  walk.onceGoinMaze = false;
  EXPECT_FALSE(sendsStart(walk, 1007, &wrongEnd)) << "later openings resume at an end";
  walk.endmaze = true;
  EXPECT_TRUE(sendsStart(walk, 1002, &plain)) << "after a walk ended, whatever the node";
}

TEST(Maze, MovesOfEachTrigger) {
  const MazeNode fork = node(0, 1, 1, 0, 1);   // left and straight open
  const MazeNode oneWay = node(0, 0, 0, 1, 0);  // right only
  struct Case {
    Trigger trigger;
    bool divination;
    const MazeNode* at;
    Move move;
  } cases[] = {
      {Trigger::Button, false, &fork, {true, "STRAIGHT", false}},
      {Trigger::Divination, false, &fork, {true, "RANDOM", true}},
      {Trigger::Divination, false, &oneWay, {false, "", false}},
      {Trigger::AutoPrompt, false, &fork, {true, "LEFT", false}},
      {Trigger::AutoStep, false, &oneWay, {true, "RANDOM", false}},
      {Trigger::AutoStep, true, &fork, {true, "RANDOM", true}},
      {Trigger::AutoStep, true, &oneWay, {true, "RIGHT", false}},
      {Trigger::BoughtDice, false, &fork, {true, "RANDOM", true}},
      {Trigger::BoughtDice, false, &oneWay, {true, "RIGHT", false}},
  };
  for (const Case& c : cases) {
    const Move m = chooseMove(c.trigger, c.divination, *c.at, "STRAIGHT");
    EXPECT_EQ(m.send, c.move.send) << static_cast<int>(c.trigger);
    EXPECT_EQ(m.dir, c.move.dir) << static_cast<int>(c.trigger);
    EXPECT_EQ(m.buy_road, c.move.buy_road) << static_cast<int>(c.trigger);
  }
  // An auto walk with divination asks for a die even at a one-way node.
  EXPECT_TRUE(checksOf(Trigger::AutoStep, true).dice);
  EXPECT_FALSE(checksOf(Trigger::AutoStep, false).dice);
  EXPECT_FALSE(checksOf(Trigger::Button, true).dice);
}

TEST(Maze, ArrivalStories) {
  DyMaze::Walk walk;
  const MazeNode fork = node(0, 1, 1, 1, 0);
  const MazeNode plain = node(0, 0, 0, 0, 1);
  const MazeNode end = node(2, 0, 0, 0, 0);
  EXPECT_EQ(arrivalStories(walk, node(1, 0, 0, 0, 1), 0), std::vector<int>{151});
  EXPECT_EQ(arrivalStories(walk, fork, 3), std::vector<int>{152});
  EXPECT_TRUE(walk.isLCK);
  walk.isbuy = true;
  EXPECT_EQ(arrivalStories(walk, end, 4), std::vector<int>{157}) << "the fork story stays due at an end";
  EXPECT_TRUE(walk.isLCK);
  EXPECT_EQ(arrivalStories(walk, plain, 5), std::vector<int>{154}) << "a fork passed by divination";
  EXPECT_EQ(arrivalStories(walk, fork, 6), std::vector<int>{152});
  walk.isbuy = false;
  // The midway step at a fork: the pending story, then 155 and no fork story.
  EXPECT_EQ(arrivalStories(walk, fork, 20), (std::vector<int>{153, 155}));
  EXPECT_FALSE(walk.isLCK);
  EXPECT_EQ(arrivalStories(walk, plain, 21), std::vector<int>{});
  EXPECT_EQ(arrivalStories(walk, node(3, 0, 0, 0, 0), 22), std::vector<int>{156});
}

TEST(Maze, HandshakeShowsTheNodeOnlyOnceBothHalvesAreDone) {
  using Then = MoveHandshake::Then;
  MoveHandshake move;
  move.sent();
  EXPECT_EQ(move.replied(true), Then::Wait);
  EXPECT_EQ(move.animationEnded(), Then::ShowArrival);
  move.sent();
  EXPECT_EQ(move.animationEnded(), Then::Wait);
  EXPECT_EQ(move.replied(true), Then::ShowArrival);
  EXPECT_FALSE(move.moving());
  // A refused move gives the node's buttons back once the animation has ended.
  move.sent();
  EXPECT_EQ(move.replied(false), Then::Wait);
  EXPECT_EQ(move.animationEnded(), Then::ShowButtonsAgain);
  move.sent();
  EXPECT_EQ(move.animationEnded(), Then::Wait);
  EXPECT_EQ(move.replied(false), Then::ShowButtonsAgain);
  // An animation that ends with no move under way (the maze's opening) shows nothing.
  EXPECT_EQ(move.animationEnded(), Then::Wait);
  EXPECT_EQ(move.replied(true), Then::Wait);
}

}  // namespace
