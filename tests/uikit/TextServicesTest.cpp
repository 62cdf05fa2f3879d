/*
 * Checks the scrolling broadcast bar and the floating lines of attribute changes by stepping the
 * fixture's clock and reading the scene between steps. The bar tests fill a queue first and then
 * build the bar over it, so the first entry is already up before any time passes. Entry widths are
 * measured with the same filling call the bar's texts go through, since the time an entry takes to
 * leave depends on its width. The floater test reads the labels straight off the scene at moments
 * chosen on either side of each start and end.
 */
#include "UiKitData.h"

#include "app/records/DataCenter/RollingNotices.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/screens/kit/AttrChangeTip.h"
#include "app/screens/kit/RollingNode.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Text.h"

namespace {

using app::NotifyEntry;

class BroadcastBarTest : public uikit::UiKitDataTest {
 protected:
  // The scene takes the layout's root, and the bar is built on that root. Tests read the bar's
  // visibility from the node's parent, not from the node itself.
  std::shared_ptr<app::RollingNode> bar(app::RollingNotices& queue) {
    app::UiMap layout = app::UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_gundong");
    layout.root()->setPosition({512, 600});
    scene->addChild(layout.root());
    return app::RollingNode::create(layout.root(), &queue);
  }
  // Within this class the name hides the table lookup `text` that FloatersTest calls. A repeat of
  // -1 never runs out.
  static NotifyEntry text(const std::string& content, double duration, int repeat = 1) {
    NotifyEntry entry;
    entry.type = 1;
    entry.content = content;
    entry.duration = duration;
    entry.repeat_times = repeat;
    return entry;
  }
  // Joins the labels in child order. A missing holder and an empty one both give "", and a child
  // that is no Text makes the reference cast throw.
  static std::string shown(app::RollingNode& node) {
    if (node.holder() == nullptr || node.holder()->children().empty()) return "";
    std::string all;
    for (const auto& label : node.holder()->children()) all += dynamic_cast<engine::Text&>(*label).string();
    return all;
  }
};

TEST_F(BroadcastBarTest, ScrollsInStandsAndLeavesAtSixtyPointsASecond) {
  app::RollingNotices queue;
  // A text 300 points wide: 10 s in, 5 s still, 5 s out.
  const float per = app::RollingNode::fillEntry(*std::make_shared<engine::Node>(), text("aaaaaaaaaa", 0)) / 10;
  // The count is cut to whole letters, so the text can be a little under 300 points wide; the
  // position checks leave room for that.
  queue.addRolling(text(std::string(static_cast<std::size_t>(300 / per), 'a'), 5));
  auto node = bar(queue);
  EXPECT_TRUE(node->parent()->isVisible());
  seconds(5);
  EXPECT_NEAR(node->holder()->position().x, 275, 1);
  seconds(5.1f);
  EXPECT_NEAR(node->holder()->position().x, 0, 0.1);
  // 14.9 s in all, just before the stand ends at 15 s. The last step below reaches 20.1 s, just
  // past the end at 20 s.
  seconds(4.8f);
  EXPECT_NEAR(node->holder()->position().x, 0, 0.1);
  seconds(2.6f);  // 17.5 s: half way out
  EXPECT_NEAR(node->holder()->position().x, -150, 2);
  seconds(2.6f);
  EXPECT_FALSE(node->parent()->isVisible());
}

TEST_F(BroadcastBarTest, RepeatingEntriesComeBackAfterTheOthers) {
  app::RollingNotices queue;
  queue.addRolling(text("forever", 0, -1));
  queue.addRolling(text("twice..", 0, 2));
  queue.addRolling(text("once...", 0));
  auto node = bar(queue);
  // Each entry of these seven characters: 10 s in, none still, then out at 60 points a second.
  const float out = node->holder()->children()[0]->contentSize().width / 60;
  // The first sample falls 5 s into an entry and each step is one entry long plus a sixtieth of a
  // second. Seven steps drift by about 0.12 s, far too little to reach a neighbouring entry.
  std::vector<std::string> order;
  seconds(5);
  for (int i = 0; i < 7; ++i) {
    order.push_back(shown(*node));
    seconds(10 + out + 1.f / 60);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"forever", "twice..", "once...", "forever", "twice..", "forever", "forever"}));
}

