/*
 * Translates between tab positions and board numbers and picks each board's score label.
 * kTabBoards decides which boards have a tab, and both directions go through it.
 */
#include "app/records/Ranking/RankingBoards.h"

namespace app::ranking_boards {

namespace {
constexpr std::array<int, kTabs> kTabBoards = {101, 102, 103, 104, 105, 106, 107, 109, 110, 111};
const std::string kLabels = "UI/fanyi/renwu_vip_paihang/hpphui_zi";
}  // namespace

int boardOfTab(int tab) { return tab >= 1 && tab <= kTabs ? kTabBoards[static_cast<std::size_t>(tab - 1)] : 0; }

int tabOfBoard(int board) {
  // The search only proves that some tab carries the board; the result comes from the arithmetic,
  // which closes the gap at 108: 107 gives 7 and 109 gives 8.
  for (int tab = 1; tab <= kTabs; ++tab)
    if (boardOfTab(tab) == board) return board > 108 ? board - 101 : board - 100;
  return 0;
}

std::vector<int> shownTabs(bool worldBossOpen) {
  std::vector<int> tabs;
  // Tabs keep their own numbers, so without the world boss the list ends in 8, 10.
  for (int tab = 1; tab <= kTabs; ++tab)
    if (worldBossOpen || tab != kWorldBossTab) tabs.push_back(tab);
  return tabs;
}

ScoreLabel scoreLabel(int board) {
  switch (board) {
    case 101: case 102: case 103: return {kLabels + "2.png", 65};
    case 104: case 109: return {kLabels + "4.png", 65};
    case 105: return {kLabels + "5.png", 65};
    case 107: return {kLabels + "7.png", 106};
    case 110: return {kLabels + "9.png", 65};
    case kPetBoard: return {kLabels + "2.png", 65};
    default: return {"", 65};
  }
}

}  // namespace app::ranking_boards
