// The fighter's model: which figure it shows, how its animations time the flinch, the fall and the
// transformation, what hangs on its bones, and that missing art still lets every action end.
#include "battle/FieldHelpers.h"

#include "app/DataFixture.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CareerRestriction.h"
#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace battletest {
namespace {

using app::BattleHeroNode;
using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;

constexpr int kRebirth = 1051;   // its icon closes with a movement of its own
constexpr int kAttackUp = 1001;  // icon over the head
constexpr int kPoison = 1028;    // icon on the hit point
constexpr int kNoIcon = 1026;    // an instant anger change: no icon

// The cast keeps the fraction: 45 frames at a rate of 30 give 1.5 s, not 1. An animation the
// figure lacks gives 0, so a test that waits for this length plus one frame then waits for the
// frame alone.
float animationLength(const engine::SkeletonNode& model, const std::string& animation) {
  const engine::MovementData* movement = model.animation().data().movement(animation);
  return movement ? static_cast<float>(movement->frames) / model.animation().data().frameRate : 0.f;
}

// Google Test builds a fresh fixture for each test, so the reports start empty there. Within one
// test they pile up across every fighter it makes, which matters to the checks on their total
// number.
class FighterModel : public FieldTest {
 protected:
  // A fighter on the bare stage whose missing-resource reports are kept; `icons` decides where
  // its model files are looked for.
  BattleHeroNode& make(int heroId, int camp = OUR, const app::IconPath* icons = nullptr) {
    fight::HeroRecord record = fighter(1, 1000);
    record.hero_id = heroId;
    // The loader asks the first callback whether a file exists and hands its complaints to the
    // second, which stores them in this fixture instead of printing them.
    app::ModelLoader models(icons ? *icons : shippedIcons,
                            {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                             [this](const std::string& text) { reports.push_back(text); }});
    auto node = std::make_shared<BattleHeroNode>(record, camp, 0.1f, &config(), models);
    // The mirroring sits on the whole node, so its children inherit it. Whatever has to read the
    // right way round on an enemy needs a negative x scale of its own to cancel this one.
    if (camp == PEER) node->setScaleX(-1);
    node->setPosition(500, 300);
    // The stage shares ownership from here on. The returned reference stays good only while the
    // node hangs there, because the local pointer ends with this call.
    stage->addChild(node);
    return *node;
  }
  // Counts exact matches of the whole text, so a report that differs by one character is not
  // counted.
  int reported(const std::string& text) const { return static_cast<int>(std::count(reports.begin(), reports.end(), text)); }

