// Every golden battle, handed over as the stored battle a replay brings (its waves fought in
// the battle's recorded mode), plays on the battle screen pack for pack as the engine computed
// it: at speed 1, at speed 3, and skipped.
#include "battle/BattleFixture.h"
#include "battle/PackWaves.h"

#include "app/Battle/BattleHeroNode.h"
#include "app/Battle/BattleHeroesLayer.h"
#include "app/Battle/BattleResultLayers.h"
#include "app/DataCenter/Define.h"
#include "app/Tollgate/StoredBattle.h"

#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"
#include "fight/Random.h"

#include <filesystem>
#include <fstream>

namespace battletest {
namespace {

using nlohmann::json;

struct Golden {
  std::string name;
  json document;
};

std::vector<Golden> goldens() {
  std::vector<Golden> all;
  for (const auto& entry : std::filesystem::directory_iterator(PET_SOURCE_DIR "/tests/fight/golden")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    all.push_back({entry.path().stem().string(), json::parse(file)});
  }
  std::sort(all.begin(), all.end(), [](const Golden& a, const Golden& b) { return a.name < b.name; });
  return all;
}

class GoldenBattlesOnScreen : public BattleTest {
 protected:
  // The golden as an arena battle the server stored: the sides as JSON text, the seed (a text
  // seed as the engine reads it), the recorded mode, and the stars of the engine's outcome.
  void handOver(const json& golden) {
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
    const auto refused = app::loadStoredBattle(stored, static_cast<int>(app::Define::PK_TYPE::PVP), records.fight);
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
        ASSERT_TRUE(runUntil([&] { return resultShown(); }, 900));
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

}  // namespace
}  // namespace battletest
