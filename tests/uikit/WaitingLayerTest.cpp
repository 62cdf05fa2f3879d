/*
 * Checks the overlay shown while the client waits for its connection. A WaitingLayer keeps at most
 * one overlay: show() changes the type of one already up, and hide() takes it off the scene. Its
 * buttons run the callback given to the constructor or to show().
 */
#include "UiKitFixture.h"

#include "app/screens/kit/WaitingLayer.h"

#include "ScreenshotShooter.h"


namespace {

using app::WaitingLayer;

class WaitingLayerTest : public uikit::UiKitTest {};

TEST_F(WaitingLayerTest, ShowRetypesOneOverlayAndHideIsHarmless) {
  int restarts = 0;
  WaitingLayer waiting([&] { ++restarts; });
  waiting.hide();
  waiting.show(WaitingLayer::TYPE_CONNECT_ING);
  auto* first = waiting.layer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->localZOrder(), WaitingLayer::kZOrder);
  EXPECT_FALSE(first->uimap().at("Button_reconnect").isVisible());
  waiting.show(WaitingLayer::TYPE_RELOGIN);
  EXPECT_EQ(waiting.layer(), first);
  EXPECT_TRUE(first->uimap().at("Button_reconnect").isVisible());
  EXPECT_FALSE(first->uimap().at("Button_relogin").isVisible());
  EXPECT_EQ(first->uimap().at("Button_reconnect").position(), (engine::Vec2{0, -66}));
  seconds(0.05f);
  tap(first->uimap().at("Button_reconnect"));
  EXPECT_EQ(restarts, 1);
  waiting.hide();
  waiting.hide();
  EXPECT_EQ(waiting.layer(), nullptr);
  // The overlay was this scene's one child, so an empty list proves that hide() removed the node
  // and did not just forget it.
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(WaitingLayerTest, ReconnectHidesFirstSoTheCallbackCanShowAgain) {
  WaitingLayer waiting;
  int reconnects = 0;
  waiting.show(WaitingLayer::TYPE_RECONNECT_RELOGIN, [&] {
    ++reconnects;
    // The old overlay must be gone before the callback runs; hiding afterwards would remove the
    // one shown on the next line.
    EXPECT_EQ(waiting.layer(), nullptr);
    waiting.show(WaitingLayer::TYPE_CONNECT_ING);
  });
  auto* overlay = waiting.layer();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->uimap().at("Button_relogin").isVisible());
  seconds(0.05f);
  // From this tap on the overlay pointer is out of date, so the checks below ask waiting.layer()
  // again.
  tap(overlay->uimap().at("Button_relogin"));
  seconds(0.1f);
  EXPECT_EQ(reconnects, 1);
  ASSERT_NE(waiting.layer(), nullptr);
  EXPECT_EQ(waiting.layer()->type(), WaitingLayer::TYPE_CONNECT_ING);
}

// The overlay of a request waiting for its answer, as a player sees it over a screen: the turning
// ring with its dot (written as build/<kind>/screenshots/uikit/waiting.png).
TEST_F(WaitingLayerTest, TheWaitingSpinnerIsDrawnOverTheScreen) {
  uikit::ScreenshotShooter shooter("uikit");
  ASSERT_TRUE(shooter.ready());
  WaitingLayer waiting;
  shooter.shoot(
      *scene, "uikit/waiting",
      [&] {
        uikit::ScreenshotShooter::standInScreen(*scene);
        waiting.show(WaitingLayer::TYPE_CONNECT_ING);
      },
      [this](float s) { seconds(s); }, 0.4f);
  ASSERT_NE(waiting.layer(), nullptr);
  // Looked up by name, so the test fails if the overlay comes without its ring.
  EXPECT_NE(waiting.layer()->uimap().find("UITX_lianjie")->childByName("Skeleton_lianjie"), nullptr);
  waiting.hide();
}

}  // namespace
