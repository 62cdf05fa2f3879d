// The pet bag in the running client against the local server: a pet composed from its chips
// with the reveal, idle pets sold through the batch sale popup and its quality filter, and the
// in-screen sell mode (marks, their count and price, sales of pets and of a chip stack).
#include "login/GameRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/Bag/BagPetScene.h"
#include "app/screens/Bag/BagSellLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

namespace {

using IT = app::Define::Item_Type;
constexpr std::int64_t kMossChip = 2001;  // ten of them make a Mossling (62)

class PetBagRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    // The server's options are changed through this hook. petCount() is virtual and is called from
    // SetUp, not from the constructor, so a derived fixture's count takes effect.
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.tableItems = true;
      o.player.pets = petCount();
    }}));
    ASSERT_NO_FATAL_FAILURE(enter("BagPetScene"));
    // Being on the scene is not enough: the tests read lists and cells, so they wait until the bag
    // reports itself ready.
    ASSERT_TRUE(driver->runUntil([&] { return bag().ready(); }, 120));
    driver->settle();
  }
  virtual int petCount() const { return 12; }
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::BagPetScene& bag() { return dynamic_cast<app::BagPetScene&>(*driver->client().myApp().getCurrentView()); }
  std::size_t pets() { return data().dyHero().heroes().size(); }
  // The server's own count, compared with pets() after a change to show that client and server
  // agree.
  std::size_t serverPets() { return static_cast<std::size_t>(driver->game().goods().heroReply()->hero_size()); }
};

TEST_F(PetBagRoad, TenChipsComposeTheirPetAndTheRevealShowsIt) {
  driver->screenshot("bag/pet_bag");
  ASSERT_FALSE(bag().lists().Pets.empty());
  ASSERT_TRUE(driver->tap("Node_checkbox_suipian"));
  driver->settle();
  ASSERT_EQ(bag().tab(), app::BagPetScene::CellType_pet_chip);
  ASSERT_EQ(bag().targetChipId(), kMossChip);
  driver->screenshot("bag/pet_bag_chips");
  // Read before the tap, since the compose changes the count it is compared with.
  const auto before = pets();
  ASSERT_TRUE(driver->tap("Button_buy"));
  ASSERT_TRUE(shows("pet_dianjiziti01")) << "the reveal of the composed pet";
  // The predicate never holds, so this just lets the client run for the given 40; the false result
  // is expected and dropped.
  driver->runUntil([] { return false; }, 40);  // the figure has grown to its size
  driver->screenshot("bag/pet_composed");
  EXPECT_EQ(sent(game_cmd::CComposeChip), 1);
  EXPECT_EQ(pets(), before + 1);
  EXPECT_EQ(pets(), serverPets());
  // One compose uses ten chips, so the sample stack of 25 is left with 15. The client's bag, the
  // server's goods and the rebuilt list are checked separately, as one could change without the
  // others.
  EXPECT_EQ(data().bagData().itemNum(kMossChip, IT::PET_CHIP), 15);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kPetChip, kMossChip), 15);
  EXPECT_EQ(bag().lists().PetChips.front().number, 15) << "the lists were rebuilt";
}

