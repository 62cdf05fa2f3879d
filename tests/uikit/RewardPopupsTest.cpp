/*
 * Checks what the reward toasts, the reward popup and the chest box show, and when they leave the
 * scene. A test opens them through their static calls, lets time pass with seconds(), taps through
 * the event dispatcher, and then reads named nodes or child positions. The order matters for the
 * popup: a tap counts only after its title has played, so tests that close it by hand run past one
 * second first. The tutorial step and the tower results come from shared model and kit objects,
 * which the tests set before opening a popup.
 */
#include "UiKitData.h"
#include "support/HeldAnimations.h"
#include "uikit/ScreenshotShooter.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/RewardTip.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using app::RewardAlert;
using app::RewardInfo;
using app::RewardTip;
namespace cell = app::cell;

// Adds toast lookup, sample rewards and a screen tap to the shared fixture. Its members work on
// the fixture's scene and on the global event dispatcher, so what a test sees depends on
// everything opened on that scene so far.
class RewardPopupsTest : public uikit::UiKitDataTest {
 protected:
  // Toasts on the scene (their root is the toast layout's root).
  std::vector<engine::Node*> toasts() const {
    std::vector<engine::Node*> found;
    for (const auto& child : scene->children()) {
      // Only direct children of the scene are searched, in child order, which is why the tests can
      // take index 0 for the older toast and index 1 for the newer one. The raw pointers hold only
      // while the scene keeps the toasts, so the list is fetched anew after time passes.
      if (child->name() == "RewardTip") found.push_back(child.get());
    }
    return found;
  }
  static std::vector<RewardInfo> props(int n) {
    std::vector<RewardInfo> list;
    // The amounts run from 1 to n, so props(3) gives amounts 1, 2 and 3 of the same item.
    for (int i = 0; i < n; ++i) list.push_back({1, 10003, i + 1});
    return list;
  }
  // The touch goes to the shared dispatcher at a fixed point, so it reaches whichever layer takes
  // touches there. Began and Ended share touch id 1 and the same point, which makes them one tap
  // without a drag.
  void tapLayer(app::UILayer& layer) {
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {20, 20});
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {20, 20});
    (void)layer;
  }
};

TEST_F(RewardPopupsTest, ToastsStartOneSecondApartInOrder) {
  RewardTip::addToShow(1, 10003, 5);
  RewardTip::addToShow(1, 10004, 6);
  RewardTip::addToShow(1, 10005, 7);
  // Three calls put a single toast on the scene; the other two wait their turn.
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(app::UiMap(toasts()[0]->sharedPtr(), nullptr).at<engine::Text>("Text_rewardName_N").string(), tableText("st_prop", 10003));
  EXPECT_TRUE(RewardTip::is_show());
  seconds(0.95f);
  EXPECT_EQ(toasts().size(), 1u);
  seconds(0.1f);  // 1.05 s: the second rises while the first is in its last 0.6 s
  ASSERT_EQ(toasts().size(), 2u);
  EXPECT_EQ(app::UiMap(toasts()[1]->sharedPtr(), nullptr).at<engine::Text>("Text_rewardAmount_N").string(), "數量：6");
  seconds(1.0f);  // 2.05 s: the first has left after its 1.6 s
  // These two are the second toast, which rose at about 1 s and stays until about 2.6 s, and the
  // third, which rose at about 2 s.
  EXPECT_EQ(toasts().size(), 2u);
  EXPECT_TRUE(RewardTip::is_show());
  seconds(1.0f);  // 3.05 s
  // is_show() follows the one-second turn and not the picture: the third toast rose at about 2 s,
  // so its turn is over although its 1.6 s are not.
  EXPECT_FALSE(RewardTip::is_show());
  // A call while the last one is still within its second waits for the follow-up.
  RewardTip::addToShow(1, 10003, 1);
  seconds(0.5f);
  RewardTip::addToShow(1, 10003, 2);
  // The toast already on screen is not counted as pending, only the one behind it. After 0.5 + 0.6
  // = 1.1 s the turn has passed and the queue is empty.
  EXPECT_EQ(RewardTip::pending(), 1u);
  seconds(0.6f);
  EXPECT_EQ(RewardTip::pending(), 0u);
}

