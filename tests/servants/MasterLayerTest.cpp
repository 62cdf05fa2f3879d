// The master screen over the packaged tables and texts: browsing the held masters, the phase
// tab's chips and star-up, the curse tab's choice and upgrade with their refusals in order,
// the replies changing the record they were sent for; and its pictures.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Master/MasterLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <gtest/gtest.h>

namespace {

using app::MasterLayer;
namespace Define = app::Define;

constexpr int kChip = static_cast<int>(Define::Item_Type::CHIP);
constexpr int kItem = static_cast<int>(Define::Item_Type::ITEM);
// The packaged master chips: 2005 for master 1, 2006 for 2, 2007 for 3.
constexpr std::int64_t kChipOf[] = {0, 2005, 2006, 2007, 2008};

class MasterScreens : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().level = 35;
    model->roleData().player_info().gold = 100000;
    // Sorted by level, then id: 1 (30), 3 (30), 2 (24).
    addMaster(1, 30, 3, 2);
    addMaster(2, 24, 2, 1);
    addMaster(3, 30, 1, 1);
    app::ServantServices services;
    services.config = &uikit::packagedConfig();
    services.data = model.get();
    services.masters = &masters;
    app::ServantServices::install(services);
    hold(kItem, MasterLayer::curseItem(), 10);
    hold(kItem, Define::LING_ZHOU_ID, 7);
  }
  void TearDown() override {
    scene->removeAllChildren();
    app::ServantServices::install({});
    UiKitDataTest::TearDown();
  }
  void addMaster(int id, int level, int star, int inUse) {
    app::MasterInfo m;
    m.master_id = id;
    m.master_level = level;
    m.master_star = star;
    m.curse_star = inUse;
    m.curse_skill_levels.assign(static_cast<std::size_t>(star), 1);
    masters.addMasterProto(m);
  }
  std::shared_ptr<MasterLayer> open(int id) {
    auto layer = app::UILayer::show<MasterLayer>(id);
    seconds(0.4f);
    return layer;
  }
  static engine::Node* below(MasterLayer& layer, const char* tab, const std::string& name) {
    engine::Node* node = layer.uimap().find(tab);
    return node ? app::findBelow(*node, name) : nullptr;
  }
  static bool shown(engine::Node* node) { return node != nullptr && node->isVisible(); }
  static std::string label(engine::Node* node) {
    auto* text = dynamic_cast<engine::Text*>(node);
    return text ? text->string() : "<none>";
  }
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  std::string lastBody(std::uint32_t cmd) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->cmd == cmd) return it->body;
    return "";
  }
  template <class Reply>
  void answer(std::uint32_t cmd, int ret) {
    Reply reply;
    reply.set_ret(ret);
    ASSERT_TRUE(this->reply(cmd, reply));
    seconds(0.1f);
  }

  app::DyMaster masters;
};

TEST_F(MasterScreens, ArrowsStepThroughTheHeldMastersInTheirSortedOrder) {
  auto layer = open(3);
  EXPECT_EQ(layer->masterIndex(), 2) << "1 and 3 share level 30; 3 comes second";
  EXPECT_TRUE(shown(layer->uimap().find("Button_left")));
  EXPECT_TRUE(shown(layer->uimap().find("Button_right")));
  layer->step(1);
  EXPECT_EQ(layer->masterId(), 2);
  EXPECT_FALSE(shown(layer->uimap().find("Button_right")));
  EXPECT_EQ(label(layer->uimap().find("Text_Name_N")), tableText("st_master", 2));
  EXPECT_EQ(layer->curseSelection(), 1) << "the new master's curse in use";
  scene->removeAllChildren();

  app::DyMaster alone;
  app::MasterInfo only;
  only.master_id = 2;
  only.master_star = 1;
  only.curse_star = 1;
  alone.addMasterProto(only);
  app::ServantServices services = app::ServantServices::current();
  services.masters = &alone;
  app::ServantServices::install(services);
  layer = open(2);
  EXPECT_FALSE(shown(layer->uimap().find("Button_left")));
  EXPECT_FALSE(shown(layer->uimap().find("Button_right")));
}

