// The starts of stored player battles and the device cache of started battles.
#include "battle/BattleFixture.h"

#include "app/base/QelInit.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/Battle/PvPStartAnimation.h"
#include "app/screens/Battle/ReplayResultLayer.h"
#include "app/screens/kit/Alert.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/ui/Text.h"

namespace battletest {
namespace {

using nlohmann::json;
using app::Define::PK_TYPE;
using app::Define::PVP_TYPE;

// Starts battles from the form the server stores, with the golden battle turned back into
// formation texts. The tests then read the shared records, the scene and the layers to see what
// the start made of them.
class PlayerBattles : public BattleTest {
 protected:
  // The golden battle as the server stores it: both sides as formation texts.
  static app::StoredBattle goldenStored(int resultStar) {
    app::StoredBattle stored;
    stored.seed = golden()["seed"].get<std::int64_t>();
    stored.result_star = resultStar;
    // The two sides differ in shape: the attacker is one object with its heros and extra
    // attributes, the defender an array with one such object per wave. Both are stored as text, so
    // the start has to parse them.
    stored.attacker_formation = json{{"heros", golden()["our"]["heros"]}, {"player_extra_attr", json::array({1, 2})}}.dump();
    json waves = json::array();
    for (const auto& wave : golden()["peer"]) waves.push_back({{"heros", wave["heros"]}});
    stored.defender_formation = waves.dump();
    // The ids 1001 and 1002 are one odd and one even, so the two sides get different figures. The
    // final 2 is force_first, which the tests read back or set to 0.
    stored.info = app::StoredBattle::Info{"小光", "阿澤", 1001, 1002, 2};
    return stored;
  }
  bool start(const app::StoredBattle& stored, bool isReplay, PVP_TYPE kind, int site = 0) {
    return app::gotoPVPBattle(app::BattleServices::current(), stored, {"小光", 32}, {"阿澤", 30}, isReplay,
                              static_cast<int>(kind), site);
  }
};

TEST_F(PlayerBattles, AStoredBattleLoadsBothSidesAndItsPlayersAndEndsOnTheTwoSidedResult) {
  storage->setDouble("Time_Scale", 3);
  for (bool isReplay : {true, false}) {
    ASSERT_TRUE(start(goldenStored(3), isReplay, PVP_TYPE::daluandou));
    seconds(kFrame);
    const app::CFightData& fight = records.fight;
    EXPECT_EQ(fight.pk_type, static_cast<int>(isReplay ? PK_TYPE::PVPVideo : PK_TYPE::PVP));
    EXPECT_EQ(fight.our_heroes.size(), golden()["our"]["heros"].size());
    // The first defender wave fills peer_heroes and the later ones go to peer_heroes_voide, which
    // therefore holds one entry fewer than there are waves.
    EXPECT_EQ(fight.peer_heroes.size(), golden()["peer"][0]["heros"].size());
    EXPECT_EQ(fight.peer_heroes_voide.size(), golden()["peer"].size() - 1);
    EXPECT_EQ(fight.attacker_player_extra_attr, (std::vector<double>{1, 2}));
    EXPECT_EQ(fight.force_first, 2);
    EXPECT_EQ(fight.attacker_info.gender, 1) << "odd figure ids are the boy figure";
    EXPECT_EQ(fight.defender_info.gender, 0);
    EXPECT_EQ(fight.backgroundid, app::Define::PVPBackgroundId);
    EXPECT_EQ(records.tollgate.current_star.size(), 3u);
    ASSERT_TRUE(scene());
    ASSERT_TRUE(runUntil([&] { return find("ReplayResultLayer") != nullptr; })) << isReplay;
    EXPECT_FALSE(find("BattleSuccessLayer"));
    EXPECT_TRUE(find("Image_success_A")->isVisible()) << "the server's stars say the attacker won";
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("Text_fightScore"))->string(), "+0");
  }
}

