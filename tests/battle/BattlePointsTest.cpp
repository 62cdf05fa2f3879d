// The battle grid's points from the grid table: standing places, where a moving caster stops,
// where area effects aim, and the fighters' draw order.
#include "battle/FieldHelpers.h"

#include "app/records/Battle/BattlePoints.h"

namespace battletest {
namespace {

using app::BattlePoints;
using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;

// Checks the grid's points against the st_battlepoint table and then against fighters standing on
// a real field. With the centre at 512, 320, a table x is added for our side and subtracted for
// the enemy, while y is added for both. Slots 1 to 3 are the front column, 4 to 6 the back column
// behind them and 7 the avatar. The last test uses the same strike point to follow a caster out
// and home again.
class GridPoints : public FieldTest {
 protected:
  // Built from config(), which is ready here because the base fixture is constructed before this
  // member.
  BattlePoints points{&config(), {512, 320}};
  float x(const char* column, int slot) const {
    return static_cast<float>(config().row("st_battlepoint", slot).num(column));
  }
  // Reads a column exactly as x does; the second name only makes the expected points easier to
  // read.
  float y(const char* column, int slot) const { return x(column, slot); }
};

TEST_F(GridPoints, StandingPlacesMirrorTheTableForTheEnemy) {
  for (int slot = 1; slot <= BattlePoints::kSlots; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(points.heroPos(slot, OUR), (engine::Vec2{512 + x("posX", slot), 320 + y("posY", slot)}));
    EXPECT_EQ(points.heroPos(slot, PEER), (engine::Vec2{512 - x("posX", slot), 320 + y("posY", slot)}));
  }
  // Our side on the left, front column nearer the centre, the avatar behind the middle row.
  EXPECT_LT(points.heroPos(4, OUR).x, points.heroPos(1, OUR).x);
  EXPECT_LT(points.heroPos(1, OUR).x, 512);
  EXPECT_LT(points.heroPos(7, OUR).x, points.heroPos(5, OUR).x);
  EXPECT_EQ(points.heroPos(7, OUR).y, points.heroPos(5, OUR).y);
  EXPECT_GT(points.heroPos(1, OUR).y, points.heroPos(3, OUR).y);
}

TEST_F(GridPoints, AMovingCasterStopsWhereItsKindOfMoveSays) {
  // The expected points name the slot whose row is used, often not the target's own. Against enemy
  // slot 6, kind 4 takes slot 5, the middle of the back column, and kind 5 takes slot 3, the front
  // of the same row. Kinds 6 and 7 then shift x by 100 or 50 towards the caster: minus for our
  // caster, plus for an enemy one.
  struct Case {
    const char* what;
    int movepos, casterSlot, casterCamp, target, targetCamp;
    engine::Vec2 expected;
    bool turns;
  } cases[] = {
      {"in front of an enemy target", 1, 2, OUR, 5, PEER, {512 - x("frontX", 5), 320 + y("frontY", 5)}, false},
      {"in front of our target", 1, 3, PEER, 2, OUR, {512 + x("frontX", 2), 320 + y("frontY", 2)}, false},
      {"the caster's own casting point, mirrored by the caster's camp", 2, 4, PEER, 1, OUR,
       {512 - x("cenX", 4), 320 + y("cenY", 4)}, false},
      {"behind the target, turning round", 3, 1, OUR, 4, PEER, {512 - x("backX", 4), 320 + y("backY", 4)}, true},
      {"in front of the centre of the back column", 4, 1, OUR, 6, PEER, {512 - x("frontX", 5), 320 + y("frontY", 5)}, false},
      {"in front of the centre of the front column", 4, 1, OUR, 3, PEER, {512 - x("frontX", 2), 320 + y("frontY", 2)}, false},
      {"in front of the target's row", 5, 1, OUR, 6, PEER, {512 - x("frontX", 3), 320 + y("frontY", 3)}, false},
      {"column centre, 100 px back toward our caster", 6, 1, OUR, 4, PEER,
       {512 - x("frontX", 5) - 100, 320 + y("frontY", 5)}, false},
      {"column centre, 100 px back toward the enemy caster", 6, 1, PEER, 2, OUR,
       {512 + x("frontX", 2) + 100, 320 + y("frontY", 2)}, false},
      {"row front, 50 px toward the caster", 7, 1, OUR, 5, PEER, {512 - x("frontX", 2) - 50, 320 + y("frontY", 2)}, false},
      {"an unknown kind goes to the screen centre", 9, 1, OUR, 5, PEER, {512, 320}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto strike = points.strikePoint(c.movepos, c.casterSlot, c.casterCamp, c.target, c.targetCamp);
    // The result is empty for a kind that does not move, so it is checked before its point is
    // read.
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->point, c.expected);
    EXPECT_EQ(strike->turns, c.turns);
  }
  EXPECT_FALSE(points.strikePoint(0, 1, OUR, 1, PEER)) << "kind 0 does not move";
}

TEST_F(GridPoints, AreaEffectsAimAtTheTargetsSide) {
  // Kind 3 against the back column moves by the distance between the columns.
  EXPECT_EQ(*points.areaPoint(2, 5, PEER), (engine::Vec2{512 - x("targetX", 5), 320 + y("targetY", 5)}));
  EXPECT_EQ(*points.areaPoint(3, 5, PEER),
            (engine::Vec2{512 - x("targetX", 5) - (x("posX", 5) - x("posX", 2)), 320 + y("targetY", 5)}));
  // Slot 2 is already in the front column, so the distance added by kind 3 is 0 and both kinds
  // give the same point.
  EXPECT_EQ(*points.areaPoint(3, 2, OUR), *points.areaPoint(2, 2, OUR));
  // Target 6 is aimed at through slot 3, the front of its row. The 75 is taken off the table value
  // before mirroring, so on both sides the point lies farther from the centre than the fighter.
  EXPECT_EQ(*points.areaPoint(4, 6, OUR), (engine::Vec2{512 + x("posX", 3) - 75, 320 + y("posY", 3)}));
  EXPECT_EQ(*points.areaPoint(4, 6, PEER), (engine::Vec2{512 - (x("posX", 3) - 75), 320 + y("posY", 3)}));
  EXPECT_FALSE(points.areaPoint(5, 1, OUR)) << "the bones of a node are the battlefield's";
}

TEST_F(GridPoints, ATableWithoutGridRowsKeepsTheBuiltInGrid) {
  // With no table at all the two sides must still mirror each other around x 512, which makes
  // their x values add up to 1024.
  const BattlePoints builtIn(nullptr, {512, 320});
  for (int slot = 1; slot <= BattlePoints::kSlots; ++slot)
    EXPECT_EQ(builtIn.heroPos(slot, PEER).x, 1024 - builtIn.heroPos(slot, OUR).x) << slot;
  EXPECT_EQ(builtIn.heroPos(9, OUR), builtIn.heroPos(7, OUR)) << "ids beyond the grid take the nearest slot";
}

TEST_F(GridPoints, FightersStandOnTheGridDrawInRowOrderAndComeForwardToStrike) {
  std::vector<fight::HeroRecord> side;
  for (int slot = 1; slot <= 6; ++slot) side.push_back(fighter(slot, 1000));
  auto layer = field(side, side);
  // Draw order by slot, front to back within the list: slot 1 has 1, slot 2 has 3, slot 3 has 6.
  // The enemy in the same slot lies 10 higher, so enemy slot 3 has 16.
  const int ours[] = {1, 3, 6, 2, 4, 7};
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    const auto& mine = *layer->getHero(slot, OUR);
    const auto& theirs = *layer->getHero(slot, PEER);
    EXPECT_EQ(mine.homePosition(), layer->points().heroPos(slot, OUR));
    EXPECT_EQ(theirs.homePosition(), layer->points().heroPos(slot, PEER));
    EXPECT_EQ(mine.localZOrder(), ours[slot - 1]);
    EXPECT_EQ(theirs.localZOrder(), ours[slot - 1] + 10);
  }

