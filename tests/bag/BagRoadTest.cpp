// The item bag in the running client against the local server: a reward box used several at a
// time, a stack sold whole, and the lists following the server's pushes.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Bag/BagBatchUseLayer.h"
#include "app/screens/Bag/BagScene.h"
#include "app/screens/Bag/choose3to1Layer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using IT = app::Define::Item_Type;
// The tests look these ids up under IT::ITEM and count on the stacks the server hands out at
// login: four of 10010, two of 10015, twelve of 10003 and more than one of 10001. A change to
// those stacks changes the expected totals below.
constexpr std::int64_t kChoiceBox = 10015, kRewardBox = 10010, kBallCrystal = 10003, kStaminaPotion = 10001;

// Each test starts logged in and standing in the bag. Actions go in through the driver's taps or
// setSelectedData, the local server answers, and the test then reads the client's records through
// data(), the scene through bag() and, where it matters, the server's own player through
// driver->game().
class BagRoad : public logintest::GameRoad {
 protected:
  // The server option has to be set through the login's adjust hook, since the items must be there
  // when the client first reads its bag. A fatal failure in either step ends SetUp, and gtest then
  // skips the test body, so bag() is not reached without a bag on screen.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.tableItems = true; }}));
    ASSERT_NO_FATAL_FAILURE(enter("BagScene"));
    driver->settle();  // the entry slide takes 0.8 s
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  // The cast is to a reference, so it throws std::bad_cast when another scene is the current view.
  // Call it only while BagScene is showing.
  app::BagScene& bag() { return dynamic_cast<app::BagScene&>(*driver->client().myApp().getCurrentView()); }
  std::int64_t held(std::int64_t id) { return data().bagData().itemNum(id, IT::ITEM); }
  // This reads the list the scene shows, not the records that held() reads, so the two together
  // tell whether the screen followed a change. Only the props list is searched: an equip-up or a
  // ball is never found here.
  bool listed(std::int64_t id) {
    const auto& props = bag().lists().props;
    return std::any_of(props.begin(), props.end(), [&](const app::ItemData& d) { return d.item_id == id; });
  }
};

TEST_F(BagRoad, UsingTwoRewardBoxesTakesOnlyThemAndGivesTheirRewards) {
  driver->screenshot("bag/item_bag");
  // These are copies taken before anything is used. The records change in place when the server
  // answers, so a reference would compare the new value with itself.
  const auto diamonds = data().roleData().player_info().diamond;
  const auto pets = data().dyHero().state().heroes.size();
  const auto potions = held(kStaminaPotion);
  // The dereference needs the box to be in the bag records. Selecting through the scene spares the
  // test from finding and scrolling to the entry in the list.
  bag().setSelectedData(*data().bagData().getItem(IT::ITEM, kRewardBox));
  ASSERT_TRUE(driver->tap("Button_use"));
  ASSERT_TRUE(shows("Button_plus1")) << "four held: the use-several popup";
  ASSERT_TRUE(driver->tap("Button_plus1"));
  driver->screenshot("bag/use_several");
  // The popup's own use button (the bag has one of that name too).
  app::UILayer* popup = nullptr;
  for (const auto& child : bag().children())
    if (auto* layer = dynamic_cast<app::BagBatchUseLayer*>(child.get())) popup = layer;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(dynamic_cast<app::BagBatchUseLayer*>(popup)->count(), 2);
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_use")));
  // One tap on plus raised the count from 1 to 2, so the four held fall to 4 - 2 = 2. Waiting for
  // exactly two also fails a run that uses one box or the whole stack.
  ASSERT_TRUE(driver->runUntil([&] { return held(kRewardBox) == 2; }));
  driver->settle();
  // Reward set 1: 100 diamonds and a pet per box.
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds + 200);
  EXPECT_EQ(data().dyHero().state().heroes.size(), pets + 2);
  EXPECT_EQ(held(kStaminaPotion), potions) << "nothing else is used";
  ASSERT_TRUE(bag().target().has_value());
  EXPECT_EQ(bag().target()->item_id, kRewardBox) << "the used prop stays selected while held";
  EXPECT_EQ(bag().target()->number, 2);
}

// The stamina "+" of the top bar with several potions held opens the use-several popup on the
// potion, as the shortage prompts do.
TEST_F(BagRoad, TheStaminaPlusWithSeveralPotionsOpensTheUseSeveralPopup) {
  // With a single potion there would be nothing to choose a number of, so this stops the test here
  // instead of letting the wait for the popup run out.
  ASSERT_GT(held(kStaminaPotion), 1);
  ASSERT_TRUE(driver->tap("Button_buyPower"));
  ASSERT_TRUE(driver->runUntil([&] {
    // Here the popup hangs directly on the running scene, whereas the one opened by the bag's own
    // use button is a child of bag().
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (dynamic_cast<app::BagBatchUseLayer*>(child.get())) return true;
    return false;
  }, 60)) << "the road to the popup leads somewhere";
  driver->settle();
  auto* name = dynamic_cast<engine::Text*>(driver->find("Text_equipmentName_N"));
  ASSERT_NE(name, nullptr);
  // The name is compared with the potion's table row, because the popup's type alone would not
  // tell which prop it was opened for.
  EXPECT_EQ(name->string(), data().config().row("st_prop", kStaminaPotion).text("name"));
}

