// The servant and master list and the servant detail layer over the packaged tables and texts:
// the strips and their loader, summoning from chips, the cards' roads to the detail layer and
// the master screen; the detail layer's tabs, level gates and arrows, the information tab's
// checks and the replies it applies; and their pictures.
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/AdvanceData.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantRoads.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Master/MasterLayer.h"
#include "app/screens/hero/HeroCardNode.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/HeroInfoNode.h"
#include "app/screens/hero/HeroPreviewLayer.h"
#include "app/screens/hero/HeroResultLayers.h"
#include "app/screens/hero/HeroScene.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include "servants/EditedTables.h"

#include <gtest/gtest.h>

namespace {

using app::HeroAdvanceSuccessLayer;
using app::HeroInfoLayer;
using app::HeroScene;
namespace Define = app::Define;

// The kinds are kept as plain integers, the form in which the tests pass them to hold().
constexpr int kPetChipKind = static_cast<int>(Define::Item_Type::PET_CHIP);
constexpr int kChipKind = static_cast<int>(Define::Item_Type::CHIP);
constexpr int kEquip = static_cast<int>(Define::Item_Type::EQUIP);

// No server takes part here. Requests the screens make are recorded in `sent`, and a test plays
// the server by feeding replies in through reply() or answer(). The player starts at level 40 with
// 50000 gold, servants 60, 61 and 62 at levels 20, 30 and 40, and masters 1 and 2, and the tests'
// expected numbers rest on this state.
class HeroScreens : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().level = 40;
    model->roleData().player_info().gold = 50000;
    int level = 20;
    for (std::int64_t servant : {60, 61, 62}) {
      // The record id is 700 plus the static id, so servant 60 is record 760. removeHero() takes
      // the record id, while servant() and detail() take the static one.
      app::ProtoHero pet = petEntry(700 + servant, servant);
      pet.hero_level = level;
      level += 10;
      model->dyHero().addProtoHero(pet);
    }
    for (const auto& [id, lv, star] : {std::tuple{1, 30, 3}, std::tuple{2, 24, 2}}) {
      app::MasterInfo m;
      m.master_id = id;
      m.master_level = lv;
      m.master_star = star;
      m.curse_star = 1;
      masters.addMasterProto(m);
    }
    advance.init(uikit::packagedConfig());
    // The services hold bare pointers to members of this fixture, so they must be uninstalled in
    // TearDown before those members go.
    app::ServantServices services;
    services.config = &uikit::packagedConfig();
    services.data = model.get();
    services.masters = &masters;
    services.advance = &advance;
    app::ServantServices::install(services);
    // Takes the place of the card popup: what a summon would show is recorded in `cards` and
    // nothing opens. Arguments of another type are ignored but still answered with true.
    app::Roads::shared().add(std::string(app::servant_road::EarnCardOnly), [this](const std::any& args) -> std::any {
      if (const auto* card = std::any_cast<app::EarnCard>(&args)) cards.push_back(*card);
      return true;
    });
  }
  // The road's handler captures this fixture and is removed first. The scene is then emptied and
  // the view released while the services are still installed, so that screens being destroyed can
  // still reach them, and the base class is torn down last.
  void TearDown() override {
    app::Roads::shared().remove(app::servant_road::EarnCardOnly);
    scene->removeAllChildren();
    view.reset();
    app::ServantServices::install({});
    UiKitDataTest::TearDown();
  }
  // Builds a fresh list in place of whatever the scene held, then lets `settle` seconds pass. The
  // default of 3 seconds outlasts the 1.1 s input lock and leaves the loader time for about thirty
  // cards at ten a second. Tests of the loader or the lock pass a shorter time to look at the
  // middle of the build.
  HeroScene& enter(float settle = 3.0f) {
    scene->removeAllChildren();
    view = std::make_shared<HeroScene>(myApp, "HeroScene");
    view->onCreate();
    scene->addChild(view);
    seconds(settle);
    return *view;
  }
  // Looks the record up by static id and dereferences it unchecked, so the model must hold the
  // servant. The reference goes bad once that record is removed.
  app::HeroData& servant(std::int64_t id) { return *app::ServantIndex::servant(*model, id); }
  std::shared_ptr<HeroInfoLayer> detail(std::int64_t id) {
    auto layer = app::UILayer::show<HeroInfoLayer>(id);
    seconds(0.4f);
    return layer;
  }
  // Returns the text of the last tip among the scene's children, which is the newest one, or an
  // empty string when there is none. Old tips count until they leave the scene, so a test that
  // expects no new message must clear the scene first.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  // Searches from the back, so it gives the body of the latest request with this command, or an
  // empty string when none was sent.
  std::string lastSent(std::uint32_t cmd) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->cmd == cmd) return it->body;
    return {};
  }
  // A missing node counts as not shown, so a false result does not tell a hidden node from one the
  // layout lacks.
  static bool shown(engine::Node* node) { return node != nullptr && node->isVisible(); }
  // Nodes of a kind anywhere below the scene (popups opened by other popups included).
  template <class T>
  std::vector<T*> below() const {
    // The walk goes on below a match, so nested nodes of the same type are found too. The result
    // is in tree order, parents before their children.
    std::vector<T*> found;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
      if (auto* typed = dynamic_cast<T*>(&node)) found.push_back(typed);
      for (const auto& child : node.children()) walk(*child);
    };
    walk(*scene);
    return found;
  }
  // Plays a server reply that carries nothing but its code, then runs a tenth of a second so that
  // the screens react. Replies with more fields have to be built by the test itself.
  template <class Reply>
  void answer(std::uint32_t cmd, int ret) {
    Reply reply;
    reply.set_ret(ret);
    // The local variable hides the fixture's method of the same name, so `this->` is needed to
    // reach the method.
    ASSERT_TRUE(this->reply(cmd, reply));
    seconds(0.1f);
  }
  // Wears the places of a bit set on servant 60 at its first rank.
  void wear(int equips) { servant(60).equips = equips; }

  app::MyApp myApp{app::AppHooks{}};
  std::shared_ptr<HeroScene> view;
  app::DyMaster masters;
  app::AdvanceData advance;
  std::vector<app::EarnCard> cards;
};

