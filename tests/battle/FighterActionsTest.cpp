// What fighters do around their casts: auras queued per fighter, the flinch a caster finishes
// before it acts, the transformation swap, and the entrance of a battle and of a new wave.
#include "battle/FieldHelpers.h"

#include "app/screens/Battle/BattleHeroNode.h"

#include "engine/scene/ParkedMark.h"

namespace battletest {
namespace {

using app::BattleHeroNode;
using app::BattleHeroesLayer;
using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

constexpr int kAura = 1201;  // a cast that stays home: 12 frames to its hit, 7 more to its end

// How long one pass of the fighter's current model's animation lasts.
float lengthOf(const BattleHeroNode& node, const std::string& animation) {
  const engine::ArmatureData& model = node.figure().animation().data();
  const engine::MovementData* movement = model.movement(animation);
  return movement ? static_cast<float>(movement->frames) / model.frameRate : 0.f;
}

class FighterActions : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    const std::vector side{fighter(1, 1000), fighter(2, 1000), fighter(5, 1000)};
    layer = field(side, side);
  }
  void announce(int slot, int camp) { layer->doAction({CMD::AURASKILL, slot, camp, fight::AuraData{kAura}}); }
  std::shared_ptr<BattleHeroesLayer> layer;
};

TEST_F(FighterActions, EachFighterPlaysItsAurasInTurnBesideTheOthers) {
  BattleHeroNode& first = *layer->getHero(1, OUR);
  BattleHeroNode& other = *layer->getHero(2, PEER);
  announce(1, OUR);
  announce(1, OUR);
  announce(2, PEER);
  announce(4, PEER);  // no fighter there: never announced, so it holds nothing
  EXPECT_EQ(layer->auras().size(), 3u);
  EXPECT_TRUE(first.isPlayingAura() && other.isPlayingAura()) << "two fighters play theirs side by side";
  EXPECT_EQ(first.aurasWaiting(), 1u) << "the second aura of a fighter waits for the first";
  EXPECT_EQ(first.currentAnimation(), "skill") << "an aura plays its skill animation";

  bool goOn = false;
  layer->checkAura([&] { goOn = true; });
  // One aura's length: the other fighter is done, the first starts its second.
  seconds(20.f / 30);
  EXPECT_FALSE(other.isPlayingAura());
  EXPECT_TRUE(first.isPlayingAura());
  EXPECT_EQ(first.aurasWaiting(), 0u);
  EXPECT_EQ(layer->auras().size(), 1u);
  EXPECT_FALSE(goOn);
  ASSERT_TRUE(runUntil([&] { return goOn; }, 2));
  EXPECT_FALSE(first.isPlayingAura());
  EXPECT_EQ(host.finished, 0) << "auras end no action of the step loop";
}

