/*
 * Checks the prompts that sell energy, hidden-stage tries, guild action points and maze points.
 * Each test sets the player's record, opens a prompt and reads the box that results, since the
 * wording tells which check stopped the purchase. Confirming with Button_YES either puts a request
 * into sent or leads to the recharge offer, counted in payChecks or payScreens. Replies are then
 * fed in by hand, and refusals end up in errors.
 */
#include "UiKitData.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/ui/Text.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace {

using app::Alert;
using app::VIPLayer;

class BuyPromptsTest : public uikit::UiKitDataTest {
 protected:
  // Low energy, plenty of diamonds and no maze points are the state in which a purchase can be
  // offered; the tests then spoil one value at a time.
  void SetUp() override {
    UiKitDataTest::SetUp();
    auto& p = model->roleData().player_info();
    p.energy = 10;
    p.diamond = 10000;
    p.maze_point = 0;
  }
  // The box opened last: its title and message, or empty texts when none is open.
  std::pair<std::string, std::string> box() {
    app::UiMap* map = Alert::curr_aler_uimap();
    if (map == nullptr) return {};
    return {map->at<engine::Text>("Text_title").string(), map->at<engine::Text>("Text_msg").string()};
  }
  // The null check comes first, so with no box open this is false and closeBoxes can call it
  // freely.
  bool yesNo() { return Alert::curr_aler_uimap() && Alert::curr_aler_uimap()->at("Node_yesno").isVisible(); }
  // The first wait lets the opening effect end, as input is held until then. The second lets the
  // box close, because the answer is delivered only after that.
  void answer(const char* button) {
    seconds(0.4f);
    tap(Alert::curr_aler_uimap()->at(button));
    seconds(0.4f);
  }
  // Declines a yes/no box and confirms a plain one, so no purchase is sent on the way. The current
  // map is looked up anew in each round, which also catches a box opened by the previous answer.
  void closeBoxes() {
    while (Alert::curr_aler_uimap()) answer(yesNo() ? "Button_NO" : "Button_OK");
  }
};

TEST_F(BuyPromptsTest, EnergyPromptOrderAndPurchasesLeft) {
  // VIP 0 allows 2 + 1 purchases a day; the first price is 50, then 100.
  model->roleData().player_info().energy = 60;  // 60 + 100 >= 150
  model->roleData().player_info().diamond = 0;
  // Diamonds are at 0 here as well, yet the box speaks of enough energy: that check comes before
  // the one for diamonds.
  VIPLayer::showBuyEnergy();
  EXPECT_EQ(box(), std::make_pair(text("energyui", "buy_energy"), text("energyui", "enough_energy")));
  closeBoxes();

  model->roleData().player_info().energy = 10;
  VIPLayer::showBuyEnergy();
  EXPECT_EQ(payChecks, 1);  // too few diamonds: the recharge offer, no price box
  // box() gives empty texts when nothing is open, so this line proves that no prompt appeared.
  EXPECT_EQ(box().second, "");

  model->roleData().player_info().diamond = 10000;
  // Purchases left are the allowance of 3 minus those made: 3 - 0, 3 - 1 and 3 - 2. With 3 made
  // nothing is left, and a message replaces the offer.
  const char* left[] = {"3", "2", "1"};
  for (int bought = 0; bought <= 2; ++bought) {
    model->roleData().vip_info().buy_energy_times = bought;
    VIPLayer::showBuyEnergy();
    ASSERT_TRUE(yesNo()) << bought;
    const std::string msg = box().second;
    EXPECT_NE(msg.find(std::string("還可購買") + left[bought]), std::string::npos) << msg;
    closeBoxes();
  }
  model->roleData().vip_info().buy_energy_times = 3;
  VIPLayer::showBuyEnergy();
  EXPECT_EQ(box().second, text("energyui", "viplevel_not_get"));
  closeBoxes();
  EXPECT_TRUE(sent.empty());
}

TEST_F(BuyPromptsTest, ConfirmedPurchaseSendsAndARefusalIsShown) {
  model->roleData().vip_info().buy_energy_times = 1;
  VIPLayer::showBuyEnergy();
  answer("Button_YES");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, game_cmd::CBuyEnergy);
  // The request carries the number of purchases made so far, not the number after this one.
  EXPECT_EQ(sent[0].body, "buy_times: 1");
  EXPECT_TRUE(sent[0].waiting);
  pro_tollgate::SBuyEnergy refused;
  refused.set_ret(12);
  ASSERT_TRUE(reply(game_cmd::SBuyEnergy, refused));
  EXPECT_EQ(errors, std::vector<int>{12});
  EXPECT_FALSE(handlers.count(game_cmd::SBuyEnergy));  // one reply per purchase

  // The hidden-stage prompt never looks at diamonds: the server's answer does.
  model->roleData().player_info().diamond = 0;
  // With no diamonds at all the request still goes out, and code 3 in the reply is what reports
  // the shortage.
  VIPLayer::checkBuyHideTollgateTimes(30027);
  answer("Button_YES");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].body, "tollgate_id: 30027");
  pro_tollgate::SBuyHidenTollgate shortage;
  shortage.set_ret(3);
  ASSERT_TRUE(reply(game_cmd::SBuyHidenTollgate, shortage));
  EXPECT_EQ(errors, (std::vector<int>{12, 3}));
}

