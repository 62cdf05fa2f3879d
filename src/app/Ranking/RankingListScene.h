#pragma once

#include "app/SceneView.h"
#include "app/UiMap.h"

#include <functional>
#include <memory>
#include <vector>

namespace pro_rank {
class SGetRankList;
class RankData;
class GuildRankData;
class HeroRankData;
}  // namespace pro_rank

namespace app {

class PublicTopNode;

// The ranking list: a column of ten tabs, one per board (the world-boss tab hidden while the
// world boss is closed to the player), and a list with one row per entry of the board the
// server answers with. Every tab touch asks again; nothing is kept between tabs or visits. It
// starts on the board a recorded jump carries (the stage map's stars, the tower), else on the
// first; its back button always leads home.
class RankingListScene : public SceneView {
 public:
  static constexpr float kTabSlot = 80;
  static constexpr float kRowHeight = 116;

  RankingListScene(MyApp& app, std::string name);
  ~RankingListScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // A touch on tab n (1 to 10): highlights it and asks for its board; `silent` for the
  // opening press, which plays no sound.
  void pressTab(int tab, bool silent = false);
  // Redraws the list from a reply: league rows for 106, pet rows for 111, player rows else.
  void showList(const pro_rank::SGetRankList& reply);

  int startBoard() const { return startBoard_; }
  int highlightedTab() const { return highlighted_; }
  // The tabs in their slots, top first.
  const std::vector<int>& tabsShown() const { return shown_; }
  const std::vector<UiMap>& rows() const { return rows_; }
  UiMap& uimap() { return ui_; }

 private:
  void layTabs();
  void playerRow(UiMap& row, const pro_rank::RankData& entry, int board);
  void leagueRow(UiMap& row, const pro_rank::GuildRankData& entry);
  void petRow(UiMap& row, const pro_rank::HeroRankData& entry);

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  int startBoard_ = 101;
  int highlighted_ = 0;
  std::vector<int> shown_;
  std::vector<UiMap> rows_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
