/*
 * Shows won rewards in a popup that can close only after its title animation. The static functions
 * fill a popup, set its callback and closing mode, and then present it in the running scene.
 * titleEnded sets isOver_, after which the popup closes by itself or waits for a tap, depending on
 * isAutoClose_. closed_ lets the callback run only once.
 */
#include "app/screens/kit/RewardAlert.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr const char* kIdle = "light";
constexpr std::int64_t kGuideReleasesLock = 34;

// Points into the player record itself, so a write through it changes the stored guide step; null
// without a model.
double* guideStep() {
  DyDataManager* model = uiKit().model;
  return model ? &model->roleData().player_info().guide : nullptr;
}

}  // namespace

RewardAlert::RewardAlert() {
  setName("RewardAlert");
  buildLayout("TollgateUIall/tips/tips_reward");
  // The first two appear again when the title ends, the third only for a tower reward.
  for (const char* name : {"Image_txt", "pet_dianjiziti01", "Node_BHT"}) cell::setVisible(uimap_, name, false);

  auto* title = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_word"));
  if (title != nullptr && !title->isStandIn() && !title->animation().currentMovement().empty()) {
    title->animation().setMovementListener([this](engine::MovementEventType, const std::string& movement) {
      // titleEnded itself starts the idle movement, whose own events must not count as the end of
      // the title.
      if (movement != kIdle) titleEnded();
    });
  } else {
    // Without its title the popup must still be closable: it is over on the next frame.
    scheduleOnce([this](float) { titleEnded(); }, 0);
  }
  if (double* guide = guideStep(); guide && *guide == kGuideReleasesLock) TouchLock::shared().enableTouch();

  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) onTapped();
  });
}

// The sound plays in either case, but the caller gets null when the popup could not be added to a
// scene.
std::shared_ptr<RewardAlert> RewardAlert::present(std::shared_ptr<RewardAlert> popup) {
  kitSound("Effect_Successtips");
  return addToRunningScene(popup, popup->defaultZOrder()) ? popup : nullptr;
}

// The two strings are accepted but play no part in the popup.
std::shared_ptr<RewardAlert> RewardAlert::show(const std::vector<RewardInfo>& rewards, const std::string&,
                                               const std::string&) {
  auto popup = std::make_shared<RewardAlert>();
  popup->addRewards(rewards);
  return present(popup);
}

std::shared_ptr<RewardAlert> RewardAlert::showCallback(const std::vector<RewardInfo>& rewards, Callback callback) {
  auto popup = std::make_shared<RewardAlert>();
  popup->addRewards(rewards);
  popup->setCallBack(std::move(callback));
  return present(popup);
}

std::shared_ptr<RewardAlert> RewardAlert::showCallbackAutoOut(const std::vector<RewardInfo>& rewards,
                                                              Callback callback) {
  auto popup = std::make_shared<RewardAlert>();
  popup->addRewards(rewards);
  popup->setCallBack(std::move(callback));
  popup->setAutoClose();
  return present(popup);
}

std::shared_ptr<RewardAlert> RewardAlert::showTowerCallback(Callback callback) {
  auto popup = std::make_shared<RewardAlert>();
  popup->addTowerReward();
  popup->setCallBack(std::move(callback));
  return present(popup);
}