TEST_F(BuyPromptsTest, AnAcceptedEnergyPurchaseCountsTowardTheDay) {
  // Only an accepted reply counts: the next offer names the purchases made, which the server
  // checks against its own count.
  pro_tollgate::SBuyEnergy accepted;
  accepted.set_ret(0);
  pro_tollgate::SBuyEnergy refused;
  refused.set_ret(12);
  // Traced through the rounds, the count goes 0 to 1 on the first reply, stays 1 on the refusal
  // and becomes 2 on the last. The requests therefore carry 0, 1 and 1.
  for (const auto* reply_ : {&accepted, &refused, &accepted}) {
    VIPLayer::showBuyEnergy();
    answer("Button_YES");
    ASSERT_TRUE(reply(game_cmd::SBuyEnergy, *reply_));
    closeBoxes();
  }
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].body, "buy_times: 0");
  EXPECT_EQ(sent[1].body, "buy_times: 1");
  EXPECT_EQ(sent[2].body, "buy_times: 1");
  EXPECT_EQ(model->roleData().vip_info().buy_energy_times, 2);
}

TEST_F(BuyPromptsTest, HiddenTriesStopAtTheVipAllowance) {
  int bought = 0;
  // The hook reads the local variable by reference, so changing bought changes what the next
  // prompt sees.
  app::uiKit().hiddenTriesBought = [&] { return bought; };
  // The prompts offer 2 - 0 = 2 and then 2 - 1 = 1 tries. The loop leaves bought at 2, and the
  // call after it relies on that to meet the limit.
  for (bought = 0; bought <= 1; ++bought) {  // VIP 0: 2 tries to buy
    VIPLayer::checkBuyHideTollgateTimes(1);
    EXPECT_TRUE(yesNo());
    EXPECT_NE(box().second.find("還可購買" + std::to_string(2 - bought)), std::string::npos) << box().second;
    closeBoxes();
  }
  VIPLayer::checkBuyHideTollgateTimes(1);
  EXPECT_EQ(box().second, text("energyui", "hide_tollgate_times_out"));
}

TEST_F(BuyPromptsTest, ActionPointsPastThePriceTableAndShortageOnYes) {
  model->roleData().vip_info().vip_level = 3;  // 6 purchases allowed, 4 prices listed
  int bought = 4;
  app::uiKit().guildActionPointsBought = [&] { return bought; };
  // Four purchases are within the allowance of 6, but no fifth price exists, so the price table
  // gives the limit. At 6 the VIP allowance does, with a different message.
  VIPLayer::showBuyGuildWarActionPoint();
  EXPECT_EQ(box(), std::make_pair(std::string(), text("guild_war", "buy_action_time_max")));
  closeBoxes();
  bought = 6;
  VIPLayer::showBuyGuildWarActionPoint();
  EXPECT_EQ(box().second, text("guild_war", "vip_buy_action_time_max"));
  closeBoxes();
  bought = 1;
  model->roleData().player_info().diamond = 5;
  VIPLayer::showBuyGuildWarActionPoint();
  EXPECT_TRUE(yesNo());  // the price shows first
  // Unlike the energy prompt, this one looks at the diamonds only after the yes: 5 are too few, so
  // the recharge offer comes and no request is sent.
  answer("Button_YES");
  EXPECT_EQ(payChecks, 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(BuyPromptsTest, MazeShortageAsksThenOpensRecharge) {
  model->roleData().player_info().diamond = 0;
  // Here the shortage is a question of its own, and only a yes opens the recharge screen.
  app::PlayMaze::show();
  EXPECT_EQ(box().second, text("energyui", "notenough_isbuy_diamond"));
  answer("Button_YES");
  EXPECT_EQ(payScreens, 1);
  model->roleData().player_info().diamond = 1000;
  model->roleData().player_info().maze_point = 100;  // 100 + 100 >= 200
  app::PlayMaze::show();
  EXPECT_EQ(box().second, text("Labyrinthui", "buy_beat_maze"));
  closeBoxes();
  // Back at 0 points the prompt offers a purchase again. The 2 purchases already made travel in
  // the request as buy_times.
  model->roleData().player_info().maze_point = 0;
  model->roleData().vip_info().buy_maze_point_times = 2;
  app::PlayMaze::show();
  answer("Button_YES");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, game_cmd::CBuyMazePoint);
  EXPECT_EQ(sent[0].body, "buy_times: 2");
}

}  // namespace
