#pragma once

#include "app/screens/Ranking/RankingBoardList.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <optional>

namespace app {

class PublicTopNode;

// The earlier popup form of the ranking list: the same layout, tabs and rows over the running
// scene, its player rows read from the entries' flat fields. Its back button removes the reply
// handler, tells "Message_ExitRankingList" and closes. Nothing in the client opens it.
class RankingListLayer : public UILayer {
 public:
  static constexpr const char* kExitEvent = "Message_ExitRankingList";

  // `index` is a board number (its tab is found through the tabs' boards); tab 1 without one.
  explicit RankingListLayer(std::optional<int> index = std::nullopt);
  // A popup dropped with its scene takes its reply handler with it.
  ~RankingListLayer() override;

  void onEnter() override;
  // The close of the back button.
  void OnExit();

  int highlightedTab() const { return list_.highlightedTab(); }
  const std::vector<UiMap>& rows() const { return list_.rows(); }

 private:
  RankingBoardList list_{uimap_, RankingBoardList::PlayerFields::Flat};
  std::shared_ptr<PublicTopNode> top_;
  int startBoard_ = 101;
  std::function<void()> stopListening_;
};

}  // namespace app
