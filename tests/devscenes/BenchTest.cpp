/*
 * Exercises the developer tools without a running client: the fighter bench with its file and test
 * battle, the space crack result tester, and the card carousel. The bench and the tester are
 * static functions that reach their file, records, toasts and scene changes through the installed
 * DeveloperServices. The fixture points those services at a temporary folder, its own records and
 * two lists, and the tests then read what arrived there. Bench state outlives a call, so forget()
 * has to come before loadData() when the file is to be read again.
 */
#include "app/application/views/BattleBench.h"
#include "app/application/views/CardCircle.h"
#include "app/application/views/DeveloperServices.h"
#include "app/application/views/SpaceCrackTestScene.h"
#include "app/application/views/TestBattleScene.h"

#include "app/records/DataCenter/Define.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Tollgate/StageRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using app::BattleBench;

// Passes each field as typed text. Numeric text becomes a double, so level "30" reads back as
// 30.0, while the comma in the skills keeps them a string. The position is stored as a double
// directly.
BattleBench::Record Fighter(const std::string& id, int slot) {
  return {{"id", BattleBench::typed("id", id)},
          {"level", BattleBench::typed("level", "30")},
          {"hp", BattleBench::typed("hp", "500")},
          {"skills", BattleBench::typed("skills", "601201,601304")},
          {"pos", static_cast<double>(slot)}};
}

class BenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("pet-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    app::DeveloperServices services;
    // The res/data folders are not created here, so saving has to create them; a test that writes
    // the file itself must do so first.
    services.benchFile = (folder / "res/data/herodatamap").string();
    services.stage = &stage;
    services.spaceCrack = &crack;
    // The lambdas capture the fixture and the records are passed by address, so these services
    // must not stay installed after the fixture is gone.
    services.toast = [this](const std::string& text) { toasts.push_back(text); };
    services.enterScene = [this](const std::string& scene) { scenes.push_back(scene); };
    app::DeveloperServices::install(services);
    app::TestBattleScene::forget();
  }
  // Drops the static bench and replaces the services before the fixture's members are destroyed,
  // so that nothing keeps pointing at them.
  void TearDown() override {
    app::TestBattleScene::forget();
    app::DeveloperServices::install({});
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  app::StageRecords stage;
  app::SpaceCrackData crack;
  std::vector<std::string> toasts;
  std::vector<std::string> scenes;
};

TEST_F(BenchTest, SavedBenchReadsBackWithItsTypes) {
  app::TestBattleScene::loadData();
  EXPECT_TRUE(app::TestBattleScene::bench().empty()) << "no file: fourteen empty slots";
  BattleBench& bench = app::TestBattleScene::bench();
  bench.set(2, Fighter("6005", 2));
  bench.set(12, Fighter("6012", 12));
  bench.set(BattleBench::kOurMaster, {{"masterid", 5001.0}, {"link", 2.0}});
  bench.set(13, Fighter("", 13));  // an empty id empties the slot
  ASSERT_TRUE(app::TestBattleScene::saveData());
  ASSERT_TRUE(std::filesystem::exists(app::DeveloperServices::current().benchFile));

  app::TestBattleScene::forget();  // a new run reads the file
  app::TestBattleScene::loadData();
  const BattleBench::Record* pet = app::TestBattleScene::bench().record(2);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(std::get<std::string>(pet->at("skills")), "601201,601304");
  EXPECT_EQ(std::get<double>(pet->at("level")), 30);
  EXPECT_EQ(std::get<double>(pet->at("id")), 6005);
  EXPECT_NE(app::TestBattleScene::bench().record(BattleBench::kOurMaster), nullptr);
  EXPECT_EQ(app::TestBattleScene::bench().record(13), nullptr);

  // Edits after the save stay in memory across entries while the file exists.
  app::TestBattleScene::bench().set(3, Fighter("6013", 3));
  app::TestBattleScene::loadData();
  EXPECT_NE(app::TestBattleScene::bench().record(3), nullptr);
}

