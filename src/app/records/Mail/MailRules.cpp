/*
 * Prepares a mail's rewards and date for display, replacing reward packs by their contents from
 * the static tables.
 */
#include "app/records/Mail/MailRules.h"

#include "app/records/DataCenter/ConfigData.h"

#include <cstdio>
#include <ctime>

namespace app {

namespace {
constexpr int kItemType = 1;  // the item kind of the bag
constexpr int kPackEffect = 10;
}  // namespace

std::vector<MailReward> expandMailRewards(const pro_mail::MailInfo& mail, const ConfigData& config) {
  std::vector<MailReward> table;
  for (int i = 0; i < mail.rewards_size(); ++i) {
    const auto& entry = mail.rewards(i);
    if (entry.reward_type() == kItemType) {
      const Row prop = config.row("st_prop", entry.item_id());
      // An item without a st_prop row, or a pack without a reward list, falls through and is shown
      // as itself.
      if (prop && prop.integer("effect") == kPackEffect && prop.integer("param1") != 0) {
        for (const Row& row : config.list("st_reward", prop.integer("param1")))
          table.push_back({row.whole("reward_type"), row.integer("item_id"), row.integer("number")});
        continue;
      }
    }
    const MailReward own{entry.reward_type(), entry.item_id(), entry.number()};
    const auto at = static_cast<std::size_t>(i);
    // Inserting at the entry's own index pushes pack rows back: a pack of P and Q followed by A
    // and B gives P, A, B, Q. If an empty pack left the table shorter than the index, the entry
    // goes to the end.
    table.insert(at <= table.size() ? table.begin() + static_cast<std::ptrdiff_t>(at) : table.end(), own);
  }
  return table;
}

std::string getMailTimeString(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0. The day follows the device's time zone.
  std::snprintf(text, sizeof text, "%d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

}  // namespace app
