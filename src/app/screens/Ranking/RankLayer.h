#pragma once

#include "app/records/Ranking/RankLayerBoards.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pro_rank.pb.h"

namespace engine {
class CheckBox;
}

namespace app {

// The strategy hub's rank window: a column of board tabs from the reward table, the cards of
// the chosen board, the player's own card and the board's reward tiers. Every board received
// stays cached while the window is open, so a tab seen before draws without a request. The
// mode windows open it through the popup registry with their starting board (`RankTypes`).
class RankLayer : public UILayer {
 public:
  static constexpr float kCardHeight = 115;

  // One card: a player's entry, or on the association board a league's.
  struct Card {
    int rank_type = 0;
    std::string name;
    int icon = 0;
    int level = 0;
    int rank = 0;
    std::int64_t score = 0;
    std::int64_t player_id = 0;
    int his_layer = 0;
    std::int64_t guild_id = 0;
    std::string guild_name;  // on the association board the chairman's name
    std::int64_t power = 0;
    int flag_id = 0;
    int member_num = 0;
    int max_member_num = 0;
    pro_rank::RankServant servant_data;
    pro_rank::RankTeam team;
  };

  explicit RankLayer(std::optional<int> rankType = std::nullopt);

  void onEnter() override;

  int currentBoard() const { return rank_type_; }
  // The selected tab's position (from 1); it starts at 1 even when the starting board has no
  // tab, in which case no box shows selected until the player picks one.
  int selectedTab() const { return selected_checkBox_; }
  bool tabLit(int position) const;
  const std::vector<rank_layer_boards::Board>& boards() const { return rank_list_; }
  bool cached(int board) const { return rank_data_.count(board) != 0; }
  const std::vector<UiMap>& cards() const { return cards_; }
  UiMap& ownCard() { return own_; }
  // Touches tab `position` as the player would.
  void touchTab(int position);

 private:
  void layTabs();
  void onReply(const pro_rank::SGetRankList& reply);
  void selectTab(int position);
  void initScrollView();
  void setOwnRankInfo(const Card* card);
  void setPlayerCardInfo(UiMap& view, Card& card);
  void drawScore(UiMap& view, const Card& card);
  const rank_layer_boards::Board* boardInfo(int type) const;
  bool isOwn(const Card& card) const;
  void openRewards(int type);

  std::vector<rank_layer_boards::Board> rank_list_;
  std::map<int, std::vector<Card>> rank_data_;
  std::vector<engine::CheckBox*> rankCheckBoxGroup;
  int selected_checkBox_ = 0;
  int rank_type_ = 0;
  UiMap own_;
  std::vector<UiMap> cards_;
  float listHeight_ = 0;
  float listBottom_ = 0;
  float ownTop_ = 0;
};

}  // namespace app