// A battle just fought shows the server's outcome; one watched again shows the replay's.
TEST_F(PlayerBattles, ARobberyRemembersTheSiteAndAFreshFightShowsTheStoredLoss) {
  storage->setDouble("Time_Scale", 3);
  // The rob names its site by domain id, 100 + the site's index, which the remains keep.
  ASSERT_TRUE(start(goldenStored(0), false, PVP_TYPE::RobMine, 104));
  // 104 less the 100 of the domain id leaves site 4.
  EXPECT_EQ(world.remains.selected_id, 4);
  EXPECT_EQ(records.fight.pvp_type, static_cast<int>(PVP_TYPE::RobMine));
  ASSERT_TRUE(runUntil([&] { return find("ReplayResultLayer") != nullptr; }));
  EXPECT_TRUE(find("Image_fail_A")->isVisible()) << "the replay is won, the stored stars say lost";
  EXPECT_EQ(dynamic_cast<engine::Text*>(find("Text_level_A_N"))->string(), "") << "a robbery shows no levels";
}

TEST_F(PlayerBattles, BadStoredBattlesAreRefusedWithAMessageAndChangeNothing) {
  // Only the attacker's text is replaced. The defender stays valid, so a refusal can come from the
  // given fighters alone.
  auto withAttacker = [](json heros) {
    app::StoredBattle stored = goldenStored(3);
    stored.attacker_formation = json{{"heros", std::move(heros)}}.dump();
    return stored;
  };
  // Each bad list starts as a copy of the golden fighters and gets a single defect, so the golden
  // data stays whole for the next case.
  json twins = golden()["our"]["heros"];
  twins[1]["id"] = twins[0]["id"];
  json shortAttr = golden()["our"]["heros"];
  shortAttr[0]["attr"].erase(shortAttr[0]["attr"].begin());
  json noHeroId = golden()["our"]["heros"];
  noHeroId[0].erase("hero_id");
  json offField = golden()["our"]["heros"];
  offField[0]["id"] = 7;
  app::StoredBattle notJson = goldenStored(3);
  // This text breaks off in the middle and cannot be parsed, while the "[]" below parses well and
  // merely holds no wave. Both must end in a refusal.
  notJson.defender_formation = "[{\"heros\": [";
  app::StoredBattle noWaves = goldenStored(3);
  noWaves.defender_formation = "[]";
  const std::pair<const char*, app::StoredBattle> cases[] = {
      {"two fighters on one position", withAttacker(twins)},
      {"an attribute short", withAttacker(shortAttr)},
      {"a fighter without its pet", withAttacker(noHeroId)},
      {"a position off the field", withAttacker(offField)},
      {"no attacker", withAttacker(json::array())},
      {"cut-off text", notJson},
      {"no defender wave", noWaves},
  };
  for (const auto& [what, stored] : cases) {
    records.fight.reset();
    // The seed is a marker set anew for each case: a start that wrote to the record before
    // refusing would overwrite 4242.
    records.fight.seed = 4242;
    EXPECT_FALSE(start(stored, true, PVP_TYPE::daluandou)) << what;
    EXPECT_EQ(records.fight.seed, 4242) << what << ": the record is left as it was";
    EXPECT_FALSE(scene()) << what << ": no battle is entered";
    EXPECT_TRUE(app::Alert::curr_aler_uimap()) << what << ": the player is told";
    // The box is closed before the next case, since one left open could pass for the next case's
    // message.
    if (auto* box = app::Alert::curr_aler_uimap()) tap(*box->find("Button_OK"));
  }
}

