// The seven-day carnival in the running client against the local server, opened by the home
// screen's button on the sample account's third day: the login reward and the snap-up pack of
// the day, a mission of an earlier day claimed, a chest below its threshold previewed, a later
// day greyed, the countdown on the server clock and the home flag written on closing; and the
// two popups no screen opens (the newbie handbook and the older gift-code popup).
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Activity/ExchangeAwardLayer.h"
#include "app/screens/Activity/RaiderLayer.h"
#include "app/screens/Activity/SevenDayBox.h"
#include "app/screens/Activity/SevenDayLayer.h"
#include "app/screens/kit/UILayer.h"

#include "engine/director/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

template <class T>
T* popup() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  for (const auto& child : scene->children())
    if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
  return nullptr;
}

class SevenDayRoad : public logintest::GameRoad {
 protected:
  void start() {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.player.info.set_diamond(3000);
      o.clock = [this] { return now; };
    }}));
  }
  app::SevenDayLayer* carnival() { return popup<app::SevenDayLayer>(); }
  engine::Widget* widget(const std::string& name) { return dynamic_cast<engine::Widget*>(driver->find(name)); }
  bool shown(const std::string& name) { return driver->find(name) != nullptr; }
  // 10:00 of a server day (UTC+8).
  std::int64_t now = 1767225600 + 2 * 3600;
};

TEST_F(SevenDayRoad, TheCarnivalOfTheAccountsThirdDay) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(driver->tap("Button_seven_day"));
  ASSERT_TRUE(driver->runUntil([&] { return carnival() && carnival()->built(); }, 600));
  driver->settle();
  EXPECT_EQ(carnival()->edition(), 1);
  EXPECT_EQ(carnival()->shownDay(), 3);
  // To the end of account day 8 on the server clock (a second or two have ticked by).
  EXPECT_LE(carnival()->countdown(), 5 * 86400 + 14 * 3600);
  EXPECT_GE(carnival()->countdown(), 5 * 86400 + 14 * 3600 - 5);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_reward_time_num_N"))->string(),
            app::ServerTime::secondToHHMMSS(carnival()->countdown()));
  driver->screenshot("activities/seven_day_login");

  // Day 3's login reward, then its snap-up pack (90 diamonds).
  ASSERT_TRUE(driver->tap("Button_receive"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().sevenDays().loginTaken(3); }, 300));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_receive"); }, 300));
  EXPECT_FALSE(shown("Button_receive"));
  carnival()->selectTask(2);
  driver->settle();
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_original"))->string(), "原價：180");
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_now"))->string(), "現價：90");
  driver->screenshot("activities/seven_day_snap_up");
  const auto diamonds = driver->game().player().info.diamond();
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(driver->runUntil([&] { return shown("Image_buy"); }, 300));
  EXPECT_TRUE(driver->game().sevenDays().packBought(3));
  EXPECT_EQ(driver->game().player().info.diamond(), diamonds - 90);

  // Day 1's growth mission (level 25) is finished: its claim is the first row.
  carnival()->selectDay(1);
  carnival()->selectTask(3);
  ASSERT_TRUE(driver->runUntil([&] { return !carnival()->building() && !carnival()->rows().empty(); }, 120));
  driver->settle();
  driver->screenshot("activities/seven_day_missions");
  auto* claim = dynamic_cast<engine::Widget*>(carnival()->rows().front().find("Button_receive"));
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(claim->isBright());
  ASSERT_TRUE(driver->tap(*claim));
  ASSERT_TRUE(driver->runUntil([&] { return driver->game().sevenDays().missionState(3) == 2; }, 300));
  ASSERT_TRUE(driver->runUntil([&] {
    return !carnival()->building() && !carnival()->rows().empty() && carnival()->rows().back().find("Image_receive")->isVisible();
  }, 300)) << "the claimed row goes last";

  // Rows taken off the list and filled again read as freshly built ones.
  const auto texts = [&] {
    std::vector<std::string> all;
    for (const auto& row : carnival()->rows())
      for (const char* name : {"Text_task_N", "Text_task_num_N"})
        all.push_back(dynamic_cast<engine::Text*>(row.find(name))->string());
    return all;
  };
  const auto before = texts();
  for (int tab : {4, 3}) {
    carnival()->selectTask(tab);
    ASSERT_TRUE(driver->runUntil([&] { return !carnival()->building(); }, 120));
  }
  EXPECT_EQ(texts(), before);

  // One counting mission claimed: the first chest (10) only previews.
  EXPECT_EQ(carnival()->finished(), 1);
  const int asked = sent(game_cmd::CGetFiniMissNumReward);
  carnival()->tapChest(1);
  driver->settle();
  app::SevenDayBox* preview = nullptr;
  for (const auto& child : carnival()->children())
    if (auto* box = dynamic_cast<app::SevenDayBox*>(child.get())) preview = box;
  ASSERT_NE(preview, nullptr);
  // The count follows the score caption; the chest counts missions, not stars.
  EXPECT_EQ(dynamic_cast<engine::Text*>(preview->uimap().find("Text_dadao_N"))->string(), "積分：");
  EXPECT_EQ(dynamic_cast<engine::Text*>(preview->uimap().find("Text_jindu_N"))->string(), "1/10");
  EXPECT_EQ(sent(game_cmd::CGetFiniMissNumReward), asked);
  driver->screenshot("activities/seven_day_chest");

  // A later day: its login claim is greyed, and so are its missions, which take no tap.
  carnival()->selectDay(5);
  carnival()->selectTask(4);
  ASSERT_TRUE(driver->runUntil([&] { return !carnival()->building() && !carnival()->rows().empty(); }, 120));
  auto* greyed = dynamic_cast<engine::Widget*>(carnival()->rows().front().find("Button_receive"));
  ASSERT_NE(greyed, nullptr);
  EXPECT_FALSE(greyed->isBright());
  const int claims = sent(game_cmd::CGetSevenDayMissReward);
  ASSERT_TRUE(driver->tap(*greyed));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CGetSevenDayMissReward), claims);
  carnival()->selectTask(1);
  driver->settle();
  EXPECT_FALSE(widget("Button_receive")->isBright());

  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(driver->runUntil([&] { return carnival() == nullptr; }, 60));
}

