// The HUD's win-condition box, weather, broadcast bar and boss reports, and the packs of older
// battle records that reach them.
#include "battle/BattleFixture.h"
#include "battle/FieldHelpers.h"

#include "engine/anim/ArmatureNode.h"

#include "app/records/Battle/BattleCondition.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/RollingNotices.h"
#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleUILayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"

#include <algorithm>
#include <cmath>

namespace battletest {
namespace {

using app::BattleCondition;
using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

// A null node and a node of another class both fail the cast and give "<no text>", so a missing
// widget shows up as a readable mismatch in the comparison instead of a crash.
std::string textOf(const engine::Node* node) {
  const auto* text = dynamic_cast<const engine::Text*>(node);
  return text ? text->string() : "<no text>";
}

// The shares are fractions from 0 to 1, not percents. The living count becomes the size of our
// team with default entries, because only their number matters: six at the start and a team of
// four make two losses. It must not be negative, since the cast to size_t would turn that into a
// huge size.
fight::ResultDetail detail(double ourShare, double peerShare, int ourLiving) {
  fight::ResultDetail d;
  d.our.hp_percent = ourShare;
  d.peer.hp_percent = peerShare;
  d.our.team.resize(static_cast<std::size_t>(ourLiving));
  return d;
}

class BattleHud : public BattleTest {};

TEST_F(BattleHud, ConditionLinesByDailyAndTowerType) {
  // Both values have a fraction that must be cut, not rounded. The damage is 1 - 0.374 = 0.626,
  // shown as 62%, and our 0.999 is shown as 99%, so a side that has lost any HP never reads 100%.
  const fight::ResultDetail mid = detail(0.999, 0.374, 4);
  // In doubles 0.29 * 100 gives 28.999999999999996, which a bare floor would turn into 28. The
  // expected 29% holds only if the line adds a tiny amount before it cuts.
  const fight::ResultDetail low = detail(0.29, 1, 6);
  struct Case {
    const char* what;
    BattleCondition condition;
    // Null stands for the time before the first pack has brought a result. The lines then fall
    // back to their starting values: no damage, full HP, nobody lost.
    const fight::ResultDetail* detail;
    const char* line;
  } cases[] = {
      {"daily damage, before the first pack", BattleCondition::daily(1), nullptr, "造成傷害：0%"},
      {"daily damage, floored", BattleCondition::daily(1), &mid, "造成傷害：62%"},
      {"daily rounds", BattleCondition::daily(2), &mid, "戰鬥回合：7"},
      {"daily kill all: no line", BattleCondition::daily(3), &mid, ""},
      {"daily HP left, before", BattleCondition::daily(4), nullptr, "剩餘生命：100%"},
      {"daily HP left, floored", BattleCondition::daily(4), &mid, "剩餘生命：99%"},
      {"daily HP left, a share that doubles cannot hold exactly", BattleCondition::daily(4), &low, "剩餘生命：29%"},
      {"daily unknown type", BattleCondition::daily(9), &mid, ""},
      {"tower rounds", BattleCondition::tower(1, 10, 6), &mid, "10回合內獲勝"},
      {"tower HP left, before", BattleCondition::tower(2, 0, 6), nullptr, "剩餘生命：100%"},
      {"tower HP left", BattleCondition::tower(2, 0, 6), &mid, "剩餘生命：99%"},
      {"tower losses: six at the start, four living", BattleCondition::tower(3, 2, 6), &mid, "已陣亡2人"},
      {"tower losses, before", BattleCondition::tower(3, 2, 6), nullptr, "已陣亡0人"},
      {"tower destroy all", BattleCondition::tower(4, 0, 6), &mid, "擊敗所有敵人"},
      {"tower unknown type", BattleCondition::tower(0, 0, 6), &mid, ""},
      {"other kinds", BattleCondition(), &mid, ""},
  };
  // The 7 is the round reached. Only the daily rounds line prints it, while the tower rounds line
  // prints its own limit of 10 and so stays the same all through the battle.
  for (const Case& c : cases) { EXPECT_EQ(c.condition.line(c.detail, 7), c.line) << c.what; }

  EXPECT_EQ(BattleCondition::daily(3).title(), "擊敗所有怪物");
  // Daily type 3 has a title but an empty line, as the table above shows, so the title moves to
  // where the line would stand.
  EXPECT_TRUE(BattleCondition::daily(3).titleTakesLinePlace());
  EXPECT_FALSE(BattleCondition::tower(1, 10, 6).titleShown()) << "tower floors show the line alone";
}

TEST_F(BattleHud, ConditionComesFromTheStageRowOfTheBattleKind) {
  using Kind = app::Define::PK_TYPE;
  // The kind decides which stage table the id is looked up in, so the same call with another kind
  // gives another condition. The last argument is our team's size at the start, which the tower's
  // loss count needs.
  const auto daily = BattleCondition::forBattle(static_cast<int>(Kind::dailyPVE), config(), 401, 6);
  EXPECT_EQ(daily.title(), "剩餘生命越多，獎勵越多");
  const auto tower = BattleCondition::forBattle(static_cast<int>(Kind::tower), config(), 1, 6);
  // A null detail and round 0 are enough here, because this line is made from the limit in the
  // stage row alone.
  EXPECT_EQ(tower.line(nullptr, 0), "10回合內獲勝");
  EXPECT_FALSE(BattleCondition::forBattle(static_cast<int>(Kind::ordinary), config(), 40001, 6).shown());
  EXPECT_FALSE(BattleCondition::forBattle(static_cast<int>(Kind::dailyPVE), config(), 99999, 6).shown())
      << "a missing stage row shows no box";
}

TEST_F(BattleHud, BoxWeatherBroadcastAndBossReportsShowOnlyWhenTheyApply) {
  // With default hooks there is no condition, no weather and no broadcast queue. The widgets still
  // exist and can be found by name; they are only hidden.
  app::BattleUILayer plain(20, {});
  EXPECT_FALSE(plain.findByName("Node_tiaojian")->isVisible());
  EXPECT_FALSE(plain.findByName(app::BattleUILayer::kWeatherArmature)->isVisible());
  EXPECT_FALSE(plain.findByName("FileNode_gundong")->isVisible()) << "no queue, no bar";
  EXPECT_FALSE(plain.findByName("Text_worldBossHurt")->isVisible());

  // The hooks keep a bare pointer to this queue, so it is declared before the HUD and, as locals
  // go in reverse order, outlives it.
  app::RollingNotices broadcasts;
  app::NotifyEntry entry;
  entry.content = "恭喜玩家獲得稀有寵物";
  entry.duration = 2;
  broadcasts.addRolling(entry);
  app::BattleUILayer::Hooks hooks;
  hooks.condition = BattleCondition::daily(1);
  hooks.weather = "xiayu";
  hooks.broadcasts = &broadcasts;
  // The hooks are moved away here and can't be used again, which is why the last HUD below gets a
  // set of its own.
  app::BattleUILayer hud(20, std::move(hooks));
  auto* box = hud.findByName("Node_tiaojian");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(textOf(box->childByName("Text_tiaojian_2_N")), "傷害越高，獎勵越多");
  EXPECT_EQ(textOf(box->childByName("Text_tiaojian_1_N")), "造成傷害：0%");
  // Only the enemies' share enters this line: 1 - 0.374 = 0.626, cut to 62%. Our full HP and six
  // living fighters have no effect on a daily damage condition.
  hud.updateStatisticalDes(detail(1, 0.374, 6));
  EXPECT_EQ(textOf(box->childByName("Text_tiaojian_1_N")), "造成傷害：62%");
  auto* weather = dynamic_cast<engine::ArmatureNode*>(hud.findByName(app::BattleUILayer::kWeatherArmature));
  ASSERT_TRUE(weather);
  EXPECT_TRUE(weather->isVisible());
  // The weather string is used as the movement name as it is, so a stage can only name a movement
  // that the weather armature has.
  EXPECT_EQ(weather->animation().currentMovement(), "xiayu");
  EXPECT_TRUE(hud.findByName("FileNode_gundong")->isVisible()) << "the bar shows its entry";
  // No time has passed since the HUD was built, so the bar takes its first entry while it is being
  // set up and not on a later frame.
  EXPECT_EQ(broadcasts.size(), 0u) << "the bar took the entry";

  // The fraction is dropped, not rounded: 12345.8 reads 12345.
  hud.setWorldBossHurt(12345.8);
  EXPECT_EQ(textOf(hud.findByName("Text_worldBossHurt")), "累計傷害：12345");
  hud.setCannotNum(2);
  EXPECT_EQ(textOf(hud.findByName("Text_bossSealed")), "封印次數：2");
  // A combo of three opens the counter first, so that hiding it has something to undo.
  hud.OnCombo(3, 900);
  hud.hideCombo();
  EXPECT_FALSE(hud.findByName("Node_lianji")->isVisible());

  app::BattleUILayer::Hooks calm;
  // The text "0" means no weather, just like an unset hook. It must not be played as a movement
  // name.
  calm.weather = "0";
  app::BattleUILayer noWeather(20, std::move(calm));
  EXPECT_FALSE(noWeather.findByName(app::BattleUILayer::kWeatherArmature)->isVisible());
}

// The flight of a newly met pet ends on the handbook button with a burst that plays once and
// hides again; in stage 30002 the burst's flash is transparent and the button hides 1 s later.
TEST_F(BattleHud, TheHandbookFlightEndsInABurstThatHidesAgain) {
  using Hud = app::BattleUILayer;
  // The particle first grows and then moves, so the arrival comes after the sum of both times. The
  // extra 0.1 s makes sure the last step has run before the checks.
  const float arrival = Hud::kFlightGrowSeconds + Hud::kFlightSeconds + 0.1f;
  for (const bool blink : {false, true}) {
    SCOPED_TRACE(blink ? "stage 30002" : "any other stage");
    Hud::Hooks hooks;
    hooks.blinkHandbook = blink;
    // This HUD is shared and added to the running scene, because its flight and burst need time to
    // pass. The HUDs that are only checked at once can live on the stack.
    auto hud = std::make_shared<Hud>(20, std::move(hooks));
    engine::Director::instance().runningScene()->addChild(hud);
    // The burst is looked up by its tag under the left panel, not by a name. It exists from the
    // start, hidden and idle, and waits for the flight.
    auto* burst = dynamic_cast<engine::ArmatureNode*>(hud->findByName("Panel_left")->childByTag(Hud::kBurstTag));
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->isStandIn()) << "the burst has its own description";
    EXPECT_FALSE(burst->isVisible());
    EXPECT_FALSE(burst->animation().isPlaying());
    hud->PlayTujianTX();
    seconds(arrival);
    ASSERT_TRUE(hud->findByName("Button_tujian")->isVisible());
    EXPECT_TRUE(burst->isVisible());
    EXPECT_EQ(burst->animation().currentMovement(), Hud::kBurstMovement);
    EXPECT_TRUE(burst->animation().isPlaying());
    ASSERT_TRUE(burst->bone(Hud::kBurstFadedBone));
    // Only the flash bone is faded in the blink stage: opacity 0 there and 255 elsewhere. The
    // burst itself is visible and plays in both cases.
    EXPECT_EQ(burst->bone(Hud::kBurstFadedBone)->opacity(), blink ? 0 : 255);
    // This wait has to outlast both the burst and the button's blink time, since the checks below
    // look at the end of both.
    seconds(Hud::kBlinkSeconds + 0.1f);
    EXPECT_FALSE(burst->isVisible()) << "a completed burst hides";
    EXPECT_FALSE(burst->animation().isPlaying());
    // The burst hides in both passes, but the button goes only in the blink stage. Elsewhere it
    // stays, so that the player can open the handbook.
    EXPECT_EQ(hud->findByName("Button_tujian")->isVisible(), !blink);
    // The scene holds the HUD too, so letting go of the local pointer would not remove it and the
    // first pass's HUD would stay on during the second.
    hud->removeFromParent();
  }
}

// The skip button by the kind's rule and the build's skip switch: a counter-attack shows none
// unless the switch is on, the switch skips past a refusing rule, and after the win a press does
// nothing.
TEST_F(BattleHud, TheSkipButtonFollowsTheKindAndTheBuildSwitchAndIgnoresPressesAfterTheWin) {
  // Being shown and being able to skip are kept apart: a kind whose rule refuses still shows its
  // button, but a press on it skips nothing.
  struct Case {
    const char* what;
    bool counterAttack;
    bool buildSwitch;
    bool ruleAllows;
    bool shown;
    bool skips;
  } cases[] = {
      {"counter-attack", true, false, false, false, false},
      {"counter-attack, switch on", true, true, false, true, true},
      {"refused by the kind's rule", false, false, false, true, false},
      {"refused by the rule, switch on", false, true, false, true, true},
      {"allowed", false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int skips = 0, asked = 0;
    app::BattleUILayer::Hooks hooks;
    hooks.skipHidden = c.counterAttack;
    hooks.autoSkip = c.buildSwitch;
    // The comma operator counts the question first and then returns the rule's answer, so the test
    // can see whether the rule was asked at all, not just what came of it.
    hooks.maySkip = [&] { return ++asked, c.ruleAllows; };
    hooks.skip = [&] { ++skips; };
    app::BattleUILayer hud(20, std::move(hooks));
    auto* skip = hud.findByName("Button_autoFight");
    EXPECT_FALSE(skip->isVisible()) << "hidden until the battle starts";
    hud.battleStart();
    EXPECT_EQ(skip->isVisible(), c.shown);
    // The press goes straight to the HUD, so it also arrives when the button is hidden. In the
    // plain counter-attack row the rule is therefore still asked once, and it is its refusal that
    // stops the skip.
    hud.pressSkip();
    EXPECT_EQ(skips, c.skips ? 1 : 0);
    EXPECT_EQ(asked, c.buildSwitch ? 0 : 1) << "the switch skips without asking";
    hud.battleOver();
    EXPECT_FALSE(skip->isVisible());
    // After the win even the rows that could skip must keep their count, so a row that reached 1
    // stays at 1 and the skip hook doesn't run twice.
    hud.pressSkip();
    EXPECT_EQ(skips, c.skips ? 1 : 0) << "a press after the win does nothing";
  }
}

// On a screen wider than the layout the side panels keep to the screen's edges and the flight of
// a newly met pet still ends on the handbook button.
TEST_F(BattleHud, OnAWiderScreenThePanelsKeepToItsEdgesAndTheFlightFindsTheButton) {
  using Hud = app::BattleUILayer;
  auto& director = engine::Director::instance();
  // The old frame size is read here, before the change below, and set back by the destructor. That
  // also happens when an ASSERT leaves the test early, so later tests don't run on the wide
  // screen.
  struct FrameBack {
    engine::Size frame = engine::Director::instance().screen().frameSize;
    ~FrameBack() { engine::Director::instance().setFrameSize(frame); }
  } frameBack;
  director.setFrameSize({1136, 640});
  // The numbers below, 1136 for the right edge and 568 for the middle, hold only if the visible
  // width follows the frame, so the test stops here if it doesn't.
  ASSERT_FLOAT_EQ(director.visibleSize().width, 1136);
  // The HUD is built after the resize, so that it lays out its panels for the wide screen.
  auto hud = std::make_shared<Hud>(20, Hud::Hooks{});
  director.runningScene()->addChild(hud);
  engine::Node* right = hud->findByName("Panel_right");
  EXPECT_FLOAT_EQ(hud->findByName("Panel_left")->convertToWorldSpace({0, 0}).x, 0);
  // The point converted is the panel's own right edge, its full width in local coordinates.
  // Converting its origin would give the left edge instead.
  EXPECT_FLOAT_EQ(right->convertToWorldSpace({right->contentSize().width, 0}).x, 1136);
  // The left edge plus half the width is the label's centre, and half of 1136 is 568.
  EXPECT_FLOAT_EQ(hud->findByName("AtlasLabel_Times")->convertToWorldSpace({0, 0}).x +
                      hud->findByName("AtlasLabel_Times")->contentSize().width / 2,
                  568)
      << "the round counter stands in the middle";
  // Halfway through its move the particle is halfway from the screen's middle to the button.
  hud->PlayTujianTX();
  seconds(Hud::kFlightGrowSeconds + Hud::kFlightSeconds / 2);
  engine::Node* flight = hud->findByName("Particle_1");
  engine::Node* button = hud->findByName("Button_tujian");
  // A node's position is given in its parent's space. Particle and button may have different
  // parents, so both go through their own parent to world space before they are compared.
  const engine::Vec2 at = flight->parent()->convertToWorldSpace(flight->position());
  const engine::Vec2 target = button->parent()->convertToWorldSpace(button->position());
  // The flight starts at the middle of the screen, (568, 320). A button at x = 68, for example,
  // would put the halfway point at (568 + 68) / 2 = 318. The tolerance of 3 allows for time moving
  // in steps.
  EXPECT_NEAR(at.x, (568 + target.x) / 2, 3);
  EXPECT_NEAR(at.y, (320 + target.y) / 2, 3);
  hud->removeFromParent();
}

// The field has one fighter of ours on slot 1 and enemies on slots 1 and 3. The layer's three
// reports are recorded in the members below, so a test can check both what was reported and in
// which order.
class OlderPacks : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    layer = field({fighter(1, 1000)}, {fighter(1, 1000), fighter(3, 1000)});
    app::BattleHeroesLayer::HudReports reports;
    reports.worldBossHurt = [this](double total) { hurt.push_back(total); };
    reports.hitCountBreak = [this] { ++breaks; };
    reports.blockedBossActions = [this](int count) { sealed.push_back(count); };
    layer->setHudReports(std::move(reports));
  }
  // Counts the seal effects that are children of the layer at this moment. An effect that has
  // played and been removed no longer counts.
  int seals() const {
    return static_cast<int>(std::count_if(layer->children().begin(), layer->children().end(), [](const auto& c) {
      return c->name() == app::BattleHeroesLayer::kSealEffect;
    }));
  }
  void step(int num) { layer->doAction({CMD::STEP, 1, PEER, fight::StepData{num}}); }