TEST_F(HeroScreens, TheStripHoldsTheOwnedThenASeparatorThenTheSummonableReadyFirst) {
  // Item 2104 is servant 67's chip and 20 of them are enough to summon it. Servant 66 has only 3,
  // so it stays in its place by id and does not move ahead of 63.
  hold(kPetChipKind, 2104, 20);  // servant 67: ready
  hold(kPetChipKind, 2103, 3);   // servant 66: not ready
  HeroScene& list = enter();
  ASSERT_EQ(list.ownHeroes().size(), 3u);
  for (std::size_t i = 1; i < list.ownHeroes().size(); ++i)
    EXPECT_GE(app::ServantIndex::power(*model, servant(list.ownHeroes()[i - 1])),
              app::ServantIndex::power(*model, servant(list.ownHeroes()[i])))
        << "fight power descending";
  ASSERT_GE(list.noneHeroes().size(), 3u);
  EXPECT_EQ(list.noneHeroes()[0], 67) << "the ready one first";
  EXPECT_EQ(list.noneHeroes()[1], 63) << "then by id";
  for (std::int64_t id : list.noneHeroes()) {
    EXPECT_LT(id, HeroScene::kLastServantId);
    EXPECT_NE(id, 90) << "a servant without a chip row gets no card";
  }
  // A card is 171 wide, so three owned ones end at 513 and the separator stands at 513 + 17.5 =
  // 530.5.
  EXPECT_FLOAT_EQ(list.linePosition(HeroScene::HERO_TAB_HERO), 171 * 3 + 17.5f);
  ASSERT_GE(list.heroCells().size(), 4u);
  // The fourth card is centred half a card, 85.5, beyond a separator gap of 35: 513 + 85.5 + 35 =
  // 633.5. Index 3 is the first unowned card, since three servants are owned.
  EXPECT_FLOAT_EQ(list.heroCells()[3].map.root()->position().x, 171 * 3 + 85.5f + 35);
  EXPECT_TRUE(shown(list.heroCells()[3].map.find("Node_unclock")));
  EXPECT_FALSE(shown(list.heroCells()[0].map.find("Node_unclock")));
  EXPECT_TRUE(shown(list.heroCells()[3].map.find("Button_word_clickCall"))) << "67 can be summoned";
  // Text_fenzi shows the chips held, here the 20 given at the start of the test.
  auto* held = dynamic_cast<engine::Text*>(app::findBelow(*list.heroCells()[3].map.root(), "Text_fenzi"));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->string(), "20");
  EXPECT_EQ(list.ownMasters(), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(list.noneMasters(), (std::vector<std::int64_t>{3, 4})) << "every master not held, chip row or not";
}

TEST_F(HeroScreens, WithNoServantTheSeparatorStartsTheStrip) {
  // Emptied before the list is built, because the strip's layout is taken from the model at that
  // time.
  model->dyHero().state().heroes.clear();
  HeroScene& list = enter();
  EXPECT_TRUE(list.ownHeroes().empty());
  // With no owned cards the same sums start from zero: the separator is at 17.5 and the first card
  // at 85.5 + 35 = 120.5.
  EXPECT_FLOAT_EQ(list.linePosition(HeroScene::HERO_TAB_HERO), 17.5f);
  ASSERT_FALSE(list.heroCells().empty());
  EXPECT_FLOAT_EQ(list.heroCells()[0].map.root()->position().x, 120.5f);
}

TEST_F(HeroScreens, TheLoaderMakesOneCardEveryTenthOfASecondForTheTabOnShow) {
  HeroScene& list = enter(0.02f);
  EXPECT_EQ(list.heroCells().size(), 1u) << "the first card on the first frame";
  // About 0.23 s have now passed, which covers the cards due at 0, 0.1 and 0.2 s, so there are
  // three.
  seconds(0.21f);
  EXPECT_EQ(list.heroCells().size(), 3u);
  list.changeTab(HeroScene::HERO_TAB_MASTER);
  // Counted after the switch, so any card made up to that moment is included and the next half
  // second must add none.
  const std::size_t paused = list.heroCells().size();
  seconds(0.5f);
  EXPECT_EQ(list.heroCells().size(), paused) << "the servant strip waits";
  EXPECT_GE(list.masterCells().size(), 3u);
  list.changeTab(HeroScene::HERO_TAB_HERO);
  // Two tenths of a second are enough for at least one more servant card once the tab shows again.
  seconds(0.2f);
  EXPECT_GT(list.heroCells().size(), paused) << "and resumes where it stopped";
}

