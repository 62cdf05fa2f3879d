// What each fight-pack kind shows on the battlefield.
#include "battle/BattleFixture.h"
#include "battle/FieldHelpers.h"

#include "app/records/DataCenter/Define.h"

#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleUILayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"

namespace battletest {
namespace {

using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

// Names of the node's children, numbers and words included.
std::vector<std::string> shownOn(const engine::Node& node) {
  // Order and repeated names are kept, so comparing two such lists also notices a second copy of
  // an effect that was already there.
  std::vector<std::string> names;
  for (const auto& child : node.children()) names.push_back(child->name());
  return names;
}

bool shows(const engine::Node& node, const std::string& name) {
  const auto names = shownOn(node);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Returns the text of the first label of that kind, or an empty string if there is none. An empty
// result therefore means that no number is shown.
std::string numberText(const engine::Node& node, const std::string& kind) {
  for (const auto& child : node.children())
    if (child->name() == kind)
      if (auto* label = dynamic_cast<engine::AtlasLabel*>(child.get())) return label->string();
  return "";
}

class BattlePacks : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    freshLayer();
  }
  // A new battlefield with two fighters of ours and one enemy, each with 1000 HP.
  void freshLayer() {
    // On the first call there is no layer yet. Later the old one has to leave the stage, or two
    // battlefields would be there at once.
    if (layer) layer->removeFromParent();
    layer = field({fighter(1, 1000), fighter(2, 1000)}, {fighter(1, 1000)});
    layer->setOnCombo([this](int combo, double total) { combos.emplace_back(combo, total); });
  }
  // The result is dereferenced unchecked, so only slots 1 and 2, which the fresh layer fills, may
  // be asked for.
  app::BattleHeroNode& ours(int id) { return *layer->getHero(id, OUR); }

