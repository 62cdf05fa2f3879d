// The bag and lineup controllers: what their messages leave in the records, and the events.
#include "ControllerFixture.h"
#include "app/controllers/BagCtrl.h"
#include "app/controllers/TeamCtrl.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_formation.pb.h"
#include "pro_item.pb.h"
#include "pro_treasure.pb.h"

using namespace nettest;
using app::Define::Item_Type;

namespace {

class BagController : public ControllerTest {
 protected:
  BagController() : ctrl(*context) {
    ctrl.init();
    // All seven go into one list, so a comparison with events checks their order and that none of
    // the others fired.
    record({app::QelEvent::GCEchange, app::QelEvent::updateBag, app::QelEvent::updateChip, app::QelEvent::RedDot,
            app::QelEvent::useItem, app::QelEvent::useItemFailed, app::QelEvent::DecomposeSucc});
  }
  app::BagCtrl ctrl;
};

// The number is the new total and not a difference: an item held four times is gone after a change
// that says 0.
pro_item::SPropChange propChange(int id, std::int64_t number) {
  pro_item::SPropChange msg;
  msg.set_prop_id(id);
  msg.set_number(number);
  return msg;
}

}  // namespace

TEST_F(BagController, PropChangesFollowThePropKind) {
  struct Case {
    const char* what;
    int prop;
    std::int64_t number;
    // The exact events in firing order, so an extra event fails the case as well.
    std::vector<std::string> events;
  };
  // The item must be in the bag beforehand, or the removal case below would pass without removing
  // anything.
  pro_item::SItemData bag;
  auto* item = bag.add_item_datas();
  item->set_item_type(1);
  item->set_item_id(10001);
  item->set_number(4);
  receive(game_cmd::SItemData, bag);
  ASSERT_EQ(data->bagData().itemNum(10001, Item_Type::ITEM), 4);

  // The cases run one after another on the same records, and what they stored is checked after the
  // loop. A later case must therefore not touch the props of an earlier one.
  const Case cases[] = {
      {"currency: gold into the player record", 1, 777, {"Global.GCEchange", "RedDot"}},
      {"bag item to zero removes it", 10001, 0, {"Bag.update", "RedDot"}},
      {"a prop the table lacks stores nothing", 999999, 5, {"RedDot"}},
  };
  for (const Case& c : cases) {
    // Each case is compared with its own events. The clear also drops whatever the bag message
    // above has fired.
    events.clear();
    receive(game_cmd::SPropChange, propChange(c.prop, c.number));
    EXPECT_EQ(events, c.events) << c.what;
  }
  EXPECT_EQ(data->roleData().player_info().gold, 777);
  EXPECT_EQ(data->bagData().itemNum(10001, Item_Type::ITEM), 0);
  EXPECT_EQ(data->bagData().itemNum(999999, std::nullopt), 0);
}

