// The church over the packaged tables and texts: the hub's tab checks and the replies it
// applies, the enhancement tab's requests and bars, the talent popup's refusal order, the
// collection book, the smelter's batches and holds; and their pictures.
#include "app/base/TextFormat.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/Church/DySmelt.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Church/ChurchBookLayer.h"
#include "app/screens/Church/ChurchEnhanceLayer.h"
#include "app/screens/Church/ChurchGiftDetailLayer.h"
#include "app/screens/Church/ChurchGiftLayer.h"
#include "app/screens/Church/ChurchScene.h"
#include "app/screens/Church/ChurchSmeltLayer.h"
#include "app/screens/Church/ChurchUniEnhanceLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"

#include "support/TestFolders.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <gtest/gtest.h>

namespace {

using app::ChurchScene;

// The parameters run hp, atk, ats and leave def and adf at 0. The brace lists for the client's
// record below run career, level, hp, atk, def, ats, adf, so numbers cannot be copied from one
// form to the other in place.
pro_hero::ChurchEnhance enhance(int career, int level, std::int64_t hp, std::int64_t atk, std::int64_t ats) {
  pro_hero::ChurchEnhance e;
  e.set_career(career);
  e.set_level(level);
  e.set_hp(hp);
  e.set_atk(atk);
  e.set_ats(ats);
  e.set_def(0);
  e.set_adf(0);
  return e;
}

// The packaged tables alone: the shared fixture lays the data model's own trait cases
// (tests/app/data) over the packaged trait table, which would hide the traits the talents grant.
const app::ConfigData& churchTables() {
  // The tables are loaded on the first call and shared by all later tests of the process. A load
  // error is reported in the test that made that first call, and the object is returned all the
  // same.
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    app::LoadResult result = c->init(app::folderSource(testsupport::sourceDir() + "/res/data"));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

// Runs the hub and its layers against records owned by the fixture, with no server: requests are
// read back from the sent list, and each test hands in the replies itself.
class ChurchScreens : public uikit::UiKitDataTest {
 protected:
  // The base set-up has to run first, since the model filled here comes from it. Level 45 is above
  // what the tabs ask for, and the items and pets cover a first enhancement, a first talent and
  // book group 3, so a test only has to take away what it wants to be short of.
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().level = 45;
    model->roleData().player_info().gold = 50000;
    model->roleData().player_info().diamond = 300;
    hold(1, 30003, 40);
    hold(1, 30027, 10);
    hold(1, 30031, 10);
    hold(1, 30032, 10);
    for (auto [unique, kind] : {std::pair{501, 60}, std::pair{502, 61}}) model->dyHero().addProtoHero(petEntry(unique, kind));
    app::ChurchServices services;
    services.config = &churchTables();
    services.data = model.get();
    services.church = &church;
    services.smelt = &smelt;
    // The lambda reads the member each time it is asked, so a test can turn the book off after the
    // set-up.
    services.bookSwitch = [this] { return bookSwitch; };
    app::ChurchServices::install(services);
  }
  // The order matters. The nodes go first, while the services they use are still installed; then
  // the services are emptied, because they hold plain pointers to this fixture's records and
  // model; the base comes last.
  void TearDown() override {
    scene->removeAllChildren();
    view.reset();
    app::ChurchServices::install({});
    UiKitDataTest::TearDown();
  }
  // Builds a new hub over the same records, so what a test has put into them survives while open
  // tabs and popups do not. The earlier hub is released here, which makes a reference from a
  // previous call invalid. The half second lets the entrance finish.
  ChurchScene& enter() {
    scene->removeAllChildren();
    view = std::make_shared<ChurchScene>(myApp, "ChurchScene");
    view->onCreate();
    scene->addChild(view);
    seconds(0.5f);
    return *view;
  }
  // Does not check that the tab opened, so the tests also use it for taps that must be refused and
  // look at the tab type afterwards.
  void openTab(ChurchScene& church, const char* image) {
    tap(church.switchMap().at(image));
    seconds(1.0f);
  }
  // Counts over the whole test. Nothing here empties the list between steps, so the expected
  // numbers add up from one step to the next.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  std::string lastSent() const { return sent.empty() ? "" : sent.back().body; }
  // Several toasts can stand on the scene at once. The loop keeps the last one in child order, and
  // the result is empty when there is none.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // A node that is missing, is not a text or is switched off gives "(hidden)", which a test can
  // tell apart from a visible text that is empty.
  static std::string shown(app::UiMap& map, const char* name) {
    auto* text = dynamic_cast<engine::Text*>(map.find(name));
    return text != nullptr && text->isVisible() ? text->string() : "(hidden)";
  }

  app::MyApp myApp{app::AppHooks{}};
  app::DyChurch church;
  app::DySmelt smelt;
  bool bookSwitch = true;
  std::shared_ptr<ChurchScene> view;
};

TEST_F(ChurchScreens, TabsOpenFromTheirLevelsAndBackReturnsToTheHub) {
  model->roleData().player_info().level = 39;
  ChurchScene& hub = enter();
  // 40 stones are held and a roll needs 2, so it is the player's level of 39 that keeps the point
  // away.
  EXPECT_FALSE(hub.redPointShown(ChurchScene::TAB_TYPE_ENHANCE));
  openTab(hub, "Image_gift_normal");
  EXPECT_EQ(toast(), text("churchui", "career_gift_open_level"));
  EXPECT_EQ(hub.tabType(), ChurchScene::TAB_TYPE_HOME);
  // The hub is not rebuilt after the level changes, so the refusal has to come from the level at
  // the time of the tap. 41 is one short of the book's 42.
  model->roleData().player_info().level = 41;
  openTab(hub, "Image_tujian_normal");
  EXPECT_EQ(toast(), app::fillText(text("churchui", "book_open_level"), {app::TextArg(42LL)}));
  EXPECT_EQ(hub.tabType(), ChurchScene::TAB_TYPE_HOME);

  model->roleData().player_info().level = 45;
  openTab(hub, "Image_gift_normal");
  EXPECT_EQ(hub.tabType(), ChurchScene::TAB_TYPE_GIFT);
  EXPECT_TRUE(hub.getGiftLayer().isVisible());
  EXPECT_FALSE(hub.redPointShown(ChurchScene::TAB_TYPE_GIFT)) << "opening the tab hides its point";
  hub.onBackTouch();
  // The tab slides out before it is hidden. Without this wait the visibility check below would
  // look at it in mid-slide.
  seconds(0.5f);
  EXPECT_EQ(hub.tabType(), ChurchScene::TAB_TYPE_HOME);
  EXPECT_FALSE(hub.getGiftLayer().isVisible()) << "slid out";
  EXPECT_TRUE(hub.redPointShown(ChurchScene::TAB_TYPE_GIFT)) << "rechecked: a talent can be learnt";

  // The level is 45 here, enough for the book, so the switch alone keeps the tab closed. Entering
  // again replaces the hub, and the first reference must not be used from here on.
  bookSwitch = false;
  ChurchScene& closed = enter();
  openTab(closed, "Image_tujian_normal");
  EXPECT_EQ(closed.tabType(), ChurchScene::TAB_TYPE_HOME) << "the switch off: the book takes no touch";
}

// An open tab lies over the hub's smelter button: the button neither shows through nor takes
// the tab's taps, and is back with the hub.
TEST_F(ChurchScreens, AnOpenTabCoversTheSmelterButton) {
  ChurchScene& hub = enter();
  // The hub's button adds the smelter as a child of the hub. Counting the children, and not just
  // looking for one, would also show a single tap opening two.
  const auto smelters = [&hub] {
    return std::count_if(hub.children().begin(), hub.children().end(),
                         [](const auto& child) { return dynamic_cast<app::ChurchSmeltLayer*>(child.get()) != nullptr; });
  };
  engine::Node& smelt = hub.uimap().at("Button_smelt");
  openTab(hub, "Image_strengthen_normal");
  ASSERT_EQ(hub.tabType(), ChurchScene::TAB_TYPE_ENHANCE);
  EXPECT_FALSE(smelt.isVisible());
  tap(smelt);
  seconds(0.5f);
  EXPECT_EQ(smelters(), 0) << "a tap on the open tab opens no smelter";
  hub.onBackTouch();
  seconds(0.5f);
  EXPECT_TRUE(smelt.isVisible());
  tap(smelt);
  seconds(0.5f);
  EXPECT_EQ(smelters(), 1);
}

TEST_F(ChurchScreens, TheHubAppliesTheEnhancementRepliesAndShowsRefusals) {
  ChurchScene& hub = enter();
  openTab(hub, "Image_strengthen_normal");
  app::ChurchEnhanceLayer& tab = hub.getEnhanceLayer();
  // One roll paid with stones alone, so the diamond price noted for the request is 0.
  tab.upgradeQHTouch(1);
  EXPECT_EQ(sentOf(game_cmd::CEnhanceChurch), 1);
  EXPECT_EQ(lastSent(), "career: 1 times: 1 cost_type: 1");
  EXPECT_EQ(church.current_church_enhance_diamond, 0);

  // A refusal only reaches the error list. No pending roll may come of it, or the tab would offer
  // to save something the server never rolled.
  pro_hero::SEnhanceChurch refused;
  refused.set_ret(error_message::PROP_NOTENOUGH);
  ASSERT_TRUE(reply(game_cmd::SEnhanceChurch, refused));
  EXPECT_EQ(errors, (std::vector<int>{error_message::PROP_NOTENOUGH}));
  EXPECT_EQ(church.tempEnhance(1), nullptr);

  // The roll carries life +5, physical attack 0 and magic attack -3, one change of each sign, for
  // cells 1, 2 and 3.
  pro_hero::SEnhanceChurch rolled;
  rolled.set_ret(error_message::SUCCESS);
  *rolled.mutable_enhance_data() = enhance(1, 1, 5, 0, -3);
  ASSERT_TRUE(reply(game_cmd::SEnhanceChurch, rolled));
  EXPECT_EQ(tab.state(), app::ChurchEnhanceLayer::QH_STATE_SAVE);
  EXPECT_TRUE(tab.uimap().find("Button_save")->isVisible());
  EXPECT_FALSE(tab.uimap().find("Button_strengthen_one")->isVisible());
  EXPECT_EQ(shown(tab.cell(1), "Text_variableNumber_N"), "5");
  EXPECT_TRUE(tab.cell(1).find("Image_arrow_green")->isVisible());
  EXPECT_EQ(shown(tab.cell(2), "Text_variableNumber_N"), "0") << "a change of 0 shows without an arrow";
  EXPECT_FALSE(tab.cell(2).find("Image_arrow_green")->isVisible());
  EXPECT_FALSE(tab.cell(2).find("Image_arrow_red")->isVisible());
  // The number is shown without its sign; the red arrow alone says that the value falls.
  EXPECT_EQ(shown(tab.cell(3), "Text_variableNumber_N"), "3");
  EXPECT_TRUE(tab.cell(3).find("Image_arrow_red")->isVisible());

  // Another career keeps the enhance buttons; the pending one comes back with its own.
  tab.updateQHCareer(2);
  // The state follows the selected career: it is the save state only while that career has a
  // pending roll, so switching careers neither drops the roll of career 1 nor offers it for career
  // 2.
  EXPECT_EQ(tab.state(), app::ChurchEnhanceLayer::QH_STATE_QH);
  tab.updateQHCareer(1);
  EXPECT_EQ(tab.state(), app::ChurchEnhanceLayer::QH_STATE_SAVE);

  // A give-up clears the career of the request, not one the reply names.
  church.setTempEnhance({3, 1, 1, 1, 1, 1, 1});
  tab.updateQHCareer(3);
  tab.cancelQHTouch();
  // The give-up reply below carries nothing but a result code. The career noted at the request is
  // the only thing that says which pending roll to drop, so it must be set before the reply
  // arrives.
  EXPECT_EQ(church.temp_enhance_career, 3);
  pro_hero::SGiveUpEnhanceChurch gaveUp;
  gaveUp.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SGiveUpEnhanceChurch, gaveUp));
  EXPECT_EQ(church.tempEnhance(3), nullptr);
  EXPECT_NE(church.tempEnhance(1), nullptr);

  tab.updateQHCareer(1);
  tab.saveQHTouch();
  EXPECT_EQ(lastSent(), "career: 1");
  pro_hero::SConfirmEnhanceChurch saved;
  saved.set_ret(error_message::SUCCESS);
  *saved.mutable_enhance_data() = enhance(1, 1, 5, 0, 0);
  // An accepted save does three things together: the replied record becomes the saved one, the
  // pending roll is dropped and the enhance buttons return.
  ASSERT_TRUE(reply(game_cmd::SConfirmEnhanceChurch, saved));
  EXPECT_EQ(church.tempEnhance(1), nullptr);
  ASSERT_NE(church.enhance(1), nullptr);
  EXPECT_EQ(church.enhance(1)->hp, 5);
  EXPECT_EQ(tab.state(), app::ChurchEnhanceLayer::QH_STATE_QH);
}

