/*
 * Runs the ranking list as a full scene. Creation picks the starting board and builds the layout;
 * entering subscribes to board replies, then lays the tabs and presses the starting one. Replies
 * feed the shared list until leaving undoes the subscription.
 */
#include "app/screens/Ranking/RankingListScene.h"

#include "app/records/Ranking/RankingBoards.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"

namespace app {

RankingListScene::RankingListScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
RankingListScene::~RankingListScene() = default;

void RankingListScene::onCreate() {
  const FastGoHelper& jump = FastGoHelper::shared();
  // A jump counts only when it is active and carries a number; otherwise the first board is used.
  startBoard_ = jump.isGoto() && jump.nCurData ? *jump.nCurData : ranking_boards::kFirstBoard;
  ui_ = UiBuilder::shared().createSceneNode("renwu_vip_paihang/paihangbang");
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("HomeScene"); });
  }
}

void RankingListScene::onEnter() {
  SceneView::onEnter();
  undo_.push_back(kitOnReply(game_cmd::SGetRankList, [this](const pro_rank::SGetRankList* reply) {
    if (reply) list_.showList(*reply);
  }));
  list_.layTabs();
  list_.pressStart(startBoard_);
}

void RankingListScene::onExit() {
  for (auto& undo : undo_) undo();
  // Cleared so that a later entry starts with one handler, not two.
  undo_.clear();
  SceneView::onExit();
}

}  // namespace app
