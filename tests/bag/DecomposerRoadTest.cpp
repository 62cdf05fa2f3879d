// The decomposer in the running client against the local server: two idle pets decomposed for
// the yield the preview named, the pickers filling the slots, a material stack decomposed for
// the figure its row named, and one pet reborn.
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Bag/DecAddPetLayer.h"
#include "app/screens/Bag/DecReward.h"
#include "app/screens/Bag/DecompositionScene.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

#include "packages/proto/ErrorMessage.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <map>

namespace {

using IT = app::Define::Item_Type;

// Fixture for tests that play the decomposer screen: SetUp logs in and enters the scene, the
// helpers open pickers, tick rows and confirm the preview, and the tests compare the client's data
// before and after. Taps go to the running client and a local server answers, so results arrive
// later and have to be waited for.
class DecomposerRoad : public logintest::GameRoad {
 protected:
  // The calls are wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside a helper
  // leaves only that helper; without the wrapper SetUp would carry on with no scene to work on.
  void SetUp() override {
    // Twelve pets: the last six are idle, two of them of quality 2 or 3 and not food pets.
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
      o.player.pets = 12;
      o.tableItems = true;
    }}));
    ASSERT_NO_FATAL_FAILURE(enter("DecompositionScene"));
    // Taps are of use only once the entry animation has given input back, so no test starts before
    // that.
    ASSERT_TRUE(driver->runUntil([&] { return scene().entered(); }, 300)) << "the entry animation gives input back";
  }
  app::DyDataManager& data() { return driver->client().link().data(); }
  // Looks up the current view at each call, so no reference to an earlier scene is kept. If
  // another view is showing, the cast to a reference throws and the test fails there.
  app::DecompositionScene& scene() {
    return dynamic_cast<app::DecompositionScene&>(*driver->client().myApp().getCurrentView());
  }
  // A snapshot of the currencies keyed by the item id that rewards use for them, so a reward's
  // item id can directly index the difference between two snapshots.
  std::map<std::int64_t, std::int64_t> currencies() {
    const auto& p = data().roleData().player_info();
    return {{1, p.gold}, {9, p.elf_dollar}, {10, p.color_feather}, {11, p.morlball_piece}};
  }
  // Counts the bond marks a player would see in this subtree. An invisible node ends the descent,
  // so marks under a hidden parent are left out, and a mark counts only if it also shows the bond
  // image, not merely by its name.
  static std::size_t bondMarks(engine::Node& node) {
    if (!node.isVisible()) return 0;
    std::size_t n = 0;
    if (auto* mark = dynamic_cast<engine::ImageView*>(&node); mark && node.name() == "Image_yuanfen")
      n += mark->image() == app::HeadUIHelper::kBondMark;
    for (const auto& child : node.children()) n += bondMarks(*child);
    return n;
  }
  // Opens the picker of the current tab and waits until its rows stand.
  app::DecAddPetLayer& openPicker(const std::string& root) {
    // The add button of the middle slot, which every tab shows.
    auto* slot = driver->find("FileNode_add_3");
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(slot && driver->tap(*app::findBelow(*slot, "Button_add")));
    return waitForPicker(root);
  }
  // The named root is a direct child of the picker layer, hence the parent. The reference returned
  // is good only while the picker stays open.
  app::DecAddPetLayer& waitForPicker(const std::string& root) {
    EXPECT_TRUE(shows(root));
    driver->settle();
    return dynamic_cast<app::DecAddPetLayer&>(*driver->find(root)->parent());
  }
  // The decompose (or rebirth) button, the server's preview in the confirm popup, its confirm.
  void confirmPreview() {
    ASSERT_TRUE(driver->tap("Button_fenjie"));
    ASSERT_TRUE(shows("Text_confirm_N"));
    // The popup is found from its text, two levels up. Its confirm button has the same name as the
    // button on the screen behind, so it is looked up in the popup's own map; a search by name
    // alone could hit the other one.
    auto* confirm = dynamic_cast<app::DecReward*>(driver->find("Text_confirm_N")->parent()->parent());
    ASSERT_NE(confirm, nullptr);
    driver->settle();
    ASSERT_TRUE(driver->tap(*confirm->uimap().find("Button_fenjie")));
  }
  // Callers count rows from 0 while the nodes are named from 1: row 0 is "Row_1". A row that is
  // not there gives null, which tick() and ticked() turn into false.
  engine::Node* rowNode(std::size_t row, const std::string& child) {
    auto* node = driver->find("Row_" + std::to_string(row + 1));
    return node ? app::findBelow(*node, child) : nullptr;
  }
  bool tick(std::size_t row) {
    auto* box = rowNode(row, "CheckBox_1");
    return box && driver->tap(*box);
  }
  bool ticked(std::size_t row) {
    // A dynamic_cast of a null pointer gives null, so a missing row and a node that is no check
    // box both read as not ticked.
    auto* box = dynamic_cast<engine::CheckBox*>(rowNode(row, "CheckBox_1"));
    return box && box->isSelected();
  }
};