TEST_F(HeroScreens, LeavingTheListWhileInputIsLockedGivesTouchesBack) {
  // The lock is shared by the whole program, so the test compares with the count it found and does
  // not expect zero.
  const int before = app::TouchLock::shared().count();
  enter(0.5f);
  EXPECT_EQ(app::TouchLock::shared().count(), before + 1) << "locked for 1.1 s after the build";
  // Only 0.5 of the 1.1 seconds have passed, so the lock is still held when the list is destroyed
  // and the timer can no longer end it. Without a release on leaving, touches would stay blocked.
  scene->removeAllChildren();
  view.reset();
  EXPECT_EQ(app::TouchLock::shared().count(), before) << "the lock leaves with the scene";
  // A second list left alone for 1.2 seconds outlives its lock, which covers the ordinary way out.
  enter(1.2f);
  EXPECT_EQ(app::TouchLock::shared().count(), before) << "and runs out on its own";
}

TEST_F(HeroScreens, ASummonShowsTheKindOfItsChipWhicheverTabShows) {
  hold(kChipKind, 2008, 12);  // master 4's chips
  HeroScene& list = enter();
  list.changeTab(HeroScene::HERO_TAB_MASTER);
  seconds(1.0f);
  list.compoundChip(2008);
  // The kind of card must come from the chip that was composed. Were it read from the tab on show
  // when the reply comes, this switch would turn master 4 into a servant.
  list.changeTab(HeroScene::HERO_TAB_HERO);  // the player switched before the reply
  // A refusal goes to the recorded errors and must not lead to a card.
  answer<pro_item::SComposeChip>(game_cmd::SComposeChip, error_message::CHIP_NOTENOUGH);
  EXPECT_EQ(errors.back(), error_message::CHIP_NOTENOUGH);
  EXPECT_TRUE(cards.empty());
  // This time the request itself is made with the servant tab showing, and the result must still
  // be a master.
  list.compoundChip(2008);
  answer<pro_item::SComposeChip>(game_cmd::SComposeChip, error_message::SUCCESS);
  ASSERT_EQ(cards.size(), 1u);
  // The card names the master, 4, not the chip item 2008 it was made from.
  EXPECT_EQ(cards[0].item_id, 4);
  EXPECT_EQ(cards[0].reward_type, static_cast<int>(Define::Reward_Type::RW_MASTER));
}

// Tutorial steps 47 to 50 with two servants held: the pointer waits for the first unowned
// servant's card (the third one the loader makes), summons it, opens it once it is held, and
// after the detail layer closes leads back home.
TEST_F(HeroScreens, TheSummonTutorialPointsAtTheFirstUnownedServantThenOpensItAndGoesHome) {
  // Record 762 is servant 62. Without it two servants are owned, so the first unowned card has
  // index 2 in the strip.
  model->dyHero().removeHero(762);
  app::NewGuildeLayer::install(model.get(), nullptr);
  // A reference into the model, so the checks below see each step as the guide moves on. The value
  // can hold a half step, as 49.5 shows.
  auto& guide = model->roleData().player_info().guide;
  guide = 47;
  // Waits for the pointer, checks that it stands on `target`, and taps it.
  const auto tapPointer = [this](const engine::Node& target) {
    // Waits up to 300 frames, or 5 seconds, for the pointer and gives up with false so that the
    // caller's assertion reports the step.
    for (int i = 0; i < 300 && app::NewGuildeLayer::current() == nullptr; ++i) seconds(1.0f / 60);
    if (app::NewGuildeLayer::current() == nullptr) return false;
    seconds(3.0f);  // the step's text typed out
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    const engine::Vec2 at{box.midX(), box.midY()};
    // A node's position is given in its parent's space, so the parent converts it to the world
    // space in which the touch box is measured.
    EXPECT_TRUE(box.contains(target.parent()->convertToWorldSpace(target.position()))) << "the pointer stands on its target";
    auto& events = engine::Director::instance().events();
    // Began and Ended at the same point make a tap. It goes through the director's event
    // dispatcher, so it reaches whatever really lies under the pointer.
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    seconds(0.1f);
    return true;
  };
  HeroScene& list = enter(0.02f);
  ASSERT_EQ(list.ownHeroes().size(), 2u);
  // Copied by value, because the servant leaves noneHeroes() once it is held and the id is needed
  // until the end of the test.
  const std::int64_t first = list.noneHeroes().at(0);
  // Gives the loader up to one second, though the third card is due after about 0.2 s. The pointer
  // cannot appear before that card exists.
  for (int i = 0; i < 60 && list.heroCells().size() < 3; ++i) seconds(1.0f / 60);
  ASSERT_GE(list.heroCells().size(), 3u);
  // The same node is pointed at again after the summon, so the test relies on the strip keeping
  // this card's node when the servant becomes owned.
  const engine::Node& third = *list.heroCells()[2].map.root();
  ASSERT_TRUE(tapPointer(third)) << "step 47 points once the third card exists";
  EXPECT_EQ(guide, 48);
  // The request names the step just finished, 47, while the model has already moved on to 48.
  EXPECT_NE(lastSent(game_cmd::CGuideCount).find("guide: 47"), std::string::npos);
  EXPECT_EQ(sentOf(game_cmd::CComposeChip), 1) << "the servant's chips are composed";
  EXPECT_EQ(sentOf(game_cmd::CGuideCount), 1) << "one pointer for the step";

  // The server grants the servant; the card popup's close fires the guide event.
  model->dyHero().addProtoHero(petEntry(900, first));
  answer<pro_item::SComposeChip>(game_cmd::SComposeChip, error_message::SUCCESS);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].item_id, first);
  // The popup never opens, as the fixture only records its card, so the event that its closing
  // would fire is sent by hand.
  app::kitEvent(app::QelEvent::updateGuide);
  ASSERT_TRUE(tapPointer(third)) << "step 48 points at the same card";
  EXPECT_EQ(guide, 49);
  auto layers = below<HeroInfoLayer>();
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->servantId(), first);

  layers[0]->close();
  // Closing the detail layer sets a half step between 49 and 50. It stands for the pointer to the
  // back button, whose tap then completes step 50.
  EXPECT_EQ(guide, 49.5);
  ASSERT_TRUE(tapPointer(*app::findBelow(*list.uimap().root(), "Button_back"))) << "the back button's pointer";
  EXPECT_EQ(guide, 50);
  // The guide is shared by the whole program and was given this fixture's model, so it is closed
  // and uninstalled before that model is destroyed.
  app::NewGuildeLayer::close();
  app::NewGuildeLayer::install(nullptr, nullptr);
}