TEST_F(PetBagRoad, TheBatchSaleSellsTheTickedIdlePetsForTheirPrice) {
  ASSERT_TRUE(driver->tap("Buttonsell"));
  driver->settle();
  app::BagSellLayer* sale = nullptr;
  // The popup is a child of the bag scene and is found by its type, which gives the test access to
  // its rows and total.
  for (const auto& child : bag().children())
    if (auto* layer = dynamic_cast<app::BagSellLayer*>(child.get())) sale = layer;
  ASSERT_NE(sale, nullptr);
  std::string seen;
  // Collects static id and slot of the pets held, so that a failure of the next check shows why no
  // row qualified.
  for (const auto& [uid, pet] : data().dyHero().heroes()) seen += std::to_string(pet.id) + "@" + std::to_string(pet.position) + " ";
  ASSERT_FALSE(sale->rows().empty()) << "the sample player has idle pets of low quality: " << seen;
  // The filter: blue (quality 3) instead of the pre-ticked green.
  ASSERT_TRUE(driver->tap(*sale->uimap().find("Button_pinzhi")));
  driver->settle();
  ASSERT_TRUE(shows("CheckBox_jingling2"));
  driver->screenshot("bag/sale_quality_filter");
  // Two taps are needed because the boxes are independent: the first takes the tick off green, the
  // second puts one on blue.
  ASSERT_TRUE(driver->tap("CheckBox_jingling1"));
  ASSERT_TRUE(driver->tap("CheckBox_jingling2"));
  app::SeleQualityLayer* filter = nullptr;
  for (const auto& child : sale->children())
    if (auto* layer = dynamic_cast<app::SeleQualityLayer*>(child.get())) filter = layer;
  ASSERT_NE(filter, nullptr);
  // Button_yes exists in the sale popup and in the filter above it, so it is looked up in the
  // filter's own map; a search by name alone could find the wrong one.
  ASSERT_TRUE(driver->tap(*filter->uimap().find("Button_yes")));
  driver->settle();
  int blue = 0;
  for (const auto& row : sale->rows()) {
    // Compared both ways: a quality-3 row has to be ticked, and a row of another quality has to
    // have lost its tick.
    EXPECT_EQ(row.isSele, row.quality == 3);
    blue += row.quality == 3;
  }
  driver->screenshot("bag/batch_sale");
  if (blue == 0) GTEST_SKIP() << "no quality-3 idle pet in the sample";
  const auto gold = data().roleData().player_info().gold;
  // The total is read while the popup still shows the rows; the sale changes both the rows and the
  // gold it is checked against.
  const auto total = sale->total();
  const auto before = pets();
  ASSERT_TRUE(driver->tap(*sale->uimap().find("Button_yes")));
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return pets() == before - static_cast<std::size_t>(blue); }));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CSaleHero), 1);
  EXPECT_EQ(pets(), serverPets());
  EXPECT_EQ(data().roleData().player_info().gold, gold + total);
  EXPECT_EQ(driver->game().player().info.gold(), gold + total);
  // No idle blue pet is left, on either side.
  for (const auto& pet : bag().lists().Pets)
    EXPECT_FALSE(pet.position == 0 && pet.id > 2 && data().config().row("st_hero", pet.id).integer("quality") == 3) << pet.hero_id;
}

// Enough pets that the food list runs past the window by more than a row.
class PetBagSellMode : public PetBagRoad {
 protected:
  int petCount() const override { return 100; }
  engine::ScrollView& grid() { return dynamic_cast<engine::ScrollView&>(*bag().uimap().find("ScrollView_cailiao")); }
  // Taps the mark picture of the k-th cell drawn in the grid. k counts the container's children
  // and not the list's entries, so after a scroll the same k can stand for another pet. Gives
  // false when there is no such cell or it has no mark picture.
  bool tapCell(std::size_t k) {
    const auto& cells = grid().innerContainer().children();
    if (k >= cells.size()) return false;
    // The cells repeat the same node names, so a map of this one cell is made to find its own
    // picture.
    app::UiMap cell = app::createMap(cells[k]);
    return cell.find("Image_tianjia") && driver->tap(*cell.find("Image_tianjia"));
  }
  std::string text(const char* name) { return app::cell::textOf(bag().uimap(), name); }
  // The expected texts are filled from the same kit strings the screen uses, so the tests check
  // the numbers and not the wording.
  std::string counted(long long n) { return app::fillText(app::kitText("bag", "sell_sele"), {n}); }
  std::string priced(const char* key, long long gold) { return app::fillText(app::kitText("bag", key), {gold}); }
  std::int64_t price(std::int64_t staticId) { return data().config().row("st_hero", staticId).integer("price"); }
};

