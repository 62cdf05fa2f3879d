#pragma once

#include "app/screens/kit/UiMap.h"

#include <vector>

namespace pro_rank {
class SGetRankList;
class RankData;
class GuildRankData;
class HeroRankData;
}  // namespace pro_rank

namespace app {

// The tab column and the list of the ranking layout "renwu_vip_paihang/paihangbang", shared by
// the ranking scene and its earlier popup form: the tabs closed up without the world-boss tab
// while the world boss is closed, a tab touch that lights its tab and asks for its board, and
// the rows of a reply (league rows for 106, pet rows for 111, player rows otherwise). Player
// rows read the entry's `player_info` card, or in the popup's form the entry's flat fields.
class RankingBoardList {
 public:
  enum class PlayerFields { Card, Flat };
  static constexpr float kTabSlot = 80;
  static constexpr float kRowHeight = 116;

  RankingBoardList(UiMap& ui, PlayerFields fields) : ui_(ui), fields_(fields) {}

  // Lays out the shown tabs and wires their buttons.
  void layTabs();
  // Lights tab n (1 to 10) and asks for its board; `silent` plays no sound.
  void pressTab(int tab, bool silent = false);
  // The opening press: the starting board's tab (tabs 1 to 9) silently, otherwise tab 1 with
  // its sounds.
  void pressStart(int board);
  void showList(const pro_rank::SGetRankList& reply);

  int highlightedTab() const { return highlighted_; }
  const std::vector<int>& tabsShown() const { return shown_; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void playerRow(UiMap& row, const pro_rank::RankData& entry, int board);
  void leagueRow(UiMap& row, const pro_rank::GuildRankData& entry);
  void petRow(UiMap& row, const pro_rank::HeroRankData& entry);

  UiMap& ui_;
  PlayerFields fields_;
  int highlighted_ = 0;
  std::vector<int> shown_;
  std::vector<UiMap> rows_;
};

}  // namespace app