TEST_F(HeroScreens, OwnedCardsOpenTheDetailLayerOrTheMasterScreen) {
  app::registerMasterViews();  // the master screen is the master feature's, opened by name
  HeroScene& list = enter();
  // The second argument is a position in the strip, so index 0 opens the servant that leads
  // ownHeroes(), the strongest one.
  list.openCard(HeroScene::HERO_TAB_HERO, 0);
  seconds(0.4f);
  auto layers = below<HeroInfoLayer>();
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->servantId(), list.ownHeroes()[0]);
  list.changeTab(HeroScene::HERO_TAB_MASTER);
  seconds(0.5f);
  // Index 1 in the masters' strip is master 2, since masters 1 and 2 are owned in that order.
  list.openCard(HeroScene::HERO_TAB_MASTER, 1);
  seconds(0.4f);
  auto screens = below<app::MasterLayer>();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]->masterId(), 2);
}

TEST_F(HeroScreens, ACardWhoseServantWentAwayOpensNothing) {
  HeroScene& list = enter();
  const std::int64_t gone = list.ownHeroes()[0];
  // The card stays in the strip after its record is gone, so opening it has to look the record up
  // again. The player then gets a message in place of an empty detail layer.
  model->dyHero().removeHero(700 + gone);
  list.openCard(HeroScene::HERO_TAB_HERO, 0);
  seconds(0.4f);
  EXPECT_TRUE(below<HeroInfoLayer>().empty());
  EXPECT_EQ(toast(), app::kitText("heroui", "record_missing"));
}

// Rows the packaged tables never hold: a master without chips, a servant whose icon id is no
// pet's id. The scene and the result read them through a model built on the edited tables.
TEST_F(HeroScreens, AnUnownedMasterWithoutChipsShowsNoneOfNoneAndNoSummon) {
  // Drops only the chip row that leads to master 4 and keeps the rest. Rows without one of the two
  // keys read as 0 there and are kept as well.
  auto edited = servants_test::packagedTablesWith("st_chip.json", [](nlohmann::json& rows) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& row : rows)
      if (!(row.value("chip_type", 0) == 2 && row.value("target_id", 0) == 4)) kept.push_back(row);
    rows = kept;
  });
  app::DyDataManager data{*edited};
  // Starts from the installed services and replaces only the tables and the model, so the masters
  // and the advance data remain the fixture's. This has to come before enter(), which builds the
  // list from them.
  app::ServantServices services = app::ServantServices::current();
  services.config = edited.get();
  services.data = &data;
  app::ServantServices::install(services);
  HeroScene& list = enter();
  list.changeTab(HeroScene::HERO_TAB_MASTER);
  seconds(1.0f);
  const auto& none = list.noneMasters();
  const auto four = std::find(none.begin(), none.end(), 4);
  ASSERT_NE(four, none.end()) << "every master not held has a card";
  // The cells hold the owned masters first, so a position among the unowned ones is shifted by the
  // number of owned ones.
  const std::size_t index = list.ownMasters().size() + static_cast<std::size_t>(four - none.begin());
  ASSERT_LT(index, list.masterCells().size());
  app::UiMap card = list.masterCells()[index].map;
  // Both numbers are 0, yet 0 of 0 must not count as enough: the summon button stays hidden.
  EXPECT_EQ(card.at<engine::Text>("Text_fenzi").string(), "0");
  EXPECT_EQ(card.at<engine::Text>("Text_fenmu").string(), "0");
  EXPECT_FALSE(shown(card.find("Button_word_clickCall")));
  scene->removeAllChildren();  // before the edited tables and their model go
  view.reset();
}

