// Growth on the local server raises the power the client reckons: each step (level-up,
// breakthrough, enhance, grade, wake-up) of one pet of the sample player and of a new account
// changes the pet record the client receives, the client's team power over those records rises,
// and it equals the power the server's battles give the same lineup.
#include "EquipStepService.h"
#include "LineupService.h"
#include "PetAttributes.h"
#include "StageBattles.h"
#include "TableStageBattles.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/AttrFormulas.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using devserver::PlayerGoods;

constexpr std::int64_t kGrowingPet = 100001;  // pet 60 in slot 2

class PowerGrowth : public ::testing::Test {
 protected:
  PowerGrowth()
      : player(devserver::SamplePlayer::make(12, 10)),
        goods(player.info, items(), heroes(), true),
        service(player, goods, growth(), 0),
        steps(service, goods, growth()) {
    service.setAttributes(std::make_shared<const devserver::PetAttributes>(growth(), player.petRates));
    const auto login = goods.heroReply();  // the login's pet list
    for (const auto& pet : login->hero()) client[pet.id()] = pet;
  }

  static std::shared_ptr<const devserver::GrowthTables> growth() {
    static const auto tables = [] {
      std::string error;
      auto loaded = devserver::GrowthTables::load(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), &error);
      EXPECT_TRUE(loaded) << error;
      return std::make_shared<const devserver::GrowthTables>(std::move(*loaded));
    }();
    return tables;
  }
  static const devserver::TableStageBattles& battles() {
    static const auto tables = [] {
      std::string error;
      auto engine = devserver::StageBattles::load(testsupport::sourceDir() + "/res/data",
                                                  testsupport::sourceDir() + "/tools/devserver/data/stage_battles.json", &error);
      EXPECT_TRUE(engine) << error;
      return std::shared_ptr<devserver::TableStageBattles>(devserver::TableStageBattles::load(
          testsupport::sourceDir() + "/res/data", std::make_shared<const devserver::StageBattles>(std::move(*engine)), &error));
    }();
    return *tables;
  }
  const pro_item::SItemData& items() {
    itemData.CopyFrom(*player.dataReply(game_cmd::CItemData));
    return itemData;
  }
  const pro_hero::SHerosData& heroes() {
    heroData.CopyFrom(*player.dataReply(game_cmd::CHerosData));
    return heroData;
  }

  // Sends one request; the pet records of its pushes and of its reply reach the client's copy.
  template <class Service>
  int send(Service& to, std::uint32_t cmd, const google::protobuf::Message& request) {
    int ret = -1;
    to.handle(cmd, request.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* msg) {
      if (const auto* change = dynamic_cast<const pro_hero::SHeroChange*>(msg))
        for (const auto& pet : change->hero()) client[pet.id()] = pet;
      const auto* reflection = msg->GetReflection();
      const auto* descriptor = msg->GetDescriptor();
      if (const auto* field = descriptor->FindFieldByName("new_hero"); field && reflection->HasField(*msg, field))
        client[kGrowingPet].CopyFrom(reflection->GetMessage(*msg, field));
      if (const auto* field = descriptor->FindFieldByName("ret")) ret = reflection->GetInt32(*msg, field);
    });
    return ret;
  }

  // The client's team power: its pet-power rule over the records it holds of the battle slots.
  double clientPower() {
    double sum = 0;
    for (int position = 1; position <= 6; ++position) {
      const auto* slot = service.slot(position);
      if (slot == nullptr) continue;
      const auto& pet = client.at(slot->hero_unique_id());
      app::Attr attr;
      for (const auto& entry : pet.attrs()) attr.add(entry.attr_id(), static_cast<double>(entry.attr_value()));
      const auto* kind = growth()->hero(pet.hero_id());
      sum += app::petPower(attr, kind ? devserver::GrowthTables::number(*kind, "aptitude") : 0);
    }
    return sum;
  }
  double serverPower() {
    return battles().sidePower(battles().lineupSide([this](int position) { return service.slot(position); },
                                                    [this](std::int64_t id) { return goods.hero(id); }));
  }

  // Every growth step of the emberfox, each checked as it is taken.
  void growEachStep() {
    double before = clientPower();
    ASSERT_EQ(before, serverPower());
    const auto check = [&](const char* step, int ret) {
      ASSERT_EQ(ret, error_message::SUCCESS) << step;
      const double now = clientPower();
      EXPECT_GT(now, before) << step;
      EXPECT_EQ(now, serverPower()) << step;
      before = now;
    };
    pro_hero::CHeroUplevel feed;
    feed.set_hero_unique_id(kGrowingPet);
    const auto held = goods.heroReply();
    for (const auto& pet : held->hero())
      if (pet.hero_id() == 90 && pet.position() == 0 && feed.ids_size() < 3) feed.add_ids(pet.id());
    ASSERT_NO_FATAL_FAILURE(check("level-up", send(service, game_cmd::CHeroUplevel, feed)));
    pro_hero::CHeroBreakup breakup;
    breakup.set_hero_unique_id(kGrowingPet);
    ASSERT_NO_FATAL_FAILURE(check("breakthrough", send(service, game_cmd::CHeroBreakup, breakup)));
    pro_equip::CEquipmentEnhance enhance;
    enhance.set_formation_slot(2);
    enhance.set_equip_type(1);
    enhance.set_enhance_times(1);
    ASSERT_NO_FATAL_FAILURE(check("enhance", send(service, game_cmd::CEquipmentEnhance, enhance)));
    pro_equip::CEquipmentUpgrade grade;
    grade.set_formation_slot(2);
    grade.set_equip_type(1);
    ASSERT_NO_FATAL_FAILURE(check("grade", send(steps, game_cmd::CEquipmentUpgrade, grade)));
    pro_equip::CEquipmentWakeup wakeup;
    wakeup.set_formation_slot(2);
    wakeup.set_equip_type(1);
    ASSERT_NO_FATAL_FAILURE(check("wake-up", send(steps, game_cmd::CEquipmentWakeup, wakeup)));
  }

  devserver::SamplePlayer player;
  pro_item::SItemData itemData;
  pro_hero::SHerosData heroData;
  PlayerGoods goods;
  devserver::LineupService service;
  devserver::EquipStepService steps;
  std::map<std::int64_t, pro_hero::heroProto> client;
};

TEST_F(PowerGrowth, EachStepOfASamplePlayersPetRaisesThePowerBothSidesReckon) { growEachStep(); }

// A new account grown once it has played a few stages: the levels, food and materials the road
// gives.
TEST_F(PowerGrowth, EachStepOfANewPlayersPetRaisesThePowerBothSidesReckon) {
  service.startNewPlayer();
  const auto ignore = [](std::uint32_t, const google::protobuf::Message*) {};
  client.clear();
  const auto held = goods.heroReply();
  for (const auto& pet : held->hero()) client[pet.id()] = pet;
  ASSERT_EQ(client.size(), 2u);
  ASSERT_EQ(client.at(kGrowingPet).hero_level(), 1);
  player.info.set_level(10);
  player.info.set_gold(50000);
  for (int i = 0; i < 3; ++i) goods.addHero(90, ignore);  // 1500 exp: level 1 to 5, the breakthrough's need
  goods.add(PlayerGoods::kItem, 4101, 1, ignore);
  goods.add(PlayerGoods::kEquipUp, 4001, 2, ignore);
  goods.add(PlayerGoods::kItem, 4201, 1, ignore);
  growEachStep();
}

}  // namespace