TEST_F(SevenDayRoad, TheHandbookUnfoldsItsCategoriesAndPlacesItsJumps) {
  ASSERT_NO_FATAL_FAILURE(start());
  auto book = app::UILayer::show<app::RaiderLayer>(2);  // no screen opens it
  ASSERT_NE(book, nullptr);
  EXPECT_FLOAT_EQ(book->movetime(), 0.1f) << "0.3 s for the first unfolding only";
  // The cells of the category column, by kind, with where they are now.
  auto* column = dynamic_cast<engine::ScrollView*>(book->uimap().find("ScrollView_checkbox"));
  ASSERT_NE(column, nullptr);
  const auto cellsY = [&](const char* label) {
    std::vector<float> ys;
    if (engine::Node* holder = driver->find("Node_bigButton"))
      for (const auto& cell : holder->children())
        if (cell->childByName(label)) ys.push_back(cell->position().y);
    std::sort(ys.begin(), ys.end(), std::greater<>());
    return ys;
  };
  int frames = 0;
  driver->runUntil([&] { return ++frames >= 9; }, 20);  // 0.15 s: an opening on category 2 unfolds in 0.3 s
  ASSERT_EQ(cellsY("Text_subset_button_name_N").size(), 3u);
  EXPECT_GT(cellsY("Text_subset_button_name_N").back(), -120.0f - 3 * 67) << "still on its way down";
  driver->settle();
  EXPECT_EQ(book->category(), 2);
  EXPECT_TRUE(book->unfolded(2));
  EXPECT_EQ(book->subEntries(), 3u);
  // The categories below the second make room for its three sub-entries, which hang under it.
  EXPECT_EQ(cellsY("Text_button_name_N"), (std::vector<float>{-40, -120, -200 - 201, -280 - 201, -360 - 201}));
  EXPECT_EQ(cellsY("Text_subset_button_name_N"), (std::vector<float>{-120 - 67, -120 - 134, -120 - 201}));
  EXPECT_FLOAT_EQ(column->innerContainerSize().height, 562 + 201);
  EXPECT_FLOAT_EQ(driver->find("Node_bigButton")->position().y, 562 + 201);
  EXPECT_TRUE(dynamic_cast<engine::ScrollView*>(book->uimap().find("ScrollView_text"))->isBounceEnabled());
  EXPECT_EQ(book->jumps(), (std::array<int, 5>{0, 7, 0, 0, 0})) << "one jump id: slot 2";
  driver->screenshot("activities/handbook");
  book->chooseSubEntry(1);
  EXPECT_EQ(book->jumps(), (std::array<int, 5>{7, 8, 9, 0, 0})) << "three ids: slots 1 to 3";
  book->chooseSubEntry(2);
  EXPECT_EQ(book->jumps(), (std::array<int, 5>{})) << "no id, no button";
  book->toggleCategory();
  EXPECT_FALSE(book->unfolded(2));
  EXPECT_EQ(book->subEntries(), 0u);
  book->toggleCategory();
  EXPECT_TRUE(book->unfolded(2));
  book->chooseCategory(1);
  book->chooseSubEntry(2);
  EXPECT_EQ(book->jumps(), (std::array<int, 5>{0, 0, 0, 5, 6})) << "two ids: slots 4 and 5, the first in 4";
  book->chooseCategory(3);  // no sub-entries
  driver->settle();
  EXPECT_EQ(book->subEntries(), 0u);
  EXPECT_TRUE(cellsY("Text_subset_button_name_N").empty()) << "folded away and removed";
  EXPECT_EQ(cellsY("Text_button_name_N"), (std::vector<float>{-40, -120, -200, -280, -360})) << "nothing moves";
  EXPECT_FLOAT_EQ(column->innerContainerSize().height, 562);
  EXPECT_EQ(book->jumps(), (std::array<int, 5>{0, 107, 0, 0, 0}));
  EXPECT_TRUE(shown("Button_skip_02"));
  // A jump goes through the navigation table: 107 is the shop.
  ASSERT_TRUE(driver->tap("Button_skip_02"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "ShopScene"; }, 600)) << driver->sceneName();
}

