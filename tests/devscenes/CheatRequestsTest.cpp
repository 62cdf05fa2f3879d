/*
 * Checks how text typed into the cheat console becomes protobuf requests and how the local
 * server's CheatService answers them. The builders take their fields as strings and leave a
 * protobuf field unset when its text cannot be read, so the tests look at the has_ accessors as
 * well as the values. The last test hands serialized requests straight to the service, without a
 * connection, and reads their effect from the player object the service was built on.
 */
#include "app/application/views/CheatRequests.h"

#include "CheatService.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <gtest/gtest.h>

using namespace app::cheat;

namespace {

TEST(CheatRequests, OneItemNamesItsKindByIndex) {
  auto chip = oneItem("3", "20011", "5");
  ASSERT_EQ(chip.items_size(), 1);
  EXPECT_EQ(chip.items(0).reward_type(), pro_cheat::ITEM_CHIP);
  EXPECT_EQ(chip.items(0).item_id(), 20011);
  EXPECT_EQ(chip.items(0).number(), 5);
  // An index that names no kind still yields an item: reward_type stays unset while the id is
  // kept.
  for (const char* index : {"9", "0", "x", ""}) {
    auto item = oneItem(index, "1", "1");
    EXPECT_FALSE(item.items(0).has_reward_type()) << index;
    EXPECT_TRUE(item.items(0).has_item_id()) << index;
  }
  // "12a" is not read as 12; text that is not wholly a number counts as absent, like the empty
  // one.
  auto unreadable = oneItem("1", "12a", "");
  EXPECT_FALSE(unreadable.items(0).has_item_id());
  EXPECT_FALSE(unreadable.items(0).has_number());
}

TEST(CheatRequests, AllEquipmentGoesOutAsEquipmentInBatchesOfTen) {
  std::vector<int> ids;
  for (int i = 0; i < 25; ++i) ids.push_back(1100 + i);
  // The 25 ids split into 10, 10 and 5, so the fifth item of the third request is 1100 + 24 =
  // 1124.
  auto requests = allEquipment(ids, "2");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].items_size(), 10);
  EXPECT_EQ(requests[1].items_size(), 10);
  EXPECT_EQ(requests[2].items_size(), 5);
  for (const auto& request : requests) {
    for (const auto& item : request.items()) { EXPECT_EQ(item.reward_type(), pro_cheat::ITEM_EQUIP); }
  }
  EXPECT_EQ(requests[2].items(4).item_id(), 1124);
  EXPECT_TRUE(allEquipment({}, "2").empty());
}

TEST(CheatRequests, AllPetsSkipHeldAndSummonedKinds) {
  // The predicate tells which ids are already held, here 6002. 6199 still goes out while 6200 and
  // 7001 do not, so the cut lies between 6199 and 6200.
  auto requests = allPets({6001, 6002, 6199, 6200, 7001}, [](int id) { return id == 6002; }, "3", "");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].hero_id(), 6001);
  EXPECT_EQ(requests[1].hero_id(), 6199);
  EXPECT_EQ(requests[0].hero_star(), 3);
  EXPECT_FALSE(requests[0].has_hero_stage());
}

TEST(CheatRequests, ChangeHeroBitSets) {
  HeroChange only;
  only.id = "6005";
  auto bare = changeHero(only);
  EXPECT_EQ(bare.ShortDebugString(), "hero_id: 6005");

  struct Case {
    const char* name;
    HeroChange change;
    std::optional<int> materials;
    std::optional<int> specials;
  };
  HeroChange slots = only;
  slots.equipTicked = true;
  // Slot n sets bit n, counted from 1: slots 1 and 6 give 2 + 64 = 66.
  slots.slots = {true, false, false, false, false, true};
  HeroChange slotsUnticked = slots;
  slotsUnticked.equipTicked = false;
  HeroChange forms = only;
  forms.specialTicked = true;
  // The bit depends on both field and letter: "a" in the first field is bit 1 (2), "b" in the
  // second bit 4 (16), "a" in the fourth bit 7 (128). "c" adds nothing.
  forms.specials = {"a", "b", "c", "a"};
  HeroChange upper = forms;
  upper.specials = {"A", "", "", ""};
  HeroChange emptyForms = only;
  emptyForms.specialTicked = true;
  // In the expected values nullopt means the field is absent from the message, while 0 means it is
  // present with no bit set. A ticked special box sends the field even if no letter counts.
  const Case cases[] = {
      {"slots 1 and 6", slots, 66, std::nullopt},
      {"slots ticked, box clear", slotsUnticked, std::nullopt, std::nullopt},
      {"a, b, other, a", forms, std::nullopt, 2 + 16 + 128},
      {"upper-case A is other text", upper, std::nullopt, 0},
      {"ticked with empty fields", emptyForms, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    auto request = changeHero(c.change);
    EXPECT_EQ(request.has_stage_materialnum(), c.materials.has_value()) << c.name;
    if (c.materials) { EXPECT_EQ(request.stage_materialnum(), *c.materials) << c.name; }
    EXPECT_EQ(request.has_change_special(), c.specials.has_value()) << c.name;
    if (c.specials) { EXPECT_EQ(request.change_special(), *c.specials) << c.name; }
  }
  HeroChange filled = only;
  filled.level = "30";
  filled.exp = "oops";
  auto partial = changeHero(filled);
  EXPECT_EQ(partial.level(), 30);
  EXPECT_FALSE(partial.has_exp());
  EXPECT_FALSE(partial.has_star());
}

TEST(CheatService, GrantsOnlyInDeveloperMode) {
  for (bool developer : {true, false}) {
    // A new player for each mode, so the level starts from 5 both times.
    devserver::SamplePlayer player = devserver::SamplePlayer::make(2, 2);
    player.info.set_level(5);
    devserver::CheatService service(developer, player);
    pro_cheat::CCheatUpdatePlayer update;
    update.set_level(30);
    auto none = service.handle(game_cmd::CCheatUpdatePlayer, update.SerializeAsString());
    EXPECT_EQ(none.cmd, 0u) << "cheats have no reply";
    EXPECT_EQ(player.info.level(), developer ? 30 : 5);
    EXPECT_EQ(service.granted().size(), developer ? 1u : 0u);

    auto check = verifyHero(6005, std::vector<double>(34, 1.0));
    auto answer = service.handle(game_cmd::CVerifyHeroAttr, check.SerializeAsString());
    ASSERT_EQ(answer.cmd, static_cast<std::uint32_t>(game_cmd::SVerifyHeroAttr));
    auto* verdict = dynamic_cast<pro_hero::SVerifyHeroAttr*>(answer.msg.get());
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->ret(), developer ? error_message::SUCCESS : error_message::INVALID_CLIENT);
  }
  devserver::SamplePlayer player = devserver::SamplePlayer::make(2, 2);
  devserver::CheatService service(true, player);
  // Developer mode alone does not pass the check: two values instead of the 34 above are answered
  // with NOT_SYNCHRONOUS.
  auto shortList = service.handle(game_cmd::CVerifyHeroAttr, verifyHero(6005, {1, 2}).SerializeAsString());
  EXPECT_EQ(dynamic_cast<pro_hero::SVerifyHeroAttr*>(shortList.msg.get())->ret(), error_message::NOT_SYNCHRONOUS);
}

}  // namespace