TEST_F(MasterScreens, ThePhaseTabOffersTheStarUpExactlyWithTheChipsItNeeds) {
  // Master 2 at 2 stars needs the pieces of star 3 (40).
  struct Case {
    std::int64_t held;
    bool starUp;
  };
  for (const Case c : {Case{40, true}, Case{39, false}}) {
    hold(kChip, kChipOf[2], c.held);
    auto layer = open(2);
    EXPECT_EQ(label(below(*layer, "ProjectNode_xiangxing", "Text_fenzi_N")), std::to_string(c.held));
    EXPECT_EQ(label(below(*layer, "ProjectNode_xiangxing", "Text_fenmu_N")), "40");
    EXPECT_EQ(shown(below(*layer, "ProjectNode_xiangxing", "Button_upgradeStar")), c.starUp) << c.held;
    EXPECT_EQ(shown(below(*layer, "ProjectNode_xiangxing", "Button_getFragment")), !c.starUp) << c.held;
    EXPECT_EQ(label(below(*layer, "ProjectNode_xiangxing", "Text_attribute02")), "8%") << "master 2 at 2 stars, career 2";
    scene->removeAllChildren();
  }
  // At 5 stars the button stays, drawn inactive; the need shown is that of star 5.
  masters.master(1)->master_star = 5;
  auto layer = open(1);
  auto* upgrade = dynamic_cast<engine::Widget*>(below(*layer, "ProjectNode_xiangxing", "Button_upgradeStar"));
  ASSERT_NE(upgrade, nullptr);
  EXPECT_TRUE(upgrade->isVisible());
  EXPECT_FALSE(upgrade->isBright());
  EXPECT_FALSE(shown(below(*layer, "ProjectNode_xiangxing", "Button_getFragment")));
  EXPECT_EQ(label(below(*layer, "ProjectNode_xiangxing", "Text_fenmu_N")), "150");
  layer->upgradeStarTouch();
  EXPECT_EQ(toast(), text("masterui", "star_max"));
  EXPECT_EQ(sentOf(game_cmd::CUpdateMasterStar), 0);
}

TEST_F(MasterScreens, AStarUpRaisesTheStarOpensItsCurseAtLevelOneAndTellsTheList) {
  hold(kChip, kChipOf[2], 40);
  listenTo(app::QelEvent::MasterUpdate);
  auto layer = open(2);
  layer->upgradeStarTouch();
  ASSERT_EQ(sentOf(game_cmd::CUpdateMasterStar), 1);
  EXPECT_NE(lastBody(game_cmd::CUpdateMasterStar).find("master_id: 2"), std::string::npos);

  answer<pro_hero::SUpdateMasterStar>(game_cmd::SUpdateMasterStar, error_message::CHIP_NOTENOUGH);
  EXPECT_EQ(errors.back(), error_message::CHIP_NOTENOUGH);
  EXPECT_EQ(masters.master(2)->master_star, 2) << "a refusal changes nothing";

  layer->upgradeStarTouch();
  answer<pro_hero::SUpdateMasterStar>(game_cmd::SUpdateMasterStar, error_message::SUCCESS);
  const app::MasterInfo& raised = *masters.master(2);
  EXPECT_EQ(raised.master_star, 3);
  ASSERT_GE(raised.curse_skill_levels.size(), 3u);
  EXPECT_EQ(raised.curse_skill_levels[2], 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string(app::QelEvent::MasterUpdate)), 1);
  layer->seletct(MasterLayer::TAB_INDEX_LZ);
  layer->selectCurse(3);
  EXPECT_EQ(layer->curseSelection(), 3) << "position 3 opened with the star";
}

