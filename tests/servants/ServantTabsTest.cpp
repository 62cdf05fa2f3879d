// The servant detail layer's treasure, breakthrough, talent, rune and skill tabs over the
// packaged tables and texts: their refusals in order, what each request carries, the replies
// the layer and the popups apply, the rune feeding by press and hold, and their pictures.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/hero/AdvanceData.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/ServantServices.h"
#include "app/screens/hero/HeroBaojuEquipedLayer.h"
#include "app/screens/hero/HeroBaojuNode.h"
#include "app/screens/hero/HeroBaojuRefineLayer.h"
#include "app/screens/hero/HeroBaojuStrengthLayer.h"
#include "app/screens/hero/HeroBaojuUnequipedLayer.h"
#include "app/screens/hero/HeroBreakThroughNode.h"
#include "app/screens/hero/HeroGiftNode.h"
#include "app/screens/hero/HeroInfoLayer.h"
#include "app/screens/hero/HeroResultLayers.h"
#include "app/screens/hero/HeroRuneLeftNode.h"
#include "app/screens/hero/HeroRuneRightNode.h"
#include "app/screens/hero/HeroSkillListNode.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_guild.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include "servants/EditedTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::HeroInfoLayer;
namespace Define = app::Define;

constexpr std::int64_t kServant = 60;  // career 1, treasure 3001, chips 2115
constexpr int kItemKind = static_cast<int>(Define::Item_Type::ITEM);
constexpr int kPetChip = static_cast<int>(Define::Item_Type::PET_CHIP);

// Fixture with two held servants, 60 and 62, and the services the servant screens look up. Tests
// change the model's records directly, then open a layer or refresh it, because an open layer does
// not follow such a change by itself.
class ServantTabs : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    player().level = 40;
    player().gold = 500000;
    player().diamond = 1000;
    app::ProtoHero pet = petEntry(760, kServant);
    pet.hero_level = 37;
    model->dyHero().addProtoHero(pet);
    app::ProtoHero other = petEntry(762, 62);
    other.hero_level = 20;
    model->dyHero().addProtoHero(other);
    advance.init(uikit::packagedConfig());
    // The services are plain pointers to the model and to this fixture's members, so they hold
    // only while the fixture lives. They are installed last, once the servants and the advance
    // tables are filled.
    app::ServantServices services;
    services.config = &uikit::packagedConfig();
    services.data = model.get();
    services.masters = &masters;
    services.advance = &advance;
    app::ServantServices::install(services);
  }
  // The order matters: the layers leave while the services they use are still installed, then
  // empty services replace the pointers to this fixture's members, and the base class, which
  // provides the scene, is taken down last.
  void TearDown() override {
    scene->removeAllChildren();
    app::ServantServices::install({});
    UiKitDataTest::TearDown();
  }
  app::PlayerInfo& player() { return model->roleData().player_info(); }
  // Gives the model's own record, so writing to it changes what the layers read. The servant must
  // be held: the pointer is dereferenced without a check.
  app::HeroData& servant(std::int64_t id = kServant) { return *app::ServantIndex::servant(*model, id); }
  std::shared_ptr<HeroInfoLayer> detail(std::int64_t id = kServant) {
    auto layer = app::UILayer::show<HeroInfoLayer>(id);
    seconds(0.4f);
    return layer;
  }
  void holdTreasureCopy(std::int64_t uniqueId, std::int64_t treasureId) {
    app::ProtoTreasure t;
    t.id = uniqueId;
    t.treasure_id = treasureId;
    model->treasureData().addTreasure(t);
  }
  // Text of the newest toast, or empty when there is none. Older toasts may still be on the scene,
  // so the walk goes on to the end and the last child with a tip wins.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // Message of the first Alert on the scene, unlike toast(), which takes the last. Empty when no
  // alert is open.
  std::string alertText() const {
    for (const auto& child : scene->children())
      if (dynamic_cast<app::Alert*>(child.get()))
        if (auto* msg = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_msg"))) return msg->string();
    return {};
  }
  // Counts since the test began or since the last clearScene(), which empties the list.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  // Body of the newest request with this command, found by walking back from the end. It is text
  // such as "treasure_id: 3001", which the tests search for a field; empty when none was sent.
  std::string lastSent(std::uint32_t cmd) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->cmd == cmd) return it->body;
    return {};
  }
  // Delivers a reply that carries only its ret. What a success changes must therefore come from
  // what the client already knows, such as the servant and the treasure it asked for.
  template <class Reply>
  void answer(std::uint32_t cmd, int ret) {
    Reply reply;
    reply.set_ret(ret);
    // The local message hides the fixture's reply method, hence this->. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_TRUE(this->reply(cmd, reply));
    seconds(0.1f);
  }
  static std::string label(engine::Node* node) {
    auto* text = dynamic_cast<engine::Text*>(node);
    return text ? text->string() : "<none>";
  }
  // A missing node counts as hidden. A false result alone therefore does not prove that the node
  // exists.
  static bool shown(engine::Node* node) { return node != nullptr && node->isVisible(); }
  // The rune tab of the servant, runes 1 to 4 at level 12 and three of gem 30101 held; the
  // detail layer stays open while `layer` holds it.
  app::HeroRuneLeftNode* openRunes(std::shared_ptr<HeroInfoLayer>& layer) {
    // Replaces the whole map, so rune 5 has no level here.
    servant().rune_levels = {{1, 12}, {2, 12}, {3, 12}, {4, 12}};
    hold(kItemKind, 30101, 3);
    layer = detail();
    layer->changeRightTab(HeroInfoLayer::RIGHT_RUNE);
    return layer->leftRuneNode();
  }
  // Empties the scene and the sent list for the next part of a test. The collected events and
  // errors stay, so counts of those run over the whole test.
  void clearScene() {
    scene->removeAllChildren();
    sent.clear();
  }

  // The installed services point at these two until TearDown replaces them.
  app::DyMaster masters;
  app::AdvanceData advance;
};

