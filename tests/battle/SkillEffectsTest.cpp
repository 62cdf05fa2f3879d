// What a hit shows: bullets on their paths, hit, ground and sky effects, shakes, and the
// second-action word.
#include "battle/BattleFixture.h"
#include "battle/FieldHelpers.h"

#include "app/screens/Battle/BattleBulletNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace battletest {
namespace {

using app::BattleBulletNode;
using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;

// The bullets are flown by hand in steps of 1/60 s, so positions can be worked out: thirty steps
// are half of the one-second flight, which puts the lobbed one at x 150.
TEST(BulletFlight, LobbedStraightAndInstantPaths) {
  auto parent = std::make_shared<engine::Node>();
  int landings = 0;
  auto lobbed = std::make_shared<BattleBulletNode>(engine::Vec2{0, 0}, engine::Vec2{300, 0}, BattleBulletNode::kLobbed,
                                                   1.f, "none", 1.f, [&] { ++landings; });
  parent->addChild(lobbed);
  for (int frame = 0; frame < 30; ++frame) lobbed->fly(1.f / 60);
  EXPECT_NEAR(lobbed->position().y, 150, 3) << "the arc peaks 150 px up half-way";
  EXPECT_NEAR(lobbed->position().x, 150, 1);
  // One step more than the thirty left is allowed, because sixty rounded steps may add up to just
  // under a second. The loop stops at the landing.
  for (int frame = 0; frame < 31 && !lobbed->landed(); ++frame) lobbed->fly(1.f / 60);
  EXPECT_TRUE(lobbed->landed());
  // A step covers 300 / 60 = 5 px, so a tolerance of 6 allows for about one step.
  EXPECT_NEAR(lobbed->position().x, 300, 6);
  EXPECT_NEAR(lobbed->position().y, 0, 6);
  EXPECT_EQ(landings, 1);
  // The test's own pointer keeps the bullet alive after it has left its parent, so it can still be
  // asked.
  EXPECT_EQ(lobbed->parent(), nullptr) << "a landed bullet removes itself";

  // An enemy's bullet flying left is turned half round and flipped: it shows upright.
  auto leftward = std::make_shared<BattleBulletNode>(engine::Vec2{600, 200}, engine::Vec2{300, 200},
                                                     BattleBulletNode::kStraight, 0.5f, "none", -1.f, [] {});
  parent->addChild(leftward);
  leftward->fly(1.f / 60);
  // Half a turn may be reported as 180 or -180, hence the absolute value. The turn alone would
  // show the picture upside down, and the scale of -1 in y sets it upright.
  EXPECT_NEAR(std::abs(leftward->rotation()), 180, 0.01);
  EXPECT_EQ(leftward->scaleY(), -1);
  EXPECT_NEAR(leftward->position().y, 200, 0.01);

  int instant = 0;
  auto atOnce = std::make_shared<BattleBulletNode>(engine::Vec2{10, 10}, engine::Vec2{300, 0},
                                                   BattleBulletNode::kUnseenToAll, 0.f, "none", 1.f, [&] { ++instant; });
  parent->addChild(atOnce);
  atOnce->fly(1.f / 60);
  EXPECT_EQ(instant, 1) << "no flight time: it lands on its first frame";
  // It lands without travelling: x is still the starting 10, not the target's 300.
  EXPECT_EQ(atOnce->position().x, 10);
}

// Plays single casts on a field of three equal fighters a side. Effects are looked up by name
// among the children of the layer or of a fighter, and the host counts shakes and finished casts.
class SkillEffects : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    const std::vector side{fighter(1, 1000), fighter(2, 1000), fighter(3, 1000)};
    layer = field(side, side);
  }
  // The caster always stands on position 1, and the targets are positions 1 up to the given number
  // in the other camp. cast(2001, OUR, 3) hits the enemies on 1, 2 and 3. Keep the number within
  // the three fighters the field holds.
  static fight::FightPack cast(int skillId, int casterCamp, int targets) {
    fight::ReleaseSkillData release;
    release.is_first_skill = 1;
    release.skill_id = skillId;
    release.release_num = 1;
    release.target_count = targets;
    for (int i = 0; i < targets; ++i) release.targets[static_cast<std::size_t>(i)] = {i + 1, casterCamp == OUR ? PEER : OUR};
    return {fight::FIGHTCMD::RELEASESKILL, 1, casterCamp, release};
  }
  // Counts direct children of the layer only; what hangs on a fighter is not found here.
  int named(const std::string& name) const {
    return static_cast<int>(std::count_if(layer->children().begin(), layer->children().end(),
                                          [&](const auto& c) { return c->name() == name; }));
  }
  // The pointer is borrowed from the layer and is null when nothing has that name. Effects remove
  // themselves, so use it at once and do not keep it over a frame.
  const engine::Node* first(const std::string& name) const {
    for (const auto& c : layer->children())
      if (c->name() == name) return c.get();
    return nullptr;
  }

  std::shared_ptr<app::BattleHeroesLayer> layer;
};

