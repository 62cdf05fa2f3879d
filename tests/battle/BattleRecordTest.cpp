// The hand-over record and the builders that fill it: fighters from pets and monster groups,
// the wave queues, stars and HP.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyStory.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/records/Tollgate/TeamData.h"

#include "fight/BattleEnums.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::CFightData;
namespace A = fight::HEROATTRTYPE;

// Follows fighters from the tables into the battle record and out to the two sides. Monster groups
// and pets are built into hero records, and CFightData queues whole waves and moves one at a time
// into peer_heroes. Story fighters wait in queues of their own, by wave, until a wave is applied.
// The tests share one set of shipped tables, which they only read, while each makes its own
// CFightData.
const app::ConfigData& tables() {
  // The loading runs on the first call only. A load error is reported in the test that made that
  // call, and the tables are returned all the same.
  static const app::ConfigData* loaded = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::folderSource(testsupport::sourceDir() + "/res/data"));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *loaded;
}

// Sets the place and the HP values only. The missing pet id later tells a fighter made here from
// one built from a story row.
fight::HeroRecord fighterAt(int position, double hp = 100, double hpBonus = 0) {
  fight::HeroRecord record;
  record.id = position;
  record.attr[A::HP] = hp;
  record.attr[A::HP_PERCENT] = hpBonus;
  return record;
}

TEST(BattleRecord, StartingHpAndStarsFollowTheRules) {
  // The bonus counts in thousandths and the result is rounded down: 2308 * (1000 - 719) / 1000 =
  // 648.5 gives 648, and 986 * 0.6 = 591.6 gives 591.
  struct Hp {
    double hp, bonus, expected;
  } hps[] = {{2308, -719, 648}, {986, -400, 591}, {480, 0, 480}};
  for (const Hp& c : hps) EXPECT_EQ(app::startingHp(fighterAt(1, c.hp, c.bonus)), c.expected) << c.hp << " " << c.bonus;

  CFightData fight;
  for (int i = 1; i <= 6; ++i) fight.our_heroes.push_back(fighterAt(i));
  // For a team of six: all standing give 3 stars, one lost gives 2, more lost give 1 and nobody
  // left gives 0. Without a count the answer is 1.
  struct Star {
    std::optional<int> standing;
    int stars;
  } stars[] = {{6, 3}, {5, 2}, {4, 1}, {1, 1}, {0, 0}, {std::nullopt, 1}};
  for (const Star& c : stars) EXPECT_EQ(fight.getStar(c.standing), c.stars) << c.standing.value_or(-1);
}

TEST(BattleRecord, DefaultsComeBackWithEveryResetAndModesAnswerTheirQuestions) {
  CFightData fight;
  fight.seed = 7;
  fight.backgroundid = 3;
  fight.fight_type = 4;
  fight.our_heroes.push_back(fighterAt(1));
  EXPECT_TRUE(fight.isUseAllHp());
  // The speed is passed in because the reset puts everything else back, the sides included.
  fight.resetKeepingSpeed(3);
  EXPECT_EQ(fight.seed, CFightData::kDefaultSeed);
  EXPECT_EQ(fight.backgroundid, CFightData::kDefaultBackground);
  EXPECT_EQ(fight.fight_type, 1);
  EXPECT_TRUE(fight.our_heroes.empty());
  EXPECT_EQ(fight.speed, 3);
  // Runs past both ends of the range, so that modes 1, 2 and 6 are shown to answer no.
  for (int mode = 1; mode <= 6; ++mode) {
    fight.fight_type = mode;
    EXPECT_EQ(fight.isUseAllHp(), mode >= 3 && mode <= 5) << mode;
    EXPECT_EQ(fight.getMode(), 1) << "no boss record";
  }
  for (int kind = 1; kind <= 14; ++kind) {
    fight.pk_type = kind;
    EXPECT_EQ(fight.isShowBigSkill(), kind == 3 || kind == 4 || kind == 8 || kind == 14) << kind;
  }
}

