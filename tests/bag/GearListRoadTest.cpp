// The equipment and treasure lists in the running client against the local server: entered from
// the home screen's buttons, a jump into a growth screen and back to the same piece, the treasure
// list built after its entry slide and following a removal pushed by the server.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/FastGoIds.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Bag/BagBaoJuScene.h"
#include "app/screens/Bag/BagEquipScene.h"
#include "app/screens/Bag/GearLists.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"

#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

namespace {

// Logs in before a test's body runs; a fatal failure during the login stops the test there, so the
// bodies can use the client without checking it again.
class GearListRoad : public logintest::GameRoad {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(logIn()); }
  app::DyDataManager& data() { return driver->client().link().data(); }
  template <class Scene>
  Scene& scene() {
    // The cast is to a reference, so a current view of another type throws std::bad_cast instead
    // of giving null. The tests therefore wait for the scene with at() before they call this.
    return dynamic_cast<Scene&>(*driver->client().myApp().getCurrentView());
  }
};

TEST_F(GearListRoad, ARankUpJumpReturnsToThePieceItWorkedOn) {
  ASSERT_TRUE(driver->tap("Button_equip"));
  ASSERT_TRUE(at("BagEquipScene"));
  auto& list = scene<app::BagEquipScene>();
  ASSERT_TRUE(driver->runUntil([&] { return list.entered(); }, 120));
  // The expected list comes from the same client records through the list rule, so the test holds
  // for whatever gear the server's player owns.
  const auto expected = app::gear_list::equipItems(data().teamFormationData());
  ASSERT_EQ(list.equips(), expected);
  ASSERT_GE(list.equips().size(), 8u);
  ASSERT_TRUE(list.selected().has_value());
  EXPECT_EQ(*list.selected(), list.equips()[0]);
  driver->screenshot("bag/equipment_list");

  // Equipment cells are named by place, counted from 1, so Cell_equip_7 is equips()[6]. With four
  // pieces a slot, place 7 is (2 - 1) * 4 + 3: slot 2, type 3.
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("Cell_equip_7"), "Image_border")));
  ASSERT_EQ(*list.selected(), list.equips()[6]) << "slot 2, type 3";
  ASSERT_TRUE(driver->tap("Button_47"));
  ASSERT_TRUE(at("StrengthenEquipScene"));
  EXPECT_EQ(data().teamFormationData().nCurSelePet, 2);
  EXPECT_EQ(data().teamFormationData().nCurSeleEquip, 3);
  driver->settle();
  app::FastGoHelper::shared().goBackTo();
  ASSERT_TRUE(at("BagEquipScene"));
  driver->settle();
  // Fetched again from the current view, so nothing here depends on the scene object from before
  // the jump.
  auto& back = scene<app::BagEquipScene>();
  ASSERT_TRUE(back.selected().has_value());
  EXPECT_EQ(*back.selected(), back.equips()[6]);
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(at("HomeScene"));
  EXPECT_FALSE(app::FastGoHelper::shared().isGoto()) << "leaving the list forgets the finished return";
}

TEST_F(GearListRoad, TheTreasureListStandsAfterItsSlideAndFollowsARemoval) {
  ASSERT_TRUE(driver->tap("Buttonbaoju"));
  ASSERT_TRUE(at("BagBaoJuScene"));
  auto& list = scene<app::BagBaoJuScene>();
  ASSERT_TRUE(driver->runUntil([&] { return list.entered(); }, 120));
  driver->settle();
  // A copy taken before the removal; the size and ids checked later are measured against it.
  const auto order = app::gear_list::baojuSort(data());
  ASSERT_EQ(list.baojus(), order);
  EXPECT_EQ(data().treasureData().getItem(order[0])->position, 1) << "the worn treasure first";
  EXPECT_EQ(list.selected(), order[0]);
  driver->screenshot("bag/treasure_list");

  // Treasure cells are named by the treasure's unique id, not by place as the equipment cells are.
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("Cell_baoju_" + std::to_string(order[3])), "Image_itemIcon")));
  EXPECT_EQ(list.selected(), order[3]);
  pro_treasure::SRemoveTreasures removal;
  // The removed treasure is the selected one, so the old selection cannot stand and the list has
  // to choose another.
  removal.add_ids(order[3]);
  driver->game().push(game_cmd::SRemoveTreasures, &removal);
  ASSERT_TRUE(driver->runUntil([&] { return list.baojus().size() == order.size() - 1; }, 120));
  EXPECT_EQ(driver->find("Cell_baoju_" + std::to_string(order[3])), nullptr);
  EXPECT_EQ(list.selected(), order[0]) << "a refresh selects the first treasure";
}

}  // namespace