  std::shared_ptr<app::BattleHeroesLayer> layer;
  std::vector<double> hurt;
  std::vector<int> sealed;
  int breaks = 0;
};

TEST_F(OlderPacks, ARisingSealCountSealsEveryEnemyOnceAndTheEffectsGo) {
  // The count starts at 0, so 1 is already a rise. The layer compares each new count with the last
  // one, and a seal comes only when the number goes up.
  step(1);
  EXPECT_EQ(seals(), 2) << "one seal per enemy";
  seconds(1.2f);
  EXPECT_EQ(seals(), 0) << "each seal is removed when it has played";
  step(2);
  EXPECT_EQ(seals(), 2);
  seconds(1.2f);
  // Going from 2 to 1 plays no seal, but the count is still reported and stored. That is why the
  // list ends in 1 and the step number reads 1 afterwards.
  step(1);
  EXPECT_EQ(seals(), 0) << "a falling count seals nothing";
  EXPECT_EQ(sealed, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(layer->bossStepNum(), 1);
}

TEST_F(OlderPacks, BossStripsHpChangesHitBreaksAndWorldBossDamage) {
  // The first number is the current HP and the second the full HP, the reverse of the attribute
  // pack further down. With no boss slot set, the pack makes no strip.
  layer->doAction({CMD::BOSSHP, 1, PEER, fight::BossHpData{600, 800}});
  EXPECT_EQ(layer->bossHpCount(), 0) << "no boss slot, no strip";
  layer->setBossPos(3);
  layer->doAction({CMD::BOSSHP, 1, PEER, fight::BossHpData{600, 800}});
  EXPECT_EQ(layer->bossHpCount(), 1);
  EXPECT_EQ(layer->getHero(3, PEER)->life(), 800);
  EXPECT_EQ(layer->getHero(3, PEER)->shownHp(), 600);

  // Here the full HP comes first and the current HP second: 1500 is the new life and 1200 what the
  // bar shows.
  layer->doAction({CMD::ATTRCHANGE, 1, OUR, fight::AttrChangeData{app::BattleHeroesLayer::kHpAttribute, 1500, 1200}});
  EXPECT_EQ(layer->getHero(1, OUR)->life(), 1500);
  EXPECT_EQ(layer->getHero(1, OUR)->shownHp(), 1200);
  layer->doAction({CMD::ATTRCHANGE, 1, OUR, fight::AttrChangeData{2, 90, 90}});
  EXPECT_EQ(layer->getHero(1, OUR)->life(), 1500) << "other attributes change no bar";

  layer->doAction({CMD::HITCOUNTBREAK, 1, OUR, fight::NoData{}});
  EXPECT_EQ(breaks, 1);

  fight::SubHpData sub;
  sub.sub_hp = 100;
  // This hit comes before the stage is marked as a world boss and is not added up later, so the
  // total below starts at 100 and not at 200.
  layer->doAction({CMD::SUBHP, 1, PEER, sub});
  EXPECT_TRUE(hurt.empty()) << "only world-boss stages count";
  layer->setWorldBoss(true);
  layer->doAction({CMD::SUBHP, 1, PEER, sub});
  layer->doAction({CMD::SUBHP, 1, OUR, sub});
  // Hits on different enemy slots feed one total: 100 from slot 1, nothing for the hit on our own
  // side, then 200 with slot 3.
  layer->doAction({CMD::SUBHP, 3, PEER, sub});
  EXPECT_EQ(hurt, (std::vector<double>{100, 200})) << "the enemies' damage only, as a running total";
}

TEST_F(OlderPacks, TheFirstStepWaitsForEveryAnnouncedAura) {
  bool goOn = false;
  // With no aura waiting the callback runs inside the call itself, so the flag is set before any
  // time passes.
  layer->checkAura([&] { goOn = true; });
  EXPECT_TRUE(goOn) << "no aura: at once";
  goOn = false;
  // One aura from each camp is announced, so the wait has to cover both sides and not just ours.
  layer->doAction({CMD::AURASKILL, 1, OUR, fight::AuraData{1001}});
  layer->doAction({CMD::AURASKILL, 1, PEER, fight::AuraData{1002}});
  layer->checkAura([&] { goOn = true; });
  EXPECT_FALSE(goOn);
  EXPECT_EQ(layer->auras().size(), 2u);
  // The callback may come only when the last aura has finished, so the list must be empty by then.
  ASSERT_TRUE(runUntil([&] { return goOn; }, 10));
  EXPECT_TRUE(layer->auras().empty());
}


// The HUD of a running battle: its condition box, its skip rules per kind and the combo counter.
class BattleHudInScene : public BattleTest {
 protected:
  // The kind and stage are written after the recorded battle is loaded and before the scene is
  // entered, so that they take effect for it. The wait for the skip button can run out after 15 s
  // without an error here. A null result means the battle could not be entered, so callers check
  // it first.
  app::BattleScene* enterAs(app::Define::PK_TYPE kind, std::int64_t stage) {
    loadGolden();
    records.fight.pk_type = static_cast<int>(kind);
    records.tollgate.current_tollgate_id = stage;
    app::BattleScene* battle = enterBattle();
    if (battle) runUntil([&] { return find("Button_autoFight") && find("Button_autoFight")->isVisible(); }, 15);
    return battle;
  }
  std::string toast() const { return textOf(find("Text_tip_N")); }
};

TEST_F(BattleHudInScene, SkipRulesOfDailyAndTowerStagesTellWhyTheyRefuse) {
  using Kind = app::Define::PK_TYPE;
  struct Case {
    const char* what;
    Kind kind;
    std::int64_t stage;
    bool passed;
    const char* refusal;  // null: the skip ends the battle
  } cases[] = {
      {"daily stage not cleared yet", Kind::dailyPVE, 101, false, "通關後可跳過戰鬥"},
      {"daily stage cleared before", Kind::dailyPVE, 101, true, nullptr},
      {"tower floor the run may not skip", Kind::tower, 1, false, "通關後可跳過戰鬥"},
      {"watched battle", Kind::Video, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two rows use the same stage 101 and differ only in this record, which marks the
    // stage as cleared. It alone turns the refusal into a skip.
    if (c.passed) records.tollgate.DailyTollgateData[1] = {1, 2, static_cast<int>(c.stage)};
    app::BattleScene* battle = enterAs(c.kind, c.stage);
    ASSERT_TRUE(battle);
    tap(*find("Button_autoFight"));
    EXPECT_EQ(battle->ended(), c.refusal == nullptr);
    // Comparing a string with a null pointer is undefined, so the message is read only in the rows
    // that expect one.
    if (c.refusal) {
      EXPECT_EQ(toast(), c.refusal);
    }
    // The records outlive one round of the loop. A clear mark left here would carry over into the
    // rows that follow.
    records.tollgate.DailyTollgateData.clear();
  }
}

TEST_F(BattleHudInScene, ACampaignStageThatNamesAWeatherPlaysIt) {
  // Stage 40004 appears under two kinds: as a campaign stage it plays its weather, as a daily
  // stage it doesn't. The stage id alone is not enough to decide.
  struct Case {
    app::Define::PK_TYPE kind;
    std::int64_t stage;
    const char* movement;  // null: no weather
  } cases[] = {
      {app::Define::PK_TYPE::ordinary, 40004, "xiayu"},
      {app::Define::PK_TYPE::ordinary, 40003, nullptr},
      {app::Define::PK_TYPE::dailyPVE, 40004, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ASSERT_TRUE(enterAs(c.kind, c.stage));
    const auto* weather = dynamic_cast<const engine::ArmatureNode*>(find(app::BattleUILayer::kWeatherArmature));
    // The armature must exist in every row, also without weather, where it is only hidden.
    ASSERT_TRUE(weather);
    EXPECT_EQ(weather->isVisible(), c.movement != nullptr);
    if (c.movement) { EXPECT_EQ(weather->animation().currentMovement(), c.movement); }
  }
}

TEST_F(BattleHudInScene, DailyConditionFollowsTheBattleAndCombosReachTheCounter) {
  app::BattleScene* battle = enterAs(app::Define::PK_TYPE::dailyPVE, 101);
  ASSERT_TRUE(battle);
  const engine::Node* line = find("Text_tiaojian_1_N");
  ASSERT_TRUE(find("Node_tiaojian")->isVisible());
  EXPECT_EQ(textOf(line), "造成傷害：0%");
  // The pointer to the condition line is kept, but its text is read anew at each poll, since the
  // HUD changes it while the battle runs.
  ASSERT_TRUE(runUntil([&] { return find("Node_lianji")->isVisible(); }, 120)) << "a combo of two or more shows";
  // The percent is floored, so the line stays at 0% until the enemies have lost a full hundredth:
  // a share of 0.995 still reads 0%.
  ASSERT_TRUE(runUntil([&] { return textOf(line) != "造成傷害：0%"; }, 120));
  // The share is read from the battle itself as soon as the wait ends, with no time passing in
  // between, so the line and the result belong to the same moment.
  const double peerShare = battle->battle()->GetResultDetail().peer.hp_percent;
  // The tiny addition keeps a product that falls just below a whole number from losing a percent
  // to the floor. A share of 0.374 gives 62%.
  EXPECT_EQ(textOf(line), "造成傷害：" + std::to_string(static_cast<int>(std::floor((1 - peerShare) * 100 + 1e-9))) + "%");
}

}  // namespace
}  // namespace battletest