TEST(BattleRecord, MonsterWavesComeInQueueOrderAndAnEmptyQueueEmptiesTheEnemySide) {
  CFightData fight;
  // Adding a group only queues it; the enemy side is filled by the first nextMonsterGroup, which
  // takes 11 and leaves 12 waiting.
  fight.addMonsterGroup(11, {fighterAt(5), fighterAt(1)});
  fight.addMonsterGroup(12, {fighterAt(2)});
  ASSERT_TRUE(fight.nextMonsterGroup());
  EXPECT_EQ(fight.currentMonsterGroup(), 11);
  EXPECT_EQ(fight.peer_heroes.size(), 2u);
  EXPECT_EQ(fight.queuedMonsterGroups(), std::vector<std::int64_t>{12});
  ASSERT_TRUE(fight.nextMonsterGroup());
  EXPECT_EQ(fight.peer_heroes.size(), 1u);
  // Asking once too often is allowed: the call answers false, clears the enemy side and sets the
  // current group to 0.
  EXPECT_FALSE(fight.nextMonsterGroup());
  EXPECT_TRUE(fight.peer_heroes.empty());
  EXPECT_EQ(fight.currentMonsterGroup(), 0);
}

TEST(BattleRecord, StoredBattleStartsWithItsFirstDefenderWaveAndAnswersForTheRest) {
  CFightData fight;
  fight.speed = 2;
  fight.backgroundid = 5;
  std::vector<CFightData::SideRecord> defenders(3);
  // Wave w holds a single fighter with id w + 1, so the id at the front of the enemy side tells
  // which wave is up.
  for (int w = 0; w < 3; ++w) defenders[w].heros = {fighterAt(w + 1)};
  // Loads the first defender wave at once, so of three waves two are left: nextReplayGroup answers
  // true twice and then false.
  fight.setPvPData(99, {{fighterAt(1), fighterAt(2)}, {1, 2}}, defenders, 3);
  EXPECT_EQ(fight.seed, 99);
  EXPECT_EQ(fight.pk_type, 3);
  EXPECT_EQ(fight.fight_type, 1);
  EXPECT_EQ(fight.backgroundid, CFightData::kDefaultBackground);
  EXPECT_EQ(fight.speed, 2) << "the chosen speed survives the reset";
  EXPECT_EQ(fight.our_heroes.size(), 2u);
  EXPECT_EQ(*fight.peer_heroes.front().id, 1);
  EXPECT_TRUE(fight.nextReplayGroup());
  EXPECT_EQ(*fight.peer_heroes.front().id, 2);
  EXPECT_TRUE(fight.nextReplayGroup());
  EXPECT_FALSE(fight.nextReplayGroup());
  // A tower or world-boss battle is fought against its first stored wave only.
  for (int kind : {11, 12}) {
    SCOPED_TRACE(kind);
    fight.setPvPData(99, {{fighterAt(1)}, {}}, defenders, kind);
    EXPECT_EQ(*fight.peer_heroes.front().id, 1);
    // Even with three waves stored there is no next one for these kinds, and the refused call
    // leaves the first wave standing.
    EXPECT_FALSE(fight.nextReplayGroup());
    EXPECT_EQ(*fight.peer_heroes.front().id, 1);
  }
}

// Follows the meaning the entering and leaving rows give their arguments: round, side, place,
// monster. The monster stays 0 for rows that bring nobody in.
app::StoryRow storyRow(int type, int wave, int round, int side, int pos, int monster = 0) {
  app::StoryRow row;
  row.story_id = type;
  row.story_type = type;
  row.apear_scene = wave;
  row.arg1 = round;
  row.arg2 = side;
  row.arg3 = pos;
  row.arg4 = monster;
  return row;
}

