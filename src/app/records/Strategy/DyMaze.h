#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A node of st_maze: where the walk stands, which ways are open and the movement of the
// maze's animation that shows it.
struct MazeNode {
  int config_id = 0;
  int maze_id = 0;
  std::string maze_name;
  int event = 0;
  int arg = 0;
  int auto_mark = 0;
  int can_left = 0;
  int can_right = 0;
  int can_straight = 0;
  std::string maze_action_str;
};

// A reward of the move that carried one, kept for the chest of the correct end.
struct MazeReward {
  int reward_type = 0;
  int item_id = 0;
  std::int64_t number = 0;
  bool operator==(const MazeReward&) const = default;
};

// The maze's state: the player's walk options (the only part `reset` clears), the counters of
// the walk under way, and the state the selection and walk screens keep for the whole run of
// the client (it outlives their closing).
class DyMaze {
 public:
  static constexpr int EVENT_TYPE_ZERO = 0;
  static constexpr int EVENT_TYPE_ONE = 1;    // start
  static constexpr int EVENT_TYPE_TWO = 2;    // correct end
  static constexpr int EVENT_TYPE_THREE = 3;  // wrong end
  static constexpr int EVENT_TYPE_FOUR = 4;   // reward
  static constexpr int MAZE_AUTOMARK_ONE = 1;
  static constexpr int MAZE_ID_ZERO = 0;
  static constexpr int activeType = 17;
  static constexpr int kWalkSeconds = 7200;
  static constexpr int kDiceItem = 30030;
  static constexpr int kDiceStore = 4;
  static constexpr int kMidwayStep = 30 * 2 / 3;

  struct Options {
    bool isdivination = false;
    std::string direction;
    bool isOpenDivRem = false;
    bool isOpenDiv = false;
    bool isauto = false;
  };
  Options maze;

  int M = 1;
  int Step = 0;
  std::int64_t maze_times = 0;
  int mazeid = 0;
  int store_id = 0;
  std::string updata_times = "00:00:00";
  std::int64_t maze_duration = 0;
  int maze_drop_ratio = 1;

  // The selection's state of the run.
  struct Selection {
    struct Maze {
      std::string maze_name;
      int start = 1;  // difficulty 1 to 3
      int arg = 0;    // the start row's base of the step cost
    };
    std::map<int, Maze> mazeData;
    int maxOpenMaze = 0;
    int mazeLine = 3;
    int mazeid_mark = 0;
    int curr_mazeid = 0;
    bool isStart = false;
  };
  Selection selection;

  // The walk screen's state of the run.
  struct Walk {
    std::optional<int> mazeid_mark;
    bool endmaze = false;
    bool onceGoinMaze = true;
    bool isbuy = false;
    bool isLCK = false;
    bool isReceiveReward = false;
    std::vector<MazeReward> rewardTempData;
    bool isOpenMazeStore = false;
    bool isOpenStoreMsg = false;
    int propNumber = 5;
  };
  Walk walk;

  // Only the options go: the counters and the run's state stay.
  void reset() { maze = Options{}; }
  // The whole state back to the start of a run (a new login of another account).
  void restart() { *this = DyMaze(); }
};

namespace maze_rules {

// The difficulty stars of a maze by its correct end's arg: 1 up to 10, 2 up to 20, else 3.
int difficulty(int arg);
// Builds the selection's mazes from the table: names and difficulty from the correct ends, the
// step base from the starts.
void buildMazeData(DyMaze::Selection& selection, const std::vector<MazeNode>& rows);

bool isEnd(const MazeNode& node);
bool isFork(const MazeNode& node);
// The first open way: LEFT, else RIGHT, else STRAIGHT ("" when none is open).
std::string redirection(const MazeNode& node);

// How a selection card looks.
struct Card {
  bool open = false;
  enum class Time { Hidden, Live, Saved } time = Time::Hidden;
  bool continueShown = false;
  bool selectShown = true;
  bool selectGreyed = false;
  std::int64_t liveSeconds = 0;
};
Card card(const DyMaze& maze, int mazeId, std::int64_t now);
enum class Select { NotOpen, Enter, NotFinished };
Select select(const DyMaze& maze, int mazeId);

// Whether the walk screen starts a new walk (true) or resumes at the node the server named.
bool sendsStart(const DyMaze::Walk& walk, int node, const MazeNode* row);

// What a move trigger sends.
enum class Trigger { Button, Divination, AutoPrompt, AutoStep, BoughtDice };
struct Move {
  bool send = false;       // false: the divination at a one-way node toasts one_way_only
  std::string dir;
  bool buy_road = false;
};
Move chooseMove(Trigger trigger, bool isdivination, const MazeNode& node, const std::string& buttonDir = "");
// The checks a trigger runs before its move: maze points, then pointer dice.
struct Checks {
  bool points = true;
  bool dice = false;
};
Checks checksOf(Trigger trigger, bool isdivination);

// The stories of an arrival (ids of st_story), updating the pending fork story.
std::vector<int> arrivalStories(DyMaze::Walk& walk, const MazeNode& node, int step);

// The two halves of a move: the server's reply and the walk animation; the next node is shown
// once both are done, whichever comes last. A refused reply gives the node's buttons back
// once the animation has ended.
class MoveHandshake {
 public:
  enum class Then { Wait, ShowArrival, ShowButtonsAgain };
  void sent() {
    moving_ = true;
    reply_ = false;
    animation_ = false;
    refused_ = false;
  }
  Then animationEnded();
  Then replied(bool successWithNode);
  bool moving() const { return moving_; }

 private:
  bool moving_ = false;
  bool reply_ = false;
  bool animation_ = false;
  bool refused_ = false;
};

}  // namespace maze_rules

}  // namespace app
