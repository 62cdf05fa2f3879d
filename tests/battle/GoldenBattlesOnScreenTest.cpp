// Every golden battle, handed over as the stored battle a replay brings (its waves fought in
// the battle's recorded mode), plays on the battle screen pack for pack as the engine computed
// it: at speed 1, at speed 3, and skipped.
#include "battle/BattleFixture.h"
#include "battle/PackWaves.h"

#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleResultLayers.h"

#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"
#include "fight/Random.h"

#include "engine/director/Director.h"
#include "support/TestFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace battletest {
namespace {

using nlohmann::json;

struct Golden {
  std::string name;
  json document;
};

std::vector<Golden> goldens() {
  std::vector<Golden> all;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::sourceDir() + "/tests/fight/golden")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    all.push_back({entry.path().stem().string(), json::parse(file)});
  }
  std::sort(all.begin(), all.end(), [](const Golden& a, const Golden& b) { return a.name < b.name; });
  return all;
}

class GoldenBattlesOnScreen : public BattleTest {
 protected:
  // The golden as a battle of `kind` the server stored (an arena battle unless told): the sides
  // as JSON text, the seed (a text seed as the engine reads it), the recorded mode, and the
  // stars of the engine's outcome.
  void handOver(const json& golden, app::Define::PK_TYPE kind = app::Define::PK_TYPE::PVP) {
    app::StoredBattle stored;
    const json& seed = golden["seed"];
    stored.seed = seed.is_string() ? static_cast<std::int64_t>(fight::Random::SeedFromText(seed.get<std::string>()))
                                   : seed.get<std::int64_t>();
    const bool won = golden["expected"]["result"] == fight::FIGHTRESULT::WIN;
    stored.result_star = won ? 3 : 0;
    stored.attacker_formation = golden["our"].dump();
    stored.defender_formation = golden["peer"].dump();
    stored.attacker_power = golden.value("attacker_power", 0.0);
    stored.defender_power = golden.value("defender_power", 0.0);
    const auto refused = app::loadStoredBattle(stored, static_cast<int>(kind), records.fight);
    ASSERT_FALSE(refused) << *refused;
    records.fight.fight_type = golden["mode"].get<int>();
    records.fight.backgroundid = app::Define::PVPBackgroundId;
    records.tollgate.current_tollgate_id = 0;
    records.tollgate.setcurrent_star(stored.result_star);
  }

  bool resultShown() { return find("BattleSuccessLayer") || find("BattleFailLayer"); }
};

TEST_F(GoldenBattlesOnScreen, EachPlaysAsTheEngineComputedItAtSpeedOneAndThreeAndSkipped) {
  const auto all = goldens();
  ASSERT_EQ(all.size(), 7u);
  enum class Way { Speed1, Speed3, Skip };
  for (const Golden& golden : all) {
    const json& expected = golden.document["expected"];
    for (Way way : {Way::Speed1, Way::Speed3, Way::Skip}) {
      const std::string what = golden.name + (way == Way::Speed1 ? " at speed 1" : way == Way::Speed3 ? " at speed 3" : " skipped");
      SCOPED_TRACE(what);
      storage->setDouble("Time_Scale", way == Way::Speed1 ? 1 : 3);
      ASSERT_NO_FATAL_FAILURE(handOver(golden.document));
      app::BattleScene* battle = enterBattle();
      ASSERT_TRUE(battle && !battle->refused());
      if (way == Way::Skip) {
        ASSERT_TRUE(runUntil([&] { return find("Button_autoFight") && find("Button_autoFight")->isVisible(); }, 10));
        seconds(2);
        tap(*find("Button_autoFight"));
        ASSERT_TRUE(battle->ended());
        EXPECT_EQ(firstDifference(wavesJson(battle->engineWaves()), expected["packs"]), "");
      } else {
        float fastest = 0;
        ASSERT_TRUE(runUntil([&] {
          fastest = std::max(fastest, engine::Director::instance().timeScale());
          return resultShown();
        }, 900));
        EXPECT_EQ(battle->playbackSpeed(), way == Way::Speed1 ? 1 : 3);
        EXPECT_EQ(fastest, way == Way::Speed1 ? 1.f : 3.f) << "the battle played at the chosen speed";
        // Nothing was skipped: every pack went through the battlefield, wave by wave, in order.
        EXPECT_EQ(firstDifference(wavesJson(battle->handedWaves()), expected["packs"]), "");
      }
      EXPECT_EQ(battle->battle()->GetRound(), expected["round"].get<int>());
      EXPECT_EQ(battle->logicResult(), expected["result"].get<int>());
      ASSERT_TRUE(runUntil([&] { return resultShown(); }, 10));
      const bool won = expected["result"] == fight::FIGHTRESULT::WIN;
      EXPECT_TRUE(find(won ? "BattleSuccessLayer" : "BattleFailLayer"));
      if (way != Way::Skip && !won) {
        // A battle lost (on time too) ends with the player's standing fighters fallen.
        for (const auto& [slot, node] : battle->heroesLayer()->side(fight::CAMPTYPE::OUR))
          EXPECT_TRUE(node->isDead()) << "our fighter at " << slot;
      }
    }
  }
}