  app::IconPath shippedIcons;
  std::vector<std::string> reports;
};

TEST_F(FighterModel, EachPetShowsItsOwnFigureAndAnUnknownOneTheDefault) {
  struct Case {
    int heroId;
    const char* figure;
  } cases[] = {{60, "pet60"}, {61, "pet61"}, {6001, "pet60"} /* shares its model id */, {424242, "pet6085"}};
  for (const Case& c : cases) {
    BattleHeroNode& node = make(c.heroId);
    SCOPED_TRACE(c.heroId);
    EXPECT_EQ(node.figure().animation().data().name, c.figure);
    EXPECT_FALSE(node.figure().isStandIn());
    EXPECT_EQ(node.currentAnimation(), "stand");
  }
}

TEST_F(FighterModel, BonesPlaceTheBarIconsAndNumbersOnAMirroredEnemy) {
  BattleHeroNode& enemy = make(62, PEER);
  const engine::SkeletonNode& model = enemy.figure();
  for (const char* bone : {"yz", "mz", "wq", "fs", "bf", "bone"}) {
    SCOPED_TRACE(bone);
    const auto local = model.bonePosition(bone);
    // This has to stop the test, not just record a failure, because the lines below dereference
    // the bone's position.
    ASSERT_TRUE(local) << "the shipped figure carries every bone";
    // The local position ignores the mirroring, while the stage position applies it around the
    // node at (500, 300). A bone at local (20, 90) would be expected at (480, 390) on the stage.
    EXPECT_EQ(enemy.getLocalBonePosSp(bone), *local);
    // Mirrored: the x of the bone is turned, its height is not.
    EXPECT_EQ(enemy.getBonePosSp(bone), (engine::Vec2{500 - local->x, 300 + local->y}));
  }
  EXPECT_GT(enemy.getBuffPos().y, enemy.getHurtPos().y);
  EXPECT_GT(enemy.getHurtPos().y, enemy.getShadowPos().y);

  enemy.addBuff(kAttackUp);
  enemy.addBuff(kPoison);
  enemy.hurtEffect(120, BattleHeroNode::kOrdinary);
  // The opacity changes only after the icons exist, so the 100 expected of the poison icon below
  // has to be carried over from the figure.
  enemy.figure().setOpacity(100);
  seconds(kFrame);
  EXPECT_EQ(enemy.hpBar().position(), enemy.getLocalBonePosSp("bf")) << "the bar rides over the head";
  EXPECT_EQ(enemy.hpBar().scaleX(), -1) << "and is turned back, so it reads as on our side";
  EXPECT_EQ(enemy.buffIcon(kAttackUp)->position(), enemy.getLocalBonePosSp("bf"));
  EXPECT_EQ(enemy.buffIcon(kPoison)->position(), enemy.getLocalBonePosSp("mz"));
  EXPECT_EQ(enemy.buffIcon(kPoison)->opacity(), 100) << "icons fade with the model";
  const engine::Node* number = enemy.childByName("putong");
  ASSERT_TRUE(number);
  // Only the sign matters here: a negative scale times the node's own -1 comes out positive on
  // screen. The size of the number is left open.
  EXPECT_LT(number->scaleX(), 0) << "the number reads the right way round";
  enemy.addBallSkillBuffEX2("red", "ball_word", 1);
  ASSERT_TRUE(enemy.childByName("ball_skill_word"));
  EXPECT_LT(enemy.childByName("ball_skill_word")->scaleX(), 0) << "so does the ball skill's word";

  // The same lookup runs twice on purpose. Both calls must answer the zero position, but only the
  // first may add a report.
  EXPECT_EQ(enemy.getLocalBonePosSp("tail_tip"), engine::Vec2{});
  EXPECT_EQ(enemy.getLocalBonePosSp("tail_tip"), engine::Vec2{});
  EXPECT_EQ(reported("62骨骼tail_tip不存在"), 1) << "a missing bone is reported once";
  // The total also shows that neither the figure nor the two icons above had anything to report.
  EXPECT_TRUE(reports.size() == 1);
}

TEST_F(FighterModel, BuffIconsOpenLoopAndCloseByTheirRows) {
  BattleHeroNode& node = make(60);
  // This buff is recorded like the others but gets no icon, so carrying a buff and showing one are
  // asked separately throughout.
  const app::Row none = node.addBuff(kNoIcon);
  EXPECT_TRUE(none) << "the row comes back for its words";
  EXPECT_TRUE(node.carriesBuff(kNoIcon));
  EXPECT_FALSE(node.hasBuffIcon(kNoIcon));

  node.addBuff(kRebirth);
  // Held here too: the rebirth icon is freed once it has closed, and the test still asks it.
  const std::shared_ptr<const engine::Node> held = node.buffIcon(kRebirth)->shared_from_this();
  const engine::ArmatureNode* icon = node.buffIcon(kRebirth);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->animation().currentMovement(), "buff_start");
  // Long enough for the opening movement to end and the loop to take over; the check below depends
  // on that.
  seconds(0.5f);
  EXPECT_EQ(icon->animation().currentMovement(), "buff") << "then it loops";
  node.addBuff(kRebirth);
  // Compares the pointers: taking a carried buff again must reuse the same icon node and only
  // restart its movement.
  EXPECT_EQ(node.buffIcon(kRebirth), icon) << "one icon per buff";
  EXPECT_EQ(icon->animation().currentMovement(), "buff_start") << "taken again, it opens again";

  node.addBuff(kAttackUp);
  // Held here, since the node lets the icon go when it leaves.
  const std::shared_ptr<const engine::Node> other = node.buffIcon(kAttackUp)->shared_from_this();
  node.removeBuff(kAttackUp);
  EXPECT_FALSE(other->parent()) << "an ordinary icon goes at once";
  node.removeBuff(kRebirth);
  // The buff stops counting at once, although its icon stays on the node until the closing
  // movement has run. Code that asks about the buff must not take the icon's presence for the
  // answer.
  EXPECT_FALSE(node.carriesBuff(kRebirth));
  EXPECT_TRUE(icon->parent()) << "the rebirth icon closes first";
  EXPECT_EQ(icon->animation().currentMovement(), "buff_over");
  seconds(0.4f);
  EXPECT_FALSE(icon->parent());
}

