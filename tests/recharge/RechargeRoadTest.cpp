// Recharge in the running client against the local server: the home screen's recharge, VIP and
// first-recharge buttons, purchases on both pay roads (the development request and the desktop
// stand-in of the channel SDK), the cards' claims, a VIP pack and the first-recharge gift.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/PayUI/FirstPayUIlayer.h"
#include "app/screens/PayUI/PayUIlayer.h"
#include "app/screens/Recharge/FirstRechargeLayer.h"
#include "app/screens/Recharge/RechargeLayer.h"
#include "app/screens/kit/UiKit.h"
#include "packages/net/NetEngine.h"
#include "player.pb.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "packages/proto/GameCmd.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <thread>

namespace {

using logintest::GameRoad;

class RechargeRoad : public GameRoad {
 protected:
  app::DyDataManager& data() { return driver->client().link().data(); }
  template <class Popup>
  Popup* popup() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<Popup*>(child.get())) return layer;
    return nullptr;
  }
  bool credited(int product, int times) {
    return driver->runUntil([&] { return data().dyPay().getTimes(product) == times; }, 600);
  }
  // Whether a node of that name is shown on the running scene.
  bool visible(const std::string& name) { return driver->find(name) != nullptr; }
  std::string text(const std::string& node) {
    auto* label = dynamic_cast<engine::Text*>(driver->find(node));
    return label ? label->string() : std::string("<none>");
  }
};

// The development road (channel 0, as this test client logs in): the client asks the pay
// endpoint itself; the push brings the totals, VIP level included, and the client writes them.
TEST_F(RechargeRoad, BuyingDiamondsRaisesTheVipLevelAndTheClientHoldsWhatThePushSays) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Button_chongzhi"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::RechargeLayer>() != nullptr; }, 60));
  ASSERT_NE(popup<app::RechargeLayer>()->tiers(), nullptr) << "the recharge button opens the tiers page";
  driver->settle();
  driver->screenshot("recharge/tiers_page");
  EXPECT_EQ(data().roleData().vip_info().vip_level, 3);

  // Two taps at once: the second is ignored while the first payment is outstanding.
  ASSERT_TRUE(driver->tap("Button_648"));
  ASSERT_NE(driver->find("Button_648"), nullptr);
  ASSERT_TRUE(driver->tap(*driver->find("Button_648")));
  ASSERT_TRUE(credited(3, 1));
  driver->settle();
  EXPECT_EQ(driver->game().pay().records().at(3).times, 1) << "one order for two taps";
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
  EXPECT_EQ(data().roleData().player_info().diamond, 880 + 6480 + 800 + 6480);
  EXPECT_EQ(data().roleData().player_info().charge, 150 + 648);
  EXPECT_EQ(data().roleData().vip_info().vip_level, 8) << "7980 experience passes VIP 8's 6400";
  EXPECT_FALSE(visible("Image_shuangbei_3")) << "the first-purchase bonus is gone";
  driver->screenshot("recharge/tiers_after_purchase");

  // The month card: bought, then its daily diamonds claimed once; its button greys.
  ASSERT_TRUE(driver->tap("Button_yueka"));
  ASSERT_TRUE(credited(2, 1));
  driver->settle();
  ASSERT_NE(driver->find("Button_yueka"), nullptr);
  EXPECT_EQ(driver->find("Button_yueka")->tag(), app::VipLayer::kRunningMonthTag);
  const auto diamonds = data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->tap("Button_yueka"));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyPay().GetMonthCardReward(); }, 300));
  driver->settle();
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds + 120);
  EXPECT_EQ(data().dyPay().GetMonthCardData(), 29);
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(driver->find("Button_yueka"))->isTouchEnabled());
  EXPECT_EQ(sent(game_cmd::CFetchMonthCardReward), 1);

  ASSERT_TRUE(driver->tap("Button_close"));
  driver->settle();
  EXPECT_EQ(popup<app::RechargeLayer>(), nullptr);
}

