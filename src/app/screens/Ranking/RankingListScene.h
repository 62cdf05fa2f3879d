#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/Ranking/RankingBoardList.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

class PublicTopNode;

// The ranking list: a column of ten tabs, one per board (the world-boss tab hidden while the
// world boss is closed to the player), and a list with one row per entry of the board the
// server answers with. Every tab touch asks again; nothing is kept between tabs or visits. It
// starts on the board a recorded jump carries (the stage map's stars, the tower), else on the
// first; its back button always leads home.
class RankingListScene : public SceneView {
 public:
  RankingListScene(MyApp& app, std::string name);
  ~RankingListScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // A touch on tab n (1 to 10); `silent` for the opening press, which plays no sound.
  void pressTab(int tab, bool silent = false) { list_.pressTab(tab, silent); }

  int startBoard() const { return startBoard_; }
  int highlightedTab() const { return list_.highlightedTab(); }
  // The tabs in their slots, top first.
  const std::vector<int>& tabsShown() const { return list_.tabsShown(); }
  const std::vector<UiMap>& rows() const { return list_.rows(); }
  UiMap& uimap() { return ui_; }

 private:
  UiMap ui_;
  RankingBoardList list_{ui_, RankingBoardList::PlayerFields::Card};
  std::shared_ptr<PublicTopNode> top_;
  int startBoard_ = 101;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