// The bar effects: what a player sees is the sparks armature under each particle node.
struct BarEffect {
  // Three separate facts: the particle node is active, it is visible, and the sparks below it are
  // animating. A node can be active and visible while its armature stands still, so the tests
  // compare all three.
  bool running, shown, playing;
  bool operator==(const BarEffect&) const = default;
};
// A name that finds no particle node gives all false, which equals an effect that is off. If there
// is no armature child, playing stays false, so the "on" state cannot be met without one.
BarEffect barEffect(app::UiMap& cell, const char* name) {
  auto* effect = dynamic_cast<engine::ParticleNode*>(cell.find(name));
  if (effect == nullptr) return {};
  BarEffect seen{effect->isActive(), effect->isVisible(), false};
  for (const auto& child : effect->children())
    if (auto* sparks = dynamic_cast<engine::ArmatureNode*>(child.get())) {
      EXPECT_FALSE(sparks->isStandIn()) << name << ": its armature is drawn";
      seen.playing = sparks->animation().isPlaying();
    }
  return seen;
}

TEST_F(ChurchScreens, ASaveSparksTheRaisedBarsForASecondAndAFullBarKeepsGlowing) {
  ChurchScene& hub = enter();
  openTab(hub, "Image_strengthen_normal");
  app::ChurchEnhanceLayer& tab = hub.getEnhanceLayer();
  constexpr BarEffect kOn{true, true, true}, kOff{false, false, false};
  for (int cell = 1; cell <= 5; ++cell) {
    EXPECT_EQ(barEffect(tab.cell(cell), "Particle_half"), kOff) << "cell " << cell;
    EXPECT_EQ(barEffect(tab.cell(cell), "Particle_full"), kOff) << "cell " << cell;
  }
  // Life +5, physical attack 0, magic attack -3: only the life bar sparks.
  church.setTempEnhance({1, 1, 5, 0, 0, -3, 0});
  tab.updateQHCareer(1);
  // No reply is given in this test, so the sparks start with the save touch itself and do not wait
  // for the server.
  tab.saveQHTouch();
  seconds(0.5f);
  EXPECT_EQ(barEffect(tab.cell(1), "Particle_half"), kOn);
  // Cell 3 fell by 3 and cells 2, 4 and 5 did not change, so none of them may spark.
  for (int cell = 2; cell <= 5; ++cell) EXPECT_EQ(barEffect(tab.cell(cell), "Particle_half"), kOff) << "cell " << cell;
  // Brings the time since the save to 1.1 s, just past the one second the sparks last.
  seconds(0.6f);
  EXPECT_EQ(barEffect(tab.cell(1), "Particle_half"), kOff) << "stopped a second after the save";

  // Life at its cap: the full bar's effect runs until the bar is no longer full.
  const app::Row caps = uikit::packagedConfig().GetDoubleArray("st_career_growup", 1, 1);
  // Without a reply the pending roll is still there. It is taken out so that the tab draws the
  // saved values alone.
  church.removeTempEnhance(1);
  church.setEnhance({1, 1, caps.integer("max_hp"), 0, 0, 0, 0});
  tab.updateUI();
  EXPECT_EQ(barEffect(tab.cell(1), "Particle_full"), kOn);
  EXPECT_EQ(barEffect(tab.cell(2), "Particle_full"), kOff);
  // One point below the cap is enough to end the effect, and the redraw must switch it off again,
  // not only switch it on.
  church.setEnhance({1, 1, caps.integer("max_hp") - 1, 0, 0, 0, 0});
  tab.updateUI();
  EXPECT_EQ(barEffect(tab.cell(1), "Particle_full"), kOff);
}

