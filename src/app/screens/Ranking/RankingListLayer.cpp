/*
 * Builds the popup from the ranking layout and leaves its tabs and rows to the shared board list,
 * which works on the same `uimap_` that the constructor fills. Entering subscribes to board
 * replies before it presses the starting tab, and each non-null reply goes straight to the list.
 * `stopListening_` doubles as the mark that a subscription exists.
 */
#include "app/screens/Ranking/RankingListLayer.h"

#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"

#include <utility>

namespace app {

RankingListLayer::RankingListLayer(std::optional<int> index) {
  setName("RankingListLayer");
  if (index) startBoard_ = *index;
  uimap_ = UiBuilder::shared().createSceneNode("renwu_vip_paihang/paihangbang");
  if (uimap_.root()) addChild(uimap_.root());
  if (engine::Node* bar = uimap_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { OnExit(); });
  }
}

RankingListLayer::~RankingListLayer() {
  if (stopListening_) stopListening_();
}

void RankingListLayer::onEnter() {
  UILayer::onEnter();
  // Registered here and removed only by the back button's close, as the earlier popup did.
  if (!stopListening_)
    stopListening_ = kitOnReply(game_cmd::SGetRankList, [this](const pro_rank::SGetRankList* reply) {
      if (reply) list_.showList(*reply);
    });
  list_.layTabs();
  list_.pressStart(startBoard_);
}

void RankingListLayer::OnExit() {
  // Emptied before the call, so the destructor finds nothing left to run a second time.
  if (auto stop = std::exchange(stopListening_, {})) stop();
  engine::Director::instance().events().dispatchCustom(kExitEvent);
  close();
}

}  // namespace app
