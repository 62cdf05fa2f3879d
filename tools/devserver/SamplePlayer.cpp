#include "SamplePlayer.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_formation.pb.h"
#include "pro_friend.pb.h"
#include "pro_guild_fight.pb.h"
#include "pro_handbook.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "pro_lottery.pb.h"
#include "pro_red_point.pb.h"
#include "pro_shop.pb.h"
#include "pro_title.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"
#include "pro_treasure.pb.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <span>

namespace devserver {

namespace {

// The first pet is the player's own character in slot 1, the next five stand in slots 2 to 6,
// one of each pet kind of the sample tables; the rest are idle: food pets, the one kind left
// out of the lineup and second copies.
constexpr int kMainPet = 1;
constexpr int kFoodPet = 90;
int sampleKind(int i) {
  static constexpr int lineup[] = {kMainPet, 60, 61, 62, 63, 64};
  static constexpr int idle[] = {kFoodPet, 65, 60, kFoodPet, 61, 63};
  return i < 6 ? lineup[i] : idle[(i - 6) % 6];
}
int samplePosition(int i) { return i < 6 ? i + 1 : 0; }
// The balls the sample tables give their pet kinds; 0 for a kind without one.
int sampleBall(int kind) { return kind == 60 ? 501 : kind == 61 ? 502 : 0; }
constexpr int kMainPlace = 5;

std::unique_ptr<google::protobuf::Message> heroes(int count, int playerLevel) {
  auto msg = std::make_unique<pro_hero::SHerosData>();
  for (int i = 0; i < count; ++i) {
    auto* hero = msg->add_hero();
    const bool food = sampleKind(i) == kFoodPet;
    hero->set_id(100000 + i);
    hero->set_hero_id(sampleKind(i));
    hero->set_hero_exp(food ? 0 : 1234 * (i % 17) % 100);
    const bool inLineup = samplePosition(i) != 0;
    hero->set_hero_level(i == 0 ? playerLevel : food ? 1 : inLineup ? 4 + i : 1 + i % 80);
    hero->set_breakup_level(food || inLineup ? 0 : i % 10);
    hero->set_position(samplePosition(i));
    hero->mutable_morlball_info()->set_morlball_id(sampleBall(sampleKind(i)));
    hero->mutable_morlball_info()->set_level(food ? 1 : std::max(1, i % 5));  // a ball starts at level 1
    hero->mutable_cultivate_info()->set_cultivate_level(food ? 0 : i % 7);
    hero->add_special(i % 3);
    // The attributes follow from the tables once the server holds the pet (PetAttributes).
  }
  return msg;
}

// Ids the filler items take, by item kind (prop, equipment, chip, treasure, pet, pet chip): rows of
// the table each kind is read from, so that every cell the bag draws has a name and a picture. The
// props and equipment the services set at start (dojo, church, robbing) are left out, so that each
// filler stays an entry of its own; rows the table items of PlayerGoods hold come last.
constexpr int kFillerProps[] = {14,    10002, 10007, 10012, 10013, 3101,  3102,  6001,  7001,  30004, 30005, 30006,
                                30007, 30008, 30009, 30010, 20300, 20301, 20302, 20303, 20304, 20305, 20306, 20307,
                                20308, 20309, 20310, 20311, 20312, 20313, 20314, 20315, 20316, 30029, 30030, 30043,
                                30049, 30028, 30102, 30104, 30105, 30106, 30011, 30012, 30013, 30014, 30015, 30016};
constexpr int kFillerEquipment[] = {1105};
constexpr int kFillerChips[] = {2002, 2003, 2005, 2006, 2007, 2008};
constexpr int kFillerTreasures[] = {3001, 3002, 3003, 310003, 310004, 3010, 3011};
constexpr int kFillerPets[] = {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 90};
constexpr int kFillerPetChips[] = {2004, 2101, 2102, 2104, 2105, 2106, 2107, 2108, 2109,
                                   2110, 2111, 2112, 2113, 2114, 2115, 2116, 2001, 2103};
constexpr std::span<const int> kFillerIds[] = {kFillerProps, kFillerEquipment, kFillerChips,
                                               kFillerTreasures, kFillerPets, kFillerPetChips};

// The filler kinds take turns; a kind whose rows are used up passes its turn to the next one, so
// each entry stays a distinct item. Only a player asked for more items than the tables have rows
// (load runs) gets extras without a row.
std::unique_ptr<google::protobuf::Message> bagItems(int count) {
  auto msg = std::make_unique<pro_item::SItemData>();
  // Breakthrough seeds and rank-up stones first, so that the growth screens have materials.
  constexpr std::pair<int, int> materials[] = {{4101, 40}, {4001, 30}};
  std::array<std::size_t, std::size(kFillerIds)> used{};
  for (int i = 0; i < count; ++i) {
    auto* item = msg->add_item_datas();
    item->set_number(i < 2 ? materials[i].second : 1 + i % 99);
    if (i < 2) {
      item->set_item_type(1);
      item->set_item_id(materials[i].first);
      continue;
    }
    item->set_item_type(1 + i % 6);
    item->set_item_id(200000 + i);
    for (std::size_t turn = 0; turn < std::size(kFillerIds); ++turn) {
      const std::size_t kind = (i + turn) % std::size(kFillerIds);
      if (used[kind] == kFillerIds[kind].size()) continue;
      item->set_item_type(static_cast<int>(kind) + 1);
      item->set_item_id(kFillerIds[kind][used[kind]++]);
      break;
    }
  }
  return msg;
}

// Only occupied slots have a record: the pets of samplePosition, each slot's four pieces.
std::unique_ptr<google::protobuf::Message> formation(int pets) {
  auto msg = std::make_unique<pro_formation::SFormationData>();
  for (int i = 0; i < pets && i < 6; ++i) {
    const int slot = samplePosition(i);
    if (slot == 0) continue;
    auto* data = msg->add_data();
    data->set_position(slot);
    // The main pet stands in the middle place; slot 5's pet takes its place 1.
    data->set_battle_position(slot == 1 ? kMainPlace : slot == kMainPlace ? 1 : slot);
    data->set_hero_unique_id(100000 + i);
    if (slot == 1) data->set_atk_treasure_unique_id(300000);
    for (int e = 1; e <= 4; ++e) {
      auto* equip = data->add_equip_info();
      equip->set_equip_type(e);
      equip->set_level(3 * slot + e);
      equip->set_grade(1 + (slot + e) % 3);
    }
  }
  return msg;
}

}  // namespace

SamplePlayer SamplePlayer::make(int pets, int items) {
  SamplePlayer p;
  p.pets = pets;
  p.items = items;
  p.info.set_player_id(880001);
  p.info.set_name("Dev Player");
  p.info.set_level(35);
  p.info.set_exp(4200);
  p.info.set_gold(123456);
  p.info.set_diamond(880);
  p.info.set_energy(96);
  p.info.set_maze_point(120);
  p.info.set_vigor(30);
  p.info.set_guard_times(5);  // the raider tickets, full
  p.info.set_guide(999);
  p.info.set_create_days(3);  // the third day of the seven-day carnival
  p.info.set_gender(1);
  p.vip.set_vip_level(3);
  p.vip.set_vip_exp(1500);
  p.info.set_charge(150);  // the money behind that experience
  p.petRates = {{7, 150}, {9, 950}, {11, 500}, {19, 1000}};  // as data/player.json names them
  p.newPlayerGold = 20000;
  p.newPlayerDiamond = 100;
  return p;
}

namespace {

bool readRecord(const nlohmann::json& doc, const char* key, google::protobuf::Message& record, std::string* error) {
  if (!doc.contains(key) || !doc[key].is_object()) {
    if (error) *error = std::string("player file needs an object \"") + key + "\"";
    return false;
  }
  const auto status = google::protobuf::util::JsonStringToMessage(doc[key].dump(), &record);
  if (!status.ok() && error) *error = std::string(key) + ": " + std::string(status.message());
  return status.ok();
}

}  // namespace

std::optional<SamplePlayer> SamplePlayer::fromFile(const std::string& path, int pets, int items, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("user_id") || !doc["user_id"].is_string()) {
    if (error) *error = path + ": needs a JSON object with a text \"user_id\"";
    return std::nullopt;
  }
  SamplePlayer p;
  p.pets = pets;
  p.items = items;
  p.userId = doc["user_id"].get<std::string>();
  if (!readRecord(doc, "player_info", p.info, error) || !readRecord(doc, "vip_info", p.vip, error)) return std::nullopt;
  const SamplePlayer made = make(pets, items);
  p.petRates = made.petRates;
  p.newPlayerGold = made.newPlayerGold;
  p.newPlayerDiamond = made.newPlayerDiamond;
  if (doc.contains("pet_rates")) {
    if (!doc["pet_rates"].is_array()) {
      if (error) *error = path + ": \"pet_rates\" needs a list of {\"attr_id\", \"value\"}";
      return std::nullopt;
    }
    p.petRates.clear();
    for (const auto& rate : doc["pet_rates"]) {
      if (!rate.is_object() || !rate.contains("attr_id") || !rate["attr_id"].is_number_integer() || !rate.contains("value") ||
          !rate["value"].is_number_integer()) {
        if (error) *error = path + ": a pet rate needs a whole \"attr_id\" and \"value\"";
        return std::nullopt;
      }
      p.petRates[rate["attr_id"].get<int>()] = rate["value"].get<std::int64_t>();
    }
  }
  if (doc.contains("new_player")) {
    const auto& fresh = doc["new_player"];
    if (!fresh.is_object() || !fresh.value("gold", nlohmann::json()).is_number_integer() ||
        !fresh.value("diamond", nlohmann::json()).is_number_integer()) {
      if (error) *error = path + ": \"new_player\" needs a whole \"gold\" and \"diamond\"";
      return std::nullopt;
    }
    p.newPlayerGold = fresh["gold"].get<std::int64_t>();
    p.newPlayerDiamond = fresh["diamond"].get<std::int64_t>();
  }
  return p;
}