TEST_F(ChurchScreens, AnEnhancementNeedsItsStonesThenItsDiamonds) {
  ChurchScene& hub = enter();
  // The layer is used without opening its tab, so it has to be drawn by hand before the first
  // touch.
  app::ChurchEnhanceLayer& tab = hub.getEnhanceLayer();
  tab.updateUI();
  // Saber level 1 asks 2 stones alone, 1 stone and 10 diamonds with diamonds.
  hold(1, 30003, 20);
  tab.upgradeQHTouch(10);
  EXPECT_EQ(sentOf(game_cmd::CEnhanceChurch), 1) << "exactly 2 x 10 stones";
  // Here hold sets the count and does not add to it: the 40 stones of the set-up became 20, and
  // now 19, one short of 2 x 10.
  hold(1, 30003, 19);
  tab.upgradeQHTouch(10);
  seconds(0.4f);
  EXPECT_EQ(sentOf(game_cmd::CEnhanceChurch), 1) << "one stone fewer";
  ASSERT_NE(app::Alert::curr_aler_uimap(), nullptr);
  // Agreeing to the box leads to the ways of getting item 30003, which the fixture records.
  tap(*app::Alert::curr_aler_uimap()->find("Button_YES"));
  seconds(0.5f);
  EXPECT_EQ(getWays, (std::vector<std::pair<std::int64_t, int>>{{30003, static_cast<int>(app::Define::Reward_Type::RW_PROP)}}));

  tab.toggleCostType();
  EXPECT_EQ(tab.costType(), app::ChurchEnhanceLayer::QH_TYPE_PROP_DIAMOND);
  EXPECT_TRUE(tab.uimap().find("Image_redPoint_02")->isVisible());
  // With diamonds, ten rolls cost 10 stones and 100 diamonds. The 19 stones left are enough, so 99
  // diamonds are the only thing missing.
  model->roleData().player_info().diamond = 99;
  tab.upgradeQHTouch(10);
  seconds(0.4f);
  EXPECT_EQ(sentOf(game_cmd::CEnhanceChurch), 1) << "one diamond short of 10 x 10";
  EXPECT_FALSE(onScene<app::ImageAlert>().empty()) << "the diamond prompt";
  model->roleData().player_info().diamond = 100;
  tab.upgradeQHTouch(10);
  EXPECT_EQ(lastSent(), "career: 1 times: 10 cost_type: 2");
  // The full price of the request, 10 rolls of 10 diamonds, is noted when it is sent.
  EXPECT_EQ(church.current_church_enhance_diamond, 100);

  // All five at level 10's caps: the top level.
  church.setEnhance({1, 10, 3020, 604, 403, 604, 403});
  tab.upgradeQHTouch(1);
  seconds(0.1f);
  EXPECT_EQ(toast(), text("churchui", "qh_max_level"));
  // Full at level 2 with level 3 needing player 35: the player's level decides.
  church.setEnhance({1, 2, 620, 124, 83, 124, 83});
  // One level below the 35 that the next level asks for. The career is full at level 2, so a roll
  // could raise nothing until the player grows.
  model->roleData().player_info().level = 34;
  tab.upgradeQHTouch(1);
  seconds(0.1f);
  EXPECT_EQ(toast(), app::fillText(text("churchui", "qh_level_short"), {app::TextArg(35LL)}));
  // Still the two accepted requests, one paid in stones and one with diamonds. Neither level
  // refusal sent anything.
  EXPECT_EQ(sentOf(game_cmd::CEnhanceChurch), 2);
}

