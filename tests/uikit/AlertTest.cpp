/*
 * Drives message boxes, toasts and result-code prompts with simulated taps and elapsed seconds,
 * then reads the scene tree and the recorded callbacks. A box is reached through the pointer that
 * Alert::show returns or through the map of the current box, which is gone as soon as a button is
 * tapped. The answer follows later, when the closing effect has run, so a tap on a button stands
 * between two waits. The result-code test rides on the same box and puts in hooks that count their
 * calls.
 */
#include "UiKitFixture.h"

#include "app/screens/kit/Alert.h"
#include "app/screens/kit/AttrChangeTip.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/scene/FloatingMark.h"
#include "engine/ui/Text.h"

#include <optional>

namespace {

using app::Alert;

class AlertTest : public uikit::UiKitTest {};

TEST_F(AlertTest, YesAndNoAnswerOnlyAfterTheBoxShrankAway) {
  // A list of optionals tells three outcomes apart: no call yet, a call without a value, and a
  // call with true or false. It would also show a callback that ran twice.
  std::vector<std::optional<bool>> answers;
  auto box = Alert::show("Retry?", "The download failed.", Alert::TYPE_YES_NO,
                         [&](std::optional<bool> answer) { answers.push_back(answer); });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->localZOrder(), Alert::kZOrder);
  ASSERT_NE(Alert::curr_aler_uimap(), nullptr);
  EXPECT_FALSE(box->uimap().at("Button_OK").isVisible());
  seconds(0.4f);  // the open effect holds input until it ends
  tap(box->uimap().at("Button_NO"));
  // The current map is cleared by the tap itself, while the callback still waits. Code that needs
  // a widget of the box has to fetch it before tapping.
  EXPECT_EQ(Alert::curr_aler_uimap(), nullptr);
  EXPECT_TRUE(answers.empty());
  seconds(0.4f);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::optional<bool>(false));
  EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(AlertTest, OkBoxAnswersWithoutValueAndWithoutCallbackClosesSilently) {
  std::vector<std::optional<bool>> answers;
  auto box = Alert::show("", "done", Alert::TYPE_OK, [&](std::optional<bool> a) { answers.push_back(a); });
  seconds(0.4f);
  tap(box->uimap().at("Button_OK"));
  seconds(0.4f);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].has_value());
  auto silent = Alert::show("", "msg", 7);  // an unknown type is an OK box
  seconds(0.4f);
  EXPECT_TRUE(silent->uimap().at("Button_OK").isVisible());
  tap(silent->uimap().at("Button_OK"));
  seconds(0.4f);
  EXPECT_EQ(silent->parent(), nullptr);
}

TEST_F(AlertTest, ToastGrowsWithItsTextAndLeavesAfterItsLife) {
  app::MoveMessage::show("short");
  app::MoveMessage::show(std::string(400, 'x'));  // wraps over several lines
  ASSERT_EQ(scene->children().size(), 2u);
  auto& one = *scene->children()[0];
  auto& many = *scene->children()[1];
  // Looks among the direct children for the background image that grows with the text. A missing
  // image gives 0, which fails both height checks instead of passing unnoticed.
  const auto height = [](engine::Node& toast) {
    for (const auto& child : toast.children()) {
      if (child->name() == "Image_baseMap_01") return child->contentSize().height;
    }
    return 0.f;
  };
  EXPECT_EQ(height(one), 62.f);
  EXPECT_GT(height(many), 62.f);
  // Both toasts are still there after 1.0 s and gone after 1.7 s in total, the long one as well as
  // the short one.
  seconds(1.0f);
  EXPECT_EQ(scene->children().size(), 2u);
  seconds(0.7f);
  EXPECT_TRUE(scene->children().empty());
}

// A toast is drawn over every window of the screen, also one put above the others, and under
// the connection overlay, the tutorial and the message box. Each is marked as a layer that
// leaves by itself, which the message box is not.
TEST_F(AlertTest, ToastsShowOverEveryWindowAndUnderTheOverlays) {
  auto window = engine::Node::create();
  scene->addChild(window, 20);
  auto waiting = engine::Node::create();
  scene->addChild(waiting, app::WaitingLayer::kZOrder);
  auto box = Alert::show("", "msg", Alert::TYPE_OK);
  // The scene's children come in drawing order.
  const auto place = [&](const engine::Node* node) {
    const auto& all = scene->children();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == node) return i;
    return all.size();
  };
  const auto drawnAfter = [&](const engine::Node& top, const engine::Node& under) { return place(&top) > place(&under); };
  app::MoveMessage::show("saved");
  app::MoveMessage::showPower(120);
  app::AttrChangeTip::show({{1, 30}}, 0);
  const std::vector<std::string> kinds = {"toast", "power toast", "attribute line"};
  std::vector<engine::Node*> toasts;
  // Whatever is left besides the three known nodes must be a toast. The labels in kinds are paired
  // by position, so they name the right toast only while the toasts are drawn in the order they
  // were shown.
  for (const auto& child : scene->children())
    if (child != window && child != waiting && child != box) toasts.push_back(child.get());
  ASSERT_EQ(toasts.size(), kinds.size());
  for (std::size_t i = 0; i < toasts.size(); ++i) {
    EXPECT_TRUE(drawnAfter(*toasts[i], *window)) << kinds[i] << " over the window";
    EXPECT_TRUE(drawnAfter(*waiting, *toasts[i])) << kinds[i] << " under the connection overlay";
    EXPECT_TRUE(drawnAfter(*box, *toasts[i])) << kinds[i] << " under the message box";
    EXPECT_TRUE(engine::isFloating(*toasts[i])) << kinds[i] << " marked floating";
  }
  EXPECT_FALSE(engine::isFloating(*box));
}

TEST_F(AlertTest, SpecialResultCodesActAfterOk) {
  int homes = 0, restarts = 0;
  std::vector<std::string> uploads;
  // The hooks hold references to the local counters, so they must be replaced before this test
  // returns; the empty set at the end does that.
  app::ErrMessage::setHooks({[] { return std::string(); }, [&](const std::string& hex) { uploads.push_back(hex); },
                             [&] { ++homes; }, [&] { ++restarts; }, [] { return std::string("left the league"); }});
  // Code 52 acts in two steps: the upload happens at once, while the restart waits until OK is
  // tapped and the box has closed.
  app::ErrMessage::show(52);  // the server's battle differs from ours
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].substr(0, 4), "78DA");  // one compressed stream, even of an empty log
  seconds(0.4f);
  tap(Alert::curr_aler_uimap()->at("Button_OK"));
  seconds(0.4f);
  EXPECT_EQ(restarts, 1);

  // With code 51 the box text comes from the last hook, and the way home is again taken only after
  // OK.
  app::ErrMessage::show(51);
  EXPECT_EQ(Alert::curr_aler_uimap()->at<engine::Text>("Text_msg").string(), "left the league");
  EXPECT_EQ(homes, 0);
  seconds(0.4f);
  tap(Alert::curr_aler_uimap()->at("Button_OK"));
  seconds(0.4f);
  EXPECT_EQ(homes, 1);
  app::ErrMessage::setHooks({});
}

}  // namespace