// The endpoint credits only the live session of the account it names: the session token the
// login reply gave this client, not one of an earlier login nor none.
TEST_F(RechargeRoad, ThePayEndpointCreditsOnlyTheAccountsLiveSession) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  const auto& role = data().roleData().state();
  ASSERT_FALSE(role.session_token.empty()) << "the login reply gave a session";
  struct Case {
    const char* order;
    std::string token;
    int ret;
  };
  const Case cases[] = {{"forged-1", "0123456789abcdef0123456789abcdef", 6}, {"forged-2", "", 6},
                        {"live", role.session_token, 0}};
  const auto timesOf9 = [&] {
    const auto& records = driver->game().pay().records();
    return records.count(9) ? records.at(9).times : 0;
  };
  const int before = timesOf9();
  auto endpoint = driver->game().pay().endpoint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // The endpoint waits for the server thread, which is the test's: asked from a thread of its own.
    std::optional<int> ret;
    std::thread asker([&] {
      const auto answer = endpoint({{"order_id", c.order}, {"user_id", role.user_id}, {"money", "6"},
                                    {"product_id", "9"}, {"session_token", c.token}});
      ret = nlohmann::json::parse(answer).at("ret").get<int>();
    });
    // The answer comes back to the asking thread; the frames only serve the server meanwhile.
    driver->runUntil([] { return false; }, 100);
    asker.join();
    ASSERT_TRUE(ret.has_value());
    EXPECT_EQ(*ret, c.ret);
  }
  EXPECT_EQ(timesOf9(), before + 1) << "only the live session's order is credited";
}

// The channel road: the client pays through the SDK, whose desktop stand-in forwards the order
// to the same endpoint and answers with its result.
TEST_F(RechargeRoad, TheDesktopStandInOfTheChannelPaysThroughTheLocalServer) {
  driver = std::make_unique<logintest::ClientDriver>(logintest::ServerSetup{.sdkRoad = true, .adjust = {}});
  driver->startClient();
  ASSERT_TRUE(at("MainScene"));
  ASSERT_TRUE(driver->tap("Button_confirm"));
  ASSERT_TRUE(shows("Button_enter")) << driver->alertText();
  ASSERT_TRUE(driver->tap("Button_enter"));
  ASSERT_TRUE(at("HomeScene")) << driver->alertText();
  ASSERT_TRUE(app::PopupRegistry::shared().show("RechargeLayer"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_6"));
  ASSERT_TRUE(credited(9, 1));
  EXPECT_EQ(data().roleData().player_info().diamond, driver->game().player().info.diamond());
  EXPECT_EQ(data().roleData().player_info().diamond, 880 + 60 + 60);
}

// The VIP button opens the privileges page once the VIP shop's data is in; the pack of the
// player's level is bought once, and a level above it refuses without asking.
TEST_F(RechargeRoad, ThePrivilegesPageBuysTheVipPackOfAReachedLevel) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(driver->tap("Button_vip"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::RechargeLayer>() && popup<app::RechargeLayer>()->privileges(); }, 300));
  auto* page = popup<app::RechargeLayer>()->privileges();
  EXPECT_EQ(page->shownLevel(), 3);
  driver->settle();
  driver->screenshot("recharge/privileges_page");
  const auto diamonds = data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->tap("Button_25"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().shops().bought(246) == 1; }, 300));
  driver->settle();
  EXPECT_TRUE(visible("Image_yet"));
  EXPECT_FALSE(visible("Button_25"));
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds - 200);
  ASSERT_TRUE(driver->tap("Button_23"));  // VIP 4, above the player's level
  const int buys = sent(game_cmd::CBuyItem);
  ASSERT_TRUE(driver->tap("Button_25"));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CBuyItem), buys) << "the page refuses a pack above the VIP level itself";
  // Back to the tiers page.
  ASSERT_TRUE(driver->tap("Button_tequan"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::RechargeLayer>()->tiers() != nullptr; }, 30));
}

