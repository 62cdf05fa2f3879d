/*
 * Runs the tower's main screen: a scrolling list of chapters on one side and a panel for the
 * selected chapter on the other. selected_ ties them together, since the panel, the entry requests
 * and the clear chest all refer to it. Buttons send requests or open popups, and the replies come
 * back through listenToReply() into one onReply(), which updates the tower data first and then
 * redraws or changes scene. Entering a chapter and sweeping share one reply, told apart by
 * sweeping_. Listeners live from onEnter() to onExit().
 */
#include "app/screens/tower/TowerMainScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/records/tower/TowerRules.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ChestEffect.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerChestLayer.h"
#include "app/screens/tower/TowerSweepingLayer.h"
#include "app/screens/tower/TowerUi.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace app {

namespace {
constexpr int kGuideEnter = 186, kGuideShop = 189;
constexpr int kEquipShop = 3, kTowerShop = 8, kTowerBoard = 105;
constexpr float kChestXWithOffer = 373, kChestX = 260, kChestY = -63;
// The chest states delivered by the tower data are compared with these values as plain ints, so
// the numbers must stay in step with it.
enum Chest { kClaimed = 0, kClaimable = 1, kNotYet = 2, kNone = -1 };

// One reward id may span several rows, so the whole table is scanned and every match is added. An
// absent table or an unknown id gives an empty list.
std::vector<RewardInfo> chestRewards(const ConfigData& config, std::int64_t rewardId) {
  std::vector<RewardInfo> rewards;
  const auto table = config.load("st_reward");
  for (std::size_t i = 0; table && i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    if (row.integer("reward_id") != rewardId) continue;
    rewards.push_back({static_cast<int>(Define::get_Index_to_Item_Type(row.whole("reward_type"))),
                       row.integer("item_id"), row.integer("number")});
  }
  return rewards;
}

// A chest button and its animation in the states of a chest: a claimable chest glows.
void showChest(UiMap& map, const char* button, const char* light, int state) {
  // A claimable chest has the light and a live button. One not yet earned has a live button too,
  // because a tap then previews its contents. A claimed one stays visible but greyed, and kNone
  // hides the button.
  setShown(map, light, state == kClaimable);
  if (engine::Node* effect = map.find(light); effect != nullptr && state == kClaimable) ChestEffect::glow(*effect);
  setShown(map, button, state != kNone);
  setButtonLive(map, button, state == kClaimable || state == kNotYet);
}

// A claimed chest's opening: its button hides while the animation plays `movement`; once that
// ends the animation stops and hides and the button is back, greyed, whatever the reply says.
void openChest(UiMap& map, const char* button, const char* light, const std::string& movement, engine::Node& clock,
               std::function<UiMap*()> again) {
  setShown(map, button, false);
  ChestEffect::open(map.find(light), movement, clock, [button, light, again = std::move(again)] {
    // The map is asked for again when the animation ends, because the list may have been rebuilt
    // meanwhile and its old cells dropped. A null answer means the cell is gone and nothing is
    // left to restore.
    UiMap* now = again();
    if (now == nullptr) return;
    if (engine::Node* holder = now->find(light)) {
      if (auto* effect = ChestEffect::in(*holder)) effect->animation().stop();
      holder->setVisible(false);
    }
    setShown(*now, button, true);
    setButtonLive(*now, button, false);
  });
}
}  // namespace

TowerMainScene::TowerMainScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void TowerMainScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("Brimhold/Brimhold_main");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("OtherPKScene"); });
  }
  const TowerUi ui = TowerUi::current();
  // Must come before buildList(), which marks, scrolls to and describes the chapter in selected_.
  if (ui.tower) selected_ = ui.tower->getCurChapter();
  onRelease(uimap_.find("Button_help"), true, [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::BHT)); });
  onRelease(uimap_.find("Button_rank"), true, [] { FastGoHelper::shared().Goto(FastGoIds::UI_ID_RankingList, FastGoIds::UI_ID_BHTTollgate, kTowerBoard); });
  if (kitRoutes().isIos && kitRoutes().isIos()) setShown(uimap_, "Button_rank", false);
  onRelease(uimap_.find("Button_diamond_store"), true, [] { FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_BHTTollgate, kEquipShop); });
  onRelease(uimap_.find("Button_srote"), true, [] { FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_BHTTollgate, kTowerShop); });
  onRelease(uimap_.find("Button_challenge"), true, [this] { challenge(); });
  onRelease(uimap_.find("Button_sanxing"), true, [this] { sweepEntry(); });
  onRelease(uimap_.find("Button_chest_right"), true, [this] { claimClearChest(); });
  onRelease(uimap_.find("FileNode_zhekou"), true, [] { TowerBuyRewardLayer::show(); });
  buildList();
}