TEST_F(MasterScreens, CurseChoiceNeedsTheStarsAndAnotherPosition) {
  auto layer = open(1);  // 3 stars, curse 2 in use
  layer->seletct(MasterLayer::TAB_INDEX_LZ);
  EXPECT_TRUE(shown(below(*layer, "ProjectNode_lingzhou", "Button_change")));
  layer->selectCurse(4);
  EXPECT_EQ(toast(), text("masterui", "master_star_short"));
  EXPECT_EQ(layer->curseSelection(), 2) << "the selection stays";
  engine::Node* fourth = below(*layer, "ProjectNode_lingzhou", "ProjectNode_zhouhen04");
  ASSERT_NE(fourth, nullptr);
  EXPECT_TRUE(shown(app::findBelow(*fourth, "Text_XstarOpen")));
  EXPECT_TRUE(dynamic_cast<engine::ImageView*>(app::findBelow(*fourth, "Image_skillIcon"))->isGrey());

  layer->changeTouch();
  EXPECT_EQ(toast(), text("masterui", "choose_other_skill"));
  layer->selectCurse(3);
  layer->changeTouch();
  ASSERT_EQ(sentOf(game_cmd::CChooseCurseSkill), 1);
  EXPECT_NE(lastBody(game_cmd::CChooseCurseSkill).find("star: 3"), std::string::npos);
  answer<pro_hero::SChooseCurseSkill>(game_cmd::SChooseCurseSkill, error_message::SUCCESS);
  EXPECT_EQ(masters.master(1)->curse_star, 3);
  EXPECT_EQ(toast(), text("masterui", "change_skill_success"));
  engine::Node* third = below(*layer, "ProjectNode_lingzhou", "ProjectNode_zhouhen03");
  EXPECT_TRUE(shown(app::findBelow(*third, "Image_inUse")));
  scene->removeAllChildren();

  layer = open(3);  // one star: nothing to change to
  layer->seletct(MasterLayer::TAB_INDEX_LZ);
  EXPECT_FALSE(shown(below(*layer, "ProjectNode_lingzhou", "Button_change")));
}

TEST_F(MasterScreens, TheCurseUpgradeChecksGoldItemMasterLevelAndPlayerLevelInThatOrder) {
  // Curse 2 of master 1 (st_learn 9012): 4000 gold + 800 a level, master level 10 + 1 a level.
  struct Case {
    const char* what;
    std::int64_t gold;
    std::int64_t items;
    int masterLevel;
    int playerLevel;
    int curseLevel;
    std::string toast;
    bool sends, goldOffer, itemAlert;
  };
  const Case cases[] = {
      {"gold short", 3999, 10, 30, 35, 1, "", false, true, false},
      {"no upgrade item", 4000, 0, 30, 35, 1, "", false, false, true},
      {"master level short", 4800, 1, 10, 35, 2, text("masterui", "master_level_short"), false, false, false},
      {"curse at the player's level", 100000, 1, 40, 3, 3, text("masterui", "lz_level_must_short_role"), false, false, false},
      {"every check passes", 4000, 1, 10, 35, 1, "", true, false, false},
  };
  for (const Case& c : cases) {
    sent.clear();
    getWays.clear();
    model->roleData().player_info().gold = c.gold;
    model->roleData().player_info().level = c.playerLevel;
    hold(kItem, MasterLayer::curseItem(), c.items);
    masters.master(1)->master_level = c.masterLevel;
    masters.master(1)->curse_skill_levels[1] = c.curseLevel;
    auto layer = open(1);
    layer->seletct(MasterLayer::TAB_INDEX_LZ);
    layer->strengthenTouch();
    seconds(0.1f);
    EXPECT_EQ(sentOf(game_cmd::CUpgradeCurseSkill), c.sends ? 1 : 0) << c.what;
    EXPECT_EQ(onScene<app::ImageAlert>().size(), c.goldOffer ? 1u : 0u) << c.what << ": the gold-buying prompt";
    EXPECT_TRUE(getWays.empty()) << c.what << ": no how-to-get popup before the alert is answered";
    EXPECT_EQ(app::Alert::curr_aler_uimap() != nullptr, c.itemAlert) << c.what;
    if (!c.toast.empty()) {
      EXPECT_EQ(toast(), c.toast) << c.what;
    }
    if (c.sends) {
      EXPECT_NE(lastBody(game_cmd::CUpgradeCurseSkill).find("curse_star: 2"), std::string::npos);
    }
    scene->removeAllChildren();
  }
}

