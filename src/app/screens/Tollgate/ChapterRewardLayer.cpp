/*
 * Lays a chapter's three reward lists out as pages side by side in one wide node and lets the
 * player claim the page in view. The constructor fills the pages and puts the node straight on the
 * page firstPage picks; later moves go through setRewardIndex, which slides the node and calls
 * refreshPage at the end of the slide. A claim leaves as a request, and the listener set in
 * onEnter passes the answer to onClaimed, so the claimed mark is written only after a zero result.
 * Pages count from 1 to 3 in cur_index_ and from 0 in the arrays.
 */
#include "app/screens/Tollgate/ChapterRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <algorithm>

namespace app {

namespace {

constexpr float kCellScale = 0.8f;
constexpr float kFirstCellX = 41;
constexpr float kCellStep = 101;
constexpr float kCellY = 48;
constexpr float kNextPageDelay = 1.0f;

std::string starLine(int stars, int threshold) { return std::to_string(stars) + "/" + std::to_string(threshold); }

}  // namespace

ChapterRewardLayer::ChapterRewardLayer(DyTollgate& tollgate, int chapterId) : tollgate_(tollgate), chapter_(chapterId) {
  buildLayout("GeneralUIall/GeneralUIView_treasureChest");
  const Row chapter = kitRow("st_chapter", chapterId);
  uimap_.at<engine::Text>("Text_title").setString(chapter ? chapter.text("name") : std::string());
  uimap_.at<engine::Text>("Text_starTitle").setString(kitText("tollgate", "star_title"));
  uimap_.at<engine::Button>("Button_get").setTitleText(kitText("tollgate", "claim"));
  uimap_.at<engine::Text>("Text_got").setString(kitText("tollgate", "claimed"));
  stars_ = tollgate_.getChapterStarNum(chapterId);
  // The last threshold stands here until refreshPage, at the end of the constructor, writes the
  // one of the page in view.
  uimap_.at<engine::Text>("Text_star").setString(starLine(stars_, kThresholds.back()));
  // Columns chapter_reward1 to chapter_reward3 fill slots 0 to 2. A missing chapter row, a missing
  // model or a list id of 0 leaves the slot empty, and that page then has no cells.
  for (int p = 1; p <= 3; ++p) {
    const auto list = chapter ? chapter.integer("chapter_reward" + std::to_string(p)) : 0;
    if (DyDataManager* model = kitModel(); model != nullptr && list != 0)
      rewards_[static_cast<std::size_t>(p - 1)] = rewardsFromTableRows(model->config().list("st_reward", list));
  }
  buildPages();

  uimap_.at<engine::Button>("Button_left").addClickEventListener([this](engine::Widget&) { setRewardIndex(cur_index_ - 1); });
  uimap_.at<engine::Button>("Button_right").addClickEventListener([this](engine::Widget&) { setRewardIndex(cur_index_ + 1); });
  uimap_.at<engine::Button>("Button_get").addClickEventListener([this](engine::Widget&) { claim(); });
  // The panel keeps its own touches; a tap anywhere else closes the popup.
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) close();
  });

  // The index has to be known before the node is placed and refreshPage reads it. No slide runs
  // here: page 2 puts the node at x -500 at once.
  cur_index_ = firstPage();
  uimap_.at("Node_pages").setPositionX(-(cur_index_ - 1) * kPageWidth);
  refreshPage();
  openEffect();
}

void ChapterRewardLayer::buildPages() {
  engine::Node& pages = uimap_.at("Node_pages");
  for (std::size_t page = 0; page < rewards_.size(); ++page) {
    const auto& list = rewards_[page];
    for (std::size_t i = 0; i < list.size(); ++i) {
      UiMap cell = CellHelper::createOneCell();
      CellHelper::setReward(cell, list[i]);
      engine::Node& root = *cell.root();
      root.setScale(kCellScale);
      // Cells of all pages share one parent, so the page offset is part of x: the second cell of
      // the second page sits at 500 + 41 + 101 = 642.
      root.setPosition(static_cast<float>(page) * kPageWidth + kFirstCellX + kCellStep * static_cast<float>(i), kCellY);
      pages.addChild(cell.root());
      TipUIHelper::registTip(list[i].reward_type, list[i].item_id, root);
    }
  }
}

// Picks the first unclaimed page among those the stars lead to, or the last of them when all are
// claimed. With 6 stars it is page 1; with 7 stars and chest 1 claimed it is page 2; with 13 stars
// and chests 1 and 2 claimed it is page 3.
int ChapterRewardLayer::firstPage() const {
  const auto firstOpen = [this](int upTo) {
    for (int p = 1; p <= upTo; ++p)
      if (!tollgate_.isGetChapterReward(chapter_, p)) return p;
    return upTo;
  };
  if (stars_ <= kThresholds[0]) return 1;
  if (stars_ <= kThresholds[1]) return firstOpen(2);
  return firstOpen(3);
}