TEST_F(RewardPopupsTest, AToastWithAMissingFieldShowsNothingAndKeepsTheQueue) {
  RewardTip::addToShow(1, 10003, 5);
  RewardTip::addToShow(std::nullopt, 10003, 5);
  RewardTip::addToShow(1, std::nullopt, 5);
  // The first toast still has its turn, so a queued call would count here. Zero shows that the
  // incomplete calls were dropped rather than left waiting.
  EXPECT_EQ(RewardTip::pending(), 0u);
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(RewardPopupsTest, APetChipToastNamesThePet) {
  RewardTip::addToShow(static_cast<int>(app::Define::Reward_Type::RW_CHIP), 2001, 3);
  ASSERT_EQ(toasts().size(), 1u);
  expectNamesThePet(app::UiMap(toasts()[0]->sharedPtr(), nullptr).at<engine::Text>("Text_rewardIllustrate_N").string(), 62);
}

TEST_F(RewardPopupsTest, FourRewardsUseFixedCellsMoreUseTheGrid) {
  auto four = RewardAlert::show(props(4), "name", "tip");
  ASSERT_NE(four, nullptr);
  EXPECT_TRUE(cell::isVisible(four->uimap(), "Node_reward_2"));
  EXPECT_FALSE(cell::isVisible(four->uimap(), "Node_xunshan"));
  EXPECT_TRUE(cell::isVisible(four->uimap(), "FileNode_daoju_4"));
  for (const char* text : {"name", "tip"}) {
    // A std::function with a name is needed because the lambda calls itself for the children. It
    // looks at hidden nodes too, so the two strings must be absent from the whole popup, not just
    // out of sight.
    std::function<bool(const engine::Node&)> shows = [&](const engine::Node& n) {
      auto* t = dynamic_cast<const engine::Text*>(&n);
      if (t && t->string() == text) return true;
      for (const auto& c : n.children()) if (shows(*c)) return true;
      return false;
    };
    EXPECT_FALSE(shows(*four)) << text;
  }
  auto two = RewardAlert::show(props(2));
  EXPECT_FALSE(cell::isVisible(two->uimap(), "FileNode_daoju_3"));

  auto five = RewardAlert::show(props(5));
  EXPECT_TRUE(cell::isVisible(five->uimap(), "Node_xunshan"));
  EXPECT_FALSE(cell::isVisible(five->uimap(), "Node_reward_2"));
  auto& grid = five->uimap().at<engine::ScrollView>("ScrollView_jiangli");
  ASSERT_EQ(grid.children().size(), 5u);
  // Five cells at four a row need two rows of 110, hence at least 220.
  EXPECT_GE(grid.innerContainerSize().height, 220.f);
  const float h = grid.innerContainerSize().height;
  // Cells are placed by their centres, 110 apart, counted down from the top of the content. Index
  // 3 ends the first row at 55 + 3 * 110 = 385; index 4 starts the second at height h - 55 - 110 =
  // h - 165.
  EXPECT_EQ(grid.children()[0]->position(), (engine::Vec2{55, h - 55}));
  EXPECT_EQ(grid.children()[3]->position(), (engine::Vec2{385, h - 55}));
  EXPECT_EQ(grid.children()[4]->position(), (engine::Vec2{55, h - 165}));
}

TEST_F(RewardPopupsTest, ATapBeforeTheTitleEndsDoesNothingAfterItClosesOnce) {
  int calls = 0;
  auto popup = RewardAlert::showCallback(props(1), [&] { ++calls; });
  seconds(0.5f);
  tapLayer(*popup);
  EXPECT_EQ(popup->parent(), scene.get());
  EXPECT_FALSE(popup->isOver());
  seconds(0.7f);  // the title plays for one second
  EXPECT_TRUE(popup->isOver());
  EXPECT_TRUE(cell::isVisible(popup->uimap(), "Image_txt"));
  tapLayer(*popup);
  tapLayer(*popup);
  // The second tap finds the popup already closed, so the callback must not run again.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(popup->parent(), nullptr);
}

// Its title 獲得獎勵 glows in a loop once it has come in: a picture holds it at a set frame, so
// no mask covers it and the title is compared; after the picture it plays on.
TEST_F(RewardPopupsTest, APictureHoldsTheTitleSoThatItIsComparedNotMasked) {
  auto popup = RewardAlert::show(props(2));
  seconds(1.5f);
  ASSERT_TRUE(popup->isOver());
  auto* title = dynamic_cast<engine::ArmatureNode*>(popup->uimap().find("TX_word"));
  ASSERT_TRUE(title && !title->isStandIn() && title->animation().isPlaying());
  // The title's origin in world space, the space in which the moving boxes are compared, serves as
  // the probe point for whether a mask would cover the title.
  const engine::Vec2 place = title->convertToWorldSpace({0, 0});
  const auto masked = [&] {
    std::vector<engine::Rect> moving;
    uikit::ScreenshotShooter::movingBoxes(*scene, moving);
    return std::any_of(moving.begin(), moving.end(), [&](const engine::Rect& box) { return box.contains(place); });
  };
  EXPECT_TRUE(masked()) << "playing, the title moves";
  {
    // The hold lasts as long as this object: leaving the block releases the title, which the check
    // after it relies on.
    const heldanimations::HeldAnimations held(scene.get());
    EXPECT_EQ(held.count(), 1u);
    EXPECT_TRUE(title->animation().isPaused());
    EXPECT_FALSE(masked()) << "held for the picture";
  }
  EXPECT_TRUE(title->animation().isPlaying());
}

TEST_F(RewardPopupsTest, AutoOutClosesByItselfAndLeavesTheTutorialAlone) {
  // Step 52 is one that a closing tap moves on to 53, so an unchanged 52 proves that closing by
  // itself skips the tutorial.
  model->roleData().player_info().guide = 52;
  int calls = 0;
  auto popup = RewardAlert::showCallbackAutoOut(props(1), [&] { ++calls; });
  seconds(1.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(model->roleData().player_info().guide, 52);
}

TEST_F(RewardPopupsTest, TappingAwayAdvancesTheTutorial) {
  listenTo(app::QelEvent::DecomposeSucc);
  listenTo(app::QelEvent::updateGuide);
  struct Case {
    std::int64_t before, after;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {52, 53, {std::string(app::QelEvent::updateGuide)}},
      {217, 165, {std::string(app::QelEvent::DecomposeSucc), std::string(app::QelEvent::updateGuide)}},
      {10, 10, {std::string(app::QelEvent::updateGuide)}},
  };
  for (const Case& c : cases) {
    // Without this the events of the earlier cases would still be in the list, and the comparison,
    // which also checks their order, would fail.
    events.clear();
    model->roleData().player_info().guide = c.before;
    auto popup = RewardAlert::show(props(1));
    seconds(1.2f);
    tapLayer(*popup);
    EXPECT_EQ(model->roleData().player_info().guide, c.after);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(RewardPopupsTest, TowerSummaryShowsTheChapterOnce) {
  int resets = 0;
  app::uiKit().towerAllRewards = [] {
    return std::optional<app::TowerChapterResult>(app::TowerChapterResult{12, 27, 40, 5000, {{1, 2, 50}, {1, 1, 900}}});
  };
  app::uiKit().resetTowerAllRewards = [&] { ++resets; };
  app::uiKit().towerFloorCount = [] { return std::int64_t{15}; };
  // The reward list is empty because the summary takes its content from towerAllRewards, set
  // above. It must be set before this call.
  auto popup = RewardAlert::showTowerCallback({});
  EXPECT_TRUE(cell::isVisible(popup->uimap(), "Node_BHT"));
  EXPECT_FALSE(cell::isVisible(popup->uimap(), "Node_reward_1"));
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_leiji_num_1"), "27");
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_leiji_num_3"), "5000");
  EXPECT_EQ(cell::textOf(popup->uimap(), "Text_jindu"), "進度：12/15");
  auto& list = popup->uimap().at<engine::ScrollView>("ScrollView_bht");
  ASSERT_EQ(list.children().size(), 2u);
  // The second cell's centre lies one and a half cell widths of 113 from the left: 56.5 + 113 =
  // 169.5.
  EXPECT_EQ(list.children()[1]->position(), (engine::Vec2{169.5f, 56.5f}));
  EXPECT_EQ(resets, 1);
}

// The position picks the title, but only when a star count is given: position 2 without stars
// falls back to the general title and hides the progress.
TEST_F(RewardPopupsTest, ChestTitleAndProgressByPosition) {
  struct Case {
    std::optional<int> star, pos, need;
    std::string title;
    bool progress;
  };
  const std::vector<Case> cases = {
      {7, 2, 15, "二星寶箱", true},  {3, 5, 9, "星數寶箱", true},   {3, 6, 9, "首通獎勵", false},
      {std::nullopt, 2, 15, "關卡寶箱", false}, {std::nullopt, std::nullopt, std::nullopt, "關卡寶箱", false},
  };
  for (const Case& c : cases) {
    auto box = app::RewardBOX::show(props(2), c.star, c.pos, c.need);
    EXPECT_EQ(cell::textOf(box->uimap(), "Text_name"), c.title);
    EXPECT_EQ(cell::isVisible(box->uimap(), "Node_star"), c.progress);
    EXPECT_FALSE(cell::isVisible(box->uimap(), "FileNode_3"));
    // An empty position never equals 2, so the cases without one skip this check. The text is the
    // star count over the needed count, 7 of 15.
    if (c.pos == 2 && c.star) {
      EXPECT_EQ(cell::textOf(box->uimap(), "Text_jindu_N"), "7/15") << "beside the star picture";
    }
    box->removeFromParent();
  }
  auto box = app::RewardBOX::showCheckpointChest(props(1));
  seconds(0.4f);
  tapLayer(*box);
  seconds(0.4f);
  EXPECT_EQ(box->parent(), nullptr);
}

}  // namespace