void TowerMainScene::onEnter() {
  SceneView::onEnter();
  // Each listener returns a function that ends it; all of them are collected in stop_ for onExit()
  // to call.
  stop_.push_back(listenToReply<pro_tower::SEnterTowerChapter>(game_cmd::SEnterTowerChapter));
  stop_.push_back(listenToReply<pro_tower::SGetTowerChapterReward>(game_cmd::SGetTowerChapterReward));
  stop_.push_back(listenToReply<pro_tower::SGetTowerStarReward>(game_cmd::SGetTowerStarReward));
  stop_.push_back(listenToReply<pro_tower::SBuyTowerReward>(game_cmd::SBuyTowerReward));
  stop_.push_back(listenToReply<pro_tower::SBuyTowerCount>(game_cmd::SBuyTowerCount));
  // A sweep can begin through this event as well as through the enter reply; both lead to
  // startSweeping().
  stop_.push_back(kitOnEvent(QelEvent::TowerSweepingStart, this, [this] { startSweeping(); }));
  const TowerUi ui = TowerUi::current();
  const int guide = ui.data ? static_cast<int>(ui.data->roleData().player_info().guide) : 0;
  // Only these two guide steps belong to this screen, and each points at its own button.
  if (guide == kGuideEnter || guide == kGuideShop) {
    auto* button = uimap_.find(guide == kGuideEnter ? "Button_challenge" : "Button_diamond_store");
    if (button && uiKit().showGuide)
      uiKit().showGuide(*button, guide, [this, guide] {
        // The step advances before the action runs: 186 becomes 187, 189 becomes 190. Coming back
        // to this screen then doesn't show the same hint again.
        TowerUi::current().data->roleData().player_info().guide = guide + 1;
        // The guide goes straight to enterChapter(), past the choices and questions of
        // challenge().
        if (guide == kGuideEnter) return enterChapter();
        FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_BHTTollgate, kEquipShop);
      });
  }
  // The summary of a run that just ended shows once the screen is up.
  scheduleOnce([this](float) { showAllReward(); }, 0);
}

void TowerMainScene::onExit() {
  // Ending the listeners here matters because they capture this; clearing the list keeps a later
  // onEnter() from piling new ones on top of spent ones.
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  SceneView::onExit();
}

// The pointer refers into cells_ and lasts only until buildList() clears it, so callers look the
// cell up when they need it. Null means the chapter has no cell, for example because its layout
// failed to load.
UiMap* TowerMainScene::cell(int chapter) {
  auto it = cells_.find(chapter);
  return it == cells_.end() ? nullptr : &it->second;
}

void TowerMainScene::buildList() {
  const TowerUi ui = TowerUi::current();
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_bht"));
  if (!view || !ui.ready()) return;
  // The nodes and cells_ are emptied together, so no map entry is left pointing to a row that is
  // no longer shown.
  view->innerContainer().removeAllChildren();
  cells_.clear();
  const TowerData& tower = *ui.tower;
  const int n = tower.chapterCount();
  // The container is at least as high as the view, so a short list still fills it and its rows
  // hang from the top.
  const float height = std::max(view->contentSize().height, kCellHeight * static_cast<float>(n));
  view->setInnerContainerSize({view->contentSize().width, height});
  for (int i = 1; i <= n; ++i) {
    UiMap cell = UiBuilder::shared().createCellNode("Brimhold/Node_left");
    if (!cell.root()) continue;
    // Chapters climb from bottom to top. With 5 chapters filling the container, chapter 1 is 5
    // cell heights below the top, at y = 0, and chapter 5 is one below it, in the top row.
    cell.root()->setPosition({0, height - static_cast<float>(n - i + 1) * kCellHeight});
    view->addChild(cell.root());
    const Row row = ui.config->row("st_tower_chapter", i);
    setText(cell, "Text_chapter_N", fillText(towerText("WhatFloor"), {static_cast<long long>(i)}));
    setText(cell, "Text_name_N", row.text("drop_name"));
    cell.at<engine::Text>("Text_name_N").setColor(kitQualityColor(row.whole("drop_quality")));
    setText(cell, "Text_star_N", std::to_string(tower.getChapterStar(i)) + "/" + std::to_string(row.integer("max_star")));
    const bool here = i == selected_;
    setShown(cell, "FileNode_me", here);
    setShown(cell, "Node_tx", here);
    if (auto* me = cell.find("FileNode_me"); me && here) {
      UiMap head = HeadUIHelper::initWithNode(me->shared_from_this());
      HeadUIHelper::setMainHead(head);
    }
    showChest(cell, "Button_chest_left", "TX_chest", tower.getChapterStarRewardState(i));
    // The handlers capture the chapter number rather than the cell, which is moved into cells_ at
    // the end of this pass.
    onRelease(cell.find("Button_chest_left"), true, [this, i] { claimStarChest(i); });
    onRelease(cell.find("Image_ground_bht"), false, [this, i] { selectChapter(i); });
    cells_[i] = std::move(cell);
  }
  // Both calls need the finished list: scrolling relies on the new container height, and the panel
  // then shows the selected chapter.
  scrollToSelected();
  refreshPanel();
}

