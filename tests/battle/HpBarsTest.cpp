// The fighter's sliding HP bar with its anger count, and the boss's stacked strips.
#include "battle/FieldHelpers.h"

#include "app/screens/Battle/BossHPBar.h"
#include "app/screens/Battle/HPBar.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace battletest {
namespace {

using app::BossHPBar;
using app::HPBar;

// Each bar goes on the stage and the tests step the clock with frame(), so slide lengths are
// counted in rendered frames. A fresh bar stands at 100, which the sums below start from.
class HpBars : public FieldTest {
 protected:
  std::shared_ptr<HPBar> bar() {
    auto made = std::make_shared<HPBar>(HPBar::kFill, HPBar::kBoard, fight::CAMPTYPE::OUR);
    stage->addChild(made);
    return made;
  }
  // One rendered frame.
  void frame() { seconds(kFrame); }
};

TEST_F(HpBars, ASlideTakesEighteenFramesWhateverItsLength) {
  auto hp = bar();
  // The fraction is dropped before the step is worked out: 33.9 aims at 33, and the 67 points from
  // 100 are split into 18 steps of about 3.72.
  hp->TweenTo(33.9);
  EXPECT_EQ(hp->targetPercent(), 33);
  EXPECT_NEAR(hp->eachPercent(), 67.0 / 18, 1e-9);
  // One frame short of the end the fill stands near 36.7 (100 - 17 × 3.72). The last frame must
  // land on exactly 33, with no rounding left over.
  for (int f = 0; f < HPBar::kSlideFrames - 1; ++f) frame();
  EXPECT_GT(hp->currentPercent(), 33);
  frame();
  EXPECT_EQ(hp->currentPercent(), 33);
  EXPECT_FALSE(hp->isTween());

  // A new slide halfway starts from where the fill stands.
  hp->TweenTo(100);
  // Nine of eighteen steps cover half the way, 33 + 33.5 = 66.5. The slide to 0 then divides that
  // 66.5 by 18, not a full 100.
  for (int f = 0; f < 9; ++f) frame();
  const double halfway = hp->currentPercent();
  EXPECT_NEAR(halfway, 33 + 67.0 / 2, 1e-6);
  hp->TweenTo(0);
  EXPECT_NEAR(hp->eachPercent(), halfway / 18, 1e-9);

  hp->setCurrent(50);
  hp->TweenTo(50);
  frame();
  EXPECT_FALSE(hp->isTween()) << "a slide to where the fill stands ends on the next frame";
}

TEST_F(HpBars, AHiddenBarHoldsItsSlideUntilShown) {
  auto hp = bar();
  hp->setVisible(false);
  hp->TweenTo(10);
  // Thirty frames are more than a whole slide, so a bar that moved while hidden would already
  // stand at 10. Once shown it still needs all eighteen frames.
  for (int f = 0; f < 30; ++f) frame();
  EXPECT_EQ(hp->currentPercent(), 100);
  hp->setVisible(true);
  for (int f = 0; f < HPBar::kSlideFrames; ++f) frame();
  EXPECT_EQ(hp->currentPercent(), 10);
}

TEST_F(HpBars, TheAngerCountShowsOnlyAboveTheCap) {
  struct Case {
    double percent, anger;
    double fill;
    const char* count;
  } cases[] = {{100, 4, 100, ""}, {125, 5, 100, ".5"}, {0, 0, 0, ""}};
  auto hp = bar();
  // One bar serves all cases, so the last one also checks that ".5" is cleared again. A percent of
  // 125 fills the bar only to 100; the excess shows in the count alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anger);
    hp->setAnger(c.percent, c.anger);
    EXPECT_EQ(hp->angerPercent(), c.fill);
    EXPECT_EQ(hp->angerCount(), c.count);
  }
}

class BossStrips : public HpBars {
 protected:
  // Each call replaces the three widget members, so they belong to the boss made last. A count of
  // n makes n + 1 strips.
  std::unique_ptr<BossHPBar> strips(int count) {
    progress = engine::LoadingBar::create();
    next = engine::ImageView::create();
    text = engine::Text::create();
    for (const auto& widget : {std::shared_ptr<engine::Node>(progress), std::shared_ptr<engine::Node>(next),
                               std::shared_ptr<engine::Node>(text)})
      stage->addChild(widget);
    return std::make_unique<BossHPBar>(progress, next, text, count);
  }
  // Frames until the strip changes, at most `limit`.
  void untilNextStrip(BossHPBar& boss, int limit = 200) {
    // If the index never changes, the loop gives up at the limit without failing, so callers must
    // check the outcome themselves.
    const int index = boss.hpIndex();
    for (int f = 0; f < limit && boss.hpIndex() == index; ++f) frame();
  }
  std::shared_ptr<engine::LoadingBar> progress;
  std::shared_ptr<engine::ImageView> next;
  std::shared_ptr<engine::Text> text;
};