// Story rows queue their fighters by wave; nothing reaches the sides until the queues of a wave
// are applied, and then only where the place is free or someone stands to leave.
TEST(StoryFighters, RowsQueueByWaveAndApplyingAWaveAddsEntrantsAndMarksLeavers) {
  using fight::CAMPTYPE::OUR;
  using fight::CAMPTYPE::PEER;
  EXPECT_EQ(CFightData::getStoryCamp(0), OUR);
  EXPECT_EQ(CFightData::getStoryCamp(1), PEER);
  // Only 0 stands for our side; 1 and the out-of-range 7 both give the enemy.
  EXPECT_EQ(CFightData::getStoryCamp(7), PEER);

  CFightData fight;
  fight.our_heroes = {fighterAt(1)};
  fight.peer_heroes = {fighterAt(2), fighterAt(5)};
  for (const app::StoryRow& row : {storyRow(2, 1, 3, 1, 4, 70002),   // enters wave 1 at round 3, enemy slot 4
                                   storyRow(2, 1, 2, 1, 5, 70001),   // slot 5 is taken
                                   storyRow(2, 2, 1, 0, 6, 70003),   // our slot 6, wave 2
                                   storyRow(3, 1, 4, 0, 1),          // our slot 1 leaves at round 4
                                   storyRow(3, 1, 4, 1, 3),          // nobody at enemy slot 3
                                   storyRow(1, 1, 1, 0, 60), storyRow(5, 1, 2, 1, 2)})
    ASSERT_TRUE(fight.addStoryHero(row, tables()));
  // Queueing does not look at the sides: the entrant for the taken slot 5 and the leaver for the
  // empty slot 3 are counted too. They drop out only when the wave is applied.
  ASSERT_EQ(fight.scene_adder[1].size(), 2u);
  ASSERT_EQ(fight.scene_adder[2].size(), 1u);
  ASSERT_EQ(fight.scene_remover[1].size(), 2u);
  // The sizes count waves, not fighters: entrants in waves 1 and 2 and leavers in wave 1 make 3.
  EXPECT_EQ(fight.scene_adder.size() + fight.scene_remover.size(), 3u) << "texts and end rows queue nothing";
  const CFightData::StoryEntrant& entrant = fight.scene_adder[1][0];
  EXPECT_EQ(entrant.camp, PEER);
  EXPECT_EQ(entrant.record.id, 4);
  EXPECT_EQ(entrant.record.hero_id, 61) << "the monster row's pet";
  // The mark holds the wave first and then the round.
  EXPECT_EQ(entrant.record.sky, (fight::StoryMark{1, 3}));
  EXPECT_FALSE(entrant.record.exeunt);
  EXPECT_EQ(fight.scene_remover[1][0].exeunt, (fight::StoryMark{1, 4}));
  EXPECT_EQ(fight.peer_heroes.size(), 2u) << "queued, not merged";

  // Of the two entrants of wave 1 only the one for the free slot 4 gets in, so the side grows from
  // 2 to 3.
  fight.checkAdderAndRemover(1);
  ASSERT_EQ(fight.peer_heroes.size(), 3u) << "the taken slot 5 keeps its fighter";
  ASSERT_TRUE(fight.findHero(4, PEER));
  EXPECT_EQ(fight.findHero(4, PEER)->sky, (fight::StoryMark{1, 3}));
  EXPECT_EQ(fight.findHero(5, PEER)->hero_id, std::nullopt) << "the fighter already there stays";
  EXPECT_EQ(fight.findHero(1, OUR)->exeunt, (fight::StoryMark{1, 4}));
  EXPECT_FALSE(fight.findHero(6, OUR)) << "wave 2 waits";

  fight.checkAllAdderAndRemover();
  ASSERT_TRUE(fight.findHero(6, OUR));
  EXPECT_EQ(fight.findHero(6, OUR)->sky, (fight::StoryMark{2, 1}));

  fight.reset();
  EXPECT_TRUE(fight.scene_adder.empty() && fight.scene_remover.empty());
}

TEST(StoryFighters, AnEntrantWithoutItsMonsterRowIsRefusedAndQueuesNothing) {
  CFightData fight;
  std::string error;
  // The error text is an optional argument, left out in the test above; here it must name the
  // monster id that has no row.
  EXPECT_FALSE(fight.addStoryHero(storyRow(2, 1, 2, 1, 4, 79999), tables(), &error));
  EXPECT_NE(error.find("79999"), std::string::npos) << error;
  EXPECT_TRUE(fight.scene_adder.empty());
}