void TowerMainScene::scrollToSelected() {
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_bht"));
  const TowerUi ui = TowerUi::current();
  if (!view || !ui.tower) return;
  // Chapters 1 and 2 are already the two lowest rows, so the bottom position serves both.
  if (selected_ <= 2) return view->jumpToBottom();
  if (selected_ == ui.tower->chapterCount()) return;
  // The selected chapter becomes the second row from the bottom.
  view->jumpToBottom();
  const engine::Vec2 at = view->innerContainerPosition();
  // Lowering the container brings higher rows into view. For chapter 5 it drops by 3 cell heights,
  // which puts chapter 4 in the lowest row and 5 above it. Starting from the bottom each time
  // keeps the shifts from adding up.
  view->setInnerContainerPosition({at.x, at.y - static_cast<float>(selected_ - 2) * kCellHeight});
}

void TowerMainScene::selectChapter(int chapter) {
  // The old mark has to go off before selected_ changes, since selected_ is the only record of
  // which row carries it.
  if (UiMap* old = cell(selected_)) setShown(*old, "Node_tx", false);
  selected_ = chapter;
  if (UiMap* now = cell(selected_)) setShown(*now, "Node_tx", true);
  scrollToSelected();
  refreshPanel();
}

void TowerMainScene::refreshPanel() {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  const TowerData& tower = *ui.tower;
  // An open offer decides two things here: whether its icon is filled and shown, and where the
  // chest panel stands.
  const bool offer = tower.hasOpenOffer();
  setShown(uimap_, "Image_zhekou_floor", offer);
  if (offer) {
    const Row row = ui.config->row("st_tower_chapter_reward", tower.getRandomewardID());
    if (auto* icon = uimap_.find("FileNode_zhekou")) {
      UiMap cell = CellHelper::initWithNode(icon->shared_from_this());
      CellHelper::setCell(cell, static_cast<int>(Define::get_Index_to_Item_Type(row.whole("item_type"))),
                          row.integer("item_id"), row.integer("item_num"));
    }
  }
  setText(uimap_, "Text_num_BHT_N", fillText(towerText("WhatFloor"), {static_cast<long long>(selected_)}));
  const int history = tower.getHistoryMaxChapter();
  // A history of 0 means no chapter has been reached, so floor 0 is shown without asking for a
  // floor number.
  const long long historyFloor = history > 0 ? tower.floorNumber(tower.getHistoryMaxTollgate()) : 0;
  setText(uimap_, "Text_num_history_N", fillText(towerText("historyHighest"), {static_cast<long long>(history), historyFloor}));
  setText(uimap_, "Text_star_num_N", std::to_string(tower.getAllStar()));
  setText(uimap_, "Text_remain_day_N", fillText(towerText("remaining"), {static_cast<long long>(tower.getRemainingNumber())}));
  setShown(uimap_, "Image_hongdian_bht", tower.getRemainingNumber() > 0);
  // The red dot stands on the top right corner of the remaining count, whose width follows its digits.
  if (engine::Node* count = uimap_.find("Text_remain_day_N"), *dot = uimap_.find("Image_hongdian_bht"); count && dot) {
    // The size is read after the new text was set above, so the dot follows the present number of
    // digits.
    const engine::Size size = count->contentSize();
    const engine::Vec2 anchor = count->anchorPoint();
    // The anchor is taken out of the sum: a count at x = 100, 40 wide with anchor 0.5, ends at 100
    // + 0.5 * 40 = 120. Height works the same way.
    dot->setPosition({count->position().x + (1 - anchor.x) * size.width, count->position().y + (1 - anchor.y) * size.height});
  }
  const int chest = tower.getChapterRewardState(selected_);
  setShown(uimap_, "Image_chest_floor", chest != kNone);
  showChest(uimap_, "Button_chest_right", "TX_chest", chest);
  // The chest panel stands at x = 373 while the offer is shown, and at 260 without it.
  if (auto* panel = uimap_.find("Image_chest_floor")) panel->setPosition({offer ? kChestXWithOffer : kChestX, kChestY});
}