TEST_F(ServantTabs, TheTreasureTabRefusesInOrderAndWearsFromTheNotWornPopup) {
  auto layer = detail();
  layer->changeLeftTab(HeroInfoLayer::LEFT_TREASURE);
  app::HeroBaojuNode& tab = *layer->baojuNode();
  // The servant wears nothing yet, its treasure_id being 0, so the tab takes 3001 from the
  // servant's table entry and not from its record.
  EXPECT_EQ(tab.treasureId(), 3001);
  EXPECT_EQ(label(tab.uimap().find("Text_tip_number_N")), "+0%");
  EXPECT_FALSE(shown(tab.uimap().find("Image_canWear"))) << "no copy held";
  // Two refusals apply now, the level and the missing treasure, which shows that the level is
  // checked first. At 40 the same kind of touch gets as far as the missing treasure.
  player().level = 27;
  tab.strengthenTouch();
  EXPECT_EQ(toast(), text("heroui", "baoju_up_level")) << "the level first";
  player().level = 40;
  tab.refineTouch();
  EXPECT_EQ(toast(), text("heroui", "open_after_equip_baoju"));
  EXPECT_TRUE(onScene<app::HeroBaojuRefineLayer>().empty());

  // 300900 is the copy's own id and 3001 the treasure it is a copy of. The badge appears only
  // after updateUI() reads the bag again.
  holdTreasureCopy(300900, 3001);
  layer->updateUI();
  EXPECT_TRUE(shown(tab.uimap().find("Image_canWear")));
  tab.iconTouch();
  seconds(0.4f);
  auto popups = onScene<app::HeroBaojuUnequipedLayer>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(shown(popups[0]->uimap().find("Button_equip")));
  EXPECT_FALSE(shown(popups[0]->uimap().find("Button_compound")));
  // The popup leaves the scene during this touch, so popups[0] is not used after it.
  popups[0]->equipTouch();
  seconds(0.1f);
  EXPECT_TRUE(onScene<app::HeroBaojuUnequipedLayer>().empty()) << "closed without waiting for the reply";
  EXPECT_NE(lastSent(game_cmd::CPutOnTreasure).find("treasure_id: 3001"), std::string::npos) << lastSent(game_cmd::CPutOnTreasure);
  answer<pro_treasure::SPutOnTreasure>(game_cmd::SPutOnTreasure, error_message::TREASURE_NOTENOUGH);
  EXPECT_EQ(servant().treasure_id, 0) << "a refusal changes nothing";
  EXPECT_EQ(errors.back(), error_message::TREASURE_NOTENOUGH);
  // The same request is answered a second time, now with success. The reply names no treasure, so
  // 3001 comes from what the client asked for.
  answer<pro_treasure::SPutOnTreasure>(game_cmd::SPutOnTreasure, error_message::SUCCESS);
  EXPECT_EQ(servant().treasure_id, 3001);
  EXPECT_EQ(label(tab.uimap().find("Text_tip_number_N")), "+40%");
  tab.iconTouch();
  seconds(0.4f);
  EXPECT_EQ(onScene<app::HeroBaojuEquipedLayer>().size(), 1u) << "worn: the worn popup";
}