  std::shared_ptr<app::BattleHeroesLayer> layer;
  std::vector<std::pair<int, double>> combos;
};

TEST_F(BattlePacks, EachKindShowsItsNumberWordIconOrBar) {
  // The packs of a row are played in order, then the check looks at our fighter 1. For the heal
  // row that means 1000 - 200 + 500 = 1300, which the bar must cap at the full 1000.
  struct Case {
    const char* what;
    std::vector<fight::FightPack> packs;
    std::function<void(app::BattleHeroNode&)> check;
  } cases[] = {
      {"skill damage: number and bar", {pack(CMD::SUBHP, 1, OUR, hit(250))},
       [](app::BattleHeroNode& n) {
         // Damage numbers carry a leading dot in their label text. The bar drops from 1000 to 750
         // in the same call.
         EXPECT_EQ(numberText(n, "putong"), ".250");
         EXPECT_EQ(n.shownHp(), 750);
       }},
      {"critical damage: its number and word together", {pack(CMD::SUBHP, 1, OUR, hit(300, 1, true))},
       [](app::BattleHeroNode& n) {
         EXPECT_EQ(numberText(n, "baoji"), ".300");
         EXPECT_TRUE(shows(n, "word_11"));
       }},
      {"blocked hit: block word", {pack(CMD::SUBHP, 1, OUR, hit(10, 1, false, true))},
       [](app::BattleHeroNode& n) { EXPECT_TRUE(shows(n, "block")); }},
      {"buff damage: buff number", {pack(CMD::SUBHP, 1, OUR, hit(40, fight::SKILL_OR_BUFF::BUFF))},
       [](app::BattleHeroNode& n) { EXPECT_EQ(numberText(n, "buff"), ".40"); }},
      {"heal over the missing HP: the number shows it all, the bar stops full",
       {pack(CMD::SUBHP, 1, OUR, hit(200)), pack(CMD::ADDHP, 1, OUR, fight::AddHpData{500})},
       [](app::BattleHeroNode& n) { EXPECT_EQ(n.shownHp(), 1000); }},
      {"buff taken and lost: icon", {pack(CMD::ADDBUFF, 1, OUR, fight::BuffIdData{1001})},
       [](app::BattleHeroNode& n) { EXPECT_TRUE(n.hasBuffIcon(1001)); }},
      {"buff removed", {pack(CMD::ADDBUFF, 1, OUR, fight::BuffIdData{1001}), pack(CMD::REMOVEBUFF, 1, OUR, fight::BuffIdData{1001})},
       [](app::BattleHeroNode& n) { EXPECT_FALSE(n.hasBuffIcon(1001)); }},
      {"anger up then down: the bar shows the current anger",
       {pack(CMD::ADDANGER, 1, OUR, fight::AngerData{3, 3}), pack(CMD::SUBANGER, 1, OUR, fight::AngerData{2, 1})},
       [](app::BattleHeroNode& n) { EXPECT_EQ(n.shownAnger(), 1); }},
      {"death", {pack(CMD::DEATH, 1, OUR)}, [](app::BattleHeroNode& n) { EXPECT_TRUE(n.isDead()); }},
      {"miss", {pack(CMD::MISS, 1, OUR)}, [](app::BattleHeroNode& n) { EXPECT_TRUE(shows(n, "miss")); }},
      {"absorbed damage", {pack(CMD::ABSORB, 1, OUR, fight::AbsorbData{160})},
       [](app::BattleHeroNode& n) {
         EXPECT_EQ(numberText(n, "recv_number"), "160") << "the amount as it is, no sign";
         // The stagger count decides how long later numbers wait. An absorbed amount leaves it at
         // 0, so it doesn't delay the number that comes next.
         EXPECT_EQ(n.numberjump(), 0) << "shown at once, outside the staggered count";
       }},
      {"double damage", {pack(CMD::CAREERDAMAGE, 1, OUR)}, [](app::BattleHeroNode& n) { EXPECT_TRUE(shows(n, "word_10")); }},
      {"fake damage: number without HP change", {pack(CMD::FAKESUBHP, 1, OUR, hit(70))},
       [](app::BattleHeroNode& n) {
         // It looks just like skill damage, so only the bar, still at 1000, tells the two apart.
         EXPECT_EQ(numberText(n, "putong"), ".70");
         EXPECT_EQ(n.shownHp(), 1000);
       }},
  };
  for (const Case& c : cases) {
    // Each row gets fresh fighters, so HP, icons and numbers from one row can't make the next one
    // pass or fail.
    freshLayer();
    for (const auto& p : c.packs) EXPECT_TRUE(layer->doAction(p)) << c.what;
    SCOPED_TRACE(c.what);
    // No time passes between the packs and the check, so whatever a row expects must appear at
    // once.
    c.check(ours(1));
  }
}

TEST_F(BattlePacks, KindsWithoutAPresentationShowNothingAndNeverFail) {
  const auto before = shownOn(ours(1));
  // The packs carry no data, so each of these kinds must also cope with an empty payload and still
  // report success.
  for (int cmd : {CMD::BUFFCHANGE, CMD::PERKSSKILL, CMD::ATTRCHANGE, CMD::BUFFBEGIN, CMD::SKILLBEGIN, CMD::DEBUTHERO,
                  CMD::BOSSHP, CMD::EXEUNT, CMD::HITCOUNTBREAK, CMD::STEP, CMD::GROWUP, CMD::AURASKILL,
                  CMD::CANRELEASESSKILL, CMD::MORLBALLSKILLSTATE})
    EXPECT_TRUE(layer->doAction(pack(cmd, 1, OUR))) << cmd;
  EXPECT_TRUE(layer->doAction(pack(CMD::REMOVEBUFF, 6, OUR, fight::BuffIdData{1001}))) << "a slot without a fighter";
  // A short wait lets an effect that starts late appear before the names are compared.
  seconds(0.1f);
  EXPECT_EQ(shownOn(ours(1)), before);
  // The false result tells the caller that this pack was not played, unlike the kinds above, which
  // count as done even though they show nothing.
  EXPECT_FALSE(layer->doAction(pack(CMD::RELEASESKILL, 1, OUR, fight::ReleaseSkillData{})))
      << "a follow-up skill pack is played only when asked for";
}

TEST_F(BattlePacks, ComboGoesToTheHudAndNumbersOfOneStepAreStaggered) {
  // A combo belongs to no fighter, hence slot 0 and camp 0. It goes to the combo callback and not
  // to a node.
  EXPECT_TRUE(layer->doAction(pack(CMD::COMBO, 0, 0, fight::ComboData{3, 1582})));
  EXPECT_EQ(combos, (std::vector<std::pair<int, double>>{{3, 1582}}));

  // Buff damage, a heal and skill damage on one fighter in one step: the buff number at once,
  // the heal one spacing later, the skill damage at once (it resets the count).
  app::BattleHeroNode& node = ours(2);
  // Starting from a clean count, the buff number has no wait and the heal after it waits one
  // spacing.
  layer->resetNumberjump();
  layer->doAction(pack(CMD::SUBHP, 2, OUR, hit(40, fight::SKILL_OR_BUFF::BUFF)));
  layer->doAction(pack(CMD::ADDHP, 2, OUR, fight::AddHpData{30}));
  EXPECT_EQ(numberText(node, "buff"), ".40");
  // Heal and skill damage numbers share the name "putong", so they are told apart by counting
  // them: none now, and two at the end.
  EXPECT_EQ(std::count_if(node.children().begin(), node.children().end(),
                          [](const auto& c) { return c->name() == "putong"; }),
            0)
      << "the heal waits one spacing";
  // Skill damage resets the count, so its number doesn't queue behind the heal and overtakes it.
  layer->doAction(pack(CMD::SUBHP, 2, OUR, hit(90)));
  EXPECT_EQ(numberText(node, "putong"), ".90");
  // Long enough for the heal's spacing to pass, but short enough that the damage number is still
  // on screen.
  seconds(0.55f);
  EXPECT_EQ(std::count_if(node.children().begin(), node.children().end(),
                          [](const auto& c) { return c->name() == "putong"; }),
            2)
      << "the heal number came after its spacing";
}

// Only the shared-pool boss mode (mode 3) takes the enemies' numbers and flinches from the fake
// hits; a battle whose enemies merely share one HP pool (modes 4 and 5, the world boss) shows
// every hit's number on the enemy hit.
TEST_F(BattlePacks, OnlyTheSharedPoolBossModeShowsEnemyDamageThroughFakeHitsAlone) {
  for (const int mode : {fight::FIGHTMODE::MODE3, fight::FIGHTMODE::MODE5}) {
    SCOPED_TRACE(mode);
    // Takes away the layer from SetUp on the first pass and the one from the previous mode on the
    // second.
    layer->removeFromParent();
    layer = std::make_shared<app::BattleHeroesLayer>(host, app::BattleHeroesLayer::Tables{&config(), 0.5f, false, mode},
                                                     std::vector{fighter(1, 1000)}, std::vector{fighter(1, 1000)}, 0, 0);
    stage->addChild(layer);
    // Both modes share the pool here, so any difference in what is shown can come only from the
    // mode.
    layer->setSharedPool(true);
    app::BattleHeroNode& enemy = *layer->getHero(1, PEER);
    layer->doAction(pack(CMD::SUBHP, 1, PEER, hit(100)));
    // The bar falls to 900 in both modes. Only the number and the flinch are held back in mode 3.
    EXPECT_EQ(enemy.shownHp(), 900);
    EXPECT_EQ(numberText(enemy, "putong"), mode == fight::FIGHTMODE::MODE3 ? "" : ".100");
    EXPECT_EQ(enemy.currentAnimation() == "hurt", mode != fight::FIGHTMODE::MODE3) << "the flinch goes with the number";
    layer->doAction(pack(CMD::FAKESUBHP, 1, PEER, hit(40)));
    EXPECT_EQ(enemy.shownHp(), 900) << "a fake hit changes no HP";
    // Our own side is not affected by the mode: its hits show their number in both passes.
    layer->doAction(pack(CMD::SUBHP, 1, OUR, hit(100)));
    EXPECT_EQ(numberText(*layer->getHero(1, OUR), "putong"), ".100");
  }
}

TEST_F(BattlePacks, HudCountsDropsAndHidesTheComboOfOne) {
  app::BattleUILayer hud(20, {});
  hud.OnCombo(3, 1582.7);
  auto* combo = hud.findByName("Node_lianji");
  ASSERT_TRUE(combo);
  EXPECT_TRUE(combo->isVisible());
  // A combo of one is no combo, so it also hides a counter that a longer one had opened.
  hud.OnCombo(1, 10);
  EXPECT_FALSE(combo->isVisible());
  // Pets, equipment materials and everything else count apart.
  hud.adddropProp(static_cast<int>(app::Define::Item_Type::EQUIP_UP), 3);
  hud.adddropProp(static_cast<int>(app::Define::Item_Type::EQUIP_UP), 1);
  hud.adddropProp(static_cast<int>(app::Define::Item_Type::PET), 2);
  hud.adddropProp(2, 1);
  hud.adddropProp(9, 1);
  auto counter = [&hud](const char* name) {
    return dynamic_cast<engine::Text*>(hud.findByName("Node_reward")->childByName(name))->string();
  };
  EXPECT_EQ(counter("Text_matreial_num"), "4");
  EXPECT_EQ(counter("Text_morlmon_num"), "2");
  EXPECT_EQ(counter("Text_prop_num"), "2");
  hud.updateRound(7);
  EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(hud.findByName("AtlasLabel_Times"))->string(), "7/20");
  // The next battle starts counting at 0 again, while the limit of 20 given to the constructor
  // stays.
  hud.battleNext();
  EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(hud.findByName("AtlasLabel_Times"))->string(), "0/20");
}