void RewardAlert::titleEnded() {
  // Further movement events after the first end change nothing.
  if (isOver_) return;
  if (auto* title = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_word"))) title->animation().play(kIdle);
  isOver_ = true;
  cell::setVisible(uimap_, "Image_txt", true);
  cell::setVisible(uimap_, "pet_dianjiziti01", true);
  // A popup that waits for a tap stops here; one that closes by itself goes on to run its callback
  // and close.
  if (!isAutoClose_ || closed_) return;
  closed_ = true;
  if (callback_) callback_();
  close();
}

void RewardAlert::onTapped() {
  // Taps during the title are ignored, and a popup that closes by itself ignores them throughout.
  if (!isOver_ || isAutoClose_ || closed_) return;
  closed_ = true;
  if (callback_) callback_();
  close();
  // From here only the player record is used and no member, as the popup has already been closed.
  double* guide = guideStep();
  if (guide == nullptr) return;
  // A tap that closes the popup also moves the guide on: step 52 becomes 53, and 217 becomes 165
  // with an extra event. Other steps stay as they are, but updateGuide is sent for them too. A
  // popup that closes by itself does none of this.
  if (*guide == 52) {
    *guide = 53;
  } else if (*guide == 217) {
    *guide = 165;
    kitEvent(QelEvent::DecomposeSucc);
  }
  kitEvent(QelEvent::updateGuide);
}

void RewardAlert::addRewards(const std::vector<RewardInfo>& rewards) {
  // Up to one row of rewards fits the fixed cells of the layout; more go into the scroll view.
  const bool fixed = rewards.size() <= static_cast<std::size_t>(kPerRow);
  cell::setVisible(uimap_, "Node_BHT", false);
  cell::setVisible(uimap_, "Node_xunshan", !fixed);
  cell::setVisible(uimap_, "Node_reward_2", fixed);
  if (fixed) fillFixedRewardCells(uimap_, "FileNode_daoju_", rewards);
  else setScrollView(rewards);
}

void RewardAlert::setScrollView(const std::vector<RewardInfo>& rewards) {
  auto& view = uimap_.at<engine::ScrollView>("ScrollView_jiangli");
  view.removeAllChildren();
  // Rounded up, so one reward more than a full row already needs a second row. The cast to float
  // keeps the division from dropping the remainder.
  const float rows = std::ceil(static_cast<float>(rewards.size()) / kPerRow);
  const engine::Size size = view.contentSize();
  // Never lower than the view, so a short grid still starts at the top edge.
  const float height = std::max(size.height, rows * kGridCell);
  view.setInnerContainerSize({size.width, height});
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    UiMap cellMap = makeRewardCell(rewards[i], false);
    const float column = static_cast<float>(i % kPerRow);
    const float row = static_cast<float>(i / kPerRow);
    // Positions are cell centres, and y grows upward, so rows count down from the top of the
    // content. The first reward past a full row lands in column 0 of row 1, one cell lower.
    cellMap.root()->setPosition({column * kGridCell + kGridCell / 2, height - kGridCell / 2 - row * kGridCell});
    view.addChild(cellMap.root());
  }
  view.jumpToTop();
}

void RewardAlert::addTowerReward() {
  for (const char* name : {"Node_xunshan", "Node_reward_2", "Node_reward_1"}) cell::setVisible(uimap_, name, false);
  cell::setVisible(uimap_, "Node_BHT", true);
  const UiKitServices& kit = uiKit();
  const std::optional<TowerChapterResult> result = kit.towerAllRewards ? kit.towerAllRewards() : std::nullopt;
  // Without a stored result the popup is filled from a default one.
  const TowerChapterResult chapter = result.value_or(TowerChapterResult{});
  cell::setText(uimap_, "Text_leiji_num_1", std::to_string(chapter.star));
  cell::setText(uimap_, "Text_leiji_num_2", std::to_string(chapter.color_feather));
  cell::setText(uimap_, "Text_leiji_num_3", std::to_string(chapter.gold));
  const long long floors = kit.towerFloorCount ? kit.towerFloorCount() : 0;
  cell::setText(uimap_, "Text_jindu", fillText(kitText("tower", "progress"), {static_cast<long long>(chapter.tower_num), floors}));

  auto& view = uimap_.at<engine::ScrollView>("ScrollView_bht");
  view.removeAllChildren();
  const engine::Size size = view.contentSize();
  // This list runs sideways: its width grows with the number of rewards but never falls below the
  // view's own.
  view.setInnerContainerSize({std::max(size.width, static_cast<float>(chapter.rewards.size()) * kTowerCell), size.height});
  for (std::size_t i = 0; i < chapter.rewards.size(); ++i) {
    UiMap cellMap = makeRewardCell(chapter.rewards[i], true);
    // Centres each cell in its slot: the first at half a cell, the second at one and a half.
    cellMap.root()->setPosition({static_cast<float>(i + 1) * kTowerCell - kTowerCell / 2, kTowerCell / 2});
    view.addChild(cellMap.root());
  }
  // Must come after the result has been read and its cells built, since this resets what the popup
  // was filled from.
  if (kit.resetTowerAllRewards) kit.resetTowerAllRewards();
}

}  // namespace app