TEST_F(ServantTabs, TheStrengthenCapComesFromThePlayersLevelAndTheSpecialsTurnGreen) {
  servant().treasure_id = 3001;
  servant().treasure_enhance_level = 30;
  // Level 39 gives a cap of 30 and level 40, further down, a cap of 40: the cap moves in tens and
  // not with each level.
  player().level = 39;
  // Listening starts before the first popup, so the event count at the end covers both popups and
  // all replies.
  listenTo(app::QelEvent::HeroBaojuInfoUpdate);
  auto popup = app::UILayer::show<app::HeroBaojuStrengthLayer>(kServant);
  seconds(0.4f);
  EXPECT_EQ(popup->cap(), 30);
  popup->strengthenTouch();
  EXPECT_EQ(toast(), text("heroui", "strength_level_max"));
  EXPECT_EQ(sentOf(game_cmd::CEnhanceTreasure), 0);
  // Colours are compared with each other, not with fixed values: the first special, reached at 30,
  // must differ from the second, while the second and third, both unreached, must match.
  auto colour = [&](const char* name) { return popup->uimap().at<engine::Text>(name).textColor(); };
  EXPECT_NE(colour("Text_01_N"), colour("Text_02_N")) << "30 reached, 60 not";
  EXPECT_EQ(colour("Text_02_N"), colour("Text_03_N"));
  clearScene();

  player().level = 40;
  servant().treasure_enhance_level = 31;
  popup = app::UILayer::show<app::HeroBaojuStrengthLayer>(kServant);
  seconds(0.4f);
  EXPECT_EQ(popup->cap(), 40) << "read again at the next opening";
  // Level 31 costs 8250 gold or 11 diamonds.
  player().gold = 8249;
  // One gold short of 8250, with gold as the price still chosen. The prompt takes the place of the
  // request.
  popup->strengthenTouch();
  EXPECT_EQ(onScene<app::ImageAlert>().size(), 1u) << "the gold prompt";
  EXPECT_EQ(sentOf(game_cmd::CEnhanceTreasure), 0);
  for (auto* prompt : onScene<app::ImageAlert>()) prompt->removeFromParent();
  auto& diamondBox = popup->uimap().at<engine::CheckBox>("CheckBox_diamond");
  tap(diamondBox);
  seconds(0.1f);
  EXPECT_EQ(popup->priceType(), app::HeroBaojuStrengthLayer::kPriceDiamond);
  // A tap on a chosen check box would normally clear it, which would leave no way to pay chosen.
  tap(diamondBox);
  seconds(0.1f);
  EXPECT_TRUE(diamondBox.isSelected()) << "the chosen box stays chosen";
  // The gold is still 8249, so this request can only go out because the price is now 11 of the
  // 1000 diamonds.
  popup->strengthenTouch();
  EXPECT_NE(lastSent(game_cmd::CEnhanceTreasure).find("price_type: 2"), std::string::npos);
  answer<pro_treasure::SEnhanceTreasure>(game_cmd::SEnhanceTreasure, error_message::DIAMOND_NOTENOUGH);
  EXPECT_EQ(servant().treasure_enhance_level, 31);
  answer<pro_treasure::SEnhanceTreasure>(game_cmd::SEnhanceTreasure, error_message::SUCCESS);
  EXPECT_EQ(servant().treasure_enhance_level, 32);
  // Two replies but one event: the refusal announces nothing.
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string(app::QelEvent::HeroBaojuInfoUpdate)), 1);
}

TEST_F(ServantTabs, TheRefineCostCellsFollowEachLevelAndTheStonesAreAskedFirst) {
  servant().treasure_id = 3001;
  // One refinement level with the cost cells it must show and the number in the next level's text.
  struct Case {
    int level;
    bool stoneCell, copyCell;
    std::string next;
  };
  // Level 4 asks stones alone, and copies join from level 5. At 20, the top, both cells go and the
  // next level stays 20 instead of becoming 21.
  const Case cases[] = {{4, true, false, "5"}, {5, true, true, "6"}, {19, true, true, "20"}, {20, false, false, "20"}};
  for (const Case& c : cases) {
    servant().treasure_refine_level = c.level;
    // Each case opens its own popup, so it shows a first fill and not what an earlier level left
    // visible.
    auto popup = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant);
    seconds(0.4f);
    EXPECT_EQ(shown(popup->costCell(1).root().get()), c.stoneCell) << "level " << c.level;
    EXPECT_EQ(shown(popup->costCell(2).root().get()), c.copyCell) << "level " << c.level;
    EXPECT_EQ(label(popup->uimap().find("Text_before_strengthenLevel_02")), text("heroui", "next_level") + c.next);
    clearScene();
  }
  // A later level that needs stones shows the stone cell again in the same popup.
  servant().treasure_refine_level = 0;  // row 0 asks nothing
  {
    auto first = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant);
    seconds(0.4f);
    EXPECT_FALSE(shown(first->costCell(1).root().get()));
    servant().treasure_refine_level = 1;
    // The cell was hidden at level 0, so the refresh has to show it again as well as fill it.
    first->updateContent();
    EXPECT_TRUE(shown(first->costCell(1).root().get())) << "row 1 asks a stone";
    clearScene();
  }
  // A later level that needs copies shows the cell again in the same popup.
  servant().treasure_refine_level = 4;
  auto popup = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant);
  seconds(0.4f);
  // item_info() counts from 0 and costCell() from 1, so entry 1 is the copies of cell 2. A count
  // of 0 at level 4 is what hid the cell.
  EXPECT_EQ(popup->item_info()[1].num, 0);
  servant().treasure_refine_level = 5;
  popup->updateContent();
  EXPECT_TRUE(shown(popup->costCell(2).root().get()));
  // Stones and copies both short: only the stone prompt.
  popup->refineTouch();
  seconds(0.4f);
  EXPECT_EQ(alertText(), text("heroui", "get_refine_stone"));
  EXPECT_EQ(sentOf(game_cmd::CRefineTreasure), 0);
  clearScene();
  servant().treasure_refine_level = 20;
  popup = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant);
  seconds(0.4f);
  popup->refineTouch();
  EXPECT_EQ(toast(), text("heroui", "refine_level_max"));
}

