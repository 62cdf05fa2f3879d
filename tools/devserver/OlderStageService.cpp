/*
 * Serves three reward commands of the earlier stage kinds: the legend lair chest, the gold stage's
 * quick challenge and the gold damage tiers. Stage wins and plays are read from the tollgate
 * service, while claimed lairs, the day's damage and the claimed tier bits are kept here. A quick
 * challenge adds to the day's damage, and that total decides which tiers can be claimed. The two
 * daily counters belong to the day in day_, so rollDay must run before they are changed.
 */
#include "OlderStageService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/CareerRestriction.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_buy_gold.pb.h"
#include "pro_signin.pb.h"

namespace devserver {

namespace {
// These are matched against the tables' chapter_id and gate_type columns.
constexpr int kLegendChapter = 30001;
constexpr int kGoldGate = 3;
constexpr const char* kDifficultyColumns[] = {"tollgate_id1", "tollgate_id2", "tollgate_id3", "tollgate_id4"};
}  // namespace

// clock_ is declared before day_, so it is ready when the starting day is read from it. The rules
// are copied here once; later changes to them are not seen.
OlderStageService::OlderStageService(const std::string& tablesFolder, const ServerRules& rules, PlayerGoods& goods, TollgateService& tollgates,
                                     std::function<std::int64_t()> clock)
    : goods_(goods),
      tollgates_(tollgates),
      clock_(std::move(clock)),
      lairTable_(readTable(tablesFolder, "st_lair")),
      gateTable_(readTable(tablesFolder, "st_limit_gate")),
      tierTable_(readTable(tablesFolder, "st_gold_reward")),
      day_(serverDay(clock_())),
      legendChestDiamonds_(rules["legend_chest_diamonds"]),
      quickLevel_(rules["quick_challenge_level"]),
      quickDamagePerLevel_(rules["quick_challenge_damage_per_level"]) {}

void OlderStageService::rollDay() {
  const std::int64_t today = serverDay(clock_());
  if (today == day_) return;
  day_ = today;
  dayHurt_ = 0;
  claimedTiers_ = 0;
}

// These const readers cannot roll the day, so they report 0 while the stored counters still belong
// to another day.
std::int64_t OlderStageService::dayHurt() const { return serverDay(clock_()) == day_ ? dayHurt_ : 0; }
std::int64_t OlderStageService::claimedTiers() const { return serverDay(clock_()) == day_ ? claimedTiers_ : 0; }

void OlderStageService::addGoldDayTo(pro_tollgate::STollgateData& data) const {
  data.set_gold_gate_hurt(dayHurt());
  data.set_gold_gate_reward(claimedTiers());
}

// True means the command was recognised, not that it succeeded: refusals are sent as replies by
// the handlers.
bool OlderStageService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CFetchLegendReward) return legendChest(body, send), true;
  if (cmd == game_cmd::CFinishGoldGate) return quickGold(body, send), true;
  if (cmd == game_cmd::CFetchGoldReward) return goldTier(body, send), true;
  return false;
}

// A lair's boss is its last stage: a start of 100 with 5 stages gives 100 + 5 - 1 = 104.
bool OlderStageService::isLegendBossStage(int stage) const {
  for (const auto& lair : lairTable_)
    if (number(lair, "chapter_id") == kLegendChapter && number(lair, "start_tollgate") + number(lair, "tollgate_num") - 1 == stage)
      return true;
  return false;
}

void OlderStageService::legendChest(std::string_view body, const Send& send) {
  pro_signin::CFetchLegendReward msg;
  pro_signin::SFetchLegendReward answer;
  const auto& stages = tollgates_.stages();
  if (!parse(msg, body) || !isLegendBossStage(msg.tollgate_id())) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (auto won = stages.find(msg.tollgate_id()); won == stages.end() || won->second.stars == 0) {
    // The insert both tests and records the claim, so it has to stay the last condition. Placed
    // earlier, it would mark a lair as claimed even when the request is then refused. These claims
    // are not cleared by a new day.
    answer.set_ret(error_message::ERROR_NUMBER);
  } else if (!claimedLairs_.insert(msg.tollgate_id()).second) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamondItem, legendChestDiamonds_, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchLegendReward, &answer);
}