// The first-recharge window sends a player who never bought to the recharge panel; after a
// purchase it claims the gift once, and the home screen's button goes away.
TEST_F(RechargeRoad, TheFirstRechargeGiftIsClaimedOnceAfterAPurchase) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(visible("Button_shouchong"));
  ASSERT_TRUE(driver->tap("Button_shouchong"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::FirstRechargeLayer>() != nullptr; }, 60));
  driver->settle();
  driver->screenshot("recharge/first_recharge");
  EXPECT_EQ(text("Text_go"), "前往儲值");
  ASSERT_TRUE(driver->tap("Button_go"));
  driver->settle();
  EXPECT_EQ(popup<app::FirstRechargeLayer>(), nullptr);
  ASSERT_NE(popup<app::RechargeLayer>(), nullptr);
  ASSERT_TRUE(driver->tap("Button_30"));
  ASSERT_TRUE(credited(8, 1));
  ASSERT_TRUE(driver->tap("Button_close"));
  driver->settle();

  ASSERT_TRUE(driver->tap("Button_shouchong"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::FirstRechargeLayer>() != nullptr; }, 60));
  EXPECT_EQ(text("Text_go"), "領取");
  const auto diamonds = data().roleData().player_info().diamond;
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyPay().isFirstPayReward(); }, 300));
  driver->settle();
  EXPECT_TRUE(driver->game().pay().firstPayRewardTaken());
  EXPECT_EQ(popup<app::FirstRechargeLayer>(), nullptr);
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds + 100);
  driver->runUntil([] { return false; }, 30);
  EXPECT_FALSE(visible("Button_shouchong"));

  // A second claim (a window a test opens) is refused by the server and shown as its code.
  ASSERT_TRUE(app::PopupRegistry::shared().show("FirstRechargeLayer"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_go"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300));
  EXPECT_NE(driver->alertText().find("已經領取過"), std::string::npos) << driver->alertText();
}

}  // namespace

namespace {

// The short-of-diamonds question of the earlier screens and the VIP energy purchase: its yes
// opens the buy-diamonds popup, which claims a running card's diamonds and buys a tier.
TEST_F(RechargeRoad, TheBuyDiamondsPopupClaimsTheMonthCardAndBuysATier) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  // The month card bought before (credited on the server, then the records asked again).
  ASSERT_EQ(driver->game().pay().credit({"player", "earlier", 2, 25, "session"}, [](std::uint32_t, const google::protobuf::Message*) {}).ret, 0);
  pro_player::CPayData ask;
  driver->client().link().net().sendMessage(game_cmd::CPayData, &ask);
  ASSERT_TRUE(driver->runUntil([&] { return data().dyPay().isBuyMonthCard(2); }, 300));

  ASSERT_TRUE(app::uiKit().payShowCheck);
  app::uiKit().payShowCheck();
  ASSERT_TRUE(shows("Button_Y"));
  ASSERT_TRUE(driver->tap("Button_Y"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::PayUIlayer>() != nullptr; }, 120));
  driver->settle();
  auto* pay = popup<app::PayUIlayer>();
  ASSERT_EQ(pay->cellCount(), 9u);
  driver->screenshot("recharge/buy_diamonds_popup");
  auto& month = pay->cell(1);
  ASSERT_TRUE(month.find("Button_get")->isVisible());
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap(*month.find("Button_get")));
  ASSERT_TRUE(driver->runUntil([&] { return data().dyPay().GetMonthCardReward(); }, 300));
  driver->settle();
  EXPECT_FALSE(month.find("Button_get")->isVisible());
  EXPECT_TRUE(month.find("Image_got")->isVisible());
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds + 120);
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds + 120);

  ASSERT_TRUE(driver->tap(*pay->cell(8).find("Image_baseMap_01")));
  ASSERT_TRUE(credited(9, 1));
  ASSERT_TRUE(driver->tap("CheckBox"));
  driver->settle();
  ASSERT_TRUE(shows("Text_illustrate_N"));
  EXPECT_EQ(pay->shownLevel(), data().roleData().vip_info().vip_level);
  EXPECT_NE(text("Text_illustrate_N").find("1. "), std::string::npos);
  driver->screenshot("recharge/buy_diamonds_privileges");
}

TEST_F(RechargeRoad, TheSecondFirstRechargeWindowClaimsAndThenCloses) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(app::PopupRegistry::shared().show("FirstPayUIlayer"));
  driver->settle();
  driver->screenshot("recharge/first_pay_window");
  ASSERT_TRUE(shows("Button_getReward")) << "the sample player has recharged before";
  ASSERT_TRUE(driver->tap("Button_getReward"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "nothing bought on this server: refused";
  ASSERT_TRUE(driver->answer("Button_OK"));
  ASSERT_TRUE(driver->tap("Button_X"));
  driver->settle();
  ASSERT_EQ(driver->game().pay().credit({"player", "o1", 9, 6, "session"}, [](std::uint32_t, const google::protobuf::Message*) {}).ret, 0);
  ASSERT_TRUE(app::PopupRegistry::shared().show("FirstPayUIlayer"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_getReward"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::FirstPayUIlayer>() == nullptr; }, 300));
  EXPECT_TRUE(data().dyPay().isFirstPayReward());
}

}  // namespace