TEST_F(FighterModel, AFallenFighterPlaysNothingMoreFadesAndHides) {
  BattleHeroNode& node = make(63);
  node.addBuff(kAttackUp);
  node.Dead();
  EXPECT_EQ(node.currentAnimation(), "dead");
  EXPECT_FALSE(node.hasBuffIcon(kAttackUp));
  EXPECT_FALSE(node.hpBar().isVisible());
  EXPECT_EQ(node.shownAnger(), 0);
  // Each of these calls would normally start another animation. After the fall they must change
  // nothing, neither the animation nor the flinch and transformation states.
  node.playStand();
  node.playHurt();
  node.playOver(true);
  node.Mega();
  EXPECT_EQ(node.currentAnimation(), "dead");
  EXPECT_FALSE(node.isHurting() || node.isMegaing());

  const float fall = animationLength(node.figure(), "dead");
  // The fade starts when the fall animation ends, so this lands halfway through it, where the
  // opacity must lie strictly between 0 and 255.
  seconds(fall + BattleHeroNode::kDeadFadeSeconds / 2);
  EXPECT_GT(node.figure().opacity(), 0);
  EXPECT_LT(node.figure().opacity(), 255) << "fading";
  EXPECT_TRUE(node.isVisible());
  // The other half of the fade, plus two frames of slack because time advances in whole frames.
  seconds(BattleHeroNode::kDeadFadeSeconds / 2 + 2 * kFrame);
  EXPECT_FALSE(node.isVisible());
}

TEST_F(FighterModel, OneShotsFallBackToStandingAndTheWinnerKeepsCheering) {
  BattleHeroNode& node = make(64);
  for (const char* animation : {"attack", "cast", "paoqiu"}) {
    node.playSkill(animation);
    EXPECT_EQ(node.currentAnimation(), animation);
    // One frame past the end, so that the return to standing has already happened when it is
    // checked.
    seconds(animationLength(node.figure(), animation) + kFrame);
    EXPECT_EQ(node.currentAnimation(), "stand") << animation;
  }
  // The name "0" stands for no animation: the fighter goes on standing.
  node.playSkill("0");
  EXPECT_EQ(node.currentAnimation(), "stand");
  node.playOver(true);
  // Two full lengths, since a one-shot would have fallen back to standing after the first.
  seconds(2 * animationLength(node.figure(), "win") + kFrame);
  EXPECT_EQ(node.currentAnimation(), "win");
}

