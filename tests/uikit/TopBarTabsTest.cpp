/*
 * Tests the top bar and the two kinds of tab group by building them in a scene, tapping their
 * nodes and checking what was called. For the bar, the shared route table is filled with recorders
 * that write into the fixture, so a tap shows up as an entry in a list or a count instead of
 * opening a real screen. The tab tests need no game data and build plain pictures to tap.
 * Selection indexes count from 1 in both groups, while the picture lists behind them count from 0.
 */
#include "UiKitData.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/PublicTopNode.h"

#include "engine/ui/ImageView.h"

namespace {

using app::ImageCheckBox;
using app::PublicTopNode;
using app::RadioImageGroup;
namespace cell = app::cell;

// Bar tests share global state, the route table and the shop flag, so both are put back after each
// test.
class TopBarTest : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    app::KitRoutes& routes = app::kitRoutes();
    // Starts from an empty table, leaving the platform and developer routes unset unless a test
    // sets them.
    routes = {};
    routes.enterScene = [this](std::string_view scene) { scenes.emplace_back(scene); };
    routes.showProfile = [this] { ++profiles; };
    routes.addEnergy = [this] { roads.push_back("energy"); };
    routes.addVigor = [this] { roads.push_back("vigor"); };
    routes.showRecharge = [this] { roads.push_back("recharge"); };
    routes.sendDailyActivityMsg = [this](int type) { roads.push_back("activity " + std::to_string(type)); };
  }
  void TearDown() override {
    // The recorders hold this fixture's pointer, so they must be dropped before it goes. The shop
    // flag is cleared too, in case a test stopped before a bar used it up.
    app::kitRoutes() = {};
    PublicTopNode::is_storeNode = false;
    UiKitDataTest::TearDown();
  }
  std::shared_ptr<PublicTopNode> bar() {
    auto top = PublicTopNode::create();
    scene->addChild(top->rootNode());
    return top;
  }
  // Calls are kept in the order they came, so a test can compare the whole list and catch an extra
  // call as well as a missing one.
  std::vector<std::string> scenes, roads;
  int profiles = 0;
};

TEST_F(TopBarTest, AmountsFollowTheCurrencyEventWhileShown) {
  model->roleData().player_info().gold = 12345;
  model->roleData().player_info().diamond = 80;
  model->roleData().player_info().energy = 60;
  auto top = bar();
  app::UiMap& map = top->uimap();
  // Coins are shortened by a formatter that also takes the platform, while the diamonds below are
  // written in full.
  EXPECT_EQ(cell::textOf(map, "Text_coinAmount_N"), app::getCurrencyString(12345, app::global::info().platform));
  EXPECT_EQ(cell::textOf(map, "Text_diamondAmount_N"), "80");
  EXPECT_EQ(cell::textOf(map, "Text_powerFenzi_N"), "60");
  EXPECT_EQ(cell::textOf(map, "Text_powerFenmu_N"), "100");  // the fixed table value
  EXPECT_EQ(cell::textOf(map, "Text_JLFenmu_N"), "30");

  // Writing the record alone doesn't touch the label; the event makes the bar read it again.
  model->roleData().player_info().diamond = 90;
  app::global::QelEventCenter().DispichEvent(app::QelEvent::GCEchange);
  EXPECT_EQ(cell::textOf(map, "Text_diamondAmount_N"), "90");

  // Holding the root keeps the nodes alive once the scene lets go, so the label can still be read.
  const engine::NodePtr root = top->rootNode();
  root->removeFromParent();
  model->roleData().player_info().diamond = 100;
  app::global::QelEventCenter().DispichEvent(app::QelEvent::GCEchange);
  EXPECT_EQ(cell::textOf(map, "Text_diamondAmount_N"), "90") << "a bar off the scene no longer listens";
}

// Below a thousand the number stands as it is; above, it is rounded to one decimal, not cut. 1999
// is 1.999 thousand and becomes 2.0k, and 12345 becomes 12.3k.
TEST_F(TopBarTest, ShortAmountTexts) {
  const struct {
    long long n;
    const char* text;
  } cases[] = {{999, "999"}, {1999, "2.0k"}, {12345, "12.3k"}, {1500000, "1.5m"}};
  for (const auto& c : cases) EXPECT_EQ(PublicTopNode::getNumberString(c.n), c.text) << c.n;
}