// Navigation id 165 opens the new-player gift preview; its get button enters the bag, which
// uses the gift: the choose-one popup of its rewards opens.
TEST_F(BagRoad, TheGiftPreviewOfNavigationId165LeadsToTheGiftsChoice) {
  constexpr std::int64_t kGift = 10020;
  ASSERT_EQ(held(kGift), 1);
  app::FastGoHelper::shared().OpenScene(165);
  ASSERT_TRUE(shows("Button_gain")) << "the navigation opens the registered popup";
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_gain"));
  // The choice popup sits two levels below the running scene, as a child of one of its children.
  // The lambda gives null until it appears, so it serves both as the condition to wait on and as
  // the way to reach the popup afterwards.
  const auto choice = [&]() -> app::choose3to1Layer* {
    for (const auto& child : engine::Director::instance().runningScene()->children())
      for (const auto& grand : child->children())
        if (auto* layer = dynamic_cast<app::choose3to1Layer*>(grand.get())) return layer;
    return nullptr;
  };
  ASSERT_TRUE(driver->runUntil([&] { return choice() != nullptr; }, 300)) << "the bag uses the gift";
  EXPECT_EQ(driver->sceneName(), "BagScene");
  // The choice box 10015 is held as well and opens the same kind of popup, so the prop id is what
  // shows that the gift was used.
  EXPECT_EQ(choice()->propId(), kGift) << "the choice of the gift's rewards";
}

TEST_F(BagRoad, SellingAWholeStackRemovesItFromTheList) {
  const auto gold = data().roleData().player_info().gold;
  ASSERT_TRUE(listed(kBallCrystal));
  bag().setSelectedData(*data().bagData().getItem(IT::ITEM, kBallCrystal));
  ASSERT_TRUE(shows("Button_buy"));
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(shows("Button_all"));
  ASSERT_TRUE(driver->tap("Button_all"));
  driver->screenshot("bag/sell_one");
  ASSERT_TRUE(driver->tap("Button_sale"));
  // The count reaching zero is not enough: the sale popup must be gone too, or the list and
  // selection would be read while it still covers the bag.
  ASSERT_TRUE(driver->runUntil([&] { return held(kBallCrystal) == 0 && driver->find("Button_sale") == nullptr; }));
  driver->settle();
  // The whole stack is twelve crystals at 20 gold each, so 240 gold comes in.
  EXPECT_EQ(data().roleData().player_info().gold, gold + 12 * 20);
  EXPECT_FALSE(listed(kBallCrystal)) << "a sold stack never stays on screen";
  // The sold entry can no longer be the target, so the selection must have moved. The next line
  // also needs at least one prop left, since it reads the front of the list.
  ASSERT_TRUE(bag().target().has_value());
  EXPECT_EQ(bag().target()->item_id, bag().lists().props.front().item_id) << "the first entry is selected after a sale";
}

TEST_F(BagRoad, AChoiceBoxGivesOnlyTheChosenRewardForEachBoxOpened) {
  const auto gold = data().roleData().player_info().gold;
  const auto diamonds = data().roleData().player_info().diamond;
  ASSERT_EQ(held(kChoiceBox), 2);
  bag().setSelectedData(*data().bagData().getItem(IT::ITEM, kChoiceBox));
  ASSERT_TRUE(driver->tap("Button_use"));
  ASSERT_TRUE(shows("Button_recive"));
  app::choose3to1Layer* popup = nullptr;
  for (const auto& child : bag().children())
    if (auto* layer = dynamic_cast<app::choose3to1Layer*>(child.get())) popup = layer;
  ASSERT_NE(popup, nullptr);
  // No choice yet: refused on the client.
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_recive")));
  // The count is of messages sent, so a claim that reached the server and was refused there would
  // fail here as well.
  EXPECT_EQ(sent(game_cmd::CUseProp), 0);
  // The reward slots use the same child names, so the check box is looked up in a map built from
  // the second slot alone.
  auto* second = popup->uimap().find("FileNode_reward_2");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(driver->tap(*app::createMap(second->shared_from_this()).find("CheckBox_1")));
  EXPECT_EQ(popup->curSeleReward(), 2);
  // Two boxes are held, so a step of ten from any starting count passes the limit and must stop at
  // 2.
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_plus_10")));
  EXPECT_EQ(popup->curSeleNumber(), 2) << "never more than held";
  driver->screenshot("bag/choose_one_reward");
  ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_recive")));
  ASSERT_TRUE(driver->runUntil([&] { return held(kChoiceBox) == 0; })) << sent(game_cmd::CUseProp) << " " << driver->game().goods().count(1, kChoiceBox);
  driver->settle();
  // Both boxes go in a single message that carries the count, not in one message per box.
  EXPECT_EQ(sent(game_cmd::CUseProp), 1);
  EXPECT_EQ(data().roleData().player_info().gold, gold + 2 * 5000) << "choice 2 is 5000 gold";
  // The server's purse is checked beside the client's, so gold added only on the client would not
  // pass.
  EXPECT_EQ(driver->game().player().info.gold(), gold + 2 * 5000);
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds) << "choice 1 is not given";
  EXPECT_FALSE(listed(kChoiceBox));
}

