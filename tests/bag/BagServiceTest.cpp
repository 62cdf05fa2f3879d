// The local server's bag requests: a use takes only the prop named, a sale only the stack sold,
// chips compose their pet, and the real decomposition gives what its preview named.
#include "BagService.h"
#include "SamplePlayer.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using devserver::BagService;
using devserver::PlayerGoods;

// Fixture that drives the bag service in-process: gtest builds a new one for each test, so stock
// spent in one test is back for the next. A test sends its request through ask(), which hands back
// the typed reply, then reads goods to see what was really taken or given. Both sides matter,
// because a refusal has to leave the goods as they were.
class ServerBag : public ::testing::Test {
 protected:
  // Pet 7 is idle (position 0) and pet 8 fights (position 1). The tests rely on exactly these two:
  // decomposing 7 leaves one pet, 8 is refused, and two composed pets bring the list to four.
  ServerBag() {
    pro_item::SItemData noItems;
    pro_hero::SHerosData pets;
    auto* idle = pets.add_hero();
    idle->set_id(7);
    idle->set_hero_id(63);
    idle->set_hero_level(12);
    idle->set_position(0);
    auto* fighting = pets.add_hero();
    fighting->set_id(8);
    fighting->set_hero_id(62);
    fighting->set_position(1);
    // The item message handed over is empty, so the stacks the tests count, such as 4 of item
    // 10010 or 12 of item 10003, do not come from it. The goods must exist before the next line,
    // which passes them to the service by dereferencing the pointer.
    goods = std::make_unique<PlayerGoods>(player.info, noItems, pets, true);
    service = std::make_unique<BagService>(testsupport::sourceDir() + "/res/data", *goods);
  }

  // Sends one request in serialized form, as handle() expects, and picks the answer out of what
  // the service pushes back. If no message of type Reply arrives, the result is a
  // default-constructed Reply, so ret() then reads its default value; if several arrive, the last
  // one wins.
  template <class Reply>
  Reply ask(std::uint32_t cmd, const google::protobuf::Message& msg) {
    Reply reply;
    service->handle(cmd, msg.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* m) {
      // Generated protobuf types have one descriptor each, so comparing the pointers identifies
      // the type. Other messages pushed during the request are skipped here, and tests look at
      // goods for those effects.
      if (m && m->GetDescriptor() == Reply::descriptor()) reply.CopyFrom(*m);
    });
    return reply;
  }

  // Members are destroyed in reverse order, service first, then goods, then player, so none
  // outlives the one it was built from. Keep this order when adding members.
  devserver::SamplePlayer player;
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<BagService> service;
};

// Asking for 5 of the 4 held boxes is refused whole, and the count of 4 afterwards shows that no
// partial use took place. Using 3 then leaves 4 - 3 = 1, and the first reward totals 300, that is
// 100 for each box.
TEST_F(ServerBag, AUseTakesOnlyThePropNamedAndNeverMoreThanHeld) {
  pro_item::CUseProp use;
  use.set_prop_id(10010);
  use.set_use_number(5);
  EXPECT_EQ(ask<pro_item::SUseProp>(game_cmd::CUseProp, use).ret(), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10010), 4);
  use.set_use_number(3);
  const auto reply = ask<pro_item::SUseProp>(game_cmd::CUseProp, use);
  ASSERT_EQ(reply.ret(), error_message::SUCCESS);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10010), 1);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10014), 3) << "the other reward box is untouched";
  ASSERT_EQ(reply.rewards_size(), 2);
  EXPECT_EQ(reply.rewards(0).number(), 300) << "reward set 1 three times";

  // A choice box also needs sub_id, the entry chosen from its list. Entry 9 is refused before any
  // box is taken, so both are still there for the valid choice 2, which pays 10000 of item 1 for
  // the two boxes together.
  pro_item::CUseProp choice;
  choice.set_prop_id(10015);
  choice.set_use_number(2);
  choice.set_sub_id(9);
  EXPECT_EQ(ask<pro_item::SUseProp>(game_cmd::CUseProp, choice).ret(), error_message::CONFIG_ERROR);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10015), 2) << "a refused choice keeps the boxes";
  choice.set_sub_id(2);
  const auto chosen = ask<pro_item::SUseProp>(game_cmd::CUseProp, choice);
  ASSERT_EQ(chosen.ret(), error_message::SUCCESS);
  EXPECT_EQ(chosen.rewards(0).item_id(), 1);
  EXPECT_EQ(chosen.rewards(0).number(), 10000);
}