TEST_F(PlayerBattles, TheTeamCacheKeepsOneRecordPerServerAndPlayer) {
  const app::QelFileUtils& files = app::global::QelFileUtils();
  EXPECT_TRUE(app::TeamData::readData(files, 1, 7).heroes.empty()) << "no cache yet";
  loadGolden();
  ASSERT_TRUE(app::TeamData::saveData(files, records.fight, 1, 7));
  // The second save is made smaller on purpose. If it were merged into the first record instead of
  // replacing its sides, the old "our3" would still be there.
  records.fight.our_heroes.resize(2);
  ASSERT_TRUE(app::TeamData::saveData(files, records.fight, 1, 7));
  ASSERT_TRUE(app::TeamData::saveData(files, records.fight, 2, 7));
  json cache = files.readCache(app::TeamData::kTeamCache);
  // Three saves leave two records, because (1, 7) was saved twice and (2, 7) once.
  ASSERT_EQ(cache["team_datas"].size(), 2u) << "the same player on the same server keeps one record";
  const json& first = cache["team_datas"][0];
  EXPECT_TRUE(first.contains("our2"));
  EXPECT_FALSE(first.contains("our3")) << "the later save replaced the earlier one";
  // The keys count from 1 and the golden arrays from 0, so "peer1" matches entry 0.
  EXPECT_EQ(first["peer1"]["hero_id"], golden()["peer"][0]["heros"][0]["hero_id"]);
  EXPECT_EQ(first["our1"]["attr"], golden()["our"]["heros"][0]["attr"]) << "fighters are kept as the engine reads them";
  const app::TeamData::RememberedTeam saved = app::TeamData::readData(files, 1, 7);
  EXPECT_TRUE(saved.heroes.empty()) << "saved battles carry no remembered lineup";
  EXPECT_FALSE(saved.master);

  // Entry 1 is the record of server 2, the later of the two to be added. The lineup is written by
  // hand with slot 2 left out: 13 must come back under slot 3 and not move up to fill the gap.
  cache["team_datas"][1]["hero1"] = 11;
  cache["team_datas"][1]["hero3"] = 13;
  cache["team_datas"][1]["master_id"] = 4;
  cache["team_datas"][1]["link"] = 5;
  ASSERT_TRUE(files.writeCache(cache, app::TeamData::kTeamCache));
  const app::TeamData::RememberedTeam remembered = app::TeamData::readData(files, 2, 7);
  EXPECT_EQ(remembered.heroes, (std::map<int, std::int64_t>{{1, 11}, {3, 13}})) << "each servant keeps its slot";
  EXPECT_EQ(remembered.master, 4);
  EXPECT_EQ(remembered.link, 5);
}

TEST_F(PlayerBattles, ALineupSavedForTheOlderPickersComesBackAndOutlivesTheNextBattle) {
  const app::QelFileUtils& files = app::global::QelFileUtils();
  loadGolden();
  app::TeamData::RememberedTeam team;
  team.heroes = {{2, 61}, {5, 60}};
  team.master = 3;
  team.link = 5;
  ASSERT_TRUE(app::TeamData::saveTeam(files, team, 1, 7));
  ASSERT_TRUE(app::TeamData::saveData(files, records.fight, 1, 7)) << "the battle that follows stores its sides";
  // The new lineup shares no slot with the old one. Slots 2 and 5 must vanish, which the
  // comparison of the whole map below checks.
  team.heroes = {{1, 62}};
  // Clearing the link must also remove the 5 stored earlier; if the save just skipped an empty
  // link, the old value would come back.
  team.link.reset();
  ASSERT_TRUE(app::TeamData::saveTeam(files, team, 1, 7)) << "a later lineup replaces the earlier one";
  const json cache = files.readCache(app::TeamData::kTeamCache);
  ASSERT_EQ(cache["team_datas"].size(), 1u) << "one record, not one more per battle";
  // The lineup and the battle's sides share one record, and saving either leaves the other in
  // place. Here the sides were saved between two lineups and are still found after the second.
  EXPECT_TRUE(cache["team_datas"][0].contains("our1")) << "the sides stay beside the lineup";
  const auto back = app::TeamData::readData(files, 1, 7);
  EXPECT_EQ(back.heroes, (std::map<int, std::int64_t>{{1, 62}}));
  EXPECT_EQ(back.master, 3);
  EXPECT_FALSE(back.link) << "a lineup without a link names none";
}