// Each decomposition tab's shop button carries the sign of that tab's shop, the other two signs
// hidden; the rebirth tabs have no shop.
TEST_F(DecomposerRoad, TheShopSignFollowsTheOpenTab) {
  const char* signs[] = {"Image_Mall_JL", "Image_Mall_DG", "Image_Mall_JLQ"};
  const std::pair<const char*, const char*> tabs[] = {
      {"Node_checkbox_fj_CL", "Image_Mall_DG"}, {"Node_checkbox_fj_JLQ", "Image_Mall_JLQ"}, {"Node_checkbox_fj_JL", "Image_Mall_JL"}};
  for (const auto& [tab, sign] : tabs) {
    ASSERT_TRUE(driver->tap(tab)) << tab;
    driver->settle();
    EXPECT_TRUE(scene().uimap().at("Button_mall").isVisible()) << tab;
    for (const char* name : signs) {
      engine::Node* node = scene().uimap().find(name);
      // Existence is asserted apart from visibility, so a sign missing from the layout fails
      // instead of passing as hidden.
      ASSERT_NE(node, nullptr) << name;
      EXPECT_EQ(node->isVisible(), std::string(name) == sign) << tab << ": " << name;
    }
  }
  ASSERT_TRUE(driver->tap("Node_checkbox_cs_JL"));
  driver->settle();
  EXPECT_FALSE(scene().uimap().at("Button_mall").isVisible()) << "no shop on a rebirth tab";
}

TEST_F(DecomposerRoad, TwoIdlePetsGiveThePreviewedYield) {
  // The auto-add button picks the pets here. The test works out what they should pay, goes through
  // preview and confirm, and checks that the client's currencies grew by that amount.
  ASSERT_TRUE(driver->tap("Button_tianjia"));
  int filled = 0;
  for (const auto& slot : scene().slots()) filled += !slot.empty();
  ASSERT_EQ(filled, 2) << "only the idle pets of quality 2 and 3";
  driver->screenshot("bag/decomposer");

  // What the sample decomposition table pays for a pet of each aptitude: pet coins (item 9) and
  // gold (item 1).
  const std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> byAptitude = {
      {10, {100, 1000}}, {11, {150, 1500}}, {12, {200, 2000}}, {13, {300, 3000}}, {14, {400, 4000}}};
  std::map<std::int64_t, std::int64_t> expected;
  for (const auto& slot : scene().slots()) {
    if (slot.empty()) continue;
    // slot.id is the pet's unique id, while pet.id is the key of its table row. This has to be
    // read now, as the pets are gone after decomposing. With aptitudes 10 and 11, for example, the
    // sum is 100 + 150 = 250 pet coins and 1000 + 1500 = 2500 gold.
    const auto& pet = data().dyHero().heroes().at(slot.id);
    const auto paid = byAptitude.at(data().config().row("st_hero", pet.id).integer("aptitude"));
    expected[9] += paid.first;
    expected[1] += paid.second;
  }
  // Both the currencies and the pet count are taken before the request, to measure the change
  // against.
  auto before = currencies();
  const auto pets = data().dyHero().state().heroes.size();

  ASSERT_TRUE(driver->tap("Button_fenjie"));
  ASSERT_TRUE(shows("Text_confirm_N")) << "the preview opens the confirm popup";
  driver->settle();
  driver->screenshot("bag/decompose_confirm");
  auto* confirm = dynamic_cast<app::DecReward*>(driver->find("Text_confirm_N")->parent()->parent());
  ASSERT_NE(confirm, nullptr);
  driver->settle();
  ASSERT_TRUE(driver->tap(*confirm->uimap().find("Button_fenjie")));
  // The request is answered some time later; two pets fewer in the client's data is the sign that
  // the reply has been applied. Only then are the currencies worth comparing.
  ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().state().heroes.size() == pets - 2; }));
  driver->settle();
  auto after = currencies();
  for (const auto& [item, number] : expected) EXPECT_EQ(after[item] - before[item], number) << item;
  for (const auto& slot : scene().slots()) EXPECT_TRUE(slot.empty()) << "a success empties the slots";
}

