/*
 * Runs a chain of requests in which each accepted result decides whether the next one is sent.
 * onEnter sends the first request and puts up the stop layer; onResult lists the result, asks
 * arena_rules::quickStop and then either ends the run or calls sendNext. running_ tells whether a
 * further request may go out, while results_ counts accepted results and also sets the size of the
 * list. The stop layer hangs on the running scene rather than on this popup, so endRun and onExit
 * both have to take it down.
 */
#include "app/screens/Arena/PvPManyChallengesLayer.h"

#include "app/base/IconPath.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/Arena/ArenaRules.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/PvPTexts.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"

#include <algorithm>

namespace app {

namespace {

// Fetched anew at each use and possibly null, so callers check it first.
DyTollgate* tollgateRecords() { return BattleServices::current().tollgate; }

void drawCrit(UiMap& row, const char* name, const pro_arena::ArenaAmount& amount) {
  pvp_texts::drawCrit(row, name, amount.num(), amount.crit_type());
}

}  // namespace

PvPManyChallengesLayer::PvPManyChallengesLayer(int rank) : rank_(rank) {
  setName("PvPManyChallengesLayer");
  buildLayout("JJC/JJC");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_challenge"), true, [this] { closeWithEffect(); });
  // The closing button stays hidden until endRun shows it, in the same step that removes the stop
  // layer.
  cell::setVisible(uimap_, "Button_challenge", false);
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_sj"))) list->removeAllChildren();
  drawVigor();
  // Replies are handled only while the popup is shown. A null reply shows a general failure and,
  // like a refusal, changes neither results_ nor running_.
  whileShown([this] {
    return kitOnReply(game_cmd::SArenaQuickChallenge, [this](const pro_arena::SArenaQuickChallenge* reply) {
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onResult(*reply);
    });
  });
  openEffect();
}

std::shared_ptr<PvPManyChallengesLayer> PvPManyChallengesLayer::show(int rank) { return UILayer::show<PvPManyChallengesLayer>(rank); }

void PvPManyChallengesLayer::onEnter() {
  UILayer::onEnter();
  // Entering a second time must not start another run, so started_ is never set back.
  if (started_) return;
  started_ = true;
  running_ = true;
  sendNext();
  stop_ = createUILayerEx();
  UiMap button = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_button");
  if (button.root()) {
    button.root()->setPosition(512, 320);
    stop_->addChild(button.root());
    auto& stop = button.at<engine::Button>("Button_stop");
    stop.setTitleText(kitText("Arena", "stop"));
    // The handler holds a bare this, which is one more reason for onExit to remove the stop layer
    // along with the popup.
    stop.addClickEventListener([this](engine::Widget&) { stopRun(); });
  }
  addToRunningScene(stop_, Define::Layer_Tag::WaitingLayer + 1);
}

// Leaving drops the stop layer whether or not the run has ended; after endRun the pointer is
// already null and the check skips it.
void PvPManyChallengesLayer::onExit() {
  if (stop_) stop_->removeFromParent();
  stop_.reset();
  UILayer::onExit();
}

// The player's level is recorded anew before every request, so that a level-up shown in onResult
// belongs to the latest battle and not to the whole run.
void PvPManyChallengesLayer::sendNext() {
  if (DyTollgate* tollgate = tollgateRecords()) tollgate->recordPlayerLV();
  pro_arena::CArenaQuickChallenge request;
  request.set_rank(rank_);
  kitSend(game_cmd::CArenaQuickChallenge, request);
}

void PvPManyChallengesLayer::stopRun() {
  running_ = false;
  endRun();
}

// May run twice, for instance when a result that arrives after stopRun also meets a stop rule; the
// null check makes the second call harmless.
void PvPManyChallengesLayer::endRun() {
  if (stop_) stop_->removeFromParent();
  stop_.reset();
  cell::setVisible(uimap_, "Button_challenge", true);
}

void PvPManyChallengesLayer::onResult(const pro_arena::SArenaQuickChallenge& reply) {
  // A refusal leaves the run where it stands: no row, no further request, the stop live.
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  // Counted before addRow, which uses the new value for the content height and for the number in
  // the row's text.
  ++results_;
  addRow(reply);
  // The pushes of vigor and level came before this result.
  const DyTollgate* tollgate = tollgateRecords();
  // Without tollgate records the number of challenges left counts as 0.
  const int left = tollgate ? tollgate->getCanPVPNumber5() : 0;
  const bool levelled = tipsLeveUpLayer::show();
  const arena_rules::QuickStop stop = arena_rules::quickStop(results_, left, levelled);
  if (stop.stop) {
    running_ = false;
    endRun();
    if (stop.offerVigor)
      if (DyDataManager* model = kitModel()) model->bagData().AddJLEx();
  } else if (running_) {
    sendNext();
  }
  drawVigor();
  kitSound("Effect_saodang");
}

void PvPManyChallengesLayer::addRow(const pro_arena::SArenaQuickChallenge& reply) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_sj"));
  UiMap row = UiBuilder::shared().createCellNode("JJC/Node_JJC");
  if (list == nullptr || !row.root()) return;
  // The content never gets smaller than the view. In a view 400 high, two rows keep the height at
  // 400 and sit at 325 and 175; a third raises it to 450 and the rows move to 375, 225 and 75.
  const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(results_));
  list->setInnerContainerSize({list->contentSize().width, height});
  // Earlier rows keep their places from the top as the content grows.
  int i = 0;
  // All earlier rows are placed again because positions count from the bottom, which shifts as the
  // height grows. Afterwards i equals the number of rows present, which is the new row's slot.
  for (const auto& child : list->innerContainer().children())
    child->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i++));
  row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
  list->addChild(row.root());
  list->jumpToBottom();
  cell::setText(row, "Text_num_N", fillText(kitText("tollgate", "mopup_times"), {static_cast<long long>(results_)}));
  cell::setText(row, "Text_JJB_num_N", std::to_string(reply.arena_dollar().num()));
  cell::setText(row, "Text_gold_num_1_N", std::to_string(reply.gold().num()));
  cell::setText(row, "Text_exp_num_N", std::to_string(reply.exp().num()));
  cell::setImage(row, "Image_win_or_lose", IconPath::getWinOrLose(reply.win() == 1));
  drawCrit(row, "Text_jjb_num_2_N", reply.arena_dollar());
  drawCrit(row, "Text_gold_num_2_N", reply.gold());
  const bool reward = reply.rewards_size() > 0;
  cell::setVisible(row, "Text_fanpai_reward_N", reward);
  cell::setVisible(row, "Text_fanpai_N", reward);
  // Only the first reward is shown; the two reward texts were hidden above when there is none, and
  // rewards(0) needs at least one entry.
  if (!reward) return;
  const auto& first = reply.rewards(0);
  const FrameRecord frame = CellHelper::frameReward(first.reward_type(), first.item_id());
  cell::setText(row, "Text_fanpai_reward_N", frame.cfg.text("name") + "X" + std::to_string(first.number()));
  cell::setTextColor(row, "Text_fanpai_reward_N", kitQualityColor(frame.quality));
}

void PvPManyChallengesLayer::drawVigor() { pvp_texts::drawVigor(uimap_, "Text_now_N"); }

}  // namespace app