// The treasure's cost icon composes while copies are short and only shows its tip once they
// are held; a refresh that changes the way leaves no trace of the other.
TEST_F(ServantTabs, TheRefineCopyIconComposesOnlyWhileCopiesAreShort) {
  servant().treasure_id = 3001;
  servant().treasure_refine_level = 5;  // row 5 asks one copy
  auto popup = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant);
  seconds(0.4f);
  // The compose panel opens as a direct child of the popup, so it is counted there and not on the
  // scene.
  const auto composePanels = [&popup] {
    return std::count_if(popup->children().begin(), popup->children().end(),
                         [](const auto& child) { return dynamic_cast<app::CompoundLayer*>(child.get()) != nullptr; });
  };
  // The same icon is tapped before and after the refresh, so this relies on updateContent()
  // keeping the cell's nodes.
  engine::Node* icon = popup->costCell(2).find("Image_itemIcon");
  ASSERT_NE(icon, nullptr);
  tap(*icon);
  seconds(0.4f);
  ASSERT_EQ(composePanels(), 1) << "no copy held: the icon composes one";
  // Walks a copy of the list, because removeFromParent() changes the popup's own children during
  // the loop. The copied pointers also keep each node alive until the loop ends.
  for (const auto& child : std::vector<engine::NodePtr>(popup->children()))
    if (dynamic_cast<app::CompoundLayer*>(child.get())) child->removeFromParent();
  holdTreasureCopy(300900, 3001);
  popup->updateContent();
  tap(*icon);
  seconds(0.4f);
  EXPECT_EQ(composePanels(), 0) << "a copy held: the icon only shows its tip";
}

TEST_F(ServantTabs, TheBreakthroughTabShowsTheStepsAndPromotesAFullLevel) {
  player().level = 51;
  // One breakthrough state, as level and steps taken, with the texts, the number of lit cells and
  // the button it must give.
  struct Case {
    int level, steps;
    std::string currentLife, nextLife, label;
    int cells;
    bool button;
  };
  // Row (L, t) gives 60 x (11 L + t) life.
  const Case cases[] = {
      {0, 0, "+0", "+60", "break_str", 0, true},
      {2, 10, "+1920", "MAX", "breaklevel_str", 10, true},
      {3, 0, "+1920", "+2040", "break_str", 0, true},
      {5, 10, "+3900", "MAX", "breaklevel_str", 10, false},
  };
  // Row (2, 10) gives 60 x (22 + 10) = 1920. At (3, 0) the current life is still that 1920, while
  // the next is row (3, 1): 60 x (33 + 1) = 2040. With ten steps taken the next life reads MAX,
  // but the button goes only at (5, 10).
  for (const Case& c : cases) {
    servant().hero_breach_level = c.level;
    servant().hero_breach_time = c.steps;
    auto layer = detail();
    layer->changeRightTab(HeroInfoLayer::RIGHT_BREAK);
    app::HeroBreakThroughNode& tab = *layer->breakNode();
    const std::string at = std::to_string(c.level) + "," + std::to_string(c.steps);
    EXPECT_EQ(label(tab.uimap().find("Text_current_life_N")), c.currentLife) << at;
    EXPECT_EQ(label(tab.uimap().find("Text_next_life_N")), c.nextLife) << at;
    EXPECT_EQ(label(tab.uimap().find("Text_breakOrUpgrade_N")), text("heroui", c.label)) << at;
    int visible = 0;
    // The cell names have two digits, Image_progress_01 to Image_progress_10, so the zero is left
    // out from 10 on.
    for (int i = 1; i <= app::HeroBreakThroughNode::kCells; ++i)
      visible += shown(tab.uimap().find((i < 10 ? "Image_progress_0" : "Image_progress_") + std::to_string(i)));
    EXPECT_EQ(visible, c.cells) << at;
    EXPECT_EQ(shown(tab.uimap().find("Button_breakOrUpgrade")), c.button) << at;
    clearScene();
  }

  // The refusals in order, then a promotion with its result popup.
  servant().hero_breach_level = 2;
  // Ten steps fill level 2, so the next touch asks for the promotion to (3, 0) and not for another
  // step.
  servant().hero_breach_time = 10;
  auto layer = detail();
  layer->changeRightTab(HeroInfoLayer::RIGHT_BREAK);
  app::HeroBreakThroughNode& tab = *layer->breakNode();
  // The player is still at level 51 and holds neither chips nor stones. Each missing thing is then
  // supplied in turn, so every toast shows which check comes next: level, chips, stones.
  tab.breakTouch();
  EXPECT_NE(toast().find("66"), std::string::npos) << "row (3, 0) asks player level 66: " << toast();
  player().level = 66;
  tab.breakTouch();
  EXPECT_EQ(toast(), text("heroui", "break_chip_short"));
  hold(kPetChip, 2115, 40);  // servant 60's chips
  tab.breakTouch();
  EXPECT_EQ(toast(), text("heroui", "break_stone_short"));
  hold(kItemKind, Define::HERO_BREAK_PROP_ID, 40);
  tab.breakTouch();
  // The loop cleared the list, so a count of 1 also proves that the three refusals sent nothing.
  EXPECT_EQ(sentOf(game_cmd::CHeroBreach), 1);
  answer<pro_hero::SHeroBreach>(game_cmd::SHeroBreach, error_message::SUCCESS);
  EXPECT_EQ(servant().hero_breach_level, 3);
  EXPECT_EQ(servant().hero_breach_time, 0);
  EXPECT_EQ(onScene<app::HeroAdvanceSuccessLayer>().size(), 1u) << "the breakthrough result";
  // A second success moves (3, 0) to (3, 1). The first popup is still on the scene, so a count of
  // 1 means that no other was added.
  answer<pro_hero::SHeroBreach>(game_cmd::SHeroBreach, error_message::SUCCESS);
  EXPECT_EQ(servant().hero_breach_time, 1);
  EXPECT_EQ(onScene<app::HeroAdvanceSuccessLayer>().size(), 1u) << "a step shows no new result popup";
}