// All difficulties draw on one allowance: with max_times 5, two plays of one and one of another
// leave 2. A difficulty without a stage record counts as unplayed.
int OlderStageService::triesLeft(const nlohmann::json& gate) const {
  std::int64_t played = 0;
  for (const char* column : kDifficultyColumns)
    if (auto stage = tollgates_.stages().find(static_cast<int>(number(gate, column))); stage != tollgates_.stages().end())
      played += stage->second.times;
  return static_cast<int>(number(gate, "max_times") - played);
}

// Without a gold row there are no tries, so the challenge stays closed.
int OlderStageService::goldTriesLeft() const {
  const nlohmann::json* row = findRow(gateTable_, "gate_type", kGoldGate);
  return row == nullptr ? 0 : triesLeft(*row);
}

int OlderStageService::startRefusal(int stage) const {
  // Stage 0 is let through at once, so it cannot match a difficulty column holding 0.
  if (stage == 0 || !gateTable_.is_array()) return 0;
  for (const nlohmann::json& gate : gateTable_) {
    const auto type = number(gate, "gate_type");
    // Only career gate types are limited here; a stage found in no career row gets 0, meaning no
    // refusal.
    if (type < app::CareerRestriction::kFirstCareerGate || type > app::CareerRestriction::kLastCareerGate) continue;
    for (const char* column : kDifficultyColumns)
      if (number(gate, column) == stage) return triesLeft(gate) > 0 ? 0 : error_message::TIME_EXCEED;
  }
  return 0;
}

void OlderStageService::quickGold(std::string_view body, const Send& send) {
  pro_tollgate::CFinishGoldGate msg;
  pro_tollgate::SFinishGoldGate answer;
  const nlohmann::json* row = findRow(gateTable_, "gate_type", kGoldGate);
  // Only the gold gate's first difficulty is accepted for a quick challenge.
  if (!parse(msg, body) || row == nullptr || msg.tollgate_id() != number(*row, "tollgate_id1")) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (goods_.playerLevel() < quickLevel_) {
    answer.set_ret(error_message::LEVEL_NOTENOUGH);
  } else if (goldTriesLeft() <= 0) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else {
    // The day must roll before the damage is added, or today's damage would join an earlier day's
    // total and be wiped at the next roll.
    rollDay();
    const std::int64_t damage = goods_.playerLevel() * quickDamagePerLevel_;
    // The gold is worked out from this challenge's damage alone, not the day's total. At level 60
    // with 1000 damage per level, that is 60000.
    const std::int64_t gold = app::older_stages::goldForHurt(damage);
    tollgates_.addPlay(msg.tollgate_id());
    dayHurt_ += damage;
    goods_.add(PlayerGoods::kItem, kGoldItem, gold, send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_damage(damage);
    answer.set_gold(gold);
  }
  send(game_cmd::SFinishGoldGate, &answer);
}

// The request names a tier by its exact hurt value; anything else is an unknown tier.
void OlderStageService::goldTier(std::string_view body, const Send& send) {
  pro_buy_gold::CFetchGoldReward msg;
  pro_buy_gold::SFetchGoldReward answer;
  const nlohmann::json* tier = parse(msg, body) ? findRow(tierTable_, "hurt", msg.hurt()) : nullptr;
  // Rolling first keeps an earlier day's damage and marks from deciding today's claim.
  rollDay();
  if (tier == nullptr) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if ((claimedTiers_ & number(*tier, "mark")) != 0) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (dayHurt_ < number(*tier, "hurt")) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    // Marks are combined as bits: with 3 already claimed, a tier of mark 4 passes the test above
    // and leaves 7. The damage is not used up, so one total can serve several tiers.
    claimedTiers_ |= number(*tier, "mark");
    goods_.add(PlayerGoods::kItem, kGoldItem, number(*tier, "gold_number"), send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchGoldReward, &answer);
}

}  // namespace devserver
