#pragma once

#include "pro_mail.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class ConfigData;

// One reward of a mail as its detail shows it.
struct MailReward {
  int reward_type = 0;
  std::int64_t item_id = 0;
  std::int64_t number = 0;
  bool operator==(const MailReward&) const = default;
};

// The rewards of a mail with its packs opened: an item entry whose st_prop row is a pack
// (`effect` 10 with a reward list in `param1`) is replaced by that list's rows, appended at the
// end; every other entry keeps its place.
std::vector<MailReward> expandMailRewards(const pro_mail::MailInfo& mail, const ConfigData& config);

// The local calendar date of an epoch time, "year.month.day" with two-digit month and day.
std::string getMailTimeString(std::int64_t time);

}  // namespace app
