/*
 * Runs one training attempt: it checks the pet, pays the material, adds the progress and raises
 * the level as far as that progress reaches. Each refusal comes before the material is taken, so a
 * refused request costs nothing. The new level and exp are written to a copy of the pet, which
 * then replaces the stored record and travels in the reply.
 */
#include "BloodlineService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace devserver {

namespace {
constexpr int kMainPetType = 4;
constexpr int kLowestQuality = 4;
}  // namespace

bool BloodlineService::serves(std::uint32_t cmd) { return cmd == game_cmd::CHeroCultivate; }

bool BloodlineService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (!serves(cmd)) return false;
  cultivate(body, send);
  return true;
}

void BloodlineService::cultivate(std::string_view body, const Send& send) {
  pro_hero::CHeroCultivate msg;
  pro_hero::SHeroCultivate reply;
  auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SHeroCultivate, &reply);
  };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  // An unreadable body and an unknown pet both end in a null config, so the single check below
  // answers them alike.
  const pro_hero::heroProto* stored =
      msg.ParseFromArray(body.data(), static_cast<int>(body.size())) ? goods_.hero(msg.hero_unique_id()) : nullptr;
  const auto* config = stored ? tables_->hero(stored->hero_id()) : nullptr;
  if (config == nullptr) return refuse(error_message::ERROR_REQ_ID);
  const bool mainPet = GrowthTables::integer(*config, "type") == kMainPetType;
  if (!mainPet && GrowthTables::integer(*config, "quality") < kLowestQuality) return refuse(error_message::ERROR_REQ_ID);
  pro_hero::heroProto pet = *stored;
  int level = pet.cultivate_info().cultivate_level();
  // The bloodline table's rows are the levels: past its last one the bloodline is at its top.
  const auto* next = tables_->bloodline(level + 1);
  if (next == nullptr) return refuse(error_message::LEVEL_NOTENOUGH);
  const std::int64_t material = GrowthTables::integer(*next, "material_id");
  const std::int64_t cost = GrowthTables::integer(*next, "cost_per");
  // A negative cost would add material instead of taking it, so such a row is refused as a table
  // error before anything moves.
  if (material == 0 || cost <= 0) return refuse(error_message::CONFIG_ERROR);
  if (goods_.count(PlayerGoods::kItem, material) < cost) return refuse(error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, material, -cost, send);
  std::int64_t exp = pet.cultivate_info().cultivate_exp() + tables_->rules()["bloodline_progress"];
  // Each step's exp is read from the row of the level being entered. With steps of 10, 20 and 30
  // and 35 exp, the level rises twice and 5 carries over.
  for (const auto* row = next; row != nullptr && exp >= GrowthTables::integer(*row, "exp");
       row = tables_->bloodline(level + 1)) {
    exp -= GrowthTables::integer(*row, "exp");
    ++level;
  }
  // At the last level there is no further step to fill, so the remainder is dropped.
  if (tables_->bloodline(level + 1) == nullptr) exp = 0;
  pet.mutable_cultivate_info()->set_cultivate_level(level);
  pet.mutable_cultivate_info()->set_cultivate_exp(exp);
  // The reply carries the whole record, so the stored one changes without a push.
  const pro_hero::heroProto& grown = goods_.replaceHero(pet, [](std::uint32_t, const google::protobuf::Message*) {});
  reply.set_ret(error_message::SUCCESS);
  reply.set_level(level);
  reply.set_exp(exp);
  *reply.mutable_new_hero() = grown;
  send(game_cmd::SHeroCultivate, &reply);
}

}  // namespace devserver
