// Buying back a hidden stage's tries in the running client against the local server: the
// client's count of purchases follows the server's accepted replies, the diamonds move on both
// sides, and once the VIP level's purchases are used up the client offers no more.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/VIPLayer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStage = 40001;  // cleared by the sample player, so it has a record
constexpr std::int64_t kDiamond = 2;

class HiddenStagePurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.startClient();
    ASSERT_TRUE(driver.logInTo("hidden-buyer")) << driver.alertText();
  }
  int bought() { return driver.client().link().stage().tollgate.buy_hiden_times; }
  std::int64_t clientDiamonds() { return driver.client().link().data().roleData().player_info().diamond; }
  std::int64_t serverDiamonds() { return driver.game().goods().count(devserver::PlayerGoods::kItem, kDiamond); }
  // Opens the offer and accepts it; true once the client counts `expected` purchases.
  bool buy(int expected) {
    app::VIPLayer::checkBuyHideTollgateTimes(kStage);
    return driver.answer("Button_YES") && driver.runUntil([&] { return bought() == expected; }, 300);
  }
  logintest::ClientDriver driver;
};

TEST_F(HiddenStagePurchase, CountsFollowTheServerAndStopAtTheVipLimit) {
  const std::int64_t before = serverDiamonds();
  ASSERT_EQ(clientDiamonds(), before);
  // The sample player is VIP 3: three purchases a day, at 20, 40 and 80 diamonds.
  ASSERT_TRUE(buy(1)) << driver.alertText();
  ASSERT_TRUE(buy(2)) << driver.alertText();
  ASSERT_TRUE(buy(3)) << driver.alertText();
  EXPECT_EQ(driver.game().hiddenStages().boughtToday(), 3);
  EXPECT_EQ(serverDiamonds(), before - 140);
  EXPECT_TRUE(driver.runUntil([&] { return clientDiamonds() == before - 140; }, 120));
  EXPECT_EQ(driver.client().link().stage().tollgate.tollgate_data.at(kStage).reset_times,
            driver.game().tollgates().stages().at(kStage).reset_times);

  // The fourth offer is a message box: nothing is sent, nothing is taken.
  app::VIPLayer::checkBuyHideTollgateTimes(kStage);
  driver.settle();
  EXPECT_NE(driver.alertText().find("今日可購買的挑戰次數已用完"), std::string::npos) << driver.alertText();
  EXPECT_TRUE(driver.answer("Button_OK"));
  driver.settle();
  EXPECT_EQ(driver.game().hiddenStages().boughtToday(), 3);
  EXPECT_EQ(bought(), 3);
  EXPECT_EQ(serverDiamonds(), before - 140);
}

}  // namespace