// The packs and boxes a player can come by: the shops' gift box, the reward bag (shops and the
// welcome mail), the choice box, the new-player gift and the VIP packs of the VIP shop. Each
// shows its use button and opens into its contents: a fixed list (st_reward), or the first
// choice of its list (st_reward_choice).
TEST_F(ServerBag, EveryPackOnSaleShowsItsUseButtonAndOpensIntoItsContents) {
  // A table that cannot be opened makes the parse below throw, which gtest reports as a failure,
  // so a wrong path cannot pass as an empty table.
  std::ifstream propsFile(testsupport::sourceDir() + "/res/data/st_prop.json"), rewardsFile(testsupport::sourceDir() + "/res/data/st_reward.json"),
      choicesFile(testsupport::sourceDir() + "/res/data/st_reward_choice.json");
  const auto props = nlohmann::json::parse(propsFile), rewards = nlohmann::json::parse(rewardsFile),
             choices = nlohmann::json::parse(choicesFile);
  // Four single packs plus the VIP range, whose both ends are included (17 ids), give 21 packs to
  // open.
  std::vector<std::int64_t> packs = {10010, 10014, 10015, 10020};
  for (std::int64_t vip = 20300; vip <= 20316; ++vip) packs.push_back(vip);
  // goods->add() wants a callback for the messages it sends; this test reads the counts directly,
  // so they are dropped.
  const auto noPush = [](std::uint32_t, const google::protobuf::Message*) {};
  // All packs are opened in the same bag, so what one pack gives is still there for the next. That
  // is why the counts below are read again on each pass and compared as differences.
  for (const std::int64_t id : packs) {
    SCOPED_TRACE("pack " + std::to_string(id));
    const auto prop = std::find_if(props.begin(), props.end(), [&](const auto& r) { return r["config_id"] == id; });
    ASSERT_NE(prop, props.end());
    EXPECT_EQ(prop->value("can_use", 0), 1) << "the bag shows its use button";
    // Effect 15 marks a choice pack. It decides which table holds the contents and which key
    // param1 is matched against: config_id in the choice table, reward_id in the fixed one.
    const bool choice = (*prop)["effect"] == 15;
    // What opening one gives: the fixed list, or the list's first choice.
    std::vector<nlohmann::json> contents;
    for (const auto& r : choice ? choices : rewards)
      if (r[choice ? "config_id" : "reward_id"] == (*prop)["param1"]) contents.push_back(r);
    // The min keeps an empty list empty. A plain resize to 1 would add a null row and the check on
    // the next line could no longer notice a pack without contents.
    if (choice) contents.resize(std::min<std::size_t>(contents.size(), 1));
    ASSERT_FALSE(contents.empty()) << "its list has rows";
    // Only a pack that is not held is added, so at least one is there to open and the later check
    // of held - 1 never goes below zero.
    if (goods->count(PlayerGoods::kItem, id) == 0) goods->add(PlayerGoods::kItem, id, 1, noPush);
    const std::int64_t held = goods->count(PlayerGoods::kItem, id);
    // Counts before opening, for rows of reward type 1 only, the kind checked in the bag
    // afterwards. Other types are checked in the reply alone. The sum further down holds as long
    // as a list names each such item once.
    std::map<std::int64_t, std::int64_t> before;
    for (const auto& r : contents)
      if (r["reward_type"] == 1) before[r["item_id"]] = goods->count(PlayerGoods::kItem, r["item_id"]);

    pro_item::CUseProp use;
    use.set_prop_id(static_cast<std::int32_t>(id));
    use.set_use_number(1);
    // Sub id 1 selects the first row of the list, which matches the single row kept in contents
    // above.
    if (choice) use.set_sub_id(1);
    const auto reply = ask<pro_item::SUseProp>(game_cmd::CUseProp, use);
    ASSERT_EQ(reply.ret(), error_message::SUCCESS);
    EXPECT_EQ(goods->count(PlayerGoods::kItem, id), held - 1);
    ASSERT_EQ(reply.rewards_size(), static_cast<int>(contents.size()));
    // The reply is compared by index, so the rewards must come in the order of the table rows.
    for (std::size_t i = 0; i < contents.size(); ++i) {
      const auto& got = reply.rewards(static_cast<int>(i));
      EXPECT_EQ(got.item_id(), contents[i]["item_id"]);
      EXPECT_EQ(got.number(), contents[i]["number"]);
      if (contents[i]["reward_type"] == 1) {
        const std::int64_t item = contents[i]["item_id"];
        const std::int64_t number = contents[i]["number"];
        EXPECT_EQ(goods->count(PlayerGoods::kItem, item), before[item] + number) << "item " << item << " lands in the bag";
      }
    }
  }
}