TEST_F(HeroScreens, TheResultsHeadsFollowTheServantsStaticId) {
  auto edited = servants_test::packagedTablesWith("st_hero.json", [](nlohmann::json& rows) {
    for (auto& row : rows)
      if (row.value("config_id", 0) == 60) row["icon_id"] = 6001;  // no pet has id 6001
  });
  app::DyDataManager data{*edited};
  // The kit keeps a model pointer of its own beside the services, so both are pointed at the
  // edited data. It is set back at the end of the test, before `data` is destroyed.
  app::uiKit().model = &data;
  app::ServantServices services = app::ServantServices::current();
  services.config = edited.get();
  services.data = &data;
  app::ServantServices::install(services);
  // Two copies of the record, of which only the second gets the new rank. The layer compares them,
  // and the model's own servant stays as it was.
  app::HeroData before = servant(60), after = servant(60);
  after.advance = 2;
  auto result = app::UILayer::show<HeroAdvanceSuccessLayer>(before, after);
  seconds(0.1f);
  for (const char* head : {"ProjectNode_headIcon_before", "ProjectNode_headIcon_after"}) {
    auto* picture = dynamic_cast<engine::ImageView*>(app::findBelow(result->uimap().at(head), "Image_headIcon"));
    ASSERT_NE(picture, nullptr) << head;
    EXPECT_TRUE(picture->isVisible()) << head;
    // Static id 60 must lead to its row and from there to icon 6001. A lookup that took 6001 for a
    // servant's id would find no row and show no picture.
    EXPECT_EQ(picture->image(), app::kitHeadIcon(6001)) << head;
  }
  scene->removeAllChildren();  // before the edited tables and their model go
  app::uiKit().model = model.get();
}

TEST_F(HeroScreens, RuneAndBreakthroughTabsWaitForThePlayersLevel) {
  // Level 34 is too low for the rune tab. Level 50, set further down, is still too low for the
  // breakthrough tab.
  model->roleData().player_info().level = 34;
  auto layer = detail(60);
  layer->changeLeftTab(HeroInfoLayer::LEFT_INFO);
  layer->changeRightTab(HeroInfoLayer::RIGHT_INFO);
  EXPECT_EQ(layer->leftTab(), HeroInfoLayer::LEFT_INFO) << "a refresh of the information tab keeps the detail panel";
  layer->changeRightTab(HeroInfoLayer::RIGHT_RUNE);
  EXPECT_EQ(toast(), text("heroui", "rune_open_level"));
  // A refused tab leaves the right side where it was. Showing it again counts as a tab change,
  // though, so the left side goes back to the card.
  EXPECT_EQ(layer->rightTab(), HeroInfoLayer::RIGHT_INFO);
  EXPECT_EQ(layer->leftTab(), HeroInfoLayer::LEFT_CARD) << "the previous tab shown again, with the card";
  model->roleData().player_info().level = 50;
  layer->changeRightTab(HeroInfoLayer::RIGHT_BREAK);
  EXPECT_EQ(toast(), text("heroui", "break_open_level"));
  EXPECT_EQ(layer->rightTab(), HeroInfoLayer::RIGHT_INFO);
  // The gift tab has no level gate in the way at level 50, so this is a change that succeeds, and
  // the left panel must already be or become the card.
  layer->changeRightTab(HeroInfoLayer::RIGHT_GIFT);
  EXPECT_EQ(layer->leftTab(), HeroInfoLayer::LEFT_CARD) << "another tab brings the card back";
}

TEST_F(HeroScreens, TheArrowsFollowFightPowerAndSwitchTheServantShown) {
  const auto order = app::ServantIndex::sortedServants(*model);
  ASSERT_EQ(order.size(), 3u);
  auto layer = detail(order[0].id);  // the strongest
  EXPECT_FALSE(shown(layer->uimap().find("Button_left")));
  EXPECT_TRUE(shown(layer->uimap().find("Button_right")));
  // Two moves lead from the first to the last of three servants, so the right arrow must go and
  // the left one appear.
  layer->moveRight();
  layer->moveRight();
  EXPECT_EQ(layer->servantId(), order[2].id);
  EXPECT_FALSE(shown(layer->uimap().find("Button_right")));
  EXPECT_TRUE(shown(layer->uimap().find("Button_left")));
  // The information tab has to follow the switch too, not only the layer's own id.
  EXPECT_EQ(layer->infoNode()->uimap().at<engine::Text>("Text_name").string(), tableText("st_hero", order[2].id));
}

TEST_F(HeroScreens, TheAdvanceChecksItsConditionsInOrder) {
  // Career 1 rank 1: 2000 gold, servant level 10.
  struct Case {
    const char* what;
    int equips;
    std::int64_t gold;
    int level;
    int advance;
    std::string toast;
  };
  // Each refused row misses a single condition by the smallest step: 62 is 126 without the 64 of
  // place 6, 1999 is one gold below the price and 9 is one level below the need. The last row
  // meets them all, and an empty text there means that the request must be sent.
  const Case cases[] = {
      {"a place empty", 62, 50000, 20, 1, text("heroui", "equip_not_full")},
      {"gold short", 126, 1999, 20, 1, "進階需要2000金幣"},
      {"level short", 126, 50000, 9, 1, "隨從需要達到10級才能進階"},
      {"all met", 126, 50000, 20, 1, ""},
  };
  for (const Case& c : cases) {
    // Cleared for each row, since sentOf() counts everything recorded so far.
    sent.clear();
    wear(c.equips);
    servant(60).level = c.level;
    servant(60).advance = c.advance;
    model->roleData().player_info().gold = c.gold;
    auto layer = detail(60);
    layer->infoNode()->advanceTouch();
    seconds(0.1f);
    EXPECT_EQ(sentOf(game_cmd::CAdvance), c.toast.empty() ? 1 : 0) << c.what;
    if (!c.toast.empty()) {
      EXPECT_EQ(toast(), c.toast) << c.what;
    }
    // Takes away the layer and its tip together, so that toast() in the next row cannot find the
    // text of this one.
    scene->removeAllChildren();
  }
}