TEST_F(ChurchScreens, TheBarShowsTheProgressWithinTheLevel) {
  struct Case {
    std::int64_t current, max, lastMax;
    int percent;
  };
  // The share is (current - lastMax) / (max - lastMax), held between 0 and 100: 175 between 100
  // and 250 is 75 of 150, so 50. 90 lies below the start and gives 0, 300 lies above the end and
  // gives 100. When both limits are 100 there is nothing to divide by, so the answer is 100 once
  // the value reaches the limit and 0 below it.
  for (const Case& c : {Case{175, 250, 100, 50}, Case{0, 100, 0, 0}, Case{100, 100, 0, 100}, Case{90, 250, 100, 0},
                        Case{300, 250, 100, 100}, Case{100, 100, 100, 100}, Case{99, 100, 100, 0}})
    EXPECT_EQ(app::ChurchEnhanceLayer::barPercent(c.current, c.max, c.lastMax), c.percent)
        << c.current << " of " << c.lastMax << ".." << c.max;
}

TEST_F(ChurchScreens, TheTalentPopupTestsInOrderAndSendsWhenAllHold) {
  ChurchScene& hub = enter();
  openTab(hub, "Image_gift_normal");
  app::ChurchGiftLayer& tab = hub.getGiftLayer();
  EXPECT_TRUE(tab.redDotShown(1));
  EXPECT_FALSE(tab.redDotShown(2)) << "talent 1002 needs 1001 first";
  EXPECT_TRUE(tab.careerRedDotShown(1));
  // Selection goes by position within the career, counted from 1: position 2 of career 1 is talent
  // 1002, and that id is stored as the current talent.
  tab.onSelectOne(2);
  seconds(0.4f);
  app::ChurchGiftDetailLayer& popup = tab.getDetailLayer();
  ASSERT_TRUE(tab.isDetailShow());
  EXPECT_EQ(church.current_tf_id, 1002);
  EXPECT_EQ(shown(popup.uimap(), "Text_openLevel_N"), app::fillText(text("churchui", "tf_pre_open_level"), {app::TextArg(1LL)}));
  EXPECT_FALSE(popup.uimap().find("Text_GoldCoinNumber_N")->isVisible()) << "blocked: no costs";
  popup.upgradeTFTouch();
  seconds(0.1f);
  EXPECT_EQ(toast(), app::fillText(text("churchui", "tf_pre_tf_level"), {app::TextArg(1LL)}));

  // Talent 1001 at level 0: all held. Its effect lines read its trait at levels 0 and 1.
  tab.onSelectOne(1);
  seconds(0.4f);
  EXPECT_EQ(shown(popup.uimap(), "Text_currentLevelExplain_N"), text("churchui", "current_effect") + "韌性+0");
  EXPECT_EQ(shown(popup.uimap(), "Text_nextLevelExplain_N"), text("churchui", "next_effect") + "韌性+20");
  EXPECT_TRUE(popup.uimap().find("Text_GoldCoinNumber_N")->isVisible());
  EXPECT_FALSE(popup.uimap().find("Text_openLevel_N")->isVisible());
  popup.upgradeTFTouch();
  EXPECT_EQ(lastSent(), "career: 1 talent_id: 1001");
  // The popup closes after the request although no reply has been given yet, so the reply handler
  // cannot count on it being open.
  seconds(0.5f);
  EXPECT_FALSE(tab.isDetailShow()) << "closed without waiting";
  // The reply names no talent. The level that rises is that of the talent last asked for, 1001,
  // from 0 to 1.
  pro_hero::SUplevelChurchTalent done;
  done.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SUplevelChurchTalent, done));
  EXPECT_EQ(church.getTalent(1001).level, 1);
  EXPECT_EQ(tab.selected(), 0) << "the redraw clears the selection";
  // The same message is sent again with another result code, so the code is all that decides
  // whether the level rises.
  done.set_ret(error_message::GOLD_NOTENOUGH);
  ASSERT_TRUE(reply(game_cmd::SUplevelChurchTalent, done));
  EXPECT_EQ(church.getTalent(1001).level, 1) << "a refusal keeps the level";
  EXPECT_EQ(errors.back(), error_message::GOLD_NOTENOUGH);

  // Short of both items: only the first item's box.
  hold(1, 30027, 0);
  hold(1, 30031, 0);
  tab.onSelectOne(1);
  seconds(0.4f);
  popup.upgradeTFTouch();
  seconds(0.4f);
  ASSERT_NE(app::Alert::curr_aler_uimap(), nullptr);
  // Still the one request from the first learning: being short of an item opens the box in place
  // of sending.
  EXPECT_EQ(sentOf(game_cmd::CUplevelChurchTalent), 1);
  // Below the player level of the talent's next level (8 x 1 + 1 = 9 holds; a tier-3 talent needs 44).
  model->roleData().player_info().level = 43;
  church.setTalent(1007, 0);
  church.setTalent(1004, 1);
  tab.onSelectOne(7);
  seconds(0.4f);
  popup.upgradeTFTouch();
  seconds(0.1f);
  EXPECT_EQ(toast(), app::fillText(text("churchui", "tf_basic_tf_level"), {app::TextArg(44LL)}));
}