// The battles of the special kinds, each a golden handed over as its road hands it over: what
// the field shows against the packs the engine computed. Every wave the kind fights is shown
// pack for pack; every enemy hit shows its number (only the shared-pool boss mode takes them
// from the fake hits); at the end a world boss and the enemies of modes 4 and 6 keep their pose,
// standing unless the engine killed them, while other enemies take the end pose of their result.
TEST_F(GoldenBattlesOnScreen, TheSpecialKindsShowTheirWavesNumbersAndEndPosesAsTheEngineComputedThem) {
  using Kind = app::Define::PK_TYPE;
  struct Case {
    const char* golden;
    Kind kind;
    std::size_t wavesShown;
    bool enemiesKeepPose;
  } cases[] = {
      {"mode5_cap_over_two_waves", Kind::worldboss, 1, true},  // the world boss: its first wave only
      {"mode6_lost_second_wave", Kind::Rockets, 2, true},      // the raiders
      {"mode4_pool_round_cap", Kind::PVP, 1, true},            // a battle of mode 4
      {"mode1_three_waves", Kind::PVPVideo, 3, false},         // an arena report replay
  };
  const auto all = goldens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const auto golden = std::find_if(all.begin(), all.end(), [&](const Golden& g) { return g.name == c.golden; });
    ASSERT_NE(golden, all.end());
    const json& expected = golden->document["expected"];
    ASSERT_GE(expected["packs"].size(), c.wavesShown);
    storage->setDouble("Time_Scale", 3);
    ASSERT_NO_FATAL_FAILURE(handOver(golden->document, c.kind));
    app::BattleScene* battle = enterBattle();
    ASSERT_TRUE(battle && !battle->refused());
    // Every number an enemy shows, and whether an enemy flinched; the labels are held so that
    // none is counted twice.
    std::set<std::shared_ptr<engine::Node>> numbers;
    bool flinched = false;
    const auto watch = [&] {
      for (const auto& [slot, node] : battle->heroesLayer()->side(fight::CAMPTYPE::PEER)) {
        if (node->currentAnimation() == "hurt") flinched = true;
        for (const auto& child : node->children())
          if (child->name() == "putong" || child->name() == "baoji" || child->name() == "buff" || child->name() == "recv_number")
            numbers.insert(child);
      }
    };
    ASSERT_TRUE(runUntil([&] {
      watch();
      return battle->ended();
    }, 900));
    for (int frame = 0; frame < 60; ++frame) {
      seconds(kFrame);
      watch();
    }
    EXPECT_EQ(battle->handedWaves().size(), c.wavesShown);
    json shown = json::array();
    for (std::size_t w = 0; w < c.wavesShown; ++w) shown.push_back(expected["packs"][w]);
    EXPECT_EQ(firstDifference(wavesJson(battle->handedWaves()), shown), "") << "the waves the engine fought, pack for pack";

    // Every enemy hit, heal and absorbed blow the engine reported shows one number.
    std::size_t shownNumbers = 0;
    bool hit = false;
    for (const json& wave : shown)
      for (const json& pack : wave) {
        if (pack.value("camp", 0) != fight::CAMPTYPE::PEER) continue;
        const int cmd = pack.value("cmd", 0);
        const auto amount = [&](const char* record, const char* field) {
          return pack.contains(record) && pack[record].value(field, 0.0) != 0 ? 1u : 0u;
        };
        if (cmd == fight::FIGHTCMD::SUBHP || cmd == fight::FIGHTCMD::FAKESUBHP) {
          hit = true;
          shownNumbers += amount("SubHp", "sub_hp");
        }
        if (cmd == fight::FIGHTCMD::ADDHP) shownNumbers += amount("AddHp", "add_hp");
        if (cmd == fight::FIGHTCMD::ABSORB) shownNumbers += amount("Absorb", "num");
      }
    ASSERT_TRUE(hit) << "the fixture hits the enemy";
    EXPECT_EQ(numbers.size(), shownNumbers) << "numbers over the enemies";
    EXPECT_TRUE(flinched) << "an enemy hit flinches";

    // The end poses of the last wave's enemies.
    std::set<int> killed;
    for (const json& pack : shown.back())
      if (pack.value("camp", 0) == fight::CAMPTYPE::PEER && pack.value("cmd", 0) == fight::FIGHTCMD::DEATH) killed.insert(pack.value("id", 0));
    const bool won = !records.tollgate.current_star.empty();
    for (const auto& [slot, node] : battle->heroesLayer()->side(fight::CAMPTYPE::PEER)) {
      SCOPED_TRACE(::testing::Message() << "enemy at " << slot);
      if (c.enemiesKeepPose) {
        EXPECT_EQ(node->isDead(), killed.count(slot) == 1) << "standing unless the engine killed it";
        EXPECT_NE(node->currentAnimation(), "win");
      } else if (won) {
        EXPECT_TRUE(node->isDead());
      } else if (killed.count(slot) == 0) {
        EXPECT_EQ(node->currentAnimation(), "win");
      }
    }
    myApp->enterScene("HomeScene");
    seconds(kFrame);
  }
}

}  // namespace
}  // namespace battletest
