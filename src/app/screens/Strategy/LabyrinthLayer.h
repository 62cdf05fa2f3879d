#pragma once

#include "app/records/Strategy/DyMaze.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ArmatureNode;
}

namespace app {

// The walk screen of one maze: the node where the walk stands as a still of the maze's
// animation, a button for each open way, the divination at forks, the auto walk, the walk's
// countdown (two hours from its start), the player's maze points, diamonds and pointer dice,
// and the maze shop's button while an offer waits. A step is the server's: the next node shows
// once both its reply and the walk animation are done; a refused step gives the node's buttons
// back. Arrivals tell their stories and show the step's rewards; the correct end holds a chest,
// both ends a portal that ends the walk.
class LabyrinthLayer : public UILayer {
 public:
  LabyrinthLayer();
  void onExit() override;

  // Starts or resumes the walk at the node the server named (0: none) in maze `mazeNumber`.
  void startMaze(int node, int mazeNumber);
  void startMazeInit(int node, int mazeNumber);

  void directionEvent(const std::string& dir);
  void divinationEvent();
  void setAuto(bool on);
  void autoFun(const MazeNode& node);
  void diceCallfunc();
  void onMoveMentCompelte();
  void tapChest();
  void tapPortal();
  void tapShop();
  void mazeStoreClose();

  bool moving() const { return handshake_.moving(); }
  bool buttonsShown() const;
  bool chestShown() const;
  bool portalShown() const;
  const std::vector<int>& storiesTold() const { return told_; }
  int mazeNumber() const { return mazeNumber_; }

 private:
  DyMaze* maze() const;
  engine::ArmatureNode* animation() const;
  void showNode(const MazeNode& node);
  void walkBtn(const MazeNode& node);
  void walkBtnHide();
  void arrivalsEnd();
  void lockScreen(bool locked);
  void transitionIconStart(const MazeNode& node);
  void transitionIcon(const MazeNode& node, std::function<void()> continuation);
  void mazeTypeEvent(const MazeNode& node);
  void addStory(std::vector<int> ids, std::size_t next, const MazeNode& node);
  void rewardShow();
  bool isMazeEnough();
  bool isBeaconDiceEnough();
  void sendMsg(bool buyRoad, const std::string& dir);
  void onGetSMoveToNext();
  void afterRefusal();
  void database();
  void portal();
  void endWalk();
  void mazeStoreEvent(bool fromServer);
  void timeSurplus(std::int64_t seconds);
  void updateTop();
  std::optional<MazeNode> current() const;
  void runMove(maze_rules::Trigger trigger, const std::string& buttonDir = "");

  int mazeNumber_ = 1;
  std::int64_t time_ = DyMaze::kWalkSeconds;
  maze_rules::MoveHandshake handshake_;
  std::shared_ptr<engine::ArmatureNode> ownAnimation_;
  std::vector<int> told_;
  bool awaitingDice_ = false;
  bool locked_ = false;
  engine::TimerHandle countdown_{};
};

}  // namespace app
