// The dojo's slots: their order and unlock rule, the accumulated training exp by server time,
// the level and exp a gain gives under the player-level cap, and training changes.
#include "app/DataFixture.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Dojo/DojoData.h"

#include <gtest/gtest.h>

namespace {

using app::DojoData;

// Pets 60 (aptitude 10): bars 100 at 18, 200 at 19, 300 at 20, 500 at 21; slot rates 10 and 20
// per 5 minutes at player level 20; slots 2 and 4 open at player level 15, slot 6 at VIP 2.
app::ConfigData tables() {
  // The gaps matter as much as the rows: there is no third training rate, no bar above level 21
  // and no price row for slots 8 to 12, and tests below rely on each of these.
  return app::test::configWith({
      {"st_hero.json", R"([{"config_id": 60, "name": "燼火狐", "icon_id": 60, "aptitude": 10}])"},
      {"st_hero_level_config.json", R"([{"level": 18, "aptitude": 10, "exp": 100}, {"level": 19, "aptitude": 10, "exp": 200},
          {"level": 20, "aptitude": 10, "exp": 300}, {"level": 21, "aptitude": 10, "exp": 500}])"},
      {"st_training_exp.json", R"([{"level": 20, "train1": 10, "train2": 20}])"},
      {"st_trainpos_price.json", R"([{"config_id": 2, "condition": 1, "arg": 15, "price": 100, "hint": "15級"},
          {"config_id": 4, "condition": 1, "arg": 20, "price": 100, "hint": "20級"},
          {"config_id": 5, "condition": 1, "arg": 21, "price": 100, "hint": "21級"},
          {"config_id": 6, "condition": 2, "arg": 2, "price": 300, "hint": "VIP2"},
          {"config_id": 7, "condition": 3, "arg": 0, "price": 0, "hint": "?"}])"},
      {"st_const_data.json", R"([{"key": "train_upgrade1", "value": "100"}, {"key": "train_upgrade2", "value": "200"},
          {"key": "train_upgrade3", "value": "400"}, {"key": "train_upgrade4", "value": "800"}])"},
  });
}

// Gives each test a player at level 20 with VIP 1, and a dojo that reads the player and the pets
// through the model, so a test can change them after the dojo is built.
class Dojo : public ::testing::Test {
 protected:
  Dojo() {
    model.roleData().player_info().level = 20;
    model.roleData().vip_info().vip_level = 1;
  }
  // The first number is the pet's unique id; the dojo's methods are asked by the config id, which
  // is 60 for every pet added here.
  void hold(std::int64_t unique, int level, std::int64_t exp) {
    app::ProtoHero pet = app::test::petMessage(unique, 60, level);
    pet.hero_exp = exp;
    model.dyHero().addProtoHero(pet);
  }

  // Members are built in this order and destroyed in reverse, and each is built from the one
  // before it, so the order has to stay.
  app::ConfigData config = tables();
  app::DyDataManager model{config};
  DojoData dojo{model};
};

TEST_F(Dojo, UnlockedSlotsComeInTheServersOrderThenTheUnlockableThenTheRest) {
  // Each entry holds the slot, the pet in it (0 for none), the training level and the start time.
  dojo.initDojoData({{3, 0, 2, 1000}, {1, 60, 1, 900}});
  std::vector<int> order, types;
  for (const auto& slot : dojo.practiceItemInfo) {
    order.push_back(slot.config_id);
    types.push_back(slot.type);
  }
  // Slots 3 and 1 keep the order they were sent in. At level 20, slots 2 and 4 can be unlocked
  // because their limits, 15 and 20, are reached, the limit itself included; slot 5 needs 21.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(types, (std::vector<int>{3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1})) << "VIP 1 and condition 3 never allow";
  EXPECT_EQ(dojo.heroAtPracticeID, (std::vector<std::int64_t>{60}));
  EXPECT_EQ(dojo.trainposPrice, (std::vector<int>{100, 200, 400, 800}));
  EXPECT_EQ(dojo.getPriceInfo(6).hint, "VIP2");
  model.roleData().vip_info().vip_level = 2;
  // Raising the VIP level does not touch the existing list; it takes this rebuild for slot 6 to
  // become unlockable.
  dojo.initDojoData({});
  EXPECT_EQ(dojo.slot(6)->type, DojoData::TYPE_CANLOCK) << "the state is decided when the list is built";
}