// The four texts fail at different depths: not JSON at all, an object in place of a list of pairs,
// a slot number of 99, and a list as a field's value. Each must leave an empty bench and exactly
// one toast.
TEST_F(BenchTest, AnUnreadableFileGivesAnEmptyBench) {
  std::filesystem::create_directories(folder / "res/data");
  for (const char* text : {"os.execute('rm -rf /')", "{\"1\": {}}", "[[\"99\", {}]]", "[[\"1\", {\"id\": [1]}]]"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadData opens the file.
    std::ofstream(app::DeveloperServices::current().benchFile) << text;
    app::TestBattleScene::forget();
    toasts.clear();
    app::TestBattleScene::loadData();
    EXPECT_TRUE(app::TestBattleScene::bench().empty()) << text;
    EXPECT_EQ(toasts.size(), 1u) << text;
  }
}

TEST_F(BenchTest, TestBattleTakesTheFilledSlotsWithFixedAttributes) {
  app::TestBattleScene::loadData();
  app::TestBattleScene::bench().set(2, Fighter("6005", 2));
  // With one side filled, the call must report by toast and change no scene.
  EXPECT_FALSE(app::TestBattleScene::enterBattle()) << "the opponent's side is empty";
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_TRUE(scenes.empty());

  app::TestBattleScene::bench().set(12, Fighter("6012", 12));
  app::TestBattleScene::bench().set(BattleBench::kPeerMaster, {{"masterid", 5002.0}});
  ASSERT_TRUE(app::TestBattleScene::enterBattle());
  EXPECT_EQ(scenes, std::vector<std::string>{"BattleScene"});
  const app::CFightData& fight = stage.fight;
  EXPECT_TRUE(fight.test_battle);
  EXPECT_EQ(fight.seed, 100);
  EXPECT_EQ(fight.backgroundid, 80001);
  ASSERT_EQ(fight.our_heroes.size(), 1u);
  ASSERT_EQ(fight.peer_heroes.size(), 1u) << "masters do not fight";
  const fight::HeroRecord& ours = fight.our_heroes[0];
  EXPECT_EQ(ours.id, 2);
  // The fighter in slot 12 also gets id 2: ids count within a side and do not repeat the slot
  // number.
  EXPECT_EQ(fight.peer_heroes[0].id, 2);
  EXPECT_EQ(ours.hero_id, 6005);
  EXPECT_EQ(ours.level, 30);
  namespace kind = app::Define::Attr_Type;
  EXPECT_EQ(ours.attr[kind::HP], 99999999) << "the typed HP is not read";
  EXPECT_EQ(ours.attr[kind::ATTACK], 100);
  EXPECT_EQ(ours.attr[kind::DEFENSE], 100);
  EXPECT_EQ(ours.attr[kind::ANGER], 1000);
  // Current HP has nine digits and the HP attribute above has eight; the two are separate values.
  EXPECT_EQ(ours.cur_hp, 999999999);
  EXPECT_FALSE(ours.normal_skill.has_value());
}

TEST_F(BenchTest, SpaceCrackTesterMovesThePositionAndGuardsTheEnd) {
  using tester = app::SpaceCrackTestScene;
  std::vector<int> shownStars;
  // This callback runs inside victor() and checks the order of its steps: the position must
  // already be 4 when the popup is shown. It captures a local list by reference, so it is valid
  // only during this test.
  app::DeveloperServices::current().showSpaceCrackResult = [&](int score, int type, int item, int number, int star) {
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(item, 30046);
    EXPECT_EQ(number, 18);
    EXPECT_EQ(crack.cur_pos, 4) << "the popup reads the next position";
    shownStars.push_back(star);
  };
  crack.tollgate_info.assign(app::SpaceCrackData::kStages, {});
  // Stars are looked up by the position before the move, counted from 1: position 3 reads index 2
  // and shows 2 stars.
  crack.tollgate_info[2].stars = 2;
  crack.cur_pos = 3;
  tester::victor();
  EXPECT_EQ(shownStars, std::vector<int>{2});

  // Replaced because the first callback insists on position 4, which would fail at 11.
  app::DeveloperServices::current().showSpaceCrackResult = [&](int, int, int, int, int star) { shownStars.push_back(star); };
  crack.cur_pos = 11;
  tester::victor();
  EXPECT_EQ(crack.cur_pos, 11) << "no position past the end";
  EXPECT_EQ(shownStars.back(), 0);

  tester::faile();
  EXPECT_EQ(stage.tollgate.current_tollgate_id, 80003);
  tester::again();
  tester::exit();
  EXPECT_TRUE(crack.play_again);
  EXPECT_EQ(crack.fight_result, 1);
  // Two entries, one each from again() and exit(); victor() and faile() enter no scene.
  EXPECT_EQ(scenes, (std::vector<std::string>{"StrategyScene", "StrategyScene"}));
}

// Card 1 starts in front at full scale. A drag of 2πr/3 is an arc of 120 degrees, so card 0 comes
// to the front at x 0 and z r, card 1 goes to x 230 and card 2 to x -230.
TEST(CardCircleTest, ADragOfAThirdOfTheCircleMovesEachCardOnePlace) {
  app::CardCircle carousel;
  EXPECT_NEAR(app::CardCircle::scale(carousel.cards()[1]), 1.0, 1e-12);
  EXPECT_NEAR(app::CardCircle::scale(carousel.cards()[0]), 0.8, 1e-12);
  const double r = app::CardCircle::radius();
  carousel.drag(r * 2 * 3.14159265358979323846 / 3);
  EXPECT_NEAR(carousel.cards()[0].x, 0, 1e-9);
  EXPECT_NEAR(carousel.cards()[0].z, r, 1e-9);
  EXPECT_NEAR(carousel.cards()[1].x, 230, 1e-9);
  EXPECT_NEAR(carousel.cards()[2].x, -230, 1e-9);
  EXPECT_TRUE(app::CardCircle::inFront(carousel.cards()[0]));
  EXPECT_FALSE(app::CardCircle::inFront(carousel.cards()[2]));
}

}  // namespace