TEST_F(MasterScreens, AReplyRaisesTheMasterItWasSentForEvenAfterBrowsing) {
  auto layer = open(1);
  layer->seletct(MasterLayer::TAB_INDEX_LZ);
  EXPECT_EQ(label(below(*layer, "ProjectNode_lingzhou", "Text_consume_01")), "x4000");
  layer->strengthenTouch();
  ASSERT_EQ(sentOf(game_cmd::CUpgradeCurseSkill), 1);
  layer->step(1);  // now master 3 shows
  answer<pro_hero::SUpgradeCurseSkill>(game_cmd::SUpgradeCurseSkill, error_message::SUCCESS);
  EXPECT_EQ(masters.master(1)->curse_skill_levels[1], 2) << "master 1's curse 2";
  EXPECT_EQ(masters.master(3)->curse_skill_levels[0], 1) << "the master on show is untouched";
  layer->step(-1);
  EXPECT_EQ(label(below(*layer, "ProjectNode_lingzhou", "Text_consume_01")), "x4800") << "the cost of level 2";
}

// Each picture is of master 1 as set up (3 stars, curse 2 in use, 60 of its chips held), which
// each tab is checked to show.
TEST_F(MasterScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("servants");
  ASSERT_TRUE(shooter.ready());
  hold(kChip, kChipOf[1], 60);
  const auto run = [this](float s) { seconds(s); };
  const auto tabsShown = [](MasterLayer& layer) {
    return std::vector<bool>{shown(layer.uimap().find("ProjectNode_xiangxing")), shown(layer.uimap().find("ProjectNode_skilUpgrade")),
                             shown(layer.uimap().find("ProjectNode_lingzhou"))};
  };
  std::shared_ptr<MasterLayer> layer;
  shooter.shoot(*scene, "servants/MasterLayer_phase", [&] { layer = open(1); }, run, 0.6f);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(tabsShown(*layer), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(label(layer->uimap().find("Text_Name_N")), tableText("st_master", 1));
  EXPECT_EQ(label(below(*layer, "ProjectNode_xiangxing", "Text_fenzi_N")), "60") << "the chips held";
  EXPECT_FALSE(shown(layer->uimap().find("Button_left"))) << "master 1 comes first";
  EXPECT_TRUE(shown(layer->uimap().find("Button_right")));

  shooter.shoot(*scene, "servants/MasterLayer_skill", [&] {
    layer = open(1);
    layer->seletct(MasterLayer::TAB_INDEX_SKILL);
  }, run, 0.6f);
  EXPECT_EQ(tabsShown(*layer), (std::vector<bool>{false, true, false}));
  const app::Row master = uikit::packagedConfig().row("st_master", 1);
  EXPECT_EQ(label(below(*layer, "ProjectNode_skilUpgrade", "Text_masterName_N")), master.text("name"));
  EXPECT_EQ(label(below(*layer, "ProjectNode_skilUpgrade", "Text_skillName_N")),
            uikit::packagedConfig().row("st_learn", master.integer("skill")).text("name"));

  shooter.shoot(*scene, "servants/MasterLayer_curse", [&] {
    layer = open(1);
    layer->seletct(MasterLayer::TAB_INDEX_LZ);
  }, run, 0.6f);
  EXPECT_EQ(tabsShown(*layer), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(layer->curseSelection(), 2) << "the curse in use";
  for (int position = 1; position <= 3; ++position) {
    engine::Node* curse = below(*layer, "ProjectNode_lingzhou", "ProjectNode_zhouhen0" + std::to_string(position));
    ASSERT_NE(curse, nullptr) << position;
    EXPECT_EQ(shown(app::findBelow(*curse, "Image_inUse")), position == 2) << "curse " << position;
  }
}

}  // namespace
