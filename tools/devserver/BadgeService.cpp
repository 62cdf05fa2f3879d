/*
 * Raises the player's badge by one level per request, paying the material from the bag and handing
 * out the level's reward. The request body is not read: the next level follows from the player
 * record alone, and its row in the badge table names cost and reward. All refusals come before the
 * material is taken.
 */
#include "BadgeService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_badge.pb.h"

namespace devserver {

namespace {
// Any other gender value takes the female column in levelUp().
constexpr int kMale = 1;
}  // namespace

const std::uint32_t BadgeService::kRequest = game_cmd::CBadgeUplevel;

BadgeService::BadgeService(pro_common::PlayerInfo& info, PlayerGoods& goods, const std::string& tablesFolder)
    : info_(info), goods_(goods), badges_(readTable(tablesFolder, "st_badge")), rewards_(readTable(tablesFolder, "st_reward")) {}

bool BadgeService::handle(std::uint32_t cmd, std::string_view, const Send& send) {
  if (cmd != kRequest) return false;
  levelUp(send);
  return true;
}

void BadgeService::levelUp(const Send& send) {
  pro_badge::SBadgeUplevel reply;
  const auto answer = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SBadgeUplevel, &reply);
  };
  const int next = info_.badge_level() + 1;
  if (next > kLevels) return answer(error_message::LEVEL_NOTENOUGH);
  const nlohmann::json* row = findRow(badges_, "level", next);
  if (row == nullptr) return answer(error_message::CONFIG_ERROR);
  const std::int64_t material = number(*row, "material_id");
  const std::int64_t cost = number(*row, "material_num");
  if (goods_.count(PlayerGoods::kItem, material) < cost) return answer(error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, material, -cost, send);
  info_.set_badge_level(next);
  // A reward list takes precedence: the pet columns are read only when the row's reward is 0, and
  // a 0 there too gives nothing.
  if (const std::int64_t rewardId = number(*row, "reward"); rewardId != 0) {
    for (const auto& reward : rewardList(rewards_, rewardId)) goods_.give(reward, send);
  } else if (const std::int64_t pet = number(*row, info_.gender() == kMale ? "male_hero_id" : "female_hero_id"); pet != 0) {
    goods_.give(reward(PlayerGoods::kPet, pet, 1), send);
  }
  answer(error_message::SUCCESS);
}

}  // namespace devserver