TEST_F(BossStrips, ColoursCountBackwardsToTheLastStripsTen) {
  struct Case {
    int count;
    std::vector<int> colours, nextColours;  // 0: no next image
    std::vector<const char*> counts;
  } cases[] = {
      {3, {7, 8, 9, 10}, {8, 9, 10, 0}, {"×3", "×2", "×1", "×0"}},
      {0, {10}, {0}, {"×0"}},
      {11, {9, 10, 1}, {10, 1, 2}, {"×11", "×10", "×9"}},
  };
  // A strip's colour is 10 minus the number on its label, wrapped into 1 to 10. With a count of 11
  // the labels 11, 10 and 9 give -1, 0 and 1, hence colours 9, 10 and 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto boss = strips(c.count);
    EXPECT_EQ(boss->totalCount(), c.count + 1);
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      EXPECT_EQ(progress->image(), BossHPBar::colourImage(c.colours[i])) << i;
      EXPECT_EQ(next->isVisible(), c.nextColours[i] != 0) << i;
      if (c.nextColours[i] != 0) { EXPECT_EQ(next->image(), BossHPBar::colourImage(c.nextColours[i])) << i; }
      EXPECT_EQ(text->string(), c.counts[i]) << i;
      boss->nextHp(50);
      untilNextStrip(*boss);
    }
  }
}

TEST_F(BossStrips, AStripEmptiesBeforeTheNextSlidesToItsValue) {
  auto boss = strips(2);
  boss->setMaxHp(1000);
  boss->setCurrHp(300);
  EXPECT_EQ(progress->percent(), 30);
  boss->nextHp(400);
  frame();
  EXPECT_EQ(boss->hpIndex(), 1);
  EXPECT_EQ(boss->curHp(), 290) << "1 % of a strip a frame";
  untilNextStrip(*boss);
  EXPECT_EQ(boss->hpIndex(), 2);
  EXPECT_EQ(boss->curHp(), 1000) << "the next strip starts full";
  // From 1000 down to 400 at 10 a frame takes exactly these sixty frames.
  for (int f = 0; f < 60; ++f) frame();
  EXPECT_EQ(boss->curHp(), 400);
  EXPECT_EQ(progress->percent(), 40);

  // A target below zero is held at 0. The remaining 400 need forty frames; one is spare.
  boss->tweenTo(-5);
  EXPECT_EQ(boss->targetHp(), 0);
  for (int f = 0; f < 41; ++f) frame();
  EXPECT_EQ(boss->curHp(), 0);

  boss->resetIndex();
  EXPECT_EQ(boss->hpIndex(), 1);
  EXPECT_EQ(text->string(), "×2");
}

TEST_F(BossStrips, ABossNodeSlidesItsStripsInsteadOfItsOwnBar) {
  auto layer = field({fighter(1, 1000)}, {fighter(2, 1000)});
  app::BattleHeroNode& boss = *layer->getHero(2, fight::CAMPTYPE::PEER);
  auto bar = std::shared_ptr<BossHPBar>(strips(1));
  boss.attachBossBar(bar);
  boss.SubHp(250);
  // Losing 250 of 1000 at 1 % a frame takes 25 frames, so thirty are enough.
  for (int f = 0; f < 30; ++f) frame();
  EXPECT_EQ(bar->curHp(), 750);
  EXPECT_EQ(boss.hpBarPercent(), 100) << "the small bar stays";

  // The older records' boss-strip pack starts the next strip on the bar.
  fight::BossHpData strip;
  strip.cur_hp = 800;
  strip.base_hp = 1000;
  layer->setBossPos(2);
  layer->doAction({fight::FIGHTCMD::BOSSHP, 2, fight::CAMPTYPE::PEER, strip});
  untilNextStrip(*bar);
  EXPECT_EQ(bar->hpIndex(), 2);
  EXPECT_EQ(layer->bossHpCount(), 1);
}

}  // namespace
}  // namespace battletest
