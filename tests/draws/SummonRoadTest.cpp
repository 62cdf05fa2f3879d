// The summoning screen in the running client against the local server: the free single draw
// and its refusal once used, a paid ten draw, the day's material draw and the time-limited draw
// for a servant picked in the servant choice; the reveal, its pet cards and the bag afterwards.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Call/DyCall.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/ChooseLayer.h"
#include "app/screens/Call/EarnLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/TouchLock.h"

#include "engine/director/Director.h"
#include "packages/proto/GameCmd.h"

namespace {

using logintest::GameRoad;

// Monday 2026-12-28 12:00 in the server's zone: the material pool of the day is the first one.
constexpr std::int64_t kSummonMondayNoon = 1798387200 + 12 * 3600;
constexpr std::int64_t kLimitSeconds = 259200;

class SummonRoad : public GameRoad {
 protected:
  void SetUp() override { app::DyCall::shared() = app::DyCall(); }

  // The local server runs the time-limited summon `limitSeconds` from its start (0: none).
  void logInAt(std::int64_t diamonds, std::int64_t limitSeconds = kLimitSeconds) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [diamonds, limitSeconds](devserver::GameServer::Options& o) {
      o.limitSummonSeconds = limitSeconds;
      o.player.info.set_diamond(diamonds);
      o.drawSeed = 7;
      o.tableItems = true;
      o.clock = [] { return kSummonMondayNoon; };
    }}));
    ASSERT_NO_FATAL_FAILURE(enter("CallScene"));
    // The screen keeps input off for its first second.
    ASSERT_TRUE(driver->runUntil([] { return app::TouchLock::shared().count() == 0; }, 120));
  }

  app::DyDataManager& data() { return driver->client().link().data(); }
  app::CallScene& scene() { return dynamic_cast<app::CallScene&>(*driver->client().myApp().getCurrentView()); }
  app::EarnLayer* reveal() { return dynamic_cast<app::EarnLayer*>(scene().childByName(app::CallScene::kRevealName)); }
  std::int64_t held(std::int64_t item) { return data().bagData().itemNum(item, app::Define::Item_Type::ITEM); }

  // Waits for the reveal and taps each pet card away until every cell is up; shoots the first card.
  app::EarnLayer* revealDone(const std::string& cardShot = {}) {
    bool shot = cardShot.empty();
    const bool done = driver->runUntil([&] {
      if (auto* card = driver->find("Text_close_tip_N")) {
        if (!shot) shot = driver->screenshot(cardShot);
        driver->tap(*card->parent());
      }
      return reveal() && reveal()->complete();
    }, 1500);
    return done ? reveal() : nullptr;
  }
  void closeReveal() {
    ASSERT_TRUE(driver->tap(*reveal()->uimap().find("Button_confirm")));
    ASSERT_TRUE(driver->runUntil([&] { return reveal() == nullptr; }, 60));
  }
  void bringToFront(app::UiMap& card) {
    ASSERT_TRUE(driver->tap(*card.find("Image_blackCover")));
    driver->settle();
  }
  std::size_t pets() { return data().dyHero().state().heroes.size(); }
  std::size_t serverPets() { return static_cast<std::size_t>(driver->game().goods().heroReply()->hero_size()); }
};

TEST_F(SummonRoad, FreeDrawOncePerDayThenAPaidTenDraw) {
  ASSERT_NO_FATAL_FAILURE(logInAt(5000));
  ASSERT_TRUE(scene().magic().isFree());
  driver->screenshot("draws/summon_scene");

  ASSERT_TRUE(driver->tap(*scene().magic().uimap().find("Button_callOne")));
  // The draw animation and the flash come first: no reveal before 3.2 s.
  driver->runUntil([] { return false; }, 150);
  EXPECT_EQ(reveal(), nullptr);
  ASSERT_NE(revealDone(), nullptr);
  driver->screenshot("draws/summon_reveal_one");
  EXPECT_EQ(sent(game_cmd::CLottery), 1);
  EXPECT_GE(sent(game_cmd::CLotteryData), 1) << "a free draw asks for the draw state again";
  EXPECT_EQ(data().roleData().player_info().diamond, 5000) << "a free draw takes nothing";
  EXPECT_FALSE(scene().magic().isFree());
  EXPECT_GT(scene().magic().secondsLeft(), 0);
  // A frame of five seconds at the window counts all five of the countdown to the next free draw.
  const std::int64_t untilFree = scene().magic().secondsLeft();
  engine::Director::instance().tickMeasured(5);
  EXPECT_EQ(scene().magic().secondsLeft(), untilFree - 5);
  ASSERT_NO_FATAL_FAILURE(closeReveal());

  ASSERT_TRUE(driver->tap(*scene().magic().uimap().find("Button_callTen")));
  auto* ten = revealDone("draws/summon_pet_card");
  ASSERT_NE(ten, nullptr);
  driver->screenshot("draws/summon_reveal_ten");
  EXPECT_EQ(app::DyCall::shared().CallData.size(), 10u);
  EXPECT_EQ(data().roleData().player_info().diamond, 5000 - 2520);
  EXPECT_EQ(driver->game().player().info.diamond(), 5000 - 2520);
  EXPECT_EQ(pets(), serverPets());
  EXPECT_EQ(driver->game().summon().diamondDraws(), 11);
  ASSERT_NO_FATAL_FAILURE(closeReveal());

  // A client that forgot its last free draw (a new login) asks again: the server refuses, and
  // no reveal opens.
  app::DyCall::shared().last_time = 0;
  scene().magic().updateCallTime();
  ASSERT_TRUE(driver->tap(*scene().magic().uimap().find("Button_callOne")));
  driver->runUntil([] { return false; }, 260);
  EXPECT_EQ(sent(game_cmd::CLottery), 3);
  EXPECT_EQ(reveal(), nullptr);
  EXPECT_EQ(data().roleData().player_info().diamond, 5000 - 2520);
}

