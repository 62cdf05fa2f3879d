#pragma once

#include <array>
#include <string>
#include <vector>

namespace app {

// The boards of the ranking list: the board number each of the ten tabs carries, which tab a
// board highlights, where the tabs stand, and how a board labels its score.
namespace ranking_boards {

inline constexpr int kTabs = 10;
inline constexpr int kWorldBossTab = 9;
inline constexpr int kFirstBoard = 101;
inline constexpr int kLeagueBoard = 106;
inline constexpr int kPetBoard = 111;
inline constexpr int kTowerBoard = 105;

// The board of tab n (1 to 10): 101 to 107, then 109, 110 and 111.
int boardOfTab(int tab);
// The tab a board highlights: tag - 101 above 108, tag - 100 otherwise; 0 for a board no tab
// carries (108, unknown numbers).
int tabOfBoard(int board);
// The tabs in slot order: all ten while the world boss is open, otherwise without tab 9, the
// others closed up.
std::vector<int> shownTabs(bool worldBossOpen);

// The score label of a player row: its picture ("" keeps the layout's) and its width.
struct ScoreLabel {
  std::string image;
  float width = 65;
};
ScoreLabel scoreLabel(int board);

}  // namespace ranking_boards

}  // namespace app
