// The treasure info popup in the running client against the local server: opened from the
// robbing hub's treasure picture, the bonds that ask for the treasure (pets' bonds only), the
// drop places of its first fragment with their descriptions, and the go buttons' jumps.
#include "login/StageRoad.h"

#include "app/screens/Rob/RobBaojuInfoLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/Text.h"

namespace {

using app::RobBaojuInfoLayer;

class TreasureInfoRoad : public logintest::StageRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.player.info.set_level(40);
      o.player.info.set_guide(0);
    }}));
    driver->settle();
    ASSERT_NO_FATAL_FAILURE(enter("RobScene"));
    ASSERT_TRUE(driver->tap("Image_border"));
    ASSERT_TRUE(driver->runUntil([&] { return info() != nullptr; }, 60));
    driver->runUntil([] { return false; }, 30);
  }
  RobBaojuInfoLayer* info() { return dynamic_cast<RobBaojuInfoLayer*>(driver->find("RobBaojuInfoLayer")); }
  static std::string text(const app::UiMap& map, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(map.find(name));
    return label ? label->string() : "";
  }
  bool tapTab(int n) {
    engine::Node* tab = info()->uimap().find("Node_Friend_checkbox_" + std::to_string(n));
    engine::Node* normal = tab ? app::findBelow(*tab, "Image_checkbox_" + std::to_string(n) + "_1") : nullptr;
    return normal && driver->tap(*normal);
  }
};

TEST_F(TreasureInfoRoad, BondsOfPetsThenTheFragmentsDropPlaces) {
  ASSERT_EQ(info()->tab(), 1);
  // Two pets' bonds ask for the treasure; the third row of the table is no pet's (group 5).
  ASSERT_EQ(info()->rows().size(), 2u);
  EXPECT_EQ(text(info()->rows()[0], "Text_jieshao_2_N"), "焰鬃獅佩戴烈風之羽時，速度提升10%。");
  EXPECT_EQ(text(info()->rows()[0], "Text_name__2_N"), "烈風之羽");
  EXPECT_FALSE(info()->uimap().find("Text_no")->isVisible());
  EXPECT_TRUE(info()->uimap().find("Button_select")->isVisible());
  EXPECT_EQ(text(info()->uimap(), "Text_name_1_N"), "烈風之羽");
  driver->screenshot("arena/treasure-info-bonds");

  ASSERT_TRUE(tapTab(2));
  ASSERT_EQ(info()->tab(), 2);
  EXPECT_FALSE(info()->uimap().find("Button_select")->isVisible());
  EXPECT_EQ(text(info()->uimap(), "Text_name_1_N"), "烈風之羽·上") << "the first fragment";
  // In the table's order: any campaign stage, robbing, the mall with the item's name, the capsule machine.
  ASSERT_EQ(info()->rows().size(), 4u);
  EXPECT_EQ(text(info()->rows()[0], "Text_jieshao_N"), "在任意主線關卡中掉落");
  EXPECT_EQ(text(info()->rows()[1], "Text_name_1_N"), "奪寶");
  EXPECT_EQ(text(info()->rows()[2], "Text_jieshao_N"), "商城中可購買烈風之羽·上");
  driver->screenshot("arena/treasure-info-sources");

  // Robbing from the robbing hub itself enters the hub again.
  const std::size_t entered = driver->scenes().size();
  ASSERT_TRUE(driver->tap(*info()->rows()[1].find("Button_select")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->scenes().size() > entered; }, 300));
  EXPECT_EQ(driver->scenes().back(), "RobScene");
}

TEST_F(TreasureInfoRoad, AnyStageOpensTheCampaignMapWithoutAStage) {
  ASSERT_TRUE(tapTab(2));
  ASSERT_FALSE(info()->rows().empty());
  ASSERT_TRUE(driver->tap(*info()->rows()[0].find("Button_select")));
  EXPECT_TRUE(at("TollgateScene")) << driver->sceneName();
}

}  // namespace
