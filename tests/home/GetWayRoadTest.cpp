// The where-to-get popup as the kit's cells and item details open it, against the local server's
// stage records: its sources, their order, the locked ones and the jumps.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/Home/GetWayLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using logintest::ClientDriver;

class GetWayRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<ClientDriver>();
    driver->game().player().info.set_guide(0);
    driver->game().tollgates().recordWin(40003, 3);  // won, tries left; 40004 not won yet
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }

  app::GetWayLayer* open(std::int64_t item, int kind) {
    app::uiKit().openGetWay(item, kind);
    driver->runUntil([&] { return driver->find("GetWayLayer") != nullptr; }, 120);
    driver->settle();
    return dynamic_cast<app::GetWayLayer*>(driver->find("GetWayLayer"));
  }
  engine::Node* below(engine::Node& node, const std::string& name) { return app::findBelow(node, name); }
  std::string text(engine::Node& node, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(below(node, name));
    return label ? label->string() : "<none>";
  }
  // The list rows in list order (the scroll view's children, top first).
  std::vector<engine::Node*> rows(app::GetWayLayer& popup) {
    std::vector<engine::Node*> out;
    auto* inner = below(popup, "ScrollView_gain");
    if (!inner) return out;
    // A row is the node holding a go button.
    std::function<void(engine::Node&)> collect = [&](engine::Node& n) {
      for (const auto& child : n.children()) {
        if (child->name() == "Button_gain") out.push_back(&n);
        else collect(*child);
      }
    };
    collect(*inner);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->position().y > b->position().y; });
    return out;
  }

  std::unique_ptr<ClientDriver> driver;
};

TEST_F(GetWayRoad, SourcesOfAnItemInTheirOrderWithLockedStagesWithoutAGoButton) {
  auto* popup = open(10001, static_cast<int>(app::Define::Reward_Type::RW_PROP));
  ASSERT_NE(popup, nullptr);
  std::vector<std::pair<int, std::int64_t>> order;
  for (const auto& s : popup->sources()) order.emplace_back(s.kind, s.arg);
  const std::vector<std::pair<int, std::int64_t>> expected = {{13, 1}, {8, 1}, {3, 2}, {1, 40003}, {1, 0}, {1, 40004}};
  ASSERT_EQ(order, expected);
  const auto list = rows(*popup);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(text(*list[0], "Text_way_N"), "點金手");
  const std::string potion = driver->client().link().data().config().row("st_prop", 10001).text("name");
  EXPECT_NE(text(*list[2], "Text_introduce_N").find(potion), std::string::npos);  // the mall names the item
  EXPECT_EQ(text(*list[3], "Text_introduce_N"), "在「山丘入口」中掉落");
  EXPECT_TRUE(below(*list[3], "Text_way_num_N")->isVisible());
  EXPECT_NE(text(*list[3], "Text_way_num_N").find("/5"), std::string::npos);
  EXPECT_FALSE(below(*list[4], "Text_way_num_N")->isVisible());  // any stage: no tries
  EXPECT_EQ(text(*list[4], "Text_introduce_N"), app::kitText("getway", "all"));
  EXPECT_TRUE(below(*list[4], "Button_gain")->isVisible());
  EXPECT_FALSE(below(*list[5], "Button_gain")->isVisible());  // not won yet
  EXPECT_TRUE(below(*list[5], "Text_close")->isVisible());
  EXPECT_FALSE(below(*popup, "Node_yincang")->isVisible());
  ASSERT_TRUE(driver->screenshot("home/get_way"));

  // The gold hand opens its activity page over the scene and closes the popup.
  ASSERT_TRUE(driver->tap(*below(*list[0], "Button_gain")));
  driver->settle();
  EXPECT_EQ(driver->find("GetWayLayer"), nullptr);
}

TEST_F(GetWayRoad, GoldShortShowsTheGoldHeldAndAnItemWithoutSourcesShowsTheNotice) {
  auto* gold = open(1, static_cast<int>(app::Define::Item_Type::ITEM));
  ASSERT_NE(gold, nullptr);
  const auto held = driver->client().link().data().roleData().player_info().gold;
  EXPECT_EQ(text(*gold, "Text_have_num_N"), "擁有：" + std::to_string(held));
  EXPECT_TRUE(below(*gold, "Node_yincang")->isVisible());
  gold->close();

  // A stage jump starts from a clean navigation record and records the stage as its data.
  auto* potion = open(10001, static_cast<int>(app::Define::Reward_Type::RW_PROP));
  ASSERT_NE(potion, nullptr);
  app::FastGoHelper::shared().nCurGotoType = 12;  // a jump left over from elsewhere
  potion->goTo(potion->sources()[3]);
  EXPECT_TRUE(app::FastGoHelper::shared().isDirectlyGotoType());
  EXPECT_EQ(app::FastGoHelper::shared().nCurGotoType, 111);
  EXPECT_EQ(app::FastGoHelper::shared().nCurData, 40003);
}

}  // namespace