TEST_F(HeroScreens, GrowthRepliesChangeTheServantByOneStep) {
  wear(126);
  // Registered before the first reply, so that the count at the end covers all of them.
  listenTo(app::QelEvent::HeroUpdate);
  auto layer = detail(60);
  EXPECT_TRUE(shown(layer->infoNode()->uimap().find("Button_upgradeClass"))) << "all six worn";
  EXPECT_FALSE(shown(layer->infoNode()->uimap().find("Button_oneKey")));
  // The refusal comes first, while the servant is still at rank 1, so a step wrongly made here
  // would be seen before the real one.
  answer<pro_hero::SAdvance>(game_cmd::SAdvance, error_message::GOLD_NOTENOUGH);
  EXPECT_EQ(servant(60).advance, 1) << "a refusal changes nothing";
  answer<pro_hero::SAdvance>(game_cmd::SAdvance, error_message::SUCCESS);
  EXPECT_EQ(servant(60).advance, 2);
  // The worn pieces belong to the old rank and are used up by the advance, which is why the button
  // to put everything on comes back.
  EXPECT_EQ(servant(60).equips, 0) << "a new rank starts bare";
  EXPECT_EQ(below<app::HeroAdvanceSuccessLayer>().size(), 1u);
  EXPECT_TRUE(shown(layer->infoNode()->uimap().find("Button_oneKey")));

  answer<pro_hero::SUpdateHeroStar>(game_cmd::SUpdateHeroStar, error_message::SUCCESS);
  EXPECT_EQ(servant(60).star, 2);
  EXPECT_EQ(below<app::HeroStarUpSuccessLayer>().size(), 1u);

  pro_equip::SPutOnAllEquip all;
  all.set_ret(error_message::SUCCESS);
  // The reply tells which places are now worn as bits, 2 + 4 + 8 = 14 for places 1 to 3. As it
  // carries more than a code, answer() cannot build it.
  all.set_equiped(2 | 4 | 8);
  ASSERT_TRUE(reply(game_cmd::SPutOnAllEquip, all));
  EXPECT_EQ(servant(60).equips, 14);
  // The reply for a single piece does not name its place, so the client must have stored it when
  // it asked. Place 5 adds the bit 32 to the 14 already there, giving 46.
  model->dyHero().state().the_equiping_pos = 5;
  answer<pro_equip::SPutOnEquip>(game_cmd::SPutOnEquip, error_message::SUCCESS);
  EXPECT_EQ(servant(60).equips, 14 | 32) << "the place stored before the request";
  // One event for each of the four accepted replies, that is the advance, the star, all pieces and
  // the single piece. The refusal fires none.
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string(app::QelEvent::HeroUpdate)), 4);
}

TEST_F(HeroScreens, PutOnAllNeedsAnEmptyPlaceWhosePieceIsHeld) {
  // 126 without 64 is 62, so place 6 is the only one that can be filled.
  wear(126 & ~64);  // place 6 empty
  auto layer = detail(60);
  layer->infoNode()->oneKeyTouch();
  EXPECT_EQ(toast(), text("heroui", "equip_no_num"));
  EXPECT_EQ(sentOf(game_cmd::CPutOnAllEquip), 0);
  // equipOf() gives the item wanted at the place for the servant's career and rank, so the test
  // does not depend on a fixed item id. One piece is enough for the request to go out.
  hold(kEquip, layer->infoNode()->equipOf(6), 1);
  layer->infoNode()->oneKeyTouch();
  EXPECT_EQ(sentOf(game_cmd::CPutOnAllEquip), 1);
}

TEST_F(HeroScreens, APreviewWithoutAChipRowShowsNoneOfAHundred) {
  // Servant 90 has no chip row to give a price, so the preview falls back to 100 and offers the
  // way to get chips, not the summon.
  auto preview = app::UILayer::show<app::HeroPreviewLayer>(90, [](std::int64_t) {});
  seconds(0.3f);
  EXPECT_EQ(preview->uimap().at<engine::Text>("Text_starUpgrade_fenmu").string(), "100");
  EXPECT_FALSE(shown(preview->uimap().find("Button_call")));
  EXPECT_TRUE(shown(preview->uimap().find("Button_getFragment")));
}