// The stage's rewards ride on the first wave's enemies and reach the HUD as they fall, once each.
TEST_F(BattlePacks, StageDropsReachTheHudWhenTheirEnemyFallsAndCountOnce) {
  using app::Define::Item_Type;
  const std::vector<app::RewardInfo> rewards{{static_cast<int>(Item_Type::PET), 101, 1},
                                             {static_cast<int>(Item_Type::EQUIP_UP), 2001, 3},
                                             {1, 10001, 2}};
  auto field = std::make_shared<app::BattleHeroesLayer>(host, app::BattleHeroesLayer::Tables{&config(), 0.5f},
                                                       std::vector{fighter(1, 1000)},
                                                       std::vector{fighter(1, 1000), fighter(2, 1000)}, 0, 0);
  stage->addChild(field);
  std::vector<std::pair<int, std::int64_t>> reported;
  field->setOnDrop([&](int type, std::int64_t number) { reported.emplace_back(type, number); });
  // The picker stands in for the random choice and returns an index, not a slot id. The fixed 1
  // makes the test repeatable.
  field->dealDrops(rewards, [](std::size_t) { return std::size_t{1}; });  // the second enemy slot
  ASSERT_EQ(field->propDrop().size(), 1u);
  // The slot is read from the result and not assumed, so the two deaths below can name the other
  // enemy first and then this one.
  const int slot = field->propDrop().begin()->first;
  EXPECT_EQ(field->propDrop().begin()->second, rewards);
  field->doAction(pack(CMD::DEATH, slot == 1 ? 2 : 1, PEER));
  EXPECT_TRUE(reported.empty()) << "an enemy without rewards brings none";
  field->doAction(pack(CMD::DEATH, slot, PEER));
  // A report carries type and amount without the item's id, in the order of the rewards. The types
  // are written as plain numbers, so the test also notices a change in the enum values.
  EXPECT_EQ(reported, (std::vector<std::pair<int, std::int64_t>>{{5, 1}, {8, 3}, {1, 2}}));
  field->doAction(pack(CMD::DEATH, slot, PEER));
  EXPECT_EQ(reported.size(), 3u) << "a later enemy on the slot brings nothing again";
}

TEST_F(BattlePacks, NoEnemyNoDrops) {
  auto empty = std::make_shared<app::BattleHeroesLayer>(host, app::BattleHeroesLayer::Tables{&config()},
                                                       std::vector<fight::HeroRecord>{}, std::vector<fight::HeroRecord>{}, 0, 0);
  // With no enemy there is no valid index to pick, so the picker must not be asked at all. An
  // empty result alone would not show that.
  bool picked = false;
  empty->dealDrops({{1, 10001, 2}}, [&](std::size_t) {
    picked = true;
    return std::size_t{0};
  });
  EXPECT_FALSE(picked);
  EXPECT_TRUE(empty->propDrop().empty());
}

}  // namespace
}  // namespace battletest