TEST_F(BagController, UsingItemsToastsTheFixedAmounts) {
  pro_item::SUseProp used;
  used.set_ret(error_message::SUCCESS);
  used.set_prop_id(10001);
  used.set_use_number(3);
  auto* reward = used.add_rewards();
  reward->set_reward_type(1);
  reward->set_item_id(2);
  reward->set_number(50);
  receive(game_cmd::SUseProp, used);
  // The amount is fixed per item and multiplied by the number used: 3 uses at 25 each give 75. It
  // does not come from the reward in the message, whose number is 50.
  EXPECT_EQ(toasts, std::vector<std::string>{"體力+75"});
  // Rewards of a used item are queued as single tips, unlike those of a decomposition, which open
  // one popup for the whole batch.
  EXPECT_EQ(rewardTips, (std::vector<app::RewardEntry>{{1, 2, 50}}));
  EXPECT_EQ(events, std::vector<std::string>{"Bag.useSuccess"});

  events.clear();
  // The message is reused with its item and reward still filled in, so the unchanged toast count
  // shows that a failed reply is not read as a use.
  used.set_ret(error_message::PROP_NOTENOUGH);
  receive(game_cmd::SUseProp, used);
  EXPECT_EQ(errors, std::vector<int>{error_message::PROP_NOTENOUGH});
  EXPECT_EQ(events, std::vector<std::string>{"Bag.useFailed"});
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(BagController, DecompositionAnswers) {
  // A reply without a body is answered with a toast. It fires no success event: the one expected
  // at the end of the test belongs to the second reply.
  receiveEmpty(game_cmd::SDecompose);
  EXPECT_EQ(toasts, std::vector<std::string>{"SDecompose_nil"});
  pro_item::SDecompose done;
  done.set_ret(error_message::SUCCESS);
  auto* r = done.add_rewards();
  r->set_reward_type(3);
  r->set_item_id(70);
  r->set_number(2);
  receive(game_cmd::SDecompose, done);
  ASSERT_EQ(rewardPopups.size(), 1u);
  EXPECT_EQ(rewardPopups[0], (std::vector<app::RewardEntry>{{3, 70, 2}}));
  EXPECT_EQ(events, std::vector<std::string>{"Bag.DecomposeSucc"});
}

TEST_F(BagController, ChipsBallsAndTreasures) {
  pro_item::SChipChange chip;
  chip.set_chip_id(61);
  chip.set_number(9);
  receive(game_cmd::SChipChange, chip);
  EXPECT_EQ(data->bagData().itemNum(61, Item_Type::PET_CHIP), 9);
  // A chip change fires the general bag event before the chip event, and no RedDot, which is
  // recorded too and would show up here.
  EXPECT_EQ(events, (std::vector<std::string>{"Bag.update", "Bag.chip"}));

  pro_treasure::STreasureData treasures;
  auto* t = treasures.add_data();
  // This is the key for both lookup and removal. The treasure_id below is a separate number, and
  // getItem is not asked for it.
  t->set_id(300001);
  t->set_treasure_id(1);
  t->set_level(4);
  receive(game_cmd::STreasureData, treasures);
  ASSERT_NE(data->treasureData().getItem(300001), nullptr);
  pro_treasure::SRemoveTreasures removed;
  removed.add_ids(300001);
  receive(game_cmd::SRemoveTreasures, removed);
  EXPECT_EQ(data->treasureData().getItem(300001), nullptr);

  pro_treasure::STreasureRewardList rob;
  rob.set_protect_finish_timestamp(1700003600);
  auto* task = rob.add_list();
  task->set_config_id(2);
  task->set_current_num(1);
  receive(game_cmd::STreasureRewardList, rob);
  EXPECT_EQ(data->treasureData().state().protect_finish_timestamp, 1700003600);
  // Each task is kept as its config id followed by its current number.
  EXPECT_EQ(data->treasureData().state().RewardList, (std::vector<app::RobTaskEntry>{{2, 1}}));
}

namespace {

class TeamController : public ControllerTest {
 protected:
  TeamController() : ctrl(*context) {
    ctrl.init();
    record({app::QelEvent::changeTeam, app::QelEvent::RedDot, app::QelEvent::NewEquipChange});
  }
  app::TeamCtrl ctrl;
};

// Fills one slot for either the lineup or the saved-formation message; the new entry belongs to
// the message that owns the list. It always gets equipment types 1 to 4 with no level set, so a
// later push for type 2 finds an entry to change.
void addSlot(google::protobuf::RepeatedPtrField<pro_formation::TFData>* slots, int position, std::int64_t pet) {
  auto* slot = slots->Add();
  slot->set_position(position);
  slot->set_battle_position(position);
  slot->set_hero_unique_id(pet);
  for (int e = 1; e <= 4; ++e) slot->add_equip_info()->set_equip_type(e);
}

}  // namespace

TEST_F(TeamController, SavingASlotIdlesTheReplacedPetBeforeTheChangeEvent) {
  data->dyHero().addProtoHero(app::ProtoHero{101, 60, 0, 5, 0, 1, {}, {}, {}, {}});
  data->dyHero().addProtoHero(app::ProtoHero{102, 61, 0, 5, 0, 0, {}, {}, {}, {}});
  pro_formation::SFormationData lineup;
  addSlot(lineup.mutable_data(), 1, 101);
  receive(game_cmd::SFormationData, lineup);
  ASSERT_EQ(data->teamFormationData().getData(1)->hero_unique_id, 101);

  // Stays -1 if the handler never runs, which keeps a missing event apart from a pet that was
  // idled to 0.
  int oldPositionAtEvent = -1;
  // Registered under its own address, while record() uses the fixture, so the two handlers have
  // different owners. The handler refers to a local variable, so changeTeam must not fire once the
  // test body has returned.
  center.RegisterEvent(app::QelEvent::changeTeam, &oldPositionAtEvent,
                       [&] { oldPositionAtEvent = data->dyHero().getHero(101)->position; });
  pro_formation::SSaveFormation saved;
  saved.set_ret(error_message::SUCCESS);
  addSlot(saved.mutable_data(), 1, 102);
  // Names the pet that leaves the slot. The new slot data mentions 102 alone.
  saved.set_old_hero_unique_id(101);
  receive(game_cmd::SSaveFormation, saved);
  // This is the position seen from inside the event. Were the pet idled after the event, screens
  // refreshing on it would still find 101 in the lineup.
  EXPECT_EQ(oldPositionAtEvent, 0);
  EXPECT_EQ(data->dyHero().getHero(102)->position, 1);
  EXPECT_EQ(data->teamFormationData().getData(1)->hero_unique_id, 102);
  EXPECT_EQ(events, (std::vector<std::string>{"Team.changeTeam", "RedDot"}));

  events.clear();
  saved.set_ret(error_message::ERROR_POS);
  // Were the failed reply applied, 102 would be idled. Its position must stay 1 and no event may
  // fire.
  saved.set_old_hero_unique_id(102);
  receive(game_cmd::SSaveFormation, saved);
  EXPECT_EQ(errors, std::vector<int>{error_message::ERROR_POS});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(data->dyHero().getHero(102)->position, 1);
}

TEST_F(TeamController, AnEmptyLineupReplyEmptiesTheLineup) {
  pro_formation::SFormationData lineup;
  addSlot(lineup.mutable_data(), 2, 7);
  receive(game_cmd::SFormationData, lineup);
  ASSERT_NE(data->teamFormationData().getData(2), nullptr);
  receiveEmpty(game_cmd::SFormationData);
  const auto* slot = data->teamFormationData().getData(2);
  // The slot may be gone or remain without a pet; both count as empty.
  EXPECT_TRUE(slot == nullptr || slot->hero_unique_id == 0);
}

TEST_F(TeamController, EquipmentPushLandsInTheSelectedSlot) {
  pro_formation::SFormationData lineup;
  addSlot(lineup.mutable_data(), 1, 7);
  receive(game_cmd::SFormationData, lineup);
  // The push names no position, so it goes to the selected slot, here the single one in the
  // lineup.
  pro_equip::SNewEquipChange change;
  change.set_ret(error_message::SUCCESS);
  change.mutable_data()->set_equip_type(2);
  change.mutable_data()->set_level(9);
  receive(game_cmd::SNewEquipChange, change);
  EXPECT_EQ(events, std::vector<std::string>{"Bag.NewEquipChange"});
  const auto* equip = data->teamFormationData().getCurSeleEquip();
  ASSERT_NE(equip, nullptr);
  const auto* slot = data->teamFormationData().getCurSelePet();
  ASSERT_NE(slot, nullptr);
  // Stays false when the slot has no equipment of type 2 and when the level differs, so the last
  // check covers both.
  bool found = false;
  for (const auto& e : slot->equip_info)
    if (e.equip_type == 2) found = e.level == 9;
  EXPECT_TRUE(found);
}

TEST_F(TeamController, EquipmentPushNamingASlotLandsThereNotInTheSelectedOne) {
  pro_formation::SFormationData lineup;
  addSlot(lineup.mutable_data(), 1, 7);
  addSlot(lineup.mutable_data(), 2, 8);
  receive(game_cmd::SFormationData, lineup);
  // The test needs slot 1 to be selected. If it were slot 2, the push would land there either way
  // and prove nothing.
  ASSERT_EQ(data->teamFormationData().getCurSelePet(), data->teamFormationData().getData(1));
  pro_equip::SNewEquipChange change;
  change.set_ret(error_message::SUCCESS);
  change.set_position(2);
  change.mutable_data()->set_equip_type(2);
  change.mutable_data()->set_level(11);
  receive(game_cmd::SNewEquipChange, change);
  // Gives the level of the type 2 equipment, or -1 if the slot has none. The position must be in
  // the lineup, since the slot is used without a null check.
  const auto levelIn = [&](int position) {
    for (const auto& e : data->teamFormationData().getData(position)->equip_info)
      if (e.equip_type == 2) return e.level;
    return -1;
  };
  EXPECT_EQ(levelIn(2), 11);
  EXPECT_NE(levelIn(1), 11);
}