TEST_F(ServantTabs, ChoosingTheOtherFormSendsTheSpecialAndTheReplySwitchesItsBits) {
  // Special n keeps form a in bit 2n - 1 and its other form in bit 2n: special 1 uses bits 1 and
  // 2, special 2 bits 3 and 4. The value here is 2 + 8 = 10.
  servant().special_change = 1 << 1 | 1 << 3;  // specials 1 and 2 in form a
  auto layer = detail();
  layer->changeRightTab(HeroInfoLayer::RIGHT_GIFT);
  app::HeroGiftNode& tab = *layer->giftNode();
  EXPECT_FALSE(shown(tab.cell(2).find("Image_lock")));
  EXPECT_TRUE(shown(tab.cell(3).find("Image_lock"))) << "special 3 opens at star 4";
  auto& attack = tab.cell(2).at<engine::CheckBox>("CheckBox_attack");
  // Touching the form already in use must neither clear its box nor send a request.
  tap(attack);
  seconds(0.1f);
  EXPECT_TRUE(attack.isSelected()) << "the chosen form stays chosen";
  EXPECT_EQ(sentOf(game_cmd::CChangeSpecial), 0);
  tap(tab.cell(2).at<engine::CheckBox>("CheckBox_defend"));
  seconds(0.1f);
  EXPECT_NE(lastSent(game_cmd::CChangeSpecial).find("special_pos: 2"), std::string::npos) << lastSent(game_cmd::CChangeSpecial);
  // The bit asked for, 2 x 2 = 4, is remembered at sending, since the reply below brings only its
  // ret.
  EXPECT_EQ(model->dyHero().state().the_sp_pos, 4);
  answer<pro_guild::SChangeSpecial>(game_cmd::SChangeSpecial, error_message::SUCCESS);
  // Bit 3 is cleared and bit 4 set, 10 becoming 18. Special 1's bit 1 must come through untouched.
  EXPECT_EQ(servant().special_change, 1 << 1 | 1 << 4);
  EXPECT_TRUE(tab.cell(2).at<engine::CheckBox>("CheckBox_defend").isSelected());
  EXPECT_FALSE(attack.isSelected());
}