TEST_F(DecomposerRoad, ThePetPickerFillsFiveSlotsWithPetsAndChipsAndCancelChangesNothing) {
  // The result is dropped on purpose: each call counts the plays since the previous one, so this
  // clears whatever sounded earlier. That is also why two tab taps in a row each report 1 below.
  soundsPlayed("Effect_qieye");
  auto& picker = openPicker("Node_fj_jingling");
  EXPECT_EQ(soundsPlayed("Effect_qieye"), 0) << "opening on tab 1 turns no page";
  driver->screenshot("bag/dec_pick_pets");
  const auto pets = picker.shownEntries();
  ASSERT_GE(pets.size(), 3u);
  for (std::size_t row = 0; row < 3; ++row) ASSERT_TRUE(tick(row)) << row;
  // Each idle pet that completes a battle pet's bond carries the bond mark on its head.
  std::size_t bonded = 0;
  // Computes from the data how many listed pets complete a bond, to compare with the marks
  // actually drawn. The check takes the static id, so the unique id in the entry is first resolved
  // to its pet.
  const app::HeroChecks checks(data());
  for (const auto& entry : pets) bonded += checks.isHaveFetter(data().dyHero().getHero(entry.id)->id).first;
  // Without this, the comparison on the next line could pass as 0 equal to 0.
  EXPECT_GT(bonded, 0u) << "the sample lineup has bonds that idle pets complete";
  EXPECT_EQ(bondMarks(picker), bonded);
  ASSERT_TRUE(driver->tap("Image_jingling_pick"));
  EXPECT_EQ(soundsPlayed("Effect_qieye"), 1) << "the open tab only sounds";
  ASSERT_TRUE(driver->tap("Image_jlsp_on"));
  driver->settle();
  EXPECT_EQ(soundsPlayed("Effect_qieye"), 1);
  ASSERT_EQ(picker.tab(), 2);
  ASSERT_GE(picker.shownEntries().size(), 1u);
  driver->screenshot("bag/dec_pick_chips");
  // Three pets are ticked already, so this chip takes the fourth slot, index 3, which is checked
  // further down.
  ASSERT_TRUE(tick(0));
  const auto chip = picker.shownEntries()[0];
  ASSERT_TRUE(driver->tap("Image_jingling_on"));
  driver->settle();
  for (std::size_t row = 0; row < 3; ++row) EXPECT_TRUE(ticked(row)) << "a tab change keeps the checks, row " << row;
  // Three pets and a chip fill four slots. The fourth pet takes the last one, and the fifth pet is
  // the sixth entry: its tap still lands, but the box must not stay ticked. This part runs only
  // when at least five pets are listed.
  if (pets.size() > 4) {
    ASSERT_TRUE(tick(3));
    ASSERT_TRUE(tick(4));
    EXPECT_FALSE(ticked(4)) << "a sixth entry is refused and its box unchecks";
  }
  // A copy, because the picker closes on the confirm tap and the scene's slots are compared with
  // this afterwards.
  const app::DecomposeSlots chosen = picker.workingCopy();
  EXPECT_EQ(chosen[0], pets[0]);
  EXPECT_EQ(chosen[3], chip);
  ASSERT_TRUE(driver->tap("Button_yes"));
  driver->settle();
  EXPECT_EQ(driver->find("Node_fj_jingling"), nullptr);
  EXPECT_EQ(scene().slots(), chosen);
  driver->screenshot("bag/decomposer_filled");

  // Every slot is taken now, so their add buttons are off; the screen opens the picker itself.
  scene().openPicker();
  waitForPicker("Node_fj_jingling");
  ASSERT_TRUE(ticked(1)) << "the picker opens on the host's slots";
  // Unticks a pet that is in the slots. The change touches the picker's working copy only, so
  // after cancel the scene must still hold all the chosen entries.
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(driver->tap("Button_no"));
  driver->settle();
  EXPECT_EQ(scene().slots(), chosen) << "cancel hands nothing back";
}