TEST(MonsterGroups, SlotFiveComesFirstAndEachMonsterStandsOnItsSlot) {
  // 50003: slots 2, 4, 5 and 6.
  app::FighterBuild wave = app::MonsterGroupData::getGroup(tables(), 50003);
  ASSERT_TRUE(wave.ok) << wave.error;
  // Slot 5 is moved to the front and the other filled slots follow in rising order, so callers
  // must go by the id and not by the index.
  std::vector<int> positions;
  for (const auto& record : wave.fighters) positions.push_back(*record.id);
  EXPECT_EQ(positions, (std::vector<int>{5, 2, 4, 6}));
  EXPECT_EQ(wave.bossPos, 5);
  const fight::HeroRecord& monster = wave.fighters.front();  // st_monster 70003: pet 62 at level 3
  const app::Row pet = tables().row("st_hero", 62);
  EXPECT_EQ(*monster.hero_id, 62);
  // Level 3 means two steps of growth on top of the starting value, and the sum is rounded down.
  EXPECT_EQ(monster.attr[A::ATK], std::floor(pet.num("init_atk") + pet.num("atk_growup") * 2));
  EXPECT_EQ(monster.attr[A::HP_PERCENT], 500);
  EXPECT_EQ(monster.attr[A::CRIT_DMG], 500);
  EXPECT_EQ(monster.attr[A::HEAL], 1000);
  EXPECT_EQ(monster.cur_anger, 2);
  EXPECT_EQ(monster.cur_hp, app::startingHp(monster));
  EXPECT_EQ(*monster.normal_skill, pet.integer("normal_skill"));
  EXPECT_EQ(*monster.anger_skill, pet.integer("super_skill"));
  EXPECT_TRUE(monster.special->empty());
}

TEST(MonsterGroups, MissingRowsAreErrorsNamingThemAndGroupZeroIsNoWave) {
  // Group 0 is a valid answer with no fighters, unlike an unknown group, so a caller has to look
  // at ok and at the fighters separately.
  app::FighterBuild none = app::MonsterGroupData::getGroup(tables(), 0);
  EXPECT_TRUE(none.ok);
  EXPECT_TRUE(none.fighters.empty());
  app::FighterBuild unknown = app::MonsterGroupData::getGroup(tables(), 59999);
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.error.find("st_monster_group"), std::string::npos);
  fight::HeroRecord out;
  std::string error;
  EXPECT_FALSE(app::MonsterGroupData::getMonster(tables(), 79999, 1, out, error));
  EXPECT_NE(error.find("79999"), std::string::npos);
}

TEST(OwnSide, PetsOfTheBattleSlotsFightWithTheServersAttributesAsTheyAre) {
  app::DyDataManager data(tables());
  app::HeroData pet;
  // In the pet's data id is the static pet and hero_id the unique one, while in the fight record
  // hero_id holds the static id.
  pet.id = 60;
  pet.hero_id = 100001;
  pet.level = 12;
  pet.special = {5001};
  pet.attr.set(A::ATK, 300);
  pet.attr.set(A::HP, 2308);
  pet.attr.set(A::HP_PERCENT, -719);
  // A broken value on purpose: the starting anger is expected to be cut to 2, not rounded to 3.
  pet.attr.set(A::ANGER, 2.7);
  app::FighterBuild built = app::TeamData::heroFightData(tables(), pet, 4);
  ASSERT_TRUE(built.ok);
  const fight::HeroRecord& record = built.fighters.front();
  EXPECT_EQ(*record.id, 4);
  EXPECT_EQ(*record.hero_id, 60) << "the static id, not the unique one";
  EXPECT_EQ(*record.level, 12);
  EXPECT_EQ(record.attr[A::ATK], 300);
  EXPECT_EQ(record.attr[A::DEF], 0) << "an id the pet lacks gives 0";
  EXPECT_EQ(record.cur_hp, 648);
  EXPECT_EQ(record.cur_anger, 2);
  EXPECT_EQ(*record.special, std::vector<int>{5001});
  EXPECT_EQ(*record.partner_id, tables().row("st_hero", 60).integer("partner_id"));

  pet.id = 424242;  // no st_hero row
  EXPECT_FALSE(app::TeamData::heroFightData(tables(), pet, 1).ok);

  CFightData fight;
  // The team is built from data in which no lineup was set; the call must fail and leave our side
  // of the record empty.
  app::FighterBuild side = app::TeamData::initBattleTeam(tables(), data, 40001, 0, fight);
  EXPECT_FALSE(side.ok) << "no pet stands in the lineup";
  EXPECT_TRUE(fight.our_heroes.empty());
}

}  // namespace