void TowerMainScene::challenge() {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  // decideTowerEntry() makes the choice from the tower data and the selected chapter; this switch
  // only carries it out.
  switch (decideTowerEntry(*ui.tower, selected_)) {
    // Resuming needs no request: the run is already in the tower data, so the scene opens
    // directly.
    case TowerEntry::Resume: return (void)app().enterScene("TowerChallengeScene");
    case TowerEntry::NeedPassFront: return MoveMessage::show(towerText("needPassFrontChapter"));
    case TowerEntry::AskOfferFirst:
      Alert::show("", towerText("isGoing"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
        // Only a clear yes enters the chapter. A no, or an alert closed without an answer, opens
        // the offer instead.
        if (yes.value_or(false)) return enterChapter();
        TowerBuyRewardLayer::show();
      });
      return;
    case TowerEntry::Enter: return enterChapter();
    case TowerEntry::AskBuy: return askBuyTry();
    case TowerEntry::NoPrice:
    case TowerEntry::NoChallengeNum: return MoveMessage::show(towerText("NoChallengeNum"));
  }
}

void TowerMainScene::enterChapter() {
  const TowerUi ui = TowerUi::current();
  if (!ui.tower) return;
  if (!ui.tower->isOpenChapter()) return MoveMessage::show(towerText("PleaseCompleteTheCurrentChallenge"));
  // sweepEntry() may have set this flag earlier without a sweep following, so it is cleared here;
  // otherwise the reply would start a sweep instead of the challenge scene.
  sweeping_ = false;
  pro_tower::CEnterTowerChapter request;
  request.set_tower_chapter_id(selected_);
  kitSend(game_cmd::CEnterTowerChapter, request);
}

void TowerMainScene::askBuyTry() {
  const TowerUi ui = TowerUi::current();
  // Without tower data or a further price no try can be bought, and the player gets the same
  // message as for having none left.
  const std::optional<long long> price = ui.tower ? ui.tower->nextTryPrice() : std::nullopt;
  if (!price) return MoveMessage::show(towerText("NoChallengeNum"));
  // The price is captured so that the check uses the figure the player was shown, while the
  // diamonds are read when the answer comes, as they may have changed while the alert was open.
  Alert::show("", fillText(towerText("buyTimes"), {*price}), Alert::TYPE_YES_NO, [price](std::optional<bool> yes) {
    if (!yes.value_or(false)) return;
    if (TowerUi::current().diamonds() < *price) return MoveMessage::show(kitText("not_enough_diamond"));
    kitSend(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount());
  });
}

void TowerMainScene::sweepEntry() {
  const TowerUi ui = TowerUi::current();
  if (!ui.tower) return;
  const int current = ui.tower->getCurTollgateId();
  // Sweeping needs a reachable floor above the current one. With a sweep limit of 10, floor 7 may
  // go on, while floor 10 is refused; a current floor of 0 gets its own message.
  if (ui.tower->getCanSweepingMaxTollgate(selected_) <= current)
    return MoveMessage::show(towerText(current == 0 ? "NoSweeping" : "PleaseCompleteTheCurrentChallengeEx"));
  // Remembered until the enter reply, which then starts the sweep and doesn't open the challenge
  // scene.
  sweeping_ = true;
  TowerSweepingLayer::show(selected_);
}

void TowerMainScene::startSweeping() {
  // When the sweep ends, the summary is offered and the whole list rebuilt, because stars and
  // chest states may have changed in rows other than the selected one.
  TowerSweepingLayerEx::show([this] {
    showAllReward();
    buildList();
  });
}

void TowerMainScene::claimClearChest() {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  const Row row = ui.config->row("st_tower_chapter", selected_);
  // showChest() leaves the button live in two states only: an unearned chest shows its contents
  // and stops here, a claimable one goes on to the claim.
  if (ui.tower->getChapterRewardState(selected_) == kNotYet) {
    RewardBOX::show(chestRewards(*ui.config, row.integer("first_reward")), 0, 6, 0);
    return;
  }
  openChest(uimap_, "Button_chest_right", "TX_chest", "chest_4", *this, [this] { return &uimap_; });
  // The chapter is stored because onReply() takes no chapter from the reply, and the player may
  // select another row before it arrives.
  rewardChapter_ = selected_;
  pro_tower::CGetTowerChapterReward request;
  request.set_tower_chapter_id(selected_);
  kitSend(game_cmd::CGetTowerChapterReward, request);
}