TEST_F(SkillEffects, EachKindOfHitShowsItsBulletsEffectsAndShakes) {
  struct Case {
    const char* what;
    int skillId;
    int casterCamp;
    int targets;
    const char* effect;
    int bullets;      // most in flight at once
    int hitEffects;   // most on the field at once
    int shakes;
    bool mirrored;    // the hit effect on the target
    bool areaEffects;
  } cases[] = {
      {"straight bullet of an enemy at our fighter: its hit effect is mirrored", 1102, PEER, 1, "arrow", 1, 1, 0, true, false},
      {"unseen bullet to the main target only", 1201, OUR, 3, "heal_light", 1, 1, 0, false, false},
      {"unseen bullets to every target, with ground and sky effects shaking twice each", 2001, OUR, 3, "meteor", 3, 3, 6,
       false, true},
      {"melee hit on our fighter: never mirrored, two shakes", 2002, PEER, 1, "power_strike", 0, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host adds up over casts, so it is cleared for each case; otherwise the shakes of one
    // case would count in the next.
    host = {};
    int bullets = 0, effects = 0;
    bool mirrored = false, ground = false, sky = false;
    layer->playSkill(cast(c.skillId, c.casterCamp, c.targets));
    // Watch the whole cast and its effects play out.
    runUntil([&] {
      // Bullets and effects are gone by the end, so their highest number has to be caught while
      // they are on the field. The condition returns false each time to make the watch last the
      // full three seconds.
      bullets = std::max(bullets, named("bullet"));
      effects = std::max(effects, named(c.effect));
      // A negative x scale means mirrored. Once seen it is remembered, since the effect is gone
      // when the check comes.
      if (const auto* e = first(c.effect)) mirrored = mirrored || e->scaleX() < 0;
      ground = ground || named(std::string(c.effect) + "_dimian") > 0;
      sky = sky || named(std::string(c.effect) + "_tiankong") > 0;
      return false;
    }, 3);
    EXPECT_EQ(host.finished, 1);
    EXPECT_EQ(named("bullet") + named(c.effect), 0) << "every bullet and effect removed itself";
    EXPECT_EQ(bullets, c.bullets);
    EXPECT_EQ(effects, c.hitEffects);
    EXPECT_EQ(host.shakes, c.shakes);
    EXPECT_EQ(mirrored, c.mirrored);
    EXPECT_EQ(ground, c.areaEffects);
    EXPECT_EQ(sky, c.areaEffects);
  }
}

TEST_F(SkillEffects, TheSecondCastOfARoundFloatsItsWord) {
  app::BattleHeroNode& caster = *layer->getHero(1, OUR);
  auto shows = [&caster] { return caster.childByName("word_09") != nullptr; };
  layer->playSkill(cast(1101, OUR, 1));
  EXPECT_FALSE(shows());
  ASSERT_TRUE(runUntil([&] { return host.finished == 1; }, 5));
  layer->playSkill(cast(1101, OUR, 1));
  EXPECT_TRUE(shows()) << "the second action of the round";
  // Waits for the word to go as well as for the cast to end; a word still floating would be taken
  // for one of the third cast.
  ASSERT_TRUE(runUntil([&] { return host.finished == 2 && !shows(); }, 5));
  layer->playSkill(cast(1101, OUR, 1));
  EXPECT_FALSE(shows()) << "the third is not marked";
  ASSERT_TRUE(runUntil([&] { return host.finished == 3; }, 5));
  // The count is now at three. Starting a round sets it back, so the next two casts are the first
  // and second again and the word returns.
  layer->beginRound();
  layer->playSkill(cast(1101, OUR, 1));
  layer->playSkill(cast(1101, OUR, 1));
  EXPECT_TRUE(shows()) << "a new round counts again";
}

TEST_F(SkillEffects, CasterShowsItsChargeAndOurBallSkillsTheirSplash) {
  app::BattleHeroNode& caster = *layer->getHero(1, OUR);
  bool charged = false, sky = false, dark = false, word = false;
  // The flags stay true once set, and the false result keeps the watch going for its whole time.
  // This is why the melee skill comes first: after the ball skill, sky could no longer show that a
  // melee cast has no splash.
  auto watch = [&] {
    charged = charged || caster.childByName("power_strike_xuli");
    sky = sky || caster.childByName("TX_bisha_sky");
    dark = dark || caster.childByName("TX_bisha_dark");
    word = word || caster.childByName("ball_skill_word");
    return false;
  };
  layer->playSkill(cast(2002, OUR, 1));  // a charging melee skill
  runUntil(watch, 3);
  EXPECT_TRUE(charged);
  EXPECT_FALSE(sky) << "only ball skills splash";
  layer->playSkill(cast(3001, OUR, 1));
  runUntil(watch, 3);
  EXPECT_TRUE(sky && dark && word);
  EXPECT_FALSE(caster.childByName("TX_bisha_sky") || caster.childByName("ball_skill_word")) << "the splash goes";

  // The enemy's ball skill splashes only in the kinds that show both camps' super skills.
  app::BattleHeroNode& enemy = *layer->getHero(1, PEER);
  bool enemySplash = false;
  layer->playSkill(cast(3001, PEER, 1));
  // Unlike watch, this condition returns its flag, so a splash ends the wait at once, and only its
  // absence takes the full three seconds.
  runUntil([&] { return enemySplash = enemySplash || enemy.childByName("TX_bisha_sky"); }, 3);
  EXPECT_FALSE(enemySplash);
}

TEST_F(SkillEffects, TheBossIsMarkedAndAvatarsStandBehindTheirSides) {
  layer->setBossPos(2);
  EXPECT_TRUE(layer->getHero(2, PEER)->childByName(app::BattleHeroNode::kBossMark));
  EXPECT_FALSE(layer->getHero(1, PEER)->childByName(app::BattleHeroNode::kBossMark));

  layer->addAvatar(fighter(3, 800), OUR, 512, 3);
  layer->addAvatar(fighter(3, 800), PEER, 512, 3);
  app::BattleHeroNode* ours = layer->getHero(0, OUR);
  ASSERT_TRUE(ours) << "packs naming slot 0 reach the avatar at slot 7";
  EXPECT_EQ(ours, layer->getHero(7, OUR));
  // Read before any time passes, while the avatar is still left of its place. After the wait below
  // it must stand there exactly.
  EXPECT_LT(ours->position().x, ours->homePosition().x) << "ours walks in";
  seconds(3.1f);
  EXPECT_EQ(ours->position().x, ours->homePosition().x);
  const app::BattleHeroNode* theirs = layer->getHero(7, PEER);
  ASSERT_TRUE(theirs);
  EXPECT_EQ(theirs->position().x, theirs->homePosition().x);
  // The sides face each other, ours on the left, so behind means a smaller x for our avatar and a
  // larger one for theirs.
  EXPECT_LT(ours->homePosition().x, layer->getHero(1, OUR)->homePosition().x);
  EXPECT_GT(theirs->homePosition().x, layer->getHero(1, PEER)->homePosition().x);
}

TEST_F(SkillEffects, ACastSoundsAndItsDashLeavesTheBuffIconsBehind) {
  app::BattleHeroNode& caster = *layer->getHero(1, OUR);
  caster.addBuff(1001);
  ASSERT_TRUE(caster.buffIcon(1001));
  // The same icon is followed through the whole cast: the dash hides it and the return shows it
  // again, so it must not be replaced in between.
  const engine::Node& icons = *caster.buffIcon(1001);
  // Drops the sounds logged before the cast, so that those found below belong to it.
  world.audio.clearCalls();
  layer->playSkill(cast(1101, OUR, 1));  // a melee skill that dashes to its target
  ASSERT_TRUE(runUntil([&] { return caster.isAway(); }, 3));
  EXPECT_FALSE(icons.isVisible());
  ASSERT_TRUE(runUntil([&] { return host.finished == 1; }, 5));
  EXPECT_TRUE(icons.isVisible()) << "back home with its icons";
  auto played = [this](const std::string& file) {
    // Looks for the file name anywhere in a logged call, so the entry may hold more than the path.
    const auto& calls = world.audio.calls();
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(file) != std::string::npos; });
  };
  EXPECT_TRUE(played("sound/skill_start.mp3")) << "the cast's start";
  EXPECT_TRUE(played("sound/hit_sound.mp3")) << "the hit";
}


