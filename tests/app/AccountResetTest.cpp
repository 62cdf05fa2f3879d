/*
 * Fills the records with the traces of one account, resets the model and compares each record with
 * that of a second model which never had a login. A second test attaches hooks that log their
 * names, so the order in which reset() and init() run them can be read from that log. Both tests
 * depend on which records the model owns itself and which are only attached to it by name.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ShopReply.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using IT = Define::Item_Type;

// Everything one account's login and play would leave in the records.
void playAnAccount(DyDataManager& m) {
  // A field proves something only if its value here differs from a fresh record's. One added to
  // the state but left at its default here would pass the comparison even if reset() skipped it.
  RoleData& role = m.roleData();
  auto& s = role.state();
  s.player_info.player_id = 77;
  s.player_info.name = "first";
  s.player_info.level = 40;
  s.player_info.diamond = 900;
  s.player_info.badge_lv = 12;
  s.player_info.create_days = 30;
  s.player_info.show_active_introduce = true;
  s.player_info.vip_exp = 50;
  s.vip_info.vip_level = 5;
  s.vip_info.vip_rewarded = 3;
  s.otherdata.arena_top_rank = 12;
  s.otherdata.guild_level = 4;
  s.otherdata.isDirectlyBuyShop = true;  // would buy without asking on the next account
  s.login_info = {"10.0.0.1", 8400, 10, 0};
  s.user_id = "first-account";
  s.pass_code = "123456";
  s.has_login = true;
  s.helper = {3, 1};
  s.scrollMX = 200;
  role.setFBBack();
  role.titles().InitTitles({{1, true, 99}});
  role.HeadFrame().InitHeadFrame(m.config(), 2, {1, 2});
  role.HeadFrame().AddHeadFrame(3);
  NotifyEntry n;
  n.content = "hello";
  role.Rollings().addRolling(n);
  role.setUserRed({"WORLD_BOSS", true});

  DyHero& heroes = m.dyHero();
  ProtoHero pet = petMessage(5001, 60, 10, 2);
  pet.attrs = {{Define::Attr_Type::ATTACK, 500}, {Define::Attr_Type::HP, 8000}};
  heroes.onNewHero(pet);
  heroes.initHandBookHeroes({60, 61});
  heroes.initHandBookReward({10});
  heroes.setNewHandBookHeroId(62);
  heroes.msgShop = std::make_shared<const ShopReply>(ShopReply{pro_shop::SBuyItem{}});

  m.bagData().addItem({IT::ITEM, 10001, 3});
  m.bagData().changeItem(IT::PET_CHIP, 2001, 4);
  // Item 1 is gold, which changeItem writes to the player record and not to the bag, so clearing
  // it is up to the role data.
  m.bagData().changeItem(IT::ITEM, 1, 5000);

  TreasureData& treasures = m.treasureData();
  treasures.addTreasure(treasureMessage(901, 3001, 2));
  treasures.setTreasureTime(99999);
  treasures.setTreasureRewardList({{1, 2}});
  treasures.setRobTreasureData(3001, 40);
  treasures.setCurChangeTreasureID(901);

  DyTask& tasks = m.dyTask();
  tasks.addProtoTask({101, 3, 1});
  tasks.addProtoTask({301, 2, 0});
  tasks.addProtoTask({401, 3, 0});
  tasks.state().istaskOnce = false;
  tasks.state().last_complete_time = 500;

  m.dyPay().addPayData({2, 1, 20, true});
  m.dyPay().setFirstPayReward(true);
  m.dyPay().setCurrMonthCardId(2);

  TeamFormationData& team = m.teamFormationData();
  // The slot points at the pet 5001 and the treasure 901 stored above by their unique ids; change
  // them together.
  ProtoFormation slot;
  slot.position = 2;
  slot.hero_unique_id = 5001;
  slot.atk_treasure_unique_id = 901;
  slot.equip_info = {{1, 10, 2, 1, {}}};
  team.setTeamFormationData(slot);
  team.OnSaveFormationData({1, 2});
  team.nCurSelePet = 2;
  team.nCurSeleEquip = 3;
  team.ChangePet = 4;
  team.upperPet_id = 60;
  // Comes last because the power is worked out from the model as filled so far. The test then
  // requires curPower to be other than 0.
  TeamPower power(m);
  power.recordPower();
  power.setMasterData(Define::Master::CUR_TYPE_QH);
}

TEST_F(DataTest, AnAccountSwitchLeavesNoTrace) {
  // The yardstick: same configuration, no account played.
  DyDataManager fresh(sampleConfig());
  playAnAccount(model);
  model.dyStore().shop_group_id = 3;
  // Without these two checks the comparisons below would also pass if playing the account had left
  // nothing behind.
  ASSERT_FALSE(model.roleData().state() == fresh.roleData().state());
  ASSERT_NE(model.teamFormationData().curPower, 0);

  model.reset();

  EXPECT_TRUE(model.roleData().state() == fresh.roleData().state());
  EXPECT_FALSE(model.roleData().otherdata().isDirectlyBuyShop);
  // A fresh account starts at day 1, so a reset that merely zeroed the record would fail here.
  EXPECT_EQ(model.roleData().player_info().create_days, 1);
  EXPECT_TRUE(model.roleData().titles() == fresh.roleData().titles());
  EXPECT_TRUE(model.roleData().HeadFrame() == fresh.roleData().HeadFrame());
  EXPECT_TRUE(model.roleData().Rollings() == fresh.roleData().Rollings());
  EXPECT_TRUE(model.dyHero().state() == fresh.dyHero().state());
  EXPECT_EQ(model.dyHero().msgShop, nullptr);
  EXPECT_TRUE(model.bagData().state() == fresh.bagData().state());
  EXPECT_TRUE(model.treasureData().state() == fresh.treasureData().state());
  EXPECT_TRUE(model.dyTask().state() == fresh.dyTask().state());
  EXPECT_TRUE(model.dyPay().state() == fresh.dyPay().state());
  EXPECT_TRUE(model.teamFormationData() == fresh.teamFormationData());
  // Shop rules hold no account data: the tab the shop shows stays.
  EXPECT_EQ(model.dyStore().shop_group_id, 3);
}

// Attaches a logging hook under each registered name, then reads the log after reset() and after
// init().
TEST(DyDataManagerTest, ResetsAndInitsEveryRegisteredSingletonInOrder) {
  DyDataManager model(sampleConfig());
  std::vector<std::string> calls;
  for (std::string_view name : DyDataManager::registrationOrder()) {
    // Each hook keeps its own copy of the name, since it runs long after this pass of the loop.
    bool accepted = model.attach(name, [&calls, n = std::string(name)] { calls.push_back(n); },
                                 [&calls, n = std::string(name)] { calls.push_back("init " + n); });
    // The model holds these eight records itself and refuses an outside hook for them.
    bool ownedHere = name == "RoleData" || name == "DyHero" || name == "BagData" || name == "TreasureData" ||
                     name == "DyTask" || name == "DyStore" || name == "DyPay" || name == "TeamFormationData";
    EXPECT_EQ(accepted, !ownedHere) << name;
  }
  EXPECT_FALSE(model.attach("NoSuchData", [] {}));
  EXPECT_EQ(DyDataManager::registrationOrder().size(), 31u);

  model.reset();
  // The expected log is the reset order without the records the model resets itself. DyStore is
  // not filtered out: it keeps its state over a reset, so it must not appear in that order at all.
  std::vector<std::string> external;
  for (std::string_view name : DyDataManager::resetOrder())
    if (name != "RoleData" && name != "DyHero" && name != "BagData" && name != "TreasureData" &&
        name != "DyTask" && name != "DyPay" && name != "TeamFormationData")
      external.emplace_back(name);
  EXPECT_EQ(calls, external);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "DyRaider"), 0);
  // 31 names less the 8 owned ones leave 23 hooks, and DyRaider is not reset, which makes 22.
  EXPECT_EQ(calls.size(), 22u);

  calls.clear();
  // Attaching again replaces the earlier hooks, so the log gets the bare name and not "init "
  // before it. The reset hook is left empty.
  for (std::string_view name : {"DyStory", "DyTollgate", "DyChat"})
    model.attach(name, {}, [&calls, n = std::string(name)] { calls.push_back(n); });
  model.init();
  // init() follows its own order, not that of attaching: DyStory was attached first but runs
  // second. DyChat and the other attached names get no init call.
  EXPECT_EQ(calls, (std::vector<std::string>{"DyTollgate", "DyStory"}));
}

}  // namespace
}  // namespace app::test
