#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

// One product as a purchase needs it (a row of st_pay).
struct PayProduct {
  int config_id = 0;
  std::string name;
  std::int64_t money = 0;
  double foreign_money = 0;
  std::int64_t base_diamond = 0;
};

// The product of st_pay row `configId`; a missing row (or no data model) gives a product of that
// id with no name and no price.
PayProduct payProduct(const DyDataManager* model, int configId);

// The first-recharge gift: the st_reward list of the constant `first_pay_reward`, in table
// order; none without the data model.
std::vector<RewardInfo> firstRechargeGift(const DyDataManager* model);

}  // namespace app