TEST_F(ChurchScreens, TheBookListsGroupsByIdAndActivatesAMetGroup) {
  ChurchScene& hub = enter();
  openTab(hub, "Image_tujian_normal");
  app::ChurchBookLayer& book = hub.getBookLayer();
  ASSERT_EQ(book.groupCount(), 6);
  const app::Row* first = book.getCurrentData();
  ASSERT_NE(first, nullptr);
  // Sorted, the ids are 1, 3, 5, 7, 9, 12. Pages count from 1, so page 2 is group 3 and page 6 is
  // group 12, as used below.
  EXPECT_EQ(first->integer("config_id"), 1) << "ids 7, 3, 12, 5, 9, 1 list from 1";
  EXPECT_EQ(shown(book.nameCell(1), "Text_bookLevel"), text("churchui", "book_not_active"));
  // Group 3 (the second): pets 60 and 61 at advance 1 and one star, both held.
  book.setPageIndex(2);
  EXPECT_TRUE(book.uimap().find("Button_activate")->isVisible());
  EXPECT_FALSE(book.uimap().find("Button_strengthen")->isVisible());
  auto* strip = dynamic_cast<engine::ScrollView*>(book.uimap().find("ScrollView_book"));
  ASSERT_NE(strip, nullptr);
  // The strip rests at -152 with three members. With two it stands 76 further right, at -76, which
  // keeps the shorter row centred.
  EXPECT_FLOAT_EQ(strip->innerContainer().position().x, 76 - 152) << "two members";
  tap(book.uimap().at("Button_activate"));
  EXPECT_EQ(lastSent(), "group_id: 3");
  // Only a result code comes back, so the hub must raise the group that was asked for. Group 3
  // goes from 0 to 1, and its button changes from activate to strengthen.
  pro_hero::SEnhanceHeroGroup done;
  done.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SEnhanceHeroGroup, done));
  EXPECT_EQ(church.getBookLv(3), 1);
  EXPECT_EQ(shown(book.nameCell(2), "Text_bookLevel"), "LV.1");
  EXPECT_TRUE(book.uimap().find("Button_strengthen")->isVisible());
  EXPECT_NE(book.infoText().find(text("churchui", "book_info_data")), std::string::npos);

  // Group 12 (the sixth): three members, none held.
  book.setPageIndex(6);
  EXPECT_FLOAT_EQ(strip->innerContainer().position().x, -152);
  auto* activate = dynamic_cast<engine::Widget*>(book.uimap().find("Button_activate"));
  ASSERT_NE(activate, nullptr);
  EXPECT_FALSE(activate->isTouchEnabled()) << "a missing member holds activation back";
  // At the top level: the strengthen answers with its toast.
  church.setBookLv(3, 10);
  // The record was changed directly, which redraws nothing. Choosing the page again makes the
  // layer read the new level.
  book.setPageIndex(2);
  EXPECT_EQ(shown(book.uimap(), "Text_nextLevel_N"), "");
  tap(book.uimap().at("Button_strengthen"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("churchui", "book_strength_level_max"));
  // The summary is worked out from the records at each call, so it changes at once without a
  // redraw.
  church.book.clear();
  EXPECT_EQ(book.infoText(), text("churchui", "book_info_no_data"));
}