TEST_F(DecomposerRoad, AMaterialStackPickedInItsTabGivesTheFigureItsRowNamed) {
  scene().selectTab(app::DecompositionScene::CellType_Material);
  auto& picker = openPicker("Node_fj_cailiao");
  driver->screenshot("bag/dec_pick_materials");
  ASSERT_TRUE(driver->tap("Image_baoshi_on"));
  driver->settle();
  ASSERT_EQ(picker.shownEntries().size(), 1u) << "only the material for every kind";
  const app::DecomposeSlot stack = picker.shownEntries()[0];
  // Taken before decomposing, since the figure depends on the number held and the stack is gone
  // afterwards. The assertion that it is above zero keeps the final comparison from passing on no
  // payment at all.
  const std::int64_t figure = app::decomposeFigure(data(), stack);
  ASSERT_GT(figure, 0);
  ASSERT_TRUE(tick(0));
  ASSERT_TRUE(driver->tap("Button_yes"));
  driver->settle();
  ASSERT_EQ(scene().slots()[0], stack);

  const auto before = currencies();
  ASSERT_NO_FATAL_FAILURE(confirmPreview());
  // The whole stack is spent, so its entry disappears from the bag data altogether; waiting for
  // null is waiting for the server's answer to be applied.
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().getItem(IT::EQUIP_UP, stack.id) == nullptr; }));
  driver->settle();
  EXPECT_EQ(currencies()[10] - before.at(10), figure) << "the feathers the row named";
}

// Checks listing only: the tab holds at least one ball and its row names a yield above zero.
// Nothing is decomposed.
TEST_F(DecomposerRoad, TheBallPickerListsTheBalls) {
  scene().selectTab(app::DecompositionScene::CellType_PetBall);
  auto& picker = openPicker("Node_fj_jinglingqiu");
  ASSERT_FALSE(picker.shownEntries().empty());
  EXPECT_GT(app::decomposeFigure(data(), picker.shownEntries()[0]), 0);
  driver->screenshot("bag/dec_pick_balls");
}

TEST_F(DecomposerRoad, AnUnwornRaisedTreasurePickedIsRebornToLevelOne) {
  scene().selectTab(app::DecompositionScene::CellType_Baoju_rebirth);
  auto& picker = openPicker("Node_cs_baoju");
  // A copy of the list, since its first entry is still needed once the picker has closed.
  const auto listed = picker.shownEntries();
  ASSERT_FALSE(listed.empty());
  for (const auto& entry : listed) EXPECT_EQ(data().treasureData().getItem(entry.id)->position, 0);
  driver->screenshot("bag/dec_pick_treasure_rebirth");
  // The rebirth pickers have a select button on each row in place of check boxes: one tap chooses
  // a single entry, which the scene then holds as its rebirth choice.
  ASSERT_TRUE(driver->tap(*rowNode(0, "Button_select")));
  driver->settle();
  const std::int64_t treasure = listed[0].id;
  ASSERT_EQ(scene().rebirthChoice(), treasure);
  const auto gold = data().roleData().player_info().gold;
  ASSERT_NO_FATAL_FAILURE(confirmPreview());
  ASSERT_TRUE(driver->runUntil([&] { return data().treasureData().getItem(treasure)->level == 1; }));
  driver->settle();
  EXPECT_GT(data().roleData().player_info().gold, gold);
  // The level is read on the server's side too, so the client did not merely change its own copy.
  EXPECT_EQ(driver->game().lineup().treasure(treasure)->level(), 1) << "the server keeps the same";
  // Zero means nothing is chosen; a successful rebirth clears the choice.
  EXPECT_EQ(scene().rebirthChoice(), 0);
}