TEST_F(ServantTabs, AHeldPressFeedsGemsUntilTheyRunOutAndSendsOneRequest) {
  // Rune 1 at level 12 (cap 35); its bar to 13 holds 340. Gem 30101 gives 20, critical only to 10.
  std::shared_ptr<HeroInfoLayer> layer;
  app::HeroRuneLeftNode* left = openRunes(layer);
  ASSERT_NE(left, nullptr);
  ASSERT_GE(left->gems().size(), 6u);
  EXPECT_EQ(left->gems()[0].item_id, 30101) << "gems by quality, then id";
  auto& back = left->uimap().at<engine::Widget>("Image_baseMap_01");
  // Centre of a gem's frame in world coordinates. The touches go to the background widget, which
  // has to work out from the point which gem is meant.
  const auto gemAt = [&](int cell) {
    engine::Node& frame = *left->gemCell(cell).find("Image_baseMap_01");
    return frame.convertToWorldSpace({frame.contentSize().width / 2, frame.contentSize().height / 2});
  };
  back.touchBegan(gemAt(1));
  EXPECT_EQ(left->fedCount(), 1) << "one gem at the press";
  EXPECT_EQ(left->predictedExp(), 20);
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 0);
  // The ticks feed the other two gems, 3 x 20 = 60, still short of the bar's 340. Running out ends
  // the press and sends while the finger is down; the fed count returns to 0 but the prediction
  // stays until the reply.
  seconds(0.2f);
  EXPECT_EQ(left->fedCount(), 0) << "a tick finds none held and stops";
  EXPECT_EQ(left->predictedExp(), 60);
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 1);
  EXPECT_NE(lastSent(game_cmd::CUpdateRune).find("prop_number: 3"), std::string::npos) << lastSent(game_cmd::CUpdateRune);
  back.touchEnded(gemAt(1));
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 1) << "one request per press";

  // This reply is filled by hand because answer() sets only ret, while a rune reply must name the
  // servant, the rune and its new level and experience.
  pro_equip::SUpdateRune rune;
  rune.set_ret(error_message::SUCCESS);
  rune.set_hero_id(kServant);
  rune.set_rune_pos(1);
  rune.set_level(13);
  rune.set_exp(60);
  ASSERT_TRUE(reply(game_cmd::SUpdateRune, rune));
  EXPECT_EQ(servant().rune_levels[1], 13);
  EXPECT_EQ(servant().rune_exps[1], 60);
  EXPECT_EQ(left->predictedExp(), 60) << "the server's figure replaces the prediction";

  // A finger that leaves the gem stops feeding and sends what was fed.
  hold(kItemKind, 30101, 10);
  layer->updateUI();
  back.touchBegan(gemAt(1));
  // The press fed one gem before the finger moved, so the second request carries a single gem
  // although ten are held.
  back.touchMoved(gemAt(3));
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 2);
  EXPECT_NE(lastSent(game_cmd::CUpdateRune).find("prop_number: 1"), std::string::npos);
  seconds(0.2f);
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 2) << "moving on does not resume it";
  back.touchEnded(gemAt(3));
  // A first gem that fills the bar sends at once (30106: 600, critical here).
  hold(kItemKind, 30106, 5);
  layer->updateUI();
  // The request goes out inside touchBegan, which is why the fed count is already 0 again with the
  // finger still down.
  back.touchBegan(gemAt(6));
  EXPECT_EQ(left->fedCount(), 0);
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 3);
  back.touchEnded(gemAt(6));
  // The left rune node is still there after the switch, so its background can still be touched. It
  // has to check the right tab itself.
  layer->changeRightTab(HeroInfoLayer::RIGHT_INFO);
  back.touchBegan(gemAt(6));
  EXPECT_EQ(left->fedCount(), 0) << "no feeding while another right tab shows";
  back.touchEnded(gemAt(6));
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 3);
}

TEST_F(ServantTabs, WithFewerGemsThanCellsTheOtherCellsStayEmptyAndFeedNothing) {
  // Drops the rows with effect 5 whose id is above 30103, which leaves gems 30101 to 30103. All
  // other props stay; a row without an effect reads as 0 and is kept.
  auto fewer = servants_test::packagedTablesWith("st_prop.json", [](nlohmann::json& rows) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& row : rows)
      if (row.value("effect", 0) != 5 || row.value("config_id", 0) <= 30103) kept.push_back(row);
    rows = kept;
  });
  // Copies the current services and changes only the tables. They must be installed before the
  // layer opens, or it would list its gems from the packaged ones.
  app::ServantServices services = app::ServantServices::current();
  services.config = fewer.get();
  app::ServantServices::install(services);
  std::shared_ptr<HeroInfoLayer> layer;
  app::HeroRuneLeftNode* left = openRunes(layer);
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->gems().size(), 3u);
  for (int cell = 1; cell <= app::HeroRuneLeftNode::kGemCells; ++cell)
    EXPECT_EQ(shown(left->uimap().find(app::ServantUi::padded("ProjectNode_", cell, 3, ""))), cell <= 3) << "cell " << cell;
  // Presses a cell past the end of the three gems directly, as its node is hidden. The index must
  // be checked before the gem list is read.
  left->pressGem(5);
  EXPECT_EQ(left->fedCount(), 0) << "an empty cell feeds nothing";
  seconds(0.1f);
  EXPECT_EQ(sentOf(game_cmd::CUpdateRune), 0);
  // The edited tables are local and end with this test, before TearDown clears the scene. layer is
  // declared after them, so its hold on the detail layer ends first.
  scene->removeAllChildren();  // before the edited tables go
}