TEST_F(SkillEffects, ADashThatLeavesAfterImagesTrailsThemUntilHomeAndTheyFade) {
  app::BattleHeroNode& caster = *layer->getHero(1, OUR);
  layer->playSkill(cast(3001, OUR, 1));  // its row leaves after-images on the way
  ASSERT_TRUE(runUntil([&] { return caster.isAway(); }, 3));
  seconds(0.1f);
  EXPECT_TRUE(caster.phantoming());
  // More than one at a time shows a trail and not a single picture left at the start.
  EXPECT_GT(named(app::BattleHeroNode::kAfterImage), 1);
  EXPECT_LE(named(app::BattleHeroNode::kAfterImage), 11) << "each fades within ten frames";
  ASSERT_TRUE(runUntil([&] { return host.finished == 1; }, 5));
  EXPECT_FALSE(caster.phantoming());
  // The last images are dropped shortly before the caster is home and need this time to fade.
  seconds(0.3f);
  EXPECT_EQ(named(app::BattleHeroNode::kAfterImage), 0);

  layer->playSkill(cast(1101, OUR, 1));  // a dash without them
  // Stops at the first after-image or at the end of the cast. The host was not cleared, so this
  // second cast brings finished to 2.
  runUntil([&] { return named(app::BattleHeroNode::kAfterImage) > 0 || host.finished == 2; }, 5);
  EXPECT_EQ(named(app::BattleHeroNode::kAfterImage), 0);
}

}  // namespace
}  // namespace battletest