// The book's cost counts stand clear of the item pictures, whose foot carries the item's name.
TEST_F(ChurchScreens, TheBooksCostCountsStandUnderTheirPictures) {
  ChurchScene& hub = enter();
  openTab(hub, "Image_tujian_normal");
  app::ChurchBookLayer& book = hub.getBookLayer();
  book.setPageIndex(2);
  seconds(0.1f);
  // Both corners are turned into world coordinates, since the picture and the labels can have
  // different parents and scales and their own positions could not be compared.
  const auto box = [](const engine::Node& node) {
    const engine::Vec2 low = node.convertToWorldSpace({0, 0});
    const engine::Vec2 high = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return std::pair{low, high};
  };
  for (const char* cell : {"ProjectNode_material_01", "ProjectNode_material_02"}) {
    engine::Node& cost = book.uimap().at(cell);
    ASSERT_TRUE(cost.isVisible()) << cell;
    const auto [pictureLow, pictureHigh] = box(*app::findBelow(cost, "Image_itemIcon"));
    for (const char* count : {"Text_fenzi", "Text_fenmu", "AtlasLabel_amount"}) {
      engine::Node* label = app::findBelow(cost, count);
      ASSERT_NE(label, nullptr) << cell << " " << count;
      const auto [low, high] = box(*label);
      // The y axis points up, so the label's top edge must not be above the picture's bottom edge.
      // Touching edges pass.
      EXPECT_LE(high.y, pictureLow.y) << cell << " " << count << " stands under the picture";
    }
  }
}