  // A melee skill (in front of its target) from our slot 2 at the enemy in slot 5.
  fight::ReleaseSkillData release;
  release.is_first_skill = 1;
  release.skill_id = 1101;
  release.release_num = 1;
  release.target_count = 1;
  release.targets[0] = {5, PEER};
  app::BattleHeroNode& caster = *layer->getHero(2, OUR);
  // Kind 1 stops in front of the target; the point is asked of the field's own grid so that it can
  // be compared exactly with the caster's position.
  const auto stop = layer->points().strikePoint(1, 2, OUR, 5, PEER)->point;
  // Both are passing states, so they are latched at every check; at the end the caster is home and
  // neither would still be true.
  bool arrived = false, drawnOverAll = false;
  layer->playSkill({fight::FIGHTCMD::RELEASESKILL, 2, OUR, release});
  ASSERT_TRUE(runUntil([&] {
    arrived = arrived || caster.position() == stop;
    drawnOverAll = drawnOverAll || caster.localZOrder() == app::BattleHeroesLayer::kMovingZOrder;
    // Waits for the finished skill and for the way home, as the draw order is only expected back
    // once the caster stands at its place.
    return host.finished == 1 && caster.position() == caster.homePosition();
  }, 5));
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(drawnOverAll) << "a fighter out to strike draws over the others";
  EXPECT_EQ(caster.localZOrder(), 3) << "and takes its slot's place again at home";
}

}  // namespace
}  // namespace battletest