TEST_F(TopBarTest, ButtonsLeadToTheirRoads) {
  auto top = bar();
  app::UiMap& map = top->uimap();
  // Lets the boxes finish sliding in, so that the taps land on them at their shown places.
  seconds(0.3f);
  tap(map.at("Button_back"));  // no back action: only the sound
  int backs = 0;
  top->onBackTouch([&backs] { ++backs; });
  tap(map.at("Button_back"));
  EXPECT_EQ(backs, 1);
  for (const char* button : {"Button_buyPower", "Button_buyJL", "Button_buyCoin", "Button_buyDiamond"}) tap(map.at(button));
  EXPECT_EQ(roads, (std::vector<std::string>{"energy", "vigor", "activity 22", "recharge"}));
  // With no platform or developer route set, the energy icon opens the profile like the other
  // three, which makes four.
  for (const char* icon : {"Image_coin", "Image_diamond", "Image_JL", "Image_power"}) tap(map.at(icon));
  EXPECT_EQ(profiles, 4);
  EXPECT_TRUE(scenes.empty());
}

TEST_F(TopBarTest, EnergyIconOpensTheCheatConsoleOnlyInDeveloperBuilds) {
  const struct {
    const char* platform;
    bool developer;
    bool cheat;
  } cases[] = {{"windows", true, true}, {"windows", false, false}, {"linux", true, true}, {"android", false, false}};
  for (const auto& c : cases) {
    scenes.clear();
    profiles = 0;
    // The routes hold `c` by reference. It names an element of the table, which lives until the
    // test body ends.
    app::kitRoutes().platformName = [&c] { return std::string(c.platform); };
    app::kitRoutes().developerBuild = [&c] { return c.developer; };
    auto top = bar();
    seconds(0.3f);
    tap(top->uimap().at("Image_power"));
    // The whole list is compared, so the console must be entered exactly once, and then the
    // profile must stay closed.
    EXPECT_EQ(scenes == std::vector<std::string>{"CheatScene"}, c.cheat) << c.platform << c.developer;
    EXPECT_EQ(profiles, c.cheat ? 0 : 1) << c.platform << c.developer;
    // Takes this case's bar away so that the next tap can't meet two bars in the same place.
    top->rootNode()->removeFromParent();
  }
}

// The boxes come down from above: at 0.1 s the first is within half a point of its place while the
// last is still more than a point over it. By 0.2 s the last has landed too, and hiding takes both
// back within another 0.2 s.
TEST_F(TopBarTest, BoxesSlideInAtBuildAndOutOnRequest) {
  auto top = bar();
  engine::Node& gold = top->uimap().at("Image_coin");
  engine::Node& vigor = top->uimap().at("Image_JL");
  EXPECT_EQ(gold.position().y, PublicTopNode::kHiddenY);
  seconds(0.1f);
  EXPECT_NEAR(gold.position().y, PublicTopNode::kShownY, 0.5f);
  EXPECT_GT(vigor.position().y, PublicTopNode::kShownY + 1) << "the last box starts 0.03 s later";
  seconds(0.1f);
  EXPECT_NEAR(vigor.position().y, PublicTopNode::kShownY, 0.01f);
  top->hideWithEffect();
  seconds(0.2f);
  EXPECT_NEAR(gold.position().y, PublicTopNode::kHiddenY, 0.01f);
  EXPECT_NEAR(vigor.position().y, PublicTopNode::kHiddenY, 0.01f);
}

TEST_F(TopBarTest, ShopBarMovesItsCurrencyBoxInPlaceOfEnergy) {
  // The flag is static and read when a bar is built, so it has to be set before the call. The
  // build clears it, or the next bar would become a shop bar as well.
  PublicTopNode::is_storeNode = true;
  auto top = bar();
  EXPECT_FALSE(PublicTopNode::is_storeNode) << "consumed by the build without a node";
  ASSERT_TRUE(top->isShopBar());
  top->updateTop();
  top->hideTL();
  EXPECT_FALSE(cell::isVisible(top->uimap(), "Image_moneyIcon"));
}

class TabsTest : public uikit::UiKitTest {
 protected:
  std::shared_ptr<engine::ImageView> picture() {
    auto image = std::make_shared<engine::ImageView>();
    image->setContentSize({80, 40});
    // Whole-number division gives each two pictures in a row the same place: the first two stand
    // at x 100, the next two at 200. The two pictures of a tab thus overlap, and at 80 points wide
    // they stay 20 clear of the next tab.
    image->setPosition({100.f + 100.f * static_cast<float>(pictures.size() / 2), 300});
    scene->addChild(image);
    pictures.push_back(image);
    return image;
  }
  std::vector<ImageCheckBox::TabPair> tabs(int n) {
    std::vector<ImageCheckBox::TabPair> list;
    // The pairs hold bare pointers; `pictures` and the scene own the nodes and must outlast the
    // group.
    for (int i = 0; i < n; ++i) list.push_back({picture().get(), picture().get()});
    return list;
  }
  std::vector<std::shared_ptr<engine::ImageView>> pictures;
};

