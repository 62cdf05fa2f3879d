/*
 * Keeps the set of pet kinds the player has met and pays a reward once for each collection step
 * reached. Both requests first call collectHeld(), so the set is current before it is listed or
 * counted.
 */
#include "HandbookService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_handbook.pb.h"

namespace devserver {

// Both ends of the range are included: 60 to 62 adds three kinds, and a first kind above the last
// adds none.
HandbookService::HandbookService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules)
    : goods_(goods),
      rates_(readTable(tablesFolder, "st_handbook_reward")),
      rewards_(readTable(tablesFolder, "st_reward")),
      heroes_(readTable(tablesFolder, "st_hero")) {
  // The sample player has met the kinds of the rules' range.
  for (std::int64_t id = rules["sample_handbook_first_kind"]; id <= rules["sample_handbook_last_kind"]; ++id) collected_.insert(id);
}

// Heroes that are not pets, or have no table row, are left out. The set ignores duplicates, and
// nothing here removes a kind when its pet is gone.
void HandbookService::collectHeld() {
  const auto held = goods_.heroReply();
  for (const auto& hero : held->hero()) {
    const nlohmann::json* row = findRow(heroes_, "config_id", hero.hero_id());
    if (row != nullptr && number(*row, "is_pet") == 1) collected_.insert(hero.hero_id());
  }
}

bool HandbookService::serves(std::uint32_t cmd) {
  return cmd == game_cmd::CHandbookData || cmd == game_cmd::CGetHandbookReward;
}

bool HandbookService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetHandbookReward) {
    claim(body, send);
    return true;
  }
  if (cmd != game_cmd::CHandbookData) return false;
  collectHeld();
  pro_handbook::SHandbookData data;
  for (std::int64_t id : collected_) data.add_hero_id(static_cast<int>(id));
  for (std::int64_t rate : claimed_) data.add_number(static_cast<int>(rate));
  send(game_cmd::SHandbookData, &data);
  return true;
}

// Every refusal returns before claimed_ changes, so the player can try again later.
void HandbookService::claim(std::string_view body, const Send& send) {
  pro_handbook::CGetHandbookReward msg;
  pro_handbook::SGetHandbookReward reply;
  const auto answer = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SGetHandbookReward, &reply);
  };
  if (!parse(msg, body)) return answer(error_message::ERROR_REQ_ID);
  const std::int64_t rate = msg.number();
  const nlohmann::json* row = findRow(rates_, "rate", rate);
  if (row == nullptr) return answer(error_message::ERROR_REQ_ID);
  if (claimed_.count(rate) != 0) return answer(error_message::REWARD_HAS_BEEN_GOT);
  collectHeld();
  // The step is a number of kinds, not a percentage: rate 30 needs 30 different kinds.
  if (static_cast<std::int64_t>(collected_.size()) < rate) return answer(error_message::ERROR_REQ_ID);
  const auto rewards = rewardList(rewards_, number(*row, "reward_id"));
  if (rewards.empty()) return answer(error_message::CONFIG_ERROR);
  // Only the first entry of the reward list is given, and the success reply follows it.
  claimed_.insert(rate);
  goods_.give(rewards.front(), send);
  answer(error_message::SUCCESS);
}

}  // namespace devserver