TEST_F(ServantTabs, ASkillRisesOnlyWhenLearntTheLevelAllowsAndTheGoldIsThere) {
  auto layer = detail();
  layer->changeLeftTab(HeroInfoLayer::LEFT_SKILL);
  app::HeroSkillListNode& list = *layer->skillNode();
  // Servant 60: skill 2001 in slot 1 (learnt), 1101 in slot 2 (advance 2).
  EXPECT_TRUE(shown(list.cell(2).find("Text_tip"))) << "not learnt: the unlock hint";
  list.skillLearnTouch(2);
  EXPECT_EQ(toast(), text("heroui", "skill_not_active"));
  // One level under the 10 that skill level 2 asks. updateUI() is needed for the hint to take the
  // button's place.
  servant().level = 9;
  layer->updateUI();
  EXPECT_FALSE(shown(list.cell(1).find("Button_upgrade"))) << "level 2 asks servant level 10";
  EXPECT_TRUE(shown(list.cell(1).find("Text_servantLevel_N")));
  // The button is hidden now, so the method is called directly: it has to refuse by itself and not
  // rely on the button.
  list.skillLearnTouch(1);
  EXPECT_EQ(toast(), app::kitText("level_not_get"));
  servant().level = 37;
  player().gold = 999;
  list.skillLearnTouch(1);
  EXPECT_EQ(onScene<app::ImageAlert>().size(), 1u) << "the gold prompt";
  player().gold = 5000;
  list.skillLearnTouch(1);
  EXPECT_NE(lastSent(game_cmd::CUpdateSkill).find("skill_pos: 1"), std::string::npos);
  answer<pro_hero::SUpdateSkill>(game_cmd::SUpdateSkill, error_message::SUCCESS);
  EXPECT_EQ(servant().skilllevels[1], 2) << "from the first level, not from nothing";
  EXPECT_EQ(label(list.cell(1).find("Text_level_N")), "lv2");
}

TEST_F(ServantTabs, TheTabsTutorialStepsLeadToTheirButtonsAndMoveTheStepOn) {
  std::vector<std::pair<engine::Node*, int>> pointed;
  std::function<void()> tapPointed;
  // Stands in for the guide display: it notes which node is pointed at and at which step, and
  // keeps the touch action so that the test can run it later.
  app::uiKit().showGuide = [&](engine::Node& target, int step, std::function<void()> onTouch) {
    pointed.emplace_back(&target, step);
    tapPointed = std::move(onTouch);
  };
  servant().special_change = 1 << 1;  // special 1 in form a
  // The step is set before the layer opens, so opening the gift tab is enough to point at the
  // button.
  player().guide = app::HeroGiftNode::kGuideStep;
  auto layer = detail();
  layer->changeRightTab(HeroInfoLayer::RIGHT_GIFT);
  ASSERT_EQ(pointed.size(), 1u);
  EXPECT_EQ(pointed[0].first, layer->giftNode()->cell(1).find("CheckBox_defend"));
  // One touch does two things: it reports step 104 as done and moves the player to 105, then acts
  // as a tap on the box. The form asked for is bit 2 x 1 = 2.
  tapPointed();
  EXPECT_EQ(player().guide, 105);
  EXPECT_NE(lastSent(game_cmd::CGuideCount).find("guide: 104"), std::string::npos);
  EXPECT_NE(lastSent(game_cmd::CChangeSpecial).find("special_pos: 1"), std::string::npos);
  EXPECT_EQ(model->dyHero().state().the_sp_pos, 2) << "special 1's defence form";

  player().guide = app::HeroSkillListNode::kGuideStep;
  layer->changeLeftTab(HeroInfoLayer::LEFT_SKILL);
  // The layer is already open, so the event makes it look at the player's step again. Exactly one
  // more pointing must follow.
  app::kitEvent(app::QelEvent::updateGuide);
  ASSERT_EQ(pointed.size(), 2u);
  EXPECT_EQ(pointed[1].first, layer->skillNode()->cell(1).find("Button_upgrade"));
  tapPointed();
  EXPECT_EQ(player().guide, 68);
  EXPECT_EQ(sentOf(game_cmd::CUpdateSkill), 1) << "the first skill's upgrade";
  // The hook refers to this test's local variables, so it must be gone before they are.
  app::uiKit().showGuide = nullptr;
}