// The same road as for a treasure, with a pet. The id is noted before the tap on select, and the
// test then waits for the scene to hold that choice before it asks for the preview.
TEST_F(DecomposerRoad, ARaisedIdlePetIsRebornToLevelOne) {
  scene().selectTab(app::DecompositionScene::CellType_Pet_rebirth);
  driver->settle();
  auto& picker = openPicker("Node_cs_jingling");
  driver->screenshot("bag/rebirth_picker");
  ASSERT_FALSE(picker.shownEntries().empty());
  const std::int64_t pet = picker.shownEntries().front().id;
  ASSERT_TRUE(driver->tap(*rowNode(0, "Button_select")));
  ASSERT_TRUE(driver->runUntil([&] { return scene().rebirthChoice() == pet; }, 120));
  const auto gold = data().roleData().player_info().gold;
  ASSERT_NO_FATAL_FAILURE(confirmPreview());
  ASSERT_TRUE(driver->runUntil([&] { return data().dyHero().heroes().at(pet).level == 1; }));
  EXPECT_GT(data().roleData().player_info().gold, gold);
  EXPECT_EQ(scene().rebirthChoice(), 0);
}

// The decomposer's tutorial from the home screen's step 161 to its end: the pointer leads to the
// decomposer, auto-adds, decomposes, confirms (the server decomposes), the reward popup's close
// brings 165, and the pointer on the shop button ends the tutorial.
TEST(DecomposerTutorial, FromTheHomeScreensStep161ToItsEnd) {
  // Builds its own driver instead of using the fixture, because the tutorial step has to be set on
  // the server before the client logs in, and because the way from the home screen to the
  // decomposer is part of what is tested.
  auto driver = std::make_unique<logintest::ClientDriver>(logintest::ServerSetup{.adjust = [](devserver::GameServer::Options& o) {
    o.player.pets = 12;
  }});
  driver->game().player().info.set_guide(161);
  driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("player"));
  auto& data = driver->client().link().data();
  // Reads the client's current step at each call. The steps do not simply count up: the test sees
  // 162, 163, 164, then 217 while the reward popup is due, 165 after it closes, and 0 at the end.
  const auto guide = [&] { return data.roleData().player_info().guide; };
  // Waits for the tutorial pointer, then touches the middle of the box it marks. The touch goes
  // straight to the event dispatcher, not to a named node, so it works only if the pointer really
  // lies on the right button. Returns false if no pointer appears in time.
  const auto tapPointer = [&] {
    if (!driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 600)) return false;
    driver->settle();
    // Read after settling, so that the box is the one where the pointer has come to rest.
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    const engine::Vec2 at{box.midX(), box.midY()};
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    driver->settle();
    return true;
  };
  ASSERT_TRUE(tapPointer()) << "the home screen points at the decomposer";
  ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() == "DecompositionScene"; }, 300));
  EXPECT_EQ(guide(), 162);
  auto& scene = dynamic_cast<app::DecompositionScene&>(*driver->client().myApp().getCurrentView());
  // The scene has to finish its entry before the next pointer is followed.
  ASSERT_TRUE(driver->runUntil([&] { return scene.entered(); }, 300));
  ASSERT_TRUE(tapPointer()) << "step 162 points at the auto-add button";
  EXPECT_EQ(guide(), 163);
  // The number of pets auto-added is not fixed here. It is counted, must be above zero, and later
  // gives the expected drop in the pet count.
  int filled = 0;
  for (const auto& slot : scene.slots()) filled += !slot.empty();
  EXPECT_GT(filled, 0);
  const auto pets = data.dyHero().state().heroes.size();
  ASSERT_TRUE(tapPointer()) << "step 163 points at the decompose button";
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Text_confirm_N") != nullptr; }, 300)) << "the preview's confirm";
  EXPECT_EQ(guide(), 164);
  ASSERT_TRUE(tapPointer()) << "step 164 points at the confirm";
  EXPECT_EQ(driver->find("Text_confirm_N"), nullptr) << "the confirm popup is gone";
  ASSERT_TRUE(driver->runUntil([&] { return data.dyHero().state().heroes.size() == pets - static_cast<std::size_t>(filled); }, 300))
      << "the server decomposed";
  EXPECT_EQ(guide(), 217);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RewardAlert") != nullptr; }, 300));
  // The condition is never true, so this simply lets the client run for the full limit before the
  // reward popup is tapped.
  driver->runUntil([] { return false; }, 120);
  ASSERT_TRUE(driver->tap("RewardAlert"));
  driver->settle();
  EXPECT_EQ(guide(), 165) << "the reward popup's close";
  ASSERT_TRUE(tapPointer()) << "step 165 points at the shop button";
  EXPECT_EQ(guide(), 0) << "the tutorial is over";
}

}  // namespace
