#pragma once

#include <string>
#include <vector>

namespace app {

class ConfigData;

// The boards of the strategy hub's rank window: which boards the reward table offers, how each
// board looks (tab picture, score title, score, lineup card) and the tab column's geometry.
namespace rank_layer_boards {

// What a board shows as its score.
enum class Score { None, Power, Score, TowerPosition, Members };

struct Look {
  int tabImage = 0;   // n of "UI/RankListUI/RankUI_button_%02d_*.png"; 0 for a board of no known kind
  int scoreTitle = 0; // entry of `Language.rankui.rank_name`; 0 hides the title and the score
  Score score = Score::None;
  bool lineupCard = false;  // a card with a team master opens the lineup card
};
Look lookOf(int board);

// One tab of the window: an `st_rank` class whose first row is shown.
struct Board {
  int type = 0;
  std::string name;
  bool showReward = false;  // the first tier names a place
};
// The classes whose first row has `IsShow` 1, smallest board number first.
std::vector<Board> boardList(const ConfigData& config);

// A tower progress of `hisLayer` cleared positions, 12 to a floor, as (floor, gate); nothing
// cleared reads as floor 1, gate 1.
struct TowerPosition {
  int floor = 1;
  int gate = 1;
};
TowerPosition towerPosition(int hisLayer);

// The tab column shows six tabs at a time.
inline constexpr int kTabsInView = 6;
// The column's content offset that brings tab `selected` (from 1) near its middle, held
// between the lowest offset (column height - content height) and 0.
float columnOffset(float columnHeight, float contentHeight, int selected, float tabHeight);

}  // namespace rank_layer_boards

}  // namespace app