// Gives "" for a null node or one that is no text, so a missing label fails the comparison instead
// of crashing the test.
std::string startTextOf(const engine::Node* node) {
  const auto* text = dynamic_cast<const engine::Text*>(node);
  return text ? text->string() : "";
}

// A forceFirst of 1 or 2 settles the order whatever the powers are: 5000 against 100 still waits
// when told 2. With 0 the powers decide, and a tie, even 0 against 0, goes to the attacker.
TEST(VersusClip, WhoMovesFirstChoosesTheClip) {
  struct Case {
    const char* what;
    double attacker, defender;
    int forceFirst;
    const char* clip;
  } cases[] = {
      {"equal powers go to the attacker", 5000, 5000, 0, "vs_2"},
      {"a weaker attacker told to move first", 100, 5000, 1, "vs_2"},
      {"a stronger attacker told to wait", 5000, 100, 2, "vs"},
      {"a weaker attacker", 100, 5000, 0, "vs"},
      {"no powers at all", 0, 0, 0, "vs_2"},
  };
  for (const Case& c : cases) {
    app::CFightData fight;
    fight.attacker_power = c.attacker;
    fight.defender_power = c.defender;
    fight.force_first = c.forceFirst;
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(app::PvPStartAnimation::attackerMovesFirst(fight) ? "vs_2" : "vs", std::string(c.clip)) << c.what;
  }
  EXPECT_EQ(app::PvPStartAnimation::figureFor(1001 % 2), "boy.png");
  EXPECT_EQ(app::PvPStartAnimation::figureFor(1002 % 2), "girl.png");
}

TEST_F(PlayerBattles, AFriendSparringShowsTheVersusClipThenTheBattleOnce) {
  app::StoredBattle stored = goldenStored(3);
  // With 0 the powers decide. The stored battle has none, so 0 meets 0 and the attacker's "vs_2"
  // is expected below; the 2 from goldenStored would have given "vs".
  stored.info->force_first = 0;
  ASSERT_TRUE(app::gotoFriendReplay(app::BattleServices::current(), stored));
  seconds(kFrame);
  EXPECT_FALSE(scene()) << "the versus clip plays first";
  const auto* versus = dynamic_cast<const app::PvPStartAnimation*>(find("PvPStartAnimation"));
  ASSERT_TRUE(versus);
  EXPECT_EQ(startTextOf(find("Text_name_me")), "小光");
  EXPECT_EQ(startTextOf(find("Text_name_rival")), "阿澤");
  EXPECT_EQ(startTextOf(find("Text_power_me")), "戰力：0") << "a stored battle without powers shows 0";
  // Both figures show: on the clip's figure bones (Layer3 the attacker, Layer2 the defender),
  // each given the girl's and the boy's picture, or as stand-ins where the clip has no such bone.
  const auto figureShown = [&](const char* bone, const char* standIn) {
    if (const auto* clip = dynamic_cast<const engine::ArmatureNode*>(find("VS")))
      if (const engine::Bone* figure = clip->bone(bone)) return figure->displayCount() == 2 && figure->displayIndex() >= 0;
    return find(standIn) != nullptr;
  };
  EXPECT_TRUE(figureShown("Layer3", "figure_me") && figureShown("Layer2", "figure_rival"));
  EXPECT_EQ(versus->clip(), "vs_2");
  // Touches under the clip reach nothing: the layer swallows them.
  EXPECT_TRUE(versus->isSwallowTouches());
  ASSERT_TRUE(runUntil([&] { return scene() != nullptr; }, 5)) << "the battle starts when the clip ends";
  // The scene is remembered and compared a second later, as a second entry would put another scene
  // in its place.
  const app::BattleScene* battle = scene();
  seconds(1);
  EXPECT_EQ(scene(), battle) << "entered once";
  EXPECT_EQ(records.fight.pk_type, static_cast<int>(PK_TYPE::FriendVideo));
}

}  // namespace
}  // namespace battletest