TEST_F(TabsTest, TabCallbackHearsChangesOnlyAndSeesThePreviousIndex) {
  ImageCheckBox::GroupPtr group;
  std::vector<std::pair<int, int>> heard;  // new index, stored index at the call
  // The callback reads `group` when it is called, so the variable is declared first and captured
  // by reference. It is null until initGroup returns, so no call may come from inside initGroup.
  group = ImageCheckBox::initGroup(tabs(3), [&](int index) { heard.emplace_back(index, group->select_index); });
  ImageCheckBox::setSelectIndex(*group, 1);
  ImageCheckBox::setSelectIndex(*group, 1);
  // One call for two identical selections. The pair 1, 0 shows that the group starts with 0,
  // nothing selected, and stores the new index only after the callback returns.
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_TRUE(group->imgs[0].select->isVisible());
  EXPECT_FALSE(group->imgs[0].normal->isVisible());
  EXPECT_TRUE(group->imgs[1].normal->isVisible());
  EXPECT_FALSE(group->imgs[1].select->isVisible());

  // Selects without telling the callback. That the index was stored all the same shows in the pair
  // 3, 2 after the later tap.
  ImageCheckBox::setSelectIndexEx(*group, 2);
  EXPECT_EQ(heard.size(), 1u);
  tap(*group->imgs[1].select);  // the selected tab
  EXPECT_EQ(heard.size(), 1u);
  tap(*group->imgs[2].normal);
  EXPECT_EQ(heard.back(), (std::pair<int, int>{3, 2}));

  // With touch off, the tap on the first tab changes nothing and the index stays at 3.
  ImageCheckBox::setTouchEnabled(group->imgs, false);
  tap(*group->imgs[0].normal);
  EXPECT_EQ(group->select_index, 3);

  ImageCheckBox::setSelectIndex(*group, 9);  // outside the list: none selected, still stored
  EXPECT_EQ(group->select_index, 9);
  for (const auto& tab : group->imgs) EXPECT_FALSE(tab.select->isVisible());
}

// The false is passed both when the group is made and when a tab is selected.
TEST_F(TabsTest, HideNormalFalseKeepsBothPicturesOfTheSelectedTab) {
  auto group = ImageCheckBox::initGroup(tabs(2), {}, false);
  ImageCheckBox::setSelectIndex(*group, 2, false);
  EXPECT_TRUE(group->imgs[1].normal->isVisible());
  EXPECT_TRUE(group->imgs[1].select->isVisible());
}

// Unlike the tabs above, a radio group reports a selection even when the index is already the
// selected one.
TEST_F(TabsTest, RadioCallbackHearsEverySelection) {
  std::vector<engine::Node*> items;
  std::vector<std::shared_ptr<engine::Node>> keep;
  for (int i = 1; i <= 3; ++i) {
    auto item = engine::Node::create();
    item->setPosition({200.f * static_cast<float>(i), 200});
    for (const char* format : {"Image_frame_%02d_normal", "Image_frame_%02d_press"}) {
      auto image = std::make_shared<engine::ImageView>();
      char name[64];
      // Fills the item's number into the name with two digits, so item 1 gets
      // Image_frame_01_normal and Image_frame_01_press. The group is given the same patterns, so
      // the names must be set before it is built.
      std::snprintf(name, sizeof name, format, i);
      image->setName(name);
      image->setContentSize({60, 60});
      item->addChild(image);
    }
    scene->addChild(item);
    items.push_back(item.get());
    keep.push_back(item);
  }
  std::vector<int> heard;
  auto radio = RadioImageGroup::initWithFormatNames(items, {"Image_frame_%02d_normal"}, {"Image_frame_%02d_press"},
                                                    [&](int index) { heard.push_back(index); }, "Image_frame_%02d_normal");
  radio->setSelected(1);
  radio->setSelected(1);
  EXPECT_FALSE(radio->normals[0][0]->isVisible());
  EXPECT_TRUE(radio->presses[0][0]->isVisible());
  // The first index is the item, the second the pattern within its list; this taps the third item,
  // reported as 3.
  tap(*radio->normals[2][0]);
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(radio->select_index, 3);
}

}  // namespace