TEST_F(SevenDayRoad, TheOlderGiftCodePopupShowsARefusalAndClosesOnAcceptance) {
  ASSERT_NO_FATAL_FAILURE(start());
  auto gift = app::UILayer::show<app::ExchangeAwardLayer>();  // no screen opens it
  ASSERT_NE(gift, nullptr);
  driver->settle();
  driver->screenshot("activities/gift_code_popup");
  // A popup of the base: over the whole screen, dimmed, so the screen under it neither shows
  // through nor reacts.
  EXPECT_EQ(gift->contentSize().width, engine::Director::instance().visibleSize().width);
  EXPECT_EQ(gift->contentSize().height, engine::Director::instance().visibleSize().height);
  EXPECT_EQ(static_cast<int>(gift->backgroundOpacity()), 178);
  ASSERT_TRUE(driver->tap("Button_exchange"));
  EXPECT_EQ(sent(game_cmd::CPackCodeReward), 0) << "an empty code is not sent";
  auto* field = dynamic_cast<engine::TextField*>(driver->find("TextField_1"));
  field->setString("NO-SUCH-CODE");
  ASSERT_TRUE(driver->tap("Button_exchange"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal's text";
  EXPECT_NE(popup<app::ExchangeAwardLayer>(), nullptr) << "kept for another code";
  ASSERT_TRUE(driver->answer("Button_OK"));
  const auto held = driver->game().goods().count(devserver::PlayerGoods::kItem, 10001);
  field->setString("WELCOME");
  ASSERT_TRUE(driver->tap("Button_exchange"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::ExchangeAwardLayer>() == nullptr; }, 300));
  EXPECT_FALSE(driver->alertShown()) << "an accepted code is no message";
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kItem, 10001), held + 5);
}

}  // namespace