// The preview's and the detail card's pictures show through their masks, behind what the
// layouts put over them.
TEST_F(HeroScreens, CardPicturesShowThroughTheirMasksBehindTheirSiblings) {
  struct Case {
    const char* where;
    app::UiMap* map;
    engine::Size mask;
    engine::Vec2 place;
    const char* above;  // a node drawn over the picture
  };
  auto preview = app::UILayer::show<app::HeroPreviewLayer>(66, [](std::int64_t) {});
  auto layer = detail(60);
  seconds(0.3f);
  ASSERT_NE(layer->cardNode(), nullptr);
  for (const Case& c : {Case{"preview", &preview->uimap(), {300, 440}, {-250, 0}, "Node_Armature"},
                        Case{"detail card", &layer->cardNode()->uimap(), {184, 264}, {100, 140}, "Image_blackCover"}}) {
    engine::Node* card = c.map->find("Image_card");
    ASSERT_NE(card, nullptr) << c.where;
    // The picture must have been moved under a clipping node, so its parent is the clip and no
    // longer the layout's own node.
    auto* clip = dynamic_cast<engine::ClippingNode*>(card->parent());
    ASSERT_NE(clip, nullptr) << c.where << ": the picture is cut by the mask's shape";
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.1f) << c.where;
    EXPECT_FALSE(clip->isInverted()) << c.where;
    ASSERT_NE(clip->stencil(), nullptr) << c.where;
    EXPECT_EQ(clip->stencil()->contentSize(), c.mask) << c.where << ": the mask's own shape";
    // The clip takes over the place the layout gave the picture, and the picture itself goes to
    // the clip's origin. Keeping the offset on both would shift it twice.
    EXPECT_EQ(clip->position(), c.place) << c.where << ": where the picture was laid out";
    EXPECT_EQ(card->position(), (engine::Vec2{0, 0})) << c.where;
    // The clip is a new node among the old siblings, so it needs a drawing order below what the
    // layout puts over the picture.
    EXPECT_LT(clip->localZOrder(), c.map->find(c.above)->localZOrder()) << c.where << ": under " << c.above;
    const engine::Node* mask = c.map->find("Sprite_black");
    // The mask may be gone from the map or merely detached. Still attached, it would be drawn over
    // or under the picture as a black shape.
    EXPECT_TRUE(mask == nullptr || mask->parent() == nullptr) << c.where << ": the mask itself is not drawn";
  }
  EXPECT_GT(dynamic_cast<engine::Node*>(preview->uimap().find("Image_card")->parent())->localZOrder(),
            preview->uimap().find("Panel_frame")->localZOrder()) << "the preview's card lies on its panel";
  // The card's picture is chosen by the icon id in the servant's row, not by the servant's id.
  EXPECT_EQ(static_cast<engine::ImageView*>(preview->uimap().find("Image_card"))->image(),
            app::IconPath::heroCard(static_cast<int>(uikit::packagedConfig().row("st_hero", 66).integer("icon_id"))));
}

TEST_F(HeroScreens, AResultPlaysItsKindsEffectAndShowsTheUnlockedSkillOnlyForAnAdvance) {
  struct Case {
    int type, advance;
    const char* movement;
    bool skill;
  };
  const char* const skillBlock[] = {"Image_baseMap_12", "Text_skillName", "Image_baseMap_13", "Image_skillIcon",
                                    "Text_skillIllustrate", "Image_baseMap_17"};
  // Advance 2 unlocks a skill and advance 3 does not. The third row has advance 2 again but is a
  // breakthrough, so the kind of result must count as well as the rank.
  for (const Case& c : {Case{HeroAdvanceSuccessLayer::Type_Advance, 2, "jinjie", true},
                        Case{HeroAdvanceSuccessLayer::Type_Advance, 3, "jinjie", false},
                        Case{HeroAdvanceSuccessLayer::Type_Break, 2, "tupo", false}}) {
    app::HeroData before = servant(60), after = servant(60);
    after.advance = c.advance;
    auto result = app::UILayer::show<HeroAdvanceSuccessLayer>(before, after, c.type);
    seconds(0.1f);
    auto* effect = dynamic_cast<engine::ArmatureNode*>(result->uimap().find("UITX_chenggong"));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isVisible()) << c.movement;
    EXPECT_EQ(effect->animation().currentMovement(), c.movement);
    EXPECT_TRUE(effect->animation().isPlaying()) << c.movement;
    // Lets the movement run on before looking again, since an effect that hides or removes itself
    // at its end would leave the plate without a title.
    seconds(1.5f);
    EXPECT_TRUE(effect->isVisible()) << c.movement << ": the title stays on its plate once played";
    for (const char* name : skillBlock) EXPECT_EQ(shown(result->uimap().find(name)), c.skill) << name << " at advance " << c.advance;
    // Closed before the next row, so that one result at a time is in the scene.
    result->close();
    seconds(0.1f);
  }
}