// The third parameter is a pet row whose name becomes the fourth label. An unknown row, a second
// parameter that is no number and an empty list each give width 0, which marks an entry that can't
// be shown.
TEST_F(BroadcastBarTest, CapsuleCongratulationAndBadServerNumbers) {
  NotifyEntry capsule;
  capsule.type = 2;
  capsule.params = {"Aki", "5", "60"};
  auto holder = std::make_shared<engine::Node>();
  EXPECT_GT(app::RollingNode::fillEntry(*holder, capsule), 0.f);
  ASSERT_EQ(holder->children().size(), 4u);
  EXPECT_EQ(dynamic_cast<engine::Text&>(*holder->children()[1]).string(), "Aki");
  EXPECT_EQ(dynamic_cast<engine::Text&>(*holder->children()[3]).string(), tableText("st_hero", 60));
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"Aki", "5", "999999"},
                                              std::vector<std::string>{"Aki", "x", "60"}, std::vector<std::string>{}}) {
    capsule.params = bad;
    auto empty = std::make_shared<engine::Node>();
    EXPECT_EQ(app::RollingNode::fillEntry(*empty, capsule), 0.f);
  }
}

TEST_F(BroadcastBarTest, AnEntryWhosePetRowIsMissingIsSkippedNotShownEmpty) {
  NotifyEntry unknownPet;
  unknownPet.type = 2;
  unknownPet.params = {"Aki", "5", "999999"};
  app::RollingNotices queue;
  queue.addRolling(unknownPet);
  queue.addRolling(text("after", 0));
  // No time passes before the checks, so the skip has to happen while the bar is built.
  auto node = bar(queue);
  EXPECT_TRUE(node->parent()->isVisible());
  EXPECT_EQ(shown(*node), "after");

  app::RollingNotices onlyUnknown;
  unknownPet.repeat_times = -1;  // a repeating one must not keep the bar busy either
  onlyUnknown.addRolling(unknownPet);
  auto empty = bar(onlyUnknown);
  EXPECT_FALSE(empty->parent()->isVisible());
}

class FloatersTest : public uikit::UiKitDataTest {
 protected:
  std::vector<std::string> lines() const {
    std::vector<std::string> found;
    for (const auto& child : scene->children()) {
      if (auto* t = dynamic_cast<engine::Text*>(child.get())) found.push_back(t->string());
    }
    return found;
  }
};

// The three lines start at 0, 0.8 and 1.6 s and end at 1.1, 1.9 and 2.7 s.
TEST_F(FloatersTest, LinesStartEightTenthsApartAndLiveOnePointOneSeconds) {
  app::AttrChangeTip::show({{1, 30}, {3, -5}}, 12.7);
  EXPECT_EQ(lines(), (std::vector<std::string>{text("Attr_Name", "1") + "+30"}));
  seconds(0.75f);
  EXPECT_EQ(lines().size(), 1u);
  seconds(0.1f);
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1], text("Attr_Name", "3") + "+-5");  // a fall shows as a plus and the negative number
  seconds(0.3f);  // 1.15 s: the first has gone
  EXPECT_EQ(lines().size(), 1u);
  seconds(0.5f);
  // At 1.65 s the second line is still up, so the power line is looked for at the back. 12.7 loses
  // its fraction and reads +12.
  EXPECT_EQ(lines().back(), text("", "Fight_Power") + "+12");
  EXPECT_TRUE(app::AttrChangeTip::isShowing());
  seconds(2);
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(app::AttrChangeTip::isShowing());
  EXPECT_TRUE(app::AttrChangeTip::linesOf({}, 0).empty());
}

}  // namespace