TEST_F(PetBagSellMode, MarkedPetsAreCountedPricedAndSoldAndAScrollClearsTheMarks) {
  bag().OnSell();
  driver->settle();
  // The sell mode's states in these tests are 2 for pets, 4 for chips and 6 for food pets; leaving
  // it on the food tab gives 5.
  EXPECT_EQ(bag().curState(), 2);
  EXPECT_TRUE(app::cell::isVisible(bag().uimap(), "Buttonback"));
  EXPECT_FALSE(app::cell::isVisible(bag().uimap(), "Buttonsell"));
  // A copy, because the sale rebuilds the bag's lists while the ids and prices of the first two
  // entries are still needed afterwards.
  const auto sells = bag().lists().PetSells;
  ASSERT_GE(sells.size(), 3u);
  for (const auto& pet : sells) EXPECT_EQ(pet.position, 0) << "only idle pets are offered";
  EXPECT_EQ(text("Text_currentHave01_N"), counted(0));
  ASSERT_TRUE(tapCell(0));
  ASSERT_TRUE(tapCell(1));
  driver->settle();
  EXPECT_EQ(text("Text_currentHave01_N"), counted(2));
  EXPECT_EQ(text("Text_currentHave02_N"), priced("sell_obtain", price(sells[0].id) + price(sells[1].id)));
  driver->screenshot("bag/pet_bag_sell_mode");
  ASSERT_TRUE(tapCell(1));
  EXPECT_EQ(text("Text_currentHave01_N"), counted(1)) << "a second tap takes the mark off";
  // Marks the second pet again, so that two pets go into the sale and the counts below drop by 2.
  ASSERT_TRUE(tapCell(1));

  const auto before = pets();
  // The gold is taken from the server's player before and after, so the price is checked where the
  // sale is booked.
  const auto gold = driver->game().player().info.gold();
  bag().OnSellPet();
  driver->settle();
  driver->screenshot("bag/pet_bag_sell_question");
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(driver->runUntil([&] { return pets() == before - 2; }));
  driver->settle();
  EXPECT_EQ(pets(), serverPets());
  EXPECT_EQ(driver->game().player().info.gold(), gold + price(sells[0].id) + price(sells[1].id));
  for (const auto& pet : bag().lists().PetSells)
    EXPECT_TRUE(pet.hero_id != sells[0].hero_id && pet.hero_id != sells[1].hero_id) << "sold pets leave the list";
  EXPECT_EQ(text("Text_currentHave01_N"), counted(0)) << "the redrawn grid carries no marks";

  // Food pets: a mark goes when the window moves by a row; the next tap counts alone.
  ASSERT_TRUE(driver->tap("Node_checkbox_cailiao"));
  driver->settle();
  EXPECT_EQ(bag().curState(), 6);
  // At six cells a row, more than 30 entries make at least six rows, which leaves the grid room to
  // scroll.
  ASSERT_GT(bag().lists().PetFoodSells.size(), 30u);
  ASSERT_TRUE(tapCell(0));
  ASSERT_TRUE(tapCell(2));
  EXPECT_EQ(text("Text_currentHave01_N"), counted(2));
  // Moves the window by more than a row. The grid then draws other entries in its cells, so marks
  // kept from before would no longer match what is seen.
  grid().jumpToBottom();
  driver->settle();
  EXPECT_TRUE(bag().markedEntries().empty());
  EXPECT_EQ(text("Text_currentHave01_N"), counted(0));
  // Child 15 is in the third drawn row (15 / 6 = 2), low enough to be inside the view. The count
  // of 1 shows that the two earlier marks are not added in.
  ASSERT_TRUE(tapCell(15));  // the window's first cells stand above its top edge now
  EXPECT_EQ(text("Text_currentHave01_N"), counted(1));

  bag().OnBackSell();
  driver->settle();
  EXPECT_EQ(bag().curState(), 5);
  EXPECT_TRUE(app::cell::isVisible(bag().uimap(), "Buttonsell"));
  // The sell list drops food pets in a battle slot or above quality 2, so equal sizes hold only
  // while the sample has none of these.
  EXPECT_EQ(bag().lists().PetFoods.size(), bag().lists().PetFoodSells.size()) << "every sample food pet is idle";
}