TEST_F(ChurchScreens, TheSmelterCutsAmountsToWholeBatchesAndFillsSixSlots) {
  model->roleData().player_info().level = 20;
  enter();
  auto smelter = app::UILayer::show<app::ChurchSmeltLayer>();
  ASSERT_NE(smelter, nullptr);
  seconds(0.4f);
  EXPECT_EQ(smelter->targetIndex(), 1);
  // Target 1: equipment batches 3, 3, 2, 3, 1, 2; the sample holds 7 of 1101 (batch 3).
  hold(2, 1101, 7);
  hold(2, 1102, 2);
  // Target 1 is selected already. Selecting it again after the two holds makes the smelter count
  // the new amounts.
  smelter->selectedTarget(1);
  std::size_t sevens = 0, twos = 0;
  for (std::size_t i = 0; i < smelter->materials().size(); ++i) {
    if (smelter->materials()[i].item_id == 1101) sevens = i;
    if (smelter->materials()[i].item_id == 1102) twos = i;
  }
  smelter->tapMaterial(sevens);
  EXPECT_EQ(smelter->materials()[sevens].number, 6) << "two whole batches";
  EXPECT_FALSE(smelter->buttonBright("Button_numberPlus")) << "6 + 3 > 7";
  EXPECT_TRUE(smelter->buttonBright("Button_numberMinus"));
  // A step is one batch, so 6 becomes 3. Another step would leave nothing, which is why the minus
  // button goes dark at one batch.
  smelter->minusUpdateCenterView(false);
  EXPECT_EQ(smelter->materials()[sevens].number, 3);
  EXPECT_FALSE(smelter->buttonBright("Button_numberMinus"));
  EXPECT_EQ(smelter->yield(), 1);
  // A tap on a placed material takes it out, so the same call serves for placing and removing. The
  // slot must be free before the next material is judged on its own.
  smelter->tapMaterial(sevens);  // out of its slot again
  smelter->tapMaterial(twos);
  EXPECT_EQ(smelter->materials()[twos].number, 2) << "below one batch: kept as owned";
  EXPECT_FALSE(smelter->smeltEnabled());
  smelter->smeltSendMessage();
  seconds(0.1f);
  EXPECT_EQ(toast(), text("smeltui", "not_enough_smelt"));

  smelter->tapMaterial(twos);  // out again
  // The one-key fill also places item 1102, although its 2 pieces make no batch of 3. It takes up
  // a slot, yields nothing and is left out of the request below.
  smelter->oneKeyPlusCenterView();
  int placed = 0;
  for (int i = 1; i <= 6; ++i) placed += smelter->slot(i).has_value() ? 1 : 0;
  EXPECT_EQ(placed, 6) << "six materials, six slots";
  smelter->smeltSendMessage();
  // Smelting takes time for each slot before the result can be checked: 0.7 s for each of the six,
  // and half a second to spare.
  seconds(0.7f * 6 + 0.5f);
  ASSERT_EQ(sentOf(game_cmd::CMeltingItem), 1);
  EXPECT_NE(lastSent().find("item_id: 1101"), std::string::npos) << lastSent();
  EXPECT_EQ(lastSent().find("item_id: 1102"), std::string::npos) << "a material below one batch is not sent";
  pro_item::SMeltingItem refused;
  refused.set_ret(error_message::PROP_NOTENOUGH);
  ASSERT_TRUE(reply(game_cmd::SMeltingItem, refused));
  EXPECT_EQ(errors.back(), error_message::PROP_NOTENOUGH);
  // The slots are cleared by a refusal as well, so the player has to place the materials again
  // after one.
  EXPECT_FALSE(smelter->slot(1).has_value()) << "the slots empty again";
}

// Placing a material cuts what is owned to whole batches; below one batch it keeps the owned
// count and yields nothing.
TEST_F(ChurchScreens, APlacedMaterialCountsWholeBatchesOfWhatIsOwned) {
  model->roleData().player_info().level = 20;
  enter();
  struct Case {
    std::int64_t owned, placed, yield;  // 1101 smelts in batches of 3, one product each
  };
  // The yield is owned / 3 rounded down, and the placed count is three times that: 8 gives 2
  // products and 6 placed. 2 is the exception, where the count stays at 2 and the yield at 0. The
  // amounts sit on both sides of each batch limit.
  for (const Case& c : {Case{2, 2, 0}, Case{3, 3, 1}, Case{5, 3, 1}, Case{6, 6, 2}, Case{8, 6, 2}, Case{9, 9, 3}}) {
    hold(2, 1101, c.owned);
    // Each case opens its own smelter and removes it at the end, so no slot stays filled from the
    // amount before.
    auto smelter = app::UILayer::show<app::ChurchSmeltLayer>();
    ASSERT_NE(smelter, nullptr);
    seconds(0.4f);
    smelter->selectedTarget(1);
    // Starting at the list's size marks the item as not found, and the assertion below stops the
    // test before the index is used.
    std::size_t index = smelter->materials().size();
    for (std::size_t i = 0; i < smelter->materials().size(); ++i)
      if (smelter->materials()[i].item_id == 1101) index = i;
    ASSERT_LT(index, smelter->materials().size()) << c.owned << " owned";
    smelter->tapMaterial(index);
    EXPECT_EQ(smelter->materials()[index].number, c.placed) << c.owned << " owned";
    EXPECT_EQ(smelter->yield(), c.yield) << c.owned << " owned";
    EXPECT_EQ(smelter->smeltEnabled(), c.yield > 0) << c.owned << " owned";
    smelter->removeFromParent();
    seconds(0.1f);
  }
}