// The cases run in order on one bag. 13 is one more than the 12 held and is refused, so the later
// sale of exactly 12 can succeed only if that refusal took nothing. Item 10101 is held but not
// sellable, and its 3 pieces stay.
TEST_F(ServerBag, SalesPayTheUnitPriceAndRefuseUnsellableOrMissingStacks) {
  struct Case {
    std::int64_t id, number;
    int ret;
  } cases[] = {{10003, 13, error_message::PROP_NOTENOUGH}, {10101, 1, error_message::CONFIG_ERROR}, {10003, 12, error_message::SUCCESS}};
  for (auto c : cases) {
    pro_item::CSaleItem sale;
    sale.mutable_item()->set_item_type(PlayerGoods::kItem);
    sale.mutable_item()->set_item_id(static_cast<std::int32_t>(c.id));
    sale.mutable_item()->set_number(c.number);
    EXPECT_EQ(ask<pro_item::SSaleItem>(game_cmd::CSaleItem, sale).ret(), c.ret) << c.id << " x" << c.number;
  }
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10003), 0);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10101), 3);
}

// Two composes succeed and leave 5 chips, too few for a third. The fixture's 2 pets plus the 2
// composed ones make 4, counted after the refused attempt, so that attempt added no pet either.
TEST_F(ServerBag, ChipsComposeTheirPetOnceEnoughAreHeld) {
  pro_item::CComposeChip compose;
  compose.set_chip_id(2001);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(ask<pro_item::SComposeChip>(game_cmd::CComposeChip, compose).ret(), error_message::SUCCESS);
  EXPECT_EQ(goods->count(PlayerGoods::kPetChip, 2001), 5);
  EXPECT_EQ(ask<pro_item::SComposeChip>(game_cmd::CComposeChip, compose).ret(), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(goods->heroReply()->hero_size(), 4);
  compose.set_chip_id(2002);  // an equipment chip: not the pet bag's
  EXPECT_EQ(ask<pro_item::SComposeChip>(game_cmd::CComposeChip, compose).ret(), error_message::CONFIG_ERROR);
}

// The preview and the real request carry the same entries, so their rewards can be compared one to
// one. The preview must leave the pet count at 2; the real one removes pet 7 and the whole
// material stack.
TEST_F(ServerBag, DecompositionGivesWhatThePreviewNamedAndSparesBattlePets) {
  pro_item::CDecomposeGet preview;
  auto* pet = preview.add_datas();
  pet->set_item_type(PlayerGoods::kPet);
  pet->set_item_id(63);
  pet->set_unique_id(7);
  auto* material = preview.add_datas();
  material->set_item_type(PlayerGoods::kEquipUp);
  material->set_item_id(4001);
  // A pet is named by its unique id, while a stack repeats its item id in that field.
  material->set_unique_id(4001);
  const auto named = ask<pro_item::SDecomposeGet>(game_cmd::CDecomposeGet, preview);
  ASSERT_EQ(named.ret(), error_message::SUCCESS);
  EXPECT_EQ(goods->heroReply()->hero_size(), 2) << "a preview changes nothing";

  pro_item::CDecompose real;
  real.mutable_datas()->CopyFrom(preview.datas());
  const auto got = ask<pro_item::SDecompose>(game_cmd::CDecompose, real);
  ASSERT_EQ(got.ret(), error_message::SUCCESS);
  ASSERT_EQ(got.rewards_size(), named.rewards_size());
  // Comparing the serialized form covers every field of a reward at once, and the index makes the
  // order count too.
  for (int i = 0; i < got.rewards_size(); ++i) EXPECT_EQ(got.rewards(i).SerializeAsString(), named.rewards(i).SerializeAsString());
  EXPECT_EQ(goods->heroReply()->hero_size(), 1);
  EXPECT_EQ(goods->count(PlayerGoods::kEquipUp, 4001), 0);

  // Pet 8 stands in position 1. The refusal has to leave it in the list, so the count stays at the
  // 1 left by the earlier decomposition.
  pro_item::CDecompose fighting;
  auto* f = fighting.add_datas();
  f->set_item_type(PlayerGoods::kPet);
  f->set_item_id(62);
  f->set_unique_id(8);
  EXPECT_EQ(ask<pro_item::SDecompose>(game_cmd::CDecompose, fighting).ret(), error_message::CONFIG_ERROR);
  EXPECT_EQ(goods->heroReply()->hero_size(), 1);
}

// Until setTreasures() supplies a lookup, any treasure is refused, which the first check pins
// down. After that, the worn (1), untouched (2) and unknown (9) ones are refused with the same
// code, and only treasure 3 yields something.
TEST_F(ServerBag, OnlyAnUnwornRaisedTreasureIsReborn) {
  const int kind = devserver::PlayerGoods::kTreasure;
  EXPECT_EQ(service->rebornYield(kind, 1).ret, error_message::CONFIG_ERROR) << "no treasures kept";
  std::map<std::int64_t, pro_treasure::bjdata> kept;
  auto add = [&](std::int64_t id, int position, int level, std::int64_t exp, int refine) {
    auto& t = kept[id];
    t.set_id(id);
    t.set_position(position);
    t.set_level(level);
    t.set_exp(exp);
    t.set_refine_level(refine);
  };
  add(1, 1, 5, 0, 2);  // worn
  add(2, 0, 1, 0, 0);  // untouched
  add(3, 0, 3, 40, 1);
  // The lookup returns null for an unknown id. It asks count() first because kept[id] alone would
  // insert an empty treasure. The pointers stay valid since std::map does not move its nodes, but
  // the lambda refers to a local, so it must not be called once this test body ends.
  service->setTreasures([&](std::int64_t id) { return kept.count(id) ? &kept[id] : nullptr; });
  EXPECT_EQ(service->rebornYield(kind, 1).ret, error_message::CONFIG_ERROR);
  EXPECT_EQ(service->rebornYield(kind, 2).ret, error_message::CONFIG_ERROR);
  EXPECT_EQ(service->rebornYield(kind, 9).ret, error_message::CONFIG_ERROR);
  const auto yield = service->rebornYield(kind, 3);
  ASSERT_EQ(yield.ret, error_message::SUCCESS);
  ASSERT_EQ(yield.rewards.size(), 1u);
  // Treasure 3 is at level 3, refine level 1, with 40 experience: two levels above 1 at 100 each,
  // one refinement at 200, plus the 40 experience, 440 in a single reward.
  EXPECT_EQ(yield.rewards[0].number(), 100 * 2 + 200 * 1 + 40);
}

}  // namespace