void TowerMainScene::claimStarChest(int chapter) {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  const Row row = ui.config->row("st_tower_chapter", chapter);
  if (ui.tower->getChapterStarRewardState(chapter) == kNotYet) {
    // The preview gets the stars held and the maximum, so it can set them against each other; the
    // clear chest passes zeros there.
    RewardBOX::show(chestRewards(*ui.config, row.integer("star_reward_id")), ui.tower->getChapterStar(chapter), 5,
                    row.whole("max_star"));
    return;
  }
  if (UiMap* c = cell(chapter))
    openChest(*c, "Button_chest_left", "TX_chest", "chest_2", *this, [this, chapter] { return cell(chapter); });
  rewardChapter_ = chapter;
  pro_tower::CGetTowerStarReward request;
  request.set_tower_chapter_id(chapter);
  kitSend(game_cmd::CGetTowerStarReward, request);
}

void TowerMainScene::showAllReward() {
  const TowerUi ui = TowerUi::current();
  // Called both on entering the screen and after a sweep, so it must do nothing when no summary is
  // due.
  if (!ui.tower || !ui.tower->isShowAllRewards()) return;
  // The summary's chapter is captured here and may differ from selected_, which is why the claim
  // below doesn't use the selection.
  const int chapter = ui.tower->getallRewardChapter();
  RewardAlert::showTowerCallback([this, chapter] {
    const TowerUi now = TowerUi::current();
    if (!now.tower) return;
    // A claimable clear chest comes before the offer. In that case the offer isn't lost: onReply()
    // opens it after the chest's reward popup.
    if (now.tower->getChapterRewardState(chapter) == kClaimable) {
      rewardChapter_ = chapter;
      pro_tower::CGetTowerChapterReward request;
      request.set_tower_chapter_id(chapter);
      kitSend(game_cmd::CGetTowerChapterReward, request);
    } else if (now.tower->hasOpenOffer()) {
      TowerBuyRewardLayer::show();
    }
  });
}

template <class Reply>
std::function<void()> TowerMainScene::listenToReply(std::uint32_t cmd) {
  // Turns the different reply types into one call of onReply() with command, result and rewards. A
  // null reply becomes ERROR_REQ_ID and takes the ordinary error path.
  return kitOnReply(cmd, [this, cmd](const Reply* reply) {
    // An empty list for replies that carry no rewards; onReply() takes a reference, so it needs a
    // real object even then.
    static const google::protobuf::RepeatedPtrField<pro_common::RewardInfo> none;
    const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
    // Decided at compile time for each reply type: messages without a rewards() field never
    // compile the call to it.
    if constexpr (requires { reply->rewards(); }) onReply(cmd, ret, reply ? reply->rewards() : none);
    else onReply(cmd, ret, none);
  });
}

void TowerMainScene::onReply(std::uint32_t cmd, int ret,
                             const google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& rewards) {
  // A failed request changes no tower data here; the error is shown and the handler ends.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  TowerData* tower = TowerUi::current().tower;
  if (!tower) return;
  if (cmd == game_cmd::SEnterTowerChapter) {
    // The tower data is set to the selected chapter before either the sweep or the challenge scene
    // starts, as both work from that data.
    tower->resetGoTower(selected_);
    if (sweeping_) return startSweeping();
    app().enterScene("TowerChallengeScene");
  } else if (cmd == game_cmd::SGetTowerChapterReward) {
    tower->SuccessReceiveChapterReward(rewardChapter_);
    // The offer waits for the reward popup's callback, so the two popups don't open on top of each
    // other.
    if (tower->hasOpenOffer()) RewardAlert::showCallback(toRewards(rewards), [] { TowerBuyRewardLayer::show(); });
    else RewardAlert::show(toRewards(rewards));
    refreshPanel();
  } else if (cmd == game_cmd::SGetTowerStarReward) {
    // No panel redraw is needed: the star chest sits in its list row, where openChest() leaves the
    // button greyed.
    tower->SuccessReceiveChapterStarReward(rewardChapter_);
    RewardAlert::show(toRewards(rewards));
  } else if (cmd == game_cmd::SBuyTowerReward) {
    MoveMessage::show(kitText("Labyrinthui", "buy_success"));
    // The offer's state is updated before the redraw, since refreshPanel() reads it again to place
    // the chest and show or hide the offer.
    tower->SuccessReceiveRandomewardState();
    refreshPanel();
  } else if (cmd == game_cmd::SBuyTowerCount) {
    // The tries change first, so that the redraw picks up the new remaining count and its red dot.
    tower->setTowerTimes(1);
    refreshPanel();
  }
}

}  // namespace app
