#pragma once

#include "app/records/Arena/ArenaEntry.h"
#include "app/records/Arena/ArenaRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace pro_arena {
class SGetArenaData;
class SArenaChallenge;
}  // namespace pro_arena
namespace pro_rank {
class SGetRankList;
}
namespace pro_friend {
class SFriendGetDetail;
}

namespace app {

class PublicTopNode;
class QelCheckBoxGroup;

// The arena: the player's rank with its reward tier and the next tier to reach, the challenge
// list of rivals around that rank (challenge, five-fold quick challenge) and the arena's rank
// board with a lineup view of each player. Entering asks for the board, the arena data and the
// red points, in this order; the back, lineup, report and shop buttons wait for the arena data
// (the back button also comes alive when that request is refused, so the player can leave).
// A challenge is fought by the server and replayed after the versus clip; the battle returns
// here, and the rank-up popup shows when the battle bettered the best rank.
class ArenaScene : public SceneView {
 public:
  static constexpr float kRowHeight = 120;
  static constexpr float kBoardMinHeight = 432;
  static constexpr float kBoardRowX = 451;

  ArenaScene(MyApp& app, std::string name);
  ~ArenaScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // The challenge button of a rival: the vigor path when no challenge is left, the top-ten
  // toast when the rival is out of reach, otherwise the request.
  void challenge(const ArenaEntry& rival);
  // The quick-challenge button of a rival below the player.
  void quickChallenge(const ArenaEntry& rival);
  void selectTab(int tab);

  bool dataReady() const { return ready_; }
  int ownRank() const { return rank_; }
  int bestRank() const { return maxRank_; }
  int selectedTab() const { return tab_; }
  const std::vector<ArenaEntry>& challengers() const { return challengers_; }
  const std::vector<ArenaEntry>& board() const { return board_; }
  // Rows of the challenge list and of the rank board built so far, in list order.
  const std::vector<UiMap>& challengeRows() const { return challengeRows_; }
  const std::vector<UiMap>& boardRows() const { return boardRows_; }
  UiMap& uimap() { return ui_; }

 private:
  void onRankList(const pro_rank::SGetRankList& reply);
  void onArenaData(const pro_arena::SGetArenaData& reply);
  void onChallenge(const pro_arena::SArenaChallenge& reply);
  void onLineup(const pro_friend::SFriendGetDetail& reply);
  void sendChallenge(const ArenaEntry& rival);
  void drawOwnRank();
  void buildChallengeList();
  void buildBoard();
  void addBoardRow();
  void fillRow(UiMap& row, const ArenaEntry& entry, bool own);
  void showPage();
  void showRankUp();
  void drawRedDot();
  void guideChallenge();
  void guideStore();
  bool challengesLeft() const;

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  std::shared_ptr<QelCheckBoxGroup> tabs_;
  std::vector<ArenaTier> tiers_;
  bool ready_ = false;
  bool backLive_ = false;
  int tab_ = 1;
  int rank_ = 1;
  int maxRank_ = 1;
  std::vector<ArenaEntry> challengers_;
  std::vector<ArenaEntry> board_;
  std::vector<UiMap> challengeRows_;
  std::vector<UiMap> boardRows_;
  std::size_t boardBuilt_ = 0;
  engine::TimerHandle boardTimer_{};
  ArenaEntry viewed_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