std::unique_ptr<google::protobuf::Message> SamplePlayer::dataReply(std::uint32_t cmd) const {
  using namespace game_cmd;
  switch (cmd) {
    case CFirstPack: {
      auto msg = std::make_unique<pro_player::SFirstPack>();
      msg->set_energy(info.energy());
      // The maze service keeps the points on the player record.
      msg->set_maze_point(info.has_maze_point() ? info.maze_point() : 20);
      return msg;
    }
    case CHerosData: return heroes(pets, static_cast<int>(info.level()));
    case CItemData: return bagItems(items);
    case CFormationData: return formation(pets);
    case CTreasureData: {
      auto msg = std::make_unique<pro_treasure::STreasureData>();
      for (int i = 0; i < 8; ++i) {
        auto* t = msg->add_data();
        t->set_id(300000 + i);
        t->set_treasure_id(3001 + i % 3);  // the treasures of the sample tables
        t->set_level(1 + i);
        t->set_position(i == 0 ? 1 : 0);
      }
      // Experience treasures, fed to the others; a second unlevelled blade to refine with.
      for (int i = 0; i < 5; ++i) {
        auto* t = msg->add_data();
        t->set_id(300100 + i);
        t->set_treasure_id(i < 3 ? 3010 : i < 4 ? 3011 : 3001);
        t->set_level(1);
      }
      return msg;
    }
    case CTreasureRewardList: return std::make_unique<pro_treasure::STreasureRewardList>();
    case CLotteryData: return std::make_unique<pro_lottery::SLotteryData>();
    case CFriendList: return std::make_unique<pro_friend::SFriendList>();
    case CFriendRequestList: return std::make_unique<pro_friend::SFriendRequestList>();
    case CPayData: return std::make_unique<pro_player::SPayData>();
    case CGetTowerInfo: return std::make_unique<pro_tower::SGetTowerInfo>();
    case CHandbookData: {
      auto msg = std::make_unique<pro_handbook::SHandbookData>();
      for (int staticId = 60; staticId <= 63; ++staticId) msg->add_hero_id(staticId);
      msg->add_number(1);
      return msg;
    }
    case CHaveRedPoint: {
      auto msg = std::make_unique<pro_red_point::SHaveRedPoint>();
      auto* point = msg->add_all_data();
      point->set_type(pro_enum::MAIL);
      point->set_have_red_point(true);
      point = msg->add_all_data();
      point->set_type(pro_enum::STRIKE);
      point->set_have_red_point(true);
      // The free capsule draw and the awaken chest's are due on a fresh day; once reported, the
      // home screen follows the lottery state itself.
      for (const auto type : {pro_enum::LOTTERY, pro_enum::WAKE_UP_BOX}) {
        point = msg->add_all_data();
        point->set_type(type);
        point->set_have_red_point(true);
      }
      return msg;
    }
    case CGetActiveOpenStatus: return std::make_unique<pro_guild_fight::SGetActiveOpenStatus>();
    case CShopBuyCondition: return std::make_unique<pro_shop::SShopBuyCondition>();
    case CGetTitleData: return std::make_unique<pro_title::SGetTitleData>();
    case CGetHeadIconFrames: {
      auto msg = std::make_unique<pro_player::SGetHeadIconFrames>();
      msg->set_current_icon_frame(1);
      msg->add_actived_icon_frames(1);
      return msg;
    }
    default: return nullptr;
  }
}

}  // namespace devserver