// The lucky bag (10012) and the choice box (10015) open as a choice of their list's rows, at most
// the popup's four, each slot naming its reward; the first row chosen is what one box gives.
TEST_F(BagRoad, TheLuckyBagAndTheChoiceBoxOpenAsAChoiceOfTheirListsRows) {
  struct Case {
    std::int64_t box;
    std::vector<std::string> shown;  // the slots' reward names, in order
    bool gold;                       // the first row pays gold (else diamonds)
    std::int64_t first;              // what the first row pays
  };
  const Case cases[] = {{10012, {"金幣", "鑽石", "寵物幣"}, true, 10000}, {kChoiceBox, {"鑽石", "金幣"}, false, 50}};
  // The sample holds no lucky bag: the server gives one, as a reward would.
  driver->game().goods().add(devserver::PlayerGoods::kItem, 10012, 1,
                             [this](std::uint32_t cmd, const google::protobuf::Message* msg) { driver->game().push(cmd, msg); });
  // The item is added on the server and reaches the client as a push. Until it arrives, getItem
  // has no entry for the loop to select.
  ASSERT_TRUE(driver->runUntil([&] { return held(10012) == 1; }));
  driver->settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ASSERT_GE(held(c.box), 1);
    // info is a reference and shows the purse as it changes, while before is a copy. Their
    // difference after the claim is what the box paid.
    const auto& info = data().roleData().player_info();
    const std::int64_t before = c.gold ? info.gold : info.diamond;
    // The choice box starts at two, so the wait further down is for one box fewer than now, not
    // for zero.
    const std::int64_t boxes = held(c.box);
    bag().setSelectedData(*data().bagData().getItem(IT::ITEM, c.box));
    ASSERT_TRUE(driver->tap("Button_use"));
    ASSERT_TRUE(driver->runUntil([&] { return driver->find("choose3to1Layer") != nullptr || driver->find("Button_recive") != nullptr; }));
    app::choose3to1Layer* popup = nullptr;
    for (const auto& child : bag().children())
      if (auto* layer = dynamic_cast<app::choose3to1Layer*>(child.get())) popup = layer;
    ASSERT_NE(popup, nullptr);
    driver->settle();
    std::vector<std::string> shown;
    // Hidden slots are skipped, so the comparison also checks how many are visible: three for
    // 10012, two for 10015. A slot without its text adds a marker, which shows up as a mismatch
    // instead of a null dereference.
    for (int slot = 1; slot <= 4; ++slot) {
      auto* node = popup->uimap().find("FileNode_reward_" + std::to_string(slot));
      if (node == nullptr || !node->isVisible()) continue;
      auto* name = dynamic_cast<engine::Text*>(app::createMap(node->shared_from_this()).find("Text_43"));
      shown.push_back(name ? name->string() : "<none>");
    }
    EXPECT_EQ(shown, c.shown);
    if (c.box == 10012) driver->screenshot("bag/lucky_bag_choice");
    ASSERT_TRUE(driver->tap(*app::createMap(popup->uimap().find("FileNode_reward_1")->shared_from_this()).find("CheckBox_1")));
    // The count is stepped down to one next, because c.first is what a single box pays and the
    // wait after the claim expects exactly one box to go.
    ASSERT_EQ(popup->curSeleReward(), 1);
    while (popup->curSeleNumber() > 1) ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_minus")));
    ASSERT_TRUE(driver->tap(*popup->uimap().find("Button_recive")));
    ASSERT_TRUE(driver->runUntil([&] { return held(c.box) == boxes - 1; })) << "the server opens the box";
    driver->settle();
    EXPECT_EQ((c.gold ? info.gold : info.diamond) - before, c.first);
    EXPECT_EQ(c.gold ? driver->game().player().info.gold() : driver->game().player().info.diamond(), c.gold ? info.gold : info.diamond);
  }
}

// The awaken chest's ball-bag button opens the balls tab at once; back returns to the chest.
TEST_F(BagRoad, TheChestsBallButtonOpensTheBallsTabAndBackReturnsThere) {
  ASSERT_NO_FATAL_FAILURE(enter("AwakenChestScene"));
  ASSERT_TRUE(driver->tap("Button_bag_morlmonball"));
  ASSERT_TRUE(at("BagScene"));
  driver->settle();
  EXPECT_EQ(dynamic_cast<app::BagScene&>(*driver->client().myApp().getCurrentView()).bagType(), 2);
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(at("AwakenChestScene"));
  // The helper is shared by the whole process, so a state left over from this trip would carry
  // into later tests.
  EXPECT_FALSE(app::FastGoHelper::shared().isGoto());
}

}  // namespace