TEST_F(PetBagSellMode, AMarkedChipStackIsSoldWholeAndLeavesTheList) {
  ASSERT_TRUE(driver->tap("Node_checkbox_suipian"));
  driver->settle();
  bag().OnSell();
  driver->settle();
  EXPECT_EQ(bag().curState(), 4);
  EXPECT_TRUE(app::cell::isVisible(bag().uimap(), "Node_CheckBox_suipian02"));
  EXPECT_FALSE(app::cell::isVisible(bag().uimap(), "Node_CheckBox_jingling02"));
  ASSERT_FALSE(bag().lists().PetChips.empty());
  // Copied, since the stack's entry leaves the list when it is sold and its id is still needed for
  // the checks.
  const app::ItemData stack = bag().lists().PetChips.front();
  const auto quality = data().config().row("st_chip", stack.item_id).integer("quality");
  // Marks by quality, and the quality is that of the first stack, so at least one entry has to be
  // marked.
  bag().chooseAllPetChip(static_cast<int>(quality), true);
  const auto marked = bag().markedEntries();
  ASSERT_FALSE(marked.empty());
  std::int64_t gold = 0;
  // A stack is priced whole, unit price times count, so 25 chips count 25 times. std::get throws
  // if a marked entry is something other than an item.
  for (const auto& entry : marked) gold += app::pet_bag::salePrice(data(), std::get<app::ItemData>(entry));
  EXPECT_EQ(text("Text_currentHave02_N"), priced("sell_obtainPet", gold));
  driver->screenshot("bag/pet_bag_sell_chips");
  // Takes the marks off again, so that the tap on the first cell leaves one stack marked and the
  // sale covers that stack alone.
  bag().chooseAllPetChip(static_cast<int>(quality), false);
  EXPECT_TRUE(bag().markedEntries().empty());
  ASSERT_TRUE(tapCell(0));
  bag().OnSellPetChip();
  ASSERT_TRUE(driver->answer("Button_YES"));
  // Waits for the client's bag to report no chips of this kind; the list is checked after the
  // screen has settled on the change.
  ASSERT_TRUE(driver->runUntil([&] { return data().bagData().itemNum(stack.item_id, IT::PET_CHIP) == 0; }));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CBatchSaleItems), 1);
  EXPECT_EQ(driver->game().goods().count(devserver::PlayerGoods::kPetChip, stack.item_id), 0);
  for (const auto& chip : bag().lists().PetChips) EXPECT_NE(chip.item_id, stack.item_id);
}

// With no pet in a battle slot a food pet has nobody to feed: a toast, and the screen stays.
TEST_F(PetBagRoad, FoodUseWithoutABattlePetIsRefusedWithAToast) {
  ASSERT_TRUE(driver->tap("Node_checkbox_cailiao"));
  driver->settle();
  ASSERT_FALSE(bag().lists().PetFoods.empty());
  // Clears the slots in the client's records only; the server is not told, so the refusal has to
  // come from the client's own check.
  for (auto& [slot, place] : data().teamFormationData().data) place.hero_unique_id = 0;
  ASSERT_TRUE(driver->tap("Button_cailiao_use"));
  ASSERT_TRUE(shows("Text_tip_N", 30));
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_tip_N"))->string(), app::kitText("bag", "NoPetToFeed"));
  driver->settle();
  EXPECT_EQ(driver->sceneName(), "BagPetScene");
}

// Every tap on a tab plays the page sound once, the open tab's included; only a change redraws.
TEST_F(PetBagRoad, EachTabTapPlaysThePageSoundOnce) {
  // Called for its effect: it drops the count so far, such as sounds from entering the screen.
  // Each call counts from the one before, which is why every pass of the loop expects 1.
  soundsPlayed("Effect_qieye");
  const struct {
    const char* picture;
    int tab;
  } taps[] = {{"Image_item_press", 1}, {"Image_petball_normal", 2}, {"Image_petball_press", 2}, {"Image_item_normal", 1}};
  // Covers both cases for both tabs: the open tab tapped again, a change to the chips, the chips
  // tapped again, and a change back.
  for (const auto& t : taps) {
    ASSERT_TRUE(driver->tap(t.picture)) << t.picture;
    driver->settle();
    EXPECT_EQ(soundsPlayed("Effect_qieye"), 1) << t.picture;
    EXPECT_EQ(bag().tab(), t.tab) << t.picture;
  }
}