// Each picture is of servant 60 as set up (treasure 3001 at enhancement 31 and refinement 6,
// runes at 12, 8, 20, 5 and 1, breakthrough 1), which each tab and popup is checked to show.
TEST_F(ServantTabs, Screenshots) {
  uikit::ScreenshotShooter shooter("servants");
  ASSERT_TRUE(shooter.ready());
  player().level = 51;
  servant().treasure_id = 3001;
  servant().treasure_enhance_level = 31;
  servant().treasure_refine_level = 6;
  servant().special_change = 1 << 1 | 1 << 4;
  servant().hero_breach_level = 1;
  servant().hero_breach_time = 4;
  servant().rune_levels = {{1, 12}, {2, 8}, {3, 20}, {4, 5}, {5, 1}};
  hold(kItemKind, 30101, 12);
  hold(kItemKind, 30103, 2);
  hold(kItemKind, 5001, 3);
  hold(kPetChip, 2115, 5);
  const auto run = [this](float s) { seconds(s); };
  std::shared_ptr<HeroInfoLayer> layer;
  // Opens a fresh detail layer for each picture, so no tab carries over from the one before. A
  // left tab of 0 means it is left as it opens.
  const auto tabShot = [&](const char* name, int right, int left) {
    shooter.shoot(*scene, std::string("servants/") + name, [&, right, left] {
      layer = detail();
      layer->changeRightTab(right);
      if (left != 0) layer->changeLeftTab(left);
    }, run, 0.5f);
    // A failed ASSERT in here leaves only the lambda, so the test checks the nodes it needs again
    // after each call.
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_EQ(layer->rightTab(), right) << name;
    if (left != 0) { EXPECT_EQ(layer->leftTab(), left) << name; }
  };
  const std::string treasureName = uikit::packagedConfig().row("st_treasure", 3001).text("name");
  // Without this an empty name would match an empty label and the name checks below would prove
  // nothing.
  ASSERT_FALSE(treasureName.empty());

  tabShot("HeroInfoLayer_treasure", HeroInfoLayer::RIGHT_INFO, HeroInfoLayer::LEFT_TREASURE);
  ASSERT_NE(layer->baojuNode(), nullptr);
  EXPECT_EQ(layer->baojuNode()->treasureId(), 3001);
  EXPECT_EQ(label(layer->baojuNode()->uimap().find("Text_name")), treasureName);
  EXPECT_EQ(label(layer->baojuNode()->uimap().find("Text_strengthenLevel_N")), "31");
  EXPECT_EQ(label(layer->baojuNode()->uimap().find("Text_refineLevel_N")), "6");
  tabShot("HeroInfoLayer_skills", HeroInfoLayer::RIGHT_INFO, HeroInfoLayer::LEFT_SKILL);
  ASSERT_NE(layer->skillNode(), nullptr);
  EXPECT_TRUE(shown(layer->skillNode())) << "the skill list is the left tab shown";
  // This layer is new, and its treasure tab may never have been made; shown() takes a missing node
  // as hidden, so both cases pass.
  EXPECT_FALSE(shown(layer->baojuNode()));
  tabShot("HeroInfoLayer_gift", HeroInfoLayer::RIGHT_GIFT, 0);
  ASSERT_NE(layer->giftNode(), nullptr);
  EXPECT_TRUE(shown(layer->giftNode()));
  tabShot("HeroInfoLayer_runes", HeroInfoLayer::RIGHT_RUNE, 0);
  ASSERT_NE(layer->rightRuneNode(), nullptr);
  // The fifth rune has its own node, Text_levelBig_fenzi. The five levels all differ, so a swapped
  // label would show.
  const std::map<std::string, std::string> runes{
      {"Text_level01_fenzi", "12"}, {"Text_level02_fenzi", "8"}, {"Text_level03_fenzi", "20"}, {"Text_level04_fenzi", "5"}, {"Text_levelBig_fenzi", "1"}};
  for (const auto& [node, level] : runes) EXPECT_EQ(label(layer->rightRuneNode()->uimap().find(node)), level) << node;
  tabShot("HeroInfoLayer_breakthrough", HeroInfoLayer::RIGHT_BREAK, 0);
  ASSERT_NE(layer->breakNode(), nullptr);
  EXPECT_EQ(label(layer->breakNode()->uimap().find("Text_servantName_N")), tableText("st_hero", kServant));

  // One base pointer serves all four popups, as the checks need only their node map. Each shot
  // replaces it with the popup just opened.
  std::shared_ptr<app::UILayer> popup;
  shooter.shoot(*scene, "servants/HeroBaojuEquipedLayer", [&] { popup = app::UILayer::show<app::HeroBaojuEquipedLayer>(kServant); }, run, 0.5f);
  EXPECT_EQ(label(popup->uimap().find("Text_name_N")), treasureName);
  shooter.shoot(*scene, "servants/HeroBaojuUnequipedLayer", [&] {
    popup = app::UILayer::show<app::HeroBaojuUnequipedLayer>(3001, [] {});
  }, run, 0.5f);
  // This popup takes the treasure's id and not the servant's. Either button will do here, as the
  // picture is not about whether a copy is held.
  EXPECT_TRUE(shown(popup->uimap().find("Button_compound")) || shown(popup->uimap().find("Button_equip")));
  shooter.shoot(*scene, "servants/HeroBaojuStrengthLayer", [&] { popup = app::UILayer::show<app::HeroBaojuStrengthLayer>(kServant); }, run, 0.5f);
  EXPECT_EQ(label(popup->uimap().find("Text_before_strengthenLevel_01")), text("heroui", "current_level") + "31");
  shooter.shoot(*scene, "servants/HeroBaojuRefineLayer", [&] { popup = app::UILayer::show<app::HeroBaojuRefineLayer>(kServant); }, run, 0.5f);
  EXPECT_EQ(label(popup->uimap().find("Text_before_strengthenLevel_01")), text("heroui", "current_level") + "6");
}

}  // namespace