// Each picture is of the state set up for it (servant 67's 20 chips, master 4's 12, servant 60
// wearing four places), which each screen is checked to show.
TEST_F(HeroScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("servants");
  ASSERT_TRUE(shooter.ready());
  hold(kPetChipKind, 2104, 20);
  hold(kChipKind, 2008, 12);
  hold(kEquip, 1101, 1);
  // 2 + 4 + 8 + 16 fills places 1 to 4 and leaves 5 and 6 empty, so the information tab shows both
  // kinds of place.
  wear(2 | 4 | 8 | 16);
  const auto run = [this](float s) { seconds(s); };
  // Finds a card by id, not by position, and returns null when the loader has not made it. The
  // pointer aims into the view's own vector, so it is good only until the strip changes or the
  // view is replaced.
  const auto cardOf = [](const std::vector<HeroScene::Card>& cards, std::int64_t id) -> const HeroScene::Card* {
    for (const auto& card : cards)
      if (card.id == id) return &card;
    return nullptr;
  };
  // Returns a text no count can equal when the label is missing, so the comparison fails with a
  // readable message and no null is dereferenced.
  const auto held = [](const HeroScene::Card& card) {
    auto* text = dynamic_cast<engine::Text*>(app::findBelow(*card.map.root(), "Text_fenzi"));
    return text ? text->string() : std::string("<none>");
  };
  // The state is built inside the callback given to the shooter, so the checks on `view` have to
  // follow the call.
  shooter.shoot(*scene, "servants/HeroScene_servants", [this] { enter(); }, run, 0.5f);
  EXPECT_EQ(view->tab(), HeroScene::HERO_TAB_HERO);
  const HeroScene::Card* ready = cardOf(view->heroCells(), 67);
  ASSERT_NE(ready, nullptr) << "servant 67's card";
  EXPECT_EQ(held(*ready), "20");
  EXPECT_TRUE(shown(ready->map.find("Button_word_clickCall"))) << "enough chips to summon";
  ASSERT_NE(cardOf(view->heroCells(), 60), nullptr);
  EXPECT_FALSE(shown(cardOf(view->heroCells(), 60)->map.find("Node_unclock"))) << "a held servant";

  shooter.shoot(*scene, "servants/HeroScene_masters", [this] {
    // enter() replaces the servants' list with a new scene, so card pointers taken from the
    // earlier one must not be used after this.
    enter().changeTab(HeroScene::HERO_TAB_MASTER);
    // The masters' cards are made only while their tab shows, so it needs a second of its own
    // before the picture.
    seconds(1.0f);
  }, run, 0.5f);
  EXPECT_EQ(view->tab(), HeroScene::HERO_TAB_MASTER);
  const HeroScene::Card* master4 = cardOf(view->masterCells(), 4);
  ASSERT_NE(master4, nullptr) << "master 4's card";
  EXPECT_EQ(held(*master4), "12") << "its chips held";

  // Declared outside the callbacks so that the checks after each picture can read the popup that
  // was photographed.
  std::shared_ptr<app::UILayer> popup;
  shooter.shoot(*scene, "servants/HeroPreviewLayer", [&] {
    popup = app::UILayer::show<app::HeroPreviewLayer>(66, [](std::int64_t) {});
  }, run, 0.5f);
  EXPECT_EQ(dynamic_cast<engine::Text*>(popup->uimap().find("Text_name"))->string(), tableText("st_hero", 66));
  std::shared_ptr<HeroInfoLayer> info;
  shooter.shoot(*scene, "servants/HeroInfoLayer_info", [&] { info = detail(60); }, run, 0.5f);
  EXPECT_EQ(info->rightTab(), HeroInfoLayer::RIGHT_INFO);
  shooter.shoot(*scene, "servants/HeroInfoLayer_attributes", [&] {
    info = detail(60);
    // The panel is switched after detail() has let the layer settle, since a new layer opens with
    // the card on its left side.
    info->changeLeftTab(HeroInfoLayer::LEFT_INFO);
  }, run, 0.5f);
  EXPECT_EQ(info->leftTab(), HeroInfoLayer::LEFT_INFO);
  EXPECT_TRUE(shown(info->attrNode()));
  shooter.shoot(*scene, "servants/HeroCardNode_fullCard", [&] {
    info = detail(60);
    info->cardNode()->showFullCard();
  }, run, 0.8f);
  shooter.shoot(*scene, "servants/HeroAdvanceSuccessLayer", [&] {
    app::HeroData before = servant(60), after = servant(60);
    after.advance = 2;
    // The picture is taken after 2.2 seconds, long enough for the effect and the title it leaves
    // behind.
    popup = app::UILayer::show<app::HeroAdvanceSuccessLayer>(before, after);
  }, run, 2.2f);
  // The rank is shown through getDownIndex(), so the expected text is derived with the same
  // function and not written as a plain 2.
  EXPECT_EQ(dynamic_cast<engine::Text*>(popup->uimap().find("Text_class_after"))->string(),
            std::to_string(app::HeadUIHelper::getDownIndex(2)));
  shooter.shoot(*scene, "servants/HeroAdvanceSuccessLayer_break", [this] {
    app::HeroData before = servant(60), after = servant(60);
    before.hero_breach_level = 1;
    // Step 10 of level 1 is followed by level 2, so the picture shows a breakthrough that changes
    // the level and not only the step.
    before.hero_breach_time = 10;
    after.hero_breach_level = 2;
    app::UILayer::show<HeroAdvanceSuccessLayer>(before, after, HeroAdvanceSuccessLayer::Type_Break);
  }, run, 2.2f);
  shooter.shoot(*scene, "servants/HeroStarUpSuccessLayer", [&] {
    popup = app::UILayer::show<app::HeroStarUpSuccessLayer>(1000.0, 1200.0, 60, 3);
  }, run, 0.5f);
  // The powers are passed as 1000.0 and 1200.0 and must be shown without decimals.
  EXPECT_EQ(dynamic_cast<engine::Text*>(popup->uimap().find("Text_fightPower_before"))->string(), "1000");
  EXPECT_EQ(dynamic_cast<engine::Text*>(popup->uimap().find("Text_fightPower_after"))->string(), "1200");
}

}  // namespace