TEST_F(FighterActions, ACasterFinishesItsFlinchOrTransformationBeforeItActs) {
  BattleHeroNode& caster = *layer->getHero(1, OUR);
  int ran = 0;
  caster.hurtCallback([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "not hurting: at once";
  caster.playHurt();
  caster.hurtCallback([&] { ran += 10; });
  caster.hurtCallback([&] { ran += 100; });
  EXPECT_EQ(ran, 1);
  const float hurt = lengthOf(caster, "hurt");
  ASSERT_GT(hurt, 0.1f) << "the shipped model has its flinch";
  seconds(hurt - 2 * kFrame);
  EXPECT_EQ(ran, 1) << "still flinching";
  seconds(3 * kFrame);
  EXPECT_EQ(ran, 101) << "only the later continuation runs, when the flinch ends";

  // The transformation: the waiting cast starts once the mega figure has taken the stage.
  const engine::SkeletonNode* before = &caster.figure();
  const float mega = lengthOf(caster, "mega");
  caster.Mega();
  caster.hurtCallback([&] { ran = -1; });
  seconds(mega / 2);
  EXPECT_TRUE(caster.isMegaing());
  EXPECT_EQ(caster.currentAnimation(), "mega");
  EXPECT_NE(ran, -1);
  seconds(mega / 2 + 2 * kFrame);
  EXPECT_EQ(ran, -1);
  EXPECT_TRUE(caster.isMega());
  EXPECT_NE(&caster.figure(), before) << "the mega figure replaced the base one";
  EXPECT_FALSE(before->isVisible());
  EXPECT_EQ(caster.figure().animation().data().name, "HERO_60001");
  EXPECT_EQ(caster.currentAnimation(), "stand");

  // A skill waits for its caster's flinch inside the step: its hit lands that much later.
  fight::ReleaseSkillData release;
  release.is_first_skill = 1;
  release.skill_id = kAura;
  release.target_count = 1;
  release.targets[0] = {1, PEER};
  auto firstHitAfter = [&](bool hurt) {
    BattleHeroNode& actor = *layer->getHero(2, OUR);
    if (hurt) actor.playHurt();
    int frames = 0;
    bool hit = false;
    layer->playSkill({CMD::RELEASESKILL, 2, OUR, release}, [&] { hit = true; });
    while (!hit && frames < 200) {
      seconds(kFrame);
      ++frames;
    }
    runUntil([&] { return false; }, 1);
    return frames;
  };
  const int calm = firstHitAfter(false);
  const int flinching = firstHitAfter(true);
  EXPECT_NEAR(flinching - calm, lengthOf(*layer->getHero(2, OUR), "hurt") / kFrame, 1.5);
}

TEST_F(FighterActions, TheBallThrowBringsOurOtherFightersIn) {
  std::vector<fight::HeroRecord> ours{fighter(1, 1000), fighter(5, 1000), fighter(6, 1000)};
  auto entrance = std::make_shared<BattleHeroesLayer>(host, BattleHeroesLayer::Tables{&config(), 0.5f, false, 1, true},
                                                     ours, ours, 512, 3);
  stage->addChild(entrance);
  auto shown = [&](int slot, int camp) { return entrance->getHero(slot, camp)->modelShown(); };
  EXPECT_TRUE(shown(5, OUR)) << "only the thrower is seen walking in";
  EXPECT_FALSE(shown(1, OUR) || shown(6, OUR));
  EXPECT_TRUE(shown(1, PEER)) << "the enemies stand there already";
  // Our side sets out off the screen's left edge, parked there for the screen's checks until in place.
  const auto parked = [](const engine::Node& node) { return std::any_cast<engine::ParkedMark>(&node.userData()) != nullptr; };
  EXPECT_TRUE(parked(*entrance->getHero(5, OUR)));
  EXPECT_FALSE(parked(*entrance->getHero(1, PEER)));
  seconds(3);
  EXPECT_EQ(entrance->getHero(5, OUR)->position(), entrance->getHero(5, OUR)->homePosition());
  EXPECT_FALSE(parked(*entrance->getHero(5, OUR))) << "the mark goes when the walk ends";
  entrance->OnPaoqiu();
  seconds(BattleHeroesLayer::kAppearDelay + kFrame);
  EXPECT_TRUE(entrance->getHero(1, OUR)->childByName(BattleHeroNode::kAppearEffect)) << "the appear flash";
  EXPECT_FALSE(shown(1, OUR));
  seconds(BattleHeroesLayer::kShowDelay);
  EXPECT_TRUE(shown(1, OUR) && shown(6, OUR));

  // The beaten wave slides to the left and leaves; a new wave arrives unseen and appears in its places.
  const std::shared_ptr<BattleHeroNode> beaten = entrance->side(PEER).at(1);
  const float from = beaten->position().x;
  entrance->battleNext({fighter(2, 900)}, 512, 3);
  EXPECT_FALSE(shown(2, PEER));
  EXPECT_TRUE(entrance->getHero(2, PEER)->childByName(BattleHeroNode::kAppearEffect));
  seconds(BattleHeroesLayer::kShowDelay + kFrame);
  EXPECT_TRUE(shown(2, PEER));
  seconds(3);
  EXPECT_NEAR(beaten->position().x, from - 512, 1);
  EXPECT_EQ(beaten->parent(), nullptr);

  // In the first tutorial battle everyone is hidden until all appear at once.
  auto tutorial = std::make_shared<BattleHeroesLayer>(host, BattleHeroesLayer::Tables{&config(), 0.5f, false, 1, true, true},
                                                     ours, ours, 512, 0);
  stage->addChild(tutorial);
  EXPECT_FALSE(tutorial->getHero(5, OUR)->modelShown() || tutorial->getHero(1, PEER)->modelShown());
  tutorial->PlayAppearAll();
  seconds(BattleHeroesLayer::kShowDelay + kFrame);
  EXPECT_TRUE(tutorial->getHero(5, OUR)->modelShown() && tutorial->getHero(1, PEER)->modelShown());
}

TEST_F(FighterActions, AFighterJoiningMidBattleFadesInWithItsFlashes) {
  BattleHeroNode& joining = *layer->addHero(fighter(9, 700), 4, PEER);
  EXPECT_EQ(layer->getHero(4, PEER), &joining);
  EXPECT_EQ(joining.fighterId(), 4);
  EXPECT_EQ(joining.position(), layer->points().heroPos(4, PEER));
  EXPECT_EQ(joining.localZOrder(), BattleHeroesLayer::heroZOrder(4, PEER));
  EXPECT_TRUE(joining.modelShown());
  EXPECT_TRUE(joining.childByName(std::string(BattleHeroNode::kEnterEffect) + "_below"));
  EXPECT_TRUE(joining.childByName(std::string(BattleHeroNode::kEnterEffect) + "_above"));
  EXPECT_EQ(joining.figure().opacity(), 0);
  seconds(1.05f);
  EXPECT_EQ(joining.figure().opacity(), 255);

  layer->removeHero(4, PEER);
  EXPECT_FALSE(joining.isVisible());
  EXPECT_EQ(layer->getHero(4, PEER), &joining) << "a fighter that left keeps its place in the map";
}

// A record whose entry mark names a later round or wave is not on the field at the start; its
// node waits, and its entrance brings that very node in.
TEST_F(FighterActions, LaterStoryEntrantsWaitOffTheFieldUntilTheyEnter) {
  auto marked = [&](int slot, std::optional<fight::StoryMark> sky) {
    fight::HeroRecord record = fighter(slot, 800);
    record.sky = sky;
    return record;
  };
  const std::vector<fight::HeroRecord> ours{marked(1, std::nullopt), marked(2, fight::StoryMark{1, 1}),
                                            marked(3, fight::StoryMark{1, 2}), marked(4, fight::StoryMark{2, 1})};
  auto story = field(ours, {fighter(1, 800)});
  struct Case {
    int slot;
    bool onField;
  } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(story->getHero(c.slot, OUR) != nullptr, c.onField) << c.slot;
    EXPECT_EQ(story->heldEntrant(c.slot, OUR) != nullptr, !c.onField) << c.slot;
  }
  BattleHeroNode* waiting = story->heldEntrant(3, OUR);
  EXPECT_EQ(waiting->parent(), nullptr);
  EXPECT_EQ(story->addHero(ours[2], 3, OUR), waiting);
  EXPECT_EQ(story->getHero(3, OUR), waiting);
  EXPECT_EQ(waiting->parent(), story.get());
  EXPECT_TRUE(waiting->childByName(std::string(BattleHeroNode::kEnterEffect) + "_above"));
}

}  // namespace
}  // namespace battletest
