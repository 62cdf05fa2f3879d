/*
 * Reads a purchasable product and the first-recharge gift from the config tables behind the data
 * model. Both functions accept a null model.
 */
#include "app/records/Recharge/RechargeOffers.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"

namespace app {

PayProduct payProduct(const DyDataManager* model, int configId) {
  // A null model yields an empty Row, read in the same way as a missing one, so config_id is still
  // filled in.
  const Row row = model ? model->config().row("st_pay", configId) : Row();
  return PayProduct{configId, row.text("name"), row.integer("money"), row.num("foreign_money"), row.integer("base_diamond")};
}

std::vector<RewardInfo> firstRechargeGift(const DyDataManager* model) {
  std::vector<RewardInfo> rewards;
  if (!model) return rewards;
  // An absent constant turns into list id 0.
  const std::int64_t id = constInteger(model->config(), "first_pay_reward").value_or(0);
  for (const Row& row : model->config().list("st_reward", id))
    rewards.push_back(RewardInfo{row.whole("reward_type"), row.integer("item_id"), row.integer("number")});
  return rewards;
}

}  // namespace app