// A continuation waiting on a fighter runs whatever cuts into its flinch or transformation.
TEST_F(FighterModel, AWaitingContinuationRunsWhateverInterrupts) {
  struct Case {
    const char* what;
    std::function<void(BattleHeroNode&)> start, interrupt;
    bool mega;  // the fighter ends transformed
  } cases[] = {
      {"a skill animation cuts the flinch short", [](BattleHeroNode& n) { n.playHurt(); },
       [](BattleHeroNode& n) { n.playSkill("attack"); }, false},
      {"a hit during the transformation", [](BattleHeroNode& n) { n.Mega(); }, [](BattleHeroNode& n) { n.playHurt(); }, true},
      {"the fall during the transformation", [](BattleHeroNode& n) { n.Mega(); }, [](BattleHeroNode& n) { n.Dead(); }, false},
      {"the fall during the flinch", [](BattleHeroNode& n) { n.playHurt(); }, [](BattleHeroNode& n) { n.Dead(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleHeroNode& node = make(67);
    int ran = 0;
    c.start(node);
    // Registered while the fighter is still busy, so it has to wait; the zero below shows that it
    // does not run on the spot.
    node.hurtCallback([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    c.interrupt(node);
    ASSERT_TRUE(runUntil([&] { return ran == 1; }, 1.5f));
    EXPECT_FALSE(node.isHurting() || node.isMegaing());
    // A hit cuts the transformation short but still leaves the fighter transformed, whereas a fall
    // abandons it. The two flinch cases never began one.
    EXPECT_EQ(node.isMega(), c.mega);
  }
}

TEST_F(FighterModel, WithoutModelFilesAStandInPlaysAndEveryContinuationRuns) {
  app::IconPathContext elsewhere;
  elsewhere.isIos = [] { return true; };  // a folder with no figures in it
  const app::IconPath noFigures(elsewhere);
  // Only this fighter's loader looks in the empty folder. The path object is local to the test and
  // is handed over by pointer, then dereferenced inside the helper.
  BattleHeroNode& node = make(65, OUR, &noFigures);
  EXPECT_TRUE(node.figure().isStandIn());
  EXPECT_EQ(reported("模型：65没有"), 1);
  EXPECT_EQ(node.getLocalBonePosSp("bf").y, 92) << "the stand-in's box has its bar over it";
  // On a real figure an unknown bone adds a report of its own. Here the missing model has been
  // reported already, so the bone lookup above must leave the total at one.
  EXPECT_TRUE(reports.size() == 1) << "bones of a stand-in are not reported again";

  // The counter runs on through both waits: 1 after the flinch, 2 after the transformation. The
  // time limits turn an action that never ends into a failure instead of a hang.
  int ran = 0;
  node.playHurt();
  node.hurtCallback([&] { ++ran; });
  ASSERT_TRUE(runUntil([&] { return ran == 1; }, 2)) << "the flinch ends";
  node.Mega();
  node.hurtCallback([&] { ++ran; });
  ASSERT_TRUE(runUntil([&] { return ran == 2; }, 2)) << "the transformation ends";
  EXPECT_TRUE(node.isMega());
  bool cast = false;
  node.playSF([&] { cast = true; });
  ASSERT_TRUE(runUntil([&] { return cast; }, 2)) << "the cast circle ends";
  node.Dead();
  EXPECT_TRUE(runUntil([&] { return !node.isVisible(); }, 3)) << "the fall ends";
}

TEST_F(FighterModel, TheComboDisplayCountsTheChainAndItsBonus) {
  BattleHeroNode& node = make(66);
  // A bare parent with two labels is enough, because the display is filled through the labels'
  // names.
  auto combo = std::make_shared<engine::Node>();
  for (const char* name : {"AtlasLabel_hitNumber", "AtlasLabel_damageTimes"}) {
    auto label = engine::Text::create();
    label->setName(name);
    combo->addChild(label);
  }
  stage->addChild(combo);
  node.attachCombo(combo);
  auto text = [&](const char* name) { return static_cast<engine::Text*>(combo->childByName(name))->string(); };
  // The count shown is the hits plus one. The percentage starts at 100 and gains 5 for each of the
  // first ten hits, then 1 for each further hit, up to 240. So 10 hits give 150, 11 give 151, 99
  // give 150 + 89 = 239, and both 100 and 250 give 240.
  struct Case {
    int hits;
    const char* count;
    const char* percent;
  } cases[] = {{1, "2", "105"}, {10, "11", "150"}, {11, "12", "151"}, {99, "100", "239"}, {100, "101", "240"}, {250, "251", "240"}};
  for (const Case& c : cases) {
    node.SubHp(1, c.hits);
    SCOPED_TRACE(c.hits);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(text("AtlasLabel_hitNumber"), c.count);
    EXPECT_EQ(text("AtlasLabel_damageTimes"), c.percent);
  }
  // Read before any time passes, while the label is still enlarged from the last hit; a quarter of
  // a second later it is back at its normal size.
  EXPECT_EQ(combo->childByName("AtlasLabel_hitNumber")->scale(), 2) << "the count pops";
  seconds(0.25f);
  EXPECT_EQ(combo->childByName("AtlasLabel_hitNumber")->scale(), 1);
  // Leaving out the second argument marks a hit that belongs to no chain.
  node.SubHp(1);
  EXPECT_FALSE(combo->isVisible()) << "a hit outside a chain hides it";
}

TEST_F(FighterModel, AtTheEndWinnersCheerAndLosersFallUnlessTheEnemyKeepsItsPose) {
  using Kind = app::Define::PK_TYPE;
  // Enemies fall only when we win and they do not keep their pose. Modes 4 and 6 keep it for the
  // kinds listed, and the world boss keeps it in mode 5, where an ordinary PVP battle does not.
  // That is why both the kind and the mode go into the decision.
  struct Case {
    Kind kind;
    int fightType;
    bool win, enemiesFall;
  } cases[] = {{Kind::PVP, fight::FIGHTMODE::MODE1, true, true},      {Kind::PVP, fight::FIGHTMODE::MODE1, false, false},
               {Kind::PVP, fight::FIGHTMODE::MODE4, true, false},     {Kind::dailyPVE, fight::FIGHTMODE::MODE6, true, false},
               {Kind::worldboss, fight::FIGHTMODE::MODE5, true, false}, {Kind::Rockets, fight::FIGHTMODE::MODE6, false, false},
               {Kind::PVP, fight::FIGHTMODE::MODE5, true, true},      {Kind::dailyPVE, fight::FIGHTMODE::MODE3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " mode " << c.fightType << (c.win ? " won" : " lost"));
    const std::vector side{fighter(1, 1000), fighter(2, 1000)};
    app::BattleHeroesLayer::Tables tables{&config(), 0.5f, false, fight::FIGHTMODE::MODE1};
    // The layer does not work this out from the battle's kind; it acts on the flag in its tables,
    // so whoever builds it has to set the flag first.
    tables.enemiesKeepPose = app::BattleHeroesLayer::enemiesKeepPose(static_cast<int>(c.kind), c.fightType);
    auto field = std::make_shared<app::BattleHeroesLayer>(host, tables, side, side, 0, 0);
    stage->addChild(field);
    field->battleOver(c.win);
    BattleHeroNode& ours = *field->getHero(1, OUR);
    BattleHeroNode& theirs = *field->getHero(1, PEER);
    EXPECT_EQ(ours.isDead(), !c.win);
    if (c.win) { EXPECT_EQ(ours.currentAnimation(), "win"); }
    EXPECT_EQ(theirs.isDead(), c.enemiesFall);
    // Enemies cheer only after our defeat and only without a kept pose. The lost Rockets case
    // therefore has enemies that neither fall nor cheer.
    if (!c.win && !tables.enemiesKeepPose) { EXPECT_EQ(theirs.currentAnimation(), "win"); }
    field->removeFromParent();
  }
}

// Rows of our own: a buff marking the special stand (with a position beyond the bone list) and
// one whose icon has no file.
TEST_F(FighterModel, ASpecialStandBuffSwitchesTheIdleAndAMissingIconOnlyRecordsTheBuff) {
  const app::ConfigData rows = app::test::configWith(
      {{"st_hero.json", R"([{"config_id": 60, "icon_id": 60}])"},
       {"st_buff.json", R"([{"config_id": 9001, "effect": 1, "special_show": "1", "buff_icon": "BUFF_gongji_up", "buff_pos": 7},
                            {"config_id": 9002, "effect": 1, "special_show": "word_a", "buff_icon": "BUFF_nothing", "buff_pos": 1}])"}});
  fight::HeroRecord record = fighter(1, 1000);
  // Built by hand because the shared helper passes the shipped tables, and this fighter needs the
  // rows above. The node receives their address, so they have to outlive it.
  auto node = std::make_shared<BattleHeroNode>(
      record, OUR, 0.1f, &rows,
      app::ModelLoader(shippedIcons, {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                                      [this](const std::string& text) { reports.push_back(text); }}));
  stage->addChild(node);
  // The idle is picked anew only when a stand cycle ends, so each switch below needs a whole cycle
  // plus a frame before it can be seen.
  const float cycle = animationLength(node->figure(), "stand") + kFrame;

  node->addBuff(9002);
  EXPECT_TRUE(node->carriesBuff(9002));
  EXPECT_FALSE(node->hasBuffIcon(9002));
  EXPECT_EQ(reported("BUFF：BUFF_nothing.ExportJson没有"), 1);
  seconds(cycle);
  EXPECT_EQ(node->currentAnimation(), "stand") << "a list of word names is no special stand";

  node->addBuff(9001);
  ASSERT_TRUE(node->hasBuffIcon(9001));
  EXPECT_EQ(node->buffIcon(9001)->position(), node->getLocalBonePosSp("bf")) << "beyond the list: over the head";
  seconds(cycle);
  EXPECT_EQ(node->currentAnimation(), "stand2") << "chosen again at the end of a stand cycle";
  node->removeBuff(9001);
  // Now the special stand is the one playing, so its own length decides when the idle is chosen
  // again.
  seconds(animationLength(node->figure(), "stand2") + kFrame);
  EXPECT_EQ(node->currentAnimation(), "stand");
  node->removeFromParent();  // before its rows go
}

// A career stage: the fighters of other careers carry the restriction from the first frame of
// the battle, and their icons show as soon as the battle starts.
TEST_F(BattleTest, RestrictionBuffsCarriedFromTheStartShowTheirIcons) {
  loadGolden();
  std::vector<fight::HeroRecord>& ours = records.fight.our_heroes;
  // The first fighter gets the career the stage allows and the rest another one, so a single
  // battle shows both outcomes.
  ours[0].career = 1;
  for (std::size_t i = 1; i < ours.size(); ++i) ours[i].career = 2;
  // This must come before the battle is entered, so that the restriction is already in the records
  // the fighters are made from.
  app::CareerRestriction::restrictSide(ours, 1, app::CareerRestriction::skillOf(config()));
  const int own = ours[0].id.value_or(0);
  const int other = ours[1].id.value_or(0);
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  app::BattleHeroesLayer& field = *battle->heroesLayer();
  ASSERT_TRUE(runUntil([&] { return field.getHero(other, OUR)->carriesBuff(1054); }, 20));
  // Checked without further waiting: once the first restriction buff is carried, its icon and that
  // of the second must both be there.
  EXPECT_TRUE(field.getHero(other, OUR)->hasBuffIcon(1054));
  EXPECT_TRUE(field.getHero(other, OUR)->hasBuffIcon(1055));
  EXPECT_FALSE(field.getHero(own, OUR)->carriesBuff(1054)) << "the stage's own career is not restricted";
}

}  // namespace
}  // namespace battletest