void ChapterRewardLayer::setRewardIndex(int index) {
  cur_index_ = std::clamp(index, 1, 3);
  TouchLock::shared().disableTouch();
  sliding_ = true;
  engine::Node& pages = uimap_.at("Node_pages");
  pages.stopAllActions();
  // The node moves left as the page number grows: page 1 is x 0, page 3 is x -1000.
  const float x = -(static_cast<float>(cur_index_) - 1) * kPageWidth;
  // The callback uses the raw this, so the weak pointer tells it whether the layer still exists
  // when the slide ends.
  std::weak_ptr<engine::Node> self = shared_from_this();
  pages.runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {x, pages.position().y}),
                                           engine::CallFunc::create([this, self] {
                                             if (self.expired()) return;
                                             sliding_ = false;
                                             TouchLock::shared().enableTouch();
                                             refreshPage();
                                           })));
}

void ChapterRewardLayer::refreshPage() {
  const std::size_t page = static_cast<std::size_t>(cur_index_ - 1);
  uimap_.at("Button_left").setVisible(cur_index_ != 1);
  uimap_.at("Button_right").setVisible(cur_index_ != 3);
  // Read from the records on every refresh, so onClaimed has to write the mark before it starts
  // the slide that ends here.
  const bool claimed = tollgate_.isGetChapterReward(chapter_, cur_index_);
  uimap_.at("Image_got").setVisible(claimed);
  uimap_.at("Panel_getBack").setVisible(!claimed);
  uimap_.at<engine::Text>("Text_boxName").setString(kitItem("BOX", cur_index_));
  uimap_.at<engine::Text>("Text_star").setString(starLine(stars_, kThresholds[page]));
}

// Checks the stars locally before sending: 5 stars on page 1, which needs 6, give only the
// message. Nothing is marked as claimed yet; that waits for the answer.
void ChapterRewardLayer::claim() {
  if (stars_ < kThresholds[static_cast<std::size_t>(cur_index_ - 1)]) {
    MoveMessage::show(kitText("tollgate", "not_enough_star"));
    return;
  }
  pro_tollgate::CGetChapterReward request;
  request.set_chapter_id(chapter_);
  request.set_pos(cur_index_);
  kitSend(game_cmd::CGetChapterReward, request);
}

void ChapterRewardLayer::onClaimed(int ret) {
  if (ret != 0) return kitShowError(ret);
  for (const RewardInfo& reward : rewards_[static_cast<std::size_t>(cur_index_ - 1)]) RewardTip::addToShow(reward);
  tollgate_.changeChapterReward(chapter_, cur_index_, true);
  // After chest 1 or 2 the page shows its claimed picture for one second before the next page
  // slides in. The index goes up before that delay, so currentIndex() names the next page while
  // the old one is still on screen. After chest 3 the slide goes to the same place and serves to
  // refresh the page.
  if (cur_index_ < 3) {
    uimap_.at("Panel_getBack").setVisible(false);
    uimap_.at("Image_got").setVisible(true);
    ++cur_index_;
    TouchLock::shared().disableTouch();
    std::weak_ptr<engine::Node> self = shared_from_this();
    runAction(engine::Sequence::create(engine::DelayTime::create(kNextPageDelay), engine::CallFunc::create([this, self] {
                                         if (self.expired()) return;
                                         TouchLock::shared().enableTouch();
                                         setRewardIndex(cur_index_);
                                       })));
  } else {
    setRewardIndex(cur_index_);
  }
  // Sent after the mark is written, so a listener that reads the records finds the chest claimed.
  kitEvent(QelEvent::TollgateRewardChange);
}

void ChapterRewardLayer::close() {
  // The callback captures nothing of the layer and fetches the model itself, so it does not depend
  // on the popup still being there.
  closeWithEffect([] {
    DyDataManager* model = kitModel();
    if (model == nullptr) return;
    double& guide = model->roleData().player_info().guide;
    // Step 95 moves on to a half step that the whole-numbered step record cannot hold; the
    // tutorial is still told to look again.
    if (guide == 44) guide = 45;
    else if (guide != 95) return;
    kitEvent(QelEvent::updateGuide);
  });
}

void ChapterRewardLayer::onEnter() {
  UILayer::onEnter();
  stopListening_ = kitOnReply(game_cmd::SGetChapterReward, [this](const pro_tollgate::SGetChapterReward* answer) {
    onClaimed(answer != nullptr ? answer->ret() : -1);
  });
}

void ChapterRewardLayer::onExit() {
  // Calling an empty std::function throws, hence the test; clearing it afterwards keeps a second
  // exit from unsubscribing twice.
  if (stopListening_) stopListening_();
  stopListening_ = {};
  UILayer::onExit();
}

}  // namespace app