// A chip count pushed after the sale's reply still takes a sold stack off the list.
TEST_F(PetBagRoad, AChipStackGoneAfterTheReplyLeavesTheList) {
  ASSERT_TRUE(driver->tap("Node_checkbox_suipian"));
  driver->settle();
  ASSERT_FALSE(bag().lists().PetChips.empty());
  // The id is kept by value because the entry it comes from is gone once the list is rebuilt.
  const std::int64_t gone = bag().lists().PetChips.front().item_id;
  // Sets the count to 0 in the client's bag first; the event that follows carries no data, so the
  // screen can only learn of the change by reading the bag.
  data().bagData().changeItem(IT::PET_CHIP, gone, 0);
  app::global::QelEventCenter().DispichEvent(app::QelEvent::updateChip);  // as the chip push does
  driver->settle();
  for (const auto& chip : bag().lists().PetChips) EXPECT_NE(chip.item_id, gone);
  EXPECT_NE(bag().targetChipId(), gone) << "the selection moved to a chip still held";
}

// The chip tab's tutorial: at 119 the pointer opens the chips tab, at 120 the compose saves the
// step's checkpoint (its row saves 119) and composes; at 138 the compose ends the tutorial's first
// part on the server instead of saving a step, and the local step goes on to 139.
TEST_F(PetBagRoad, TheChipTutorialSavesItsCheckpointAndEndsOnTheServerAt138) {
  // A reference to the client's own step: assigning to it moves the tutorial, and the later checks
  // read what the screen has made of it.
  auto& guide = data().roleData().player_info().guide;
  // Waits for the tutorial pointer, then touches the middle of its box through the engine's
  // dispatcher, so whatever the pointer marks receives the touch. Gives false if no pointer
  // appears in time.
  const auto tapPointer = [&] {
    if (!driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120)) return false;
    driver->settle();
    // Read after settle(), so the box is taken where the pointer has come to rest.
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    const engine::Vec2 at{box.midX(), box.midY()};
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    driver->settle();
    return true;
  };
  guide = 119;
  // The server starts at a step other than 119, so finding 119 there later proves that the
  // checkpoint was saved.
  driver->game().player().info.set_guide(100);
  bag().checkGuide();
  ASSERT_TRUE(tapPointer());
  EXPECT_EQ(bag().tab(), app::BagPetScene::CellType_pet_chip);
  ASSERT_EQ(guide, 120);
  // The second pointer needs no new checkGuide() call here: the tap on the tab has moved the step
  // to 120 and the pointer follows.
  ASSERT_TRUE(tapPointer());
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CComposeChip) >= 1; }, 60)) << "the compose goes out";
  // The two sides differ on purpose: the client steps on from 120 to 121, while the server holds
  // the checkpoint.
  EXPECT_EQ(guide, 121);
  EXPECT_EQ(driver->game().player().info.guide(), 119) << "the checkpoint of step 120's row";
  driver->settle();
  // A pointer left over would satisfy tapPointer's wait at once, and the touch would go to the old
  // place instead of the one for step 138.
  app::NewGuildeLayer::close();

  guide = 138;
  bag().checkGuide();
  ASSERT_TRUE(tapPointer());
  EXPECT_EQ(guide, 139) << "the local step goes on";
  // The server held 119 before this tap, so the 0 comes from this compose.
  EXPECT_EQ(driver->game().player().info.guide(), 0) << "the tutorial's first part has ended on the server";
  // sent() keeps counting through the test: one compose at step 120 and one at 138. Together they
  // use 20 of the 25 sample chips.
  EXPECT_EQ(sent(game_cmd::CComposeChip), 2);
}

}  // namespace