TEST_F(Dojo, TrainingUnitsCountFullFiveMinutesAndARemainderOfThreeUpToADay) {
  dojo.initDojoData({{1, 60, 1, 0}});
  const std::pair<std::int64_t, double> cases[] = {{179, 0},   {180, 10},  {299, 10},  {300, 10},     {479, 10},
                                                   {480, 20},  {2400, 80}, {86400, 2880}, {90000, 2880}};
  // The start time is 0, so the second argument is also the time trained. 479 s is one full unit
  // and 179 s, which earns 10; one second more reaches the 180 s that count as a second unit, so
  // 480 s earns 20. Beyond 86400 s, 288 units, nothing is added.
  for (const auto& [seconds, exp] : cases) EXPECT_EQ(dojo.getExpByConfigID(1, seconds), exp) << seconds << " s";
  EXPECT_EQ(dojo.getAddExpByConfigID(1, 10), 10.0 * 10 / 300) << "the timed refresh's fraction";
  EXPECT_EQ(dojo.getExpByConfigID(13, 5000), 0) << "a slot that is not there";
  EXPECT_EQ(dojo.getExpByConfigID(9, 5000), 0) << "a slot without a pet";
}

TEST_F(Dojo, AMissingRateIsReportedAndComputesNothing) {
  std::vector<std::string> warnings;
  app::DataServices services;
  services.warn = [&](std::string_view w) { warnings.emplace_back(w); };
  model.setServices(services);
  // Training level 3 has no column in the rate table, which is what triggers the warning.
  dojo.initDojoData({{1, 60, 3, 0}});
  EXPECT_EQ(dojo.getExpByConfigID(1, 3000), 0);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), "st_training_exp, role_lv : 20, practice_lv : 3");
}

TEST_F(Dojo, AGainRaisesThePetUpToThePlayersLevelAndStopsOneShortOfTheBar) {
  struct Case {
    const char* what;
    int level;
    std::int64_t exp;
    double gain;
    int playerLevel;
    std::pair<int, double> after;
  };
  // Gains are carried bar by bar. From level 18 with 50, a gain of 1000 makes 1050; less 100 and
  // 200 that is 750 at level 20, the player's level, where it is cut to 300 - 1 = 299. At level 21
  // no further row exists and the player's level is not reached, so the 9999 stays uncut.
  const Case cases[] = {
      {"at the cap already", 20, 250, 100, 20, {20, 299}},
      {"rises two levels to the cap", 18, 50, 1000, 20, {20, 299}},
      {"rises within the bar", 18, 50, 30, 20, {18, 80}},
      {"one level, the rest carried", 18, 50, 100, 20, {19, 50}},
      {"the last row of the table ends the rise", 21, 0, 9999, 30, {21, 9999}},
  };
  for (const Case& c : cases) {
    // Removes the pet of the previous case, so config id 60 stands for one pet only.
    model.dyHero().reset();
    hold(501, c.level, c.exp);
    model.roleData().player_info().level = c.playerLevel;
    EXPECT_EQ(dojo.heroExpUp(60, c.gain), c.after) << c.what;
  }
  EXPECT_EQ(dojo.heroExpUp(61, 40), (std::pair<int, double>{1, 40})) << "a pet not held";
  model.roleData().player_info().level = 20;
  model.dyHero().reset();
  hold(501, 20, 298);
  EXPECT_FALSE(dojo.isHeroExpFull(60));
  // 298 plus a gain of 1 reaches 299, the highest value the cap allows.
  EXPECT_TRUE(dojo.isHeroExpFull(60, 1));
  EXPECT_TRUE(dojo.isHeroExpFull(61)) << "a pet not held counts as full";
}

TEST_F(Dojo, ATrainingChangeMovesThePetsOfTheSlot) {
  dojo.initDojoData({{1, 60, 1, 0}, {2, 0, 1, 0}});
  // The new pet replaces the old one in the list of training pets; 60 must be gone, not just
  // joined by 61.
  dojo.updatePracticeItemInfo(1, 61, 500);
  EXPECT_EQ(dojo.heroAtPracticeID, (std::vector<std::int64_t>{61}));
  EXPECT_EQ(dojo.slot(1)->start_time, 500);
  EXPECT_EQ(dojo.getConfigIDByHeroID(61), 1);
  // Pet 0 empties the slot, after which looking up its former pet finds no slot.
  dojo.updatePracticeItemInfo(1, 0, 0);
  EXPECT_TRUE(dojo.heroAtPracticeID.empty());
  EXPECT_FALSE(dojo.getConfigIDByHeroID(61));
  dojo.updatePracticeItemInfo(13, 60, 0);
  EXPECT_TRUE(dojo.heroAtPracticeID.empty()) << "a slot that is not there changes nothing";
  EXPECT_EQ(DojoData::getFrameImagePath(4), "UI/DojoUI/DojoUI_frame_purple.png");
  EXPECT_EQ(DojoData::getArmNodeImagePath(6), "");
}

}  // namespace