TEST_F(ChurchScreens, HoldingAddStepsOnceThenRepeatsAfterHalfASecond) {
  model->roleData().player_info().level = 40;
  enter();
  hold(1, 30017, 3);
  hold(1, 30018, 60);
  auto smelter = app::UILayer::show<app::ChurchSmeltLayer>();
  smelter->selectedTarget(2);
  std::size_t plenty = 0;
  for (std::size_t i = 0; i < smelter->materials().size(); ++i)
    if (smelter->materials()[i].item_id == 30018) plenty = i;
  smelter->tapMaterial(plenty);
  EXPECT_EQ(smelter->materials()[plenty].number, 60);
  smelter->minusUpdateCenterView(false);
  EXPECT_EQ(smelter->materials()[plenty].number, 57);
  // Ten more steps of 3 bring 57 down to 27. That leaves room for the three steps up that follow,
  // which end at 36, well below the 60 owned, so the limit cannot hide a missing or an extra step.
  for (int i = 0; i < 10; ++i) smelter->minusUpdateCenterView(false);
  const std::int64_t start = smelter->materials()[plenty].number;
  smelter->pressHold(app::ChurchSmeltLayer::kSlotAdd);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 3) << "one step at the press";
  smelter->tick(0.25f);
  // The two ticks add up to exactly 0.5 s, and the repeat must not have begun yet. The next tick
  // takes the hold past it and brings one step, not several.
  smelter->tick(0.25f);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 3) << "none within 0.5 s";
  smelter->tick(0.05f);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 6);
  smelter->tick(0.01f);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 6) << "0.02 s apart at least";
  // With the 0.01 s before it, 0.04 s have passed since the last step. That is twice the smallest
  // gap, and still only one step comes from one tick.
  smelter->tick(0.03f);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 9);
  smelter->releaseHold(app::ChurchSmeltLayer::kSlotAdd, false);
  // A tick this long would bring a step if the button were still held, so it shows that the
  // release ended the repeat.
  smelter->tick(0.1f);
  EXPECT_EQ(smelter->materials()[plenty].number, start + 9);
}

TEST_F(ChurchScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("church");
  ASSERT_TRUE(shooter.ready());
  const auto run = [this](float s) { seconds(s); };
  // These records stay in place for all the pictures below, as does whatever a later shot adds to
  // them. Each shot enters a new hub, so only records and held items carry over, not open layers.
  church.setEnhance({1, 1, 300, 64, 43, 40, 20});
  church.setEnhance({2, 1, 150, 30, 20, 30, 20});
  church.setTalent(1001, 2);
  church.setTalent(1002, 1);
  church.setBookLv(3, 2);
  shooter.shoot(*scene, "church/ChurchScene", [this] { enter(); }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchEnhanceLayer", [this] {
    // Life falls, physical attack rises and the third change is 0, so one picture shows the red
    // arrow, the green arrow and the value without an arrow.
    church.setTempEnhance({1, 1, -4, 3, 0, 2, 1});
    ChurchScene& hub = enter();
    openTab(hub, "Image_strengthen_normal");
  }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchUniEnhanceLayer", [this] {
    ChurchScene& hub = enter();
    openTab(hub, "Image_strengthen_normal");
    tap(hub.getEnhanceLayer().uimap().at("Button_unionStrengthen"));
  }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchGiftLayer", [this] {
    ChurchScene& hub = enter();
    openTab(hub, "Image_gift_normal");
  }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchGiftDetailLayer", [this] {
    ChurchScene& hub = enter();
    openTab(hub, "Image_gift_normal");
    hub.getGiftLayer().onSelectOne(1);
  }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchBookLayer", [this] {
    ChurchScene& hub = enter();
    openTab(hub, "Image_tujian_normal");
    hub.getBookLayer().setPageIndex(2);
  }, run, 0.8f);
  shooter.shoot(*scene, "church/ChurchSmeltLayer", [this] {
    hold(2, 1101, 7);
    hold(2, 1104, 6);
    hold(2, 1106, 3);
    ChurchScene& hub = enter();
    tap(hub.uimap().at("Button_smelt"));
    seconds(0.5f);
    // The smelter is a child of the hub and not of the scene, so it is reached through the hub
    // found on the scene. It has to be open before the fill, hence the half second above.
    for (auto* smelter : onScene<app::ChurchScene>())
      for (const auto& child : smelter->children())
        if (auto* layer = dynamic_cast<app::ChurchSmeltLayer*>(child.get())) layer->oneKeyPlusCenterView();
  }, run, 0.8f);
}

}  // namespace