namespace {

// A request listing one pet or one stack twice is malformed: it is refused whole, nothing is
// taken and nothing paid (each entry alone would pass, and pay twice).
TEST_F(ServerBag, AnEntryListedTwiceIsRefusedAndNothingIsPaid) {
  // Reads the gold anew at each call, so the value at the end can be compared with the one taken
  // before the requests.
  const auto gold = [&] { return player.info.gold(); };
  const auto goldBefore = gold();
  pro_item::CBatchSaleItems sale;
  for (int i = 0; i < 2; ++i) {
    auto* chip = sale.add_item();
    chip->set_item_type(PlayerGoods::kPetChip);
    chip->set_item_id(2001);
    chip->set_number(10);
  }
  const auto chipsBefore = goods->count(PlayerGoods::kPetChip, 2001);
  // Guards the test itself: with at least 10 chips held, either entry of 10 would pass alone, so
  // the refusal below is due to the repetition.
  ASSERT_GE(chipsBefore, 10);
  EXPECT_EQ(ask<pro_item::SBatchSaleItems>(game_cmd::CBatchSaleItems, sale).ret(), error_message::ITEMS_IS_WRONG);
  EXPECT_EQ(goods->count(PlayerGoods::kPetChip, 2001), chipsBefore);

  // One case for each way of naming an entry: a pet by its unique id and a stack by its item id
  // given in both fields.
  const struct {
    const char* what;
    int type;
    std::int64_t id, unique;
  } twice[] = {{"a pet", PlayerGoods::kPet, 63, 7}, {"a material stack", PlayerGoods::kEquipUp, 4001, 4001}};
  for (const auto& t : twice) {
    pro_item::CDecompose decompose;
    for (int i = 0; i < 2; ++i) {
      auto* d = decompose.add_datas();
      d->set_item_type(t.type);
      d->set_item_id(static_cast<std::int32_t>(t.id));
      d->set_unique_id(t.unique);
    }
    EXPECT_EQ(ask<pro_item::SDecompose>(game_cmd::CDecompose, decompose).ret(), error_message::ITEMS_IS_WRONG) << t.what;
  }
  EXPECT_EQ(goods->heroReply()->hero_size(), 2);
  EXPECT_GT(goods->count(PlayerGoods::kEquipUp, 4001), 0);
  EXPECT_EQ(gold(), goldBefore);
}

// A pet's yield is the decomposition row of exactly its aptitude, as the client's picker reads
// it: aptitude 11 pays row (2, 11) of the sample table, 150 pet coins and 1500 gold.
TEST_F(ServerBag, APetDecomposesByTheRowOfExactlyItsAptitude) {
  // The new pet's unique id is assigned on adding, so it is taken from the returned record and
  // used to name the pet in the preview.
  const auto fresh = goods->addHero(67, [](std::uint32_t, const google::protobuf::Message*) {}).id();  // aptitude 11
  pro_item::CDecomposeGet preview;
  auto* d = preview.add_datas();
  d->set_item_type(PlayerGoods::kPet);
  d->set_item_id(67);
  d->set_unique_id(fresh);
  const auto named = ask<pro_item::SDecomposeGet>(game_cmd::CDecomposeGet, preview);
  ASSERT_EQ(named.ret(), error_message::SUCCESS);
  // Summing by item id makes the check independent of the order and splitting of the rewards, and
  // comparing whole maps also fails on any extra item.
  std::map<std::int64_t, std::int64_t> paid;
  for (const auto& r : named.rewards()) paid[r.item_id()] += r.number();
  EXPECT_EQ(paid, (std::map<std::int64_t, std::int64_t>{{1, 1500}, {9, 150}}));
}

// Every item the sample player starts with, for the default bag and a larger one, has a row in the
// table its kind is read from (a rowless one is drawn as a grey box), and no two entries name the
// same item, so the bag keeps every one of them.
TEST(SamplePlayerBag, EveryItemHasARowOfItsKindAndIsAnEntryOfItsOwn) {
  // Collects the config_id column of one table. at() throws on a row without that key, so a
  // malformed table fails the test.
  const auto ids = [](const char* table) {
    std::ifstream in(testsupport::sourceDir() + "/res/data/" + table + ".json");
    std::set<std::int64_t> rows;
    for (const auto& row : nlohmann::json::parse(in)) rows.insert(row.at("config_id").get<std::int64_t>());
    return rows;
  };
  // Chips and pet chips are both looked up in st_chip. A kind that has no entry here fails the
  // test below instead of being skipped.
  const std::map<int, std::set<std::int64_t>> rowsOfKind = {
      {PlayerGoods::kItem, ids("st_prop")},   {PlayerGoods::kEquip, ids("st_equip")},
      {PlayerGoods::kChip, ids("st_chip")},   {PlayerGoods::kTreasure, ids("st_treasure")},
      {PlayerGoods::kPet, ids("st_hero")},    {PlayerGoods::kPetChip, ids("st_chip")}};
  for (const int count : {30, 60}) {
    const auto reply = devserver::SamplePlayer::make(12, count).dataReply(game_cmd::CItemData);
    // The cast to a reference throws if the reply is of another type. It refers into reply, which
    // therefore has to stay in scope for the loop.
    const auto& items = dynamic_cast<const pro_item::SItemData&>(*reply);
    ASSERT_EQ(items.item_datas_size(), count);
    // The key is kind and id together, because the same number may be used by items of different
    // kinds.
    std::set<std::pair<int, std::int64_t>> seen;
    for (const auto& item : items.item_datas()) {
      const auto rows = rowsOfKind.find(item.item_type());
      ASSERT_NE(rows, rowsOfKind.end()) << "kind " << item.item_type();
      EXPECT_TRUE(rows->second.count(item.item_id())) << "item " << item.item_id() << " of kind " << item.item_type();
      EXPECT_TRUE(seen.insert({item.item_type(), item.item_id()}).second) << "item " << item.item_id() << " twice";
    }
  }
}

}  // namespace