TEST_F(SummonRoad, MaterialDrawAndTimeLimitedDrawForAChosenServant) {
  ASSERT_NO_FATAL_FAILURE(logInAt(100));
  // Too few diamonds for a single draw: the buy-diamonds prompt, nothing sent.
  app::DyCall::shared().last_time = kSummonMondayNoon;
  scene().magic().updateCallTime();
  ASSERT_TRUE(driver->tap(*scene().magic().uimap().find("Button_callOne")));
  ASSERT_TRUE(shows("Button_N")) << "the buy-diamonds prompt";
  ASSERT_TRUE(driver->tap("Button_N"));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CLottery), 0);

  ASSERT_NO_FATAL_FAILURE(bringToFront(scene().material().uimap()));
  EXPECT_EQ(scene().carousel().frontCard(), app::SummonCarousel::kMaterial);
  const auto first = held(30023), second = held(30024);
  ASSERT_EQ(scene().weekday(), 1) << scene().serverNow();
  ASSERT_TRUE(driver->tap(*scene().material().uimap().find("Button_call")));
  driver->settle();
  ASSERT_EQ(sent(game_cmd::CLottery), 1) << first << " " << second << " " << app::DyCall::shared().isclick;
  ASSERT_NE(revealDone(), nullptr);
  EXPECT_EQ(held(30023), first - 5) << "Monday's row takes five of the first material";
  EXPECT_EQ(held(30024), second - 2);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 30023), first - 5);
  ASSERT_NO_FATAL_FAILURE(closeReveal());

  // The time-limited window the server announced runs; the head icon leads to the servant choice.
  EXPECT_EQ(app::DyCall::shared().limit_duration, kSummonMondayNoon + kLimitSeconds);
  ASSERT_NO_FATAL_FAILURE(bringToFront(scene().limit().uimap()));
  driver->screenshot("draws/summon_limit_card");
  ASSERT_TRUE(scene().limit().isOpen());
  const std::int64_t limitLeft = scene().limit().secondsLeft();
  engine::Director::instance().tickMeasured(5);
  EXPECT_EQ(scene().limit().secondsLeft(), limitLeft - 5) << "a long frame counts each of its seconds";
  EXPECT_TRUE(app::cell::isVisible(scene().limit().uimap(), "Text_remainTime"));
  EXPECT_FALSE(app::cell::isVisible(scene().limit().uimap(), "Image_lock"));
  ASSERT_TRUE(driver->tap(*scene().limit().uimap().find("Image_headIcon01")));
  driver->settle();
  auto* choose = dynamic_cast<app::ChooseLayer*>(driver->find("Node_servantChoose")->parent());
  ASSERT_NE(choose, nullptr);
  const auto& offered = app::DyCall::shared().limit_active_data;
  ASSERT_GE(offered.size(), 2u);
  choose->showPicked(offered[1]);
  driver->screenshot("draws/servant_choice");
  ASSERT_TRUE(driver->tap(*choose->uimap().find("Button_confirm")));
  driver->settle();
  ASSERT_EQ(app::DyCall::shared().chooseData.size(), 1u);
  EXPECT_EQ(app::DyCall::shared().chooseData.front(), offered[1]);

  const auto before = pets();
  ASSERT_TRUE(driver->tap(*scene().limit().uimap().find("Button_call")));
  ASSERT_NE(revealDone(), nullptr);
  EXPECT_EQ(sent(game_cmd::CLimitLottery), 1);
  ASSERT_EQ(app::DyCall::shared().CallData.size(), 1u);
  EXPECT_EQ(app::DyCall::shared().CallData.front().item_id, offered[1].hero_id);
  EXPECT_EQ(pets(), before + 1);
  EXPECT_EQ(pets(), serverPets());
}

// Without a time-limited summon on the server the card stays locked and sends nothing.
TEST_F(SummonRoad, WithNoTimeLimitedSummonRunningTheCardIsLocked) {
  ASSERT_NO_FATAL_FAILURE(logInAt(100, 0));
  EXPECT_EQ(app::DyCall::shared().limit_duration, 0);
  ASSERT_NO_FATAL_FAILURE(bringToFront(scene().limit().uimap()));
  driver->screenshot("draws/summon_limit_closed");
  EXPECT_FALSE(scene().limit().isOpen());
  EXPECT_TRUE(app::cell::isVisible(scene().limit().uimap(), "Image_lock"));
  EXPECT_FALSE(app::cell::isVisible(scene().limit().uimap(), "Text_remainTime"));
  ASSERT_TRUE(driver->tap(*scene().limit().uimap().find("Button_call")));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CLimitLottery), 0);
}

}  // namespace
