/*
 * Keeps the campaign's progress in memory and answers the requests for stage and chapter data,
 * star and stage chests, sweeps and resets. A battle started elsewhere is cleared by
 * `startRefusal`, paid for by `spendStageEnergy` and entered by `recordWin`; a sweep goes through
 * the same checks and energy cost without a battle. All of this works on `stages_`, whose tries
 * and resets count for one server day, as does `eliteTimes_`. For that reason `handle`,
 * `recordWin`, `buyBackTries` and `startRefusal` call `rollDay` before anything else.
 */
#include "TollgateService.h"
#include "ItemIds.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <algorithm>

namespace devserver {

namespace {
// The first three are values of the `tollgate_type` column.
constexpr int kMainLine = 1;
constexpr int kElite = 2;
constexpr int kHiddenElite = 3;
// Chapters from this id on are left out when all star chests are claimed at once.
constexpr int kFirstElite = 20001;
// Lairs from this id on add nothing to a chapter's stars.
constexpr int kHiddenLairFrom = 21000;
// The item id under which the player's goods hold energy.
constexpr int kEnergy = 3;
constexpr std::int64_t kPoolDraw = 10;  // st_reward's reward type naming an st_reward_pool list
constexpr int kMainDailyResets = 1;  // st_vip_function: resets of a main-line stage a day
constexpr int kEliteFights = 2;      // st_vip_function: elite fights a day
}  // namespace

TollgateService::TollgateService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules)
    : goods_(goods),
      chapterTable_(readTable(tablesFolder, "st_chapter")),
      lairTable_(readTable(tablesFolder, "st_lair")),
      stageTable_(readTable(tablesFolder, "st_tollgate")),
      rewardTable_(readTable(tablesFolder, "st_reward")),
      poolTable_(readTable(tablesFolder, "st_reward_pool")),
      constTable_(readTable(tablesFolder, "st_const_data")),
      vipFunctionTable_(readTable(tablesFolder, "st_vip_function")),
      mostRuns_(rules["sweep_most_runs"]) {
  // The tutorial chapter's first stage is cleared: the campaign is under way.
  if (findRow(stageTable_, "config_id", 40001)) stages_[40001] = {1, 3, 0, -1};
}

void TollgateService::setClock(std::function<std::int64_t()> clock) {
  clock_ = std::move(clock);
  // Takes the current day at once, so that the first `rollDay` does not mistake the start for a
  // change of day and clear the counters. The clock is called here and must not be empty.
  day_ = serverDay(clock_());
}

void TollgateService::rollDay() {
  // Until a clock is set, the daily counters simply keep growing.
  if (!clock_) return;
  const std::int64_t today = serverDay(clock_());
  if (today == day_) return;
  day_ = today;
  // Only the day's counters go back to 0; stars and claimed chests stay.
  for (auto& [stage, record] : stages_) {
    record.times = 0;
    record.reset_times = 0;
  }
  eliteTimes_ = 0;
}

// True means the command belongs here and was answered, even when the answer is a refusal.
bool TollgateService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  rollDay();
  if (cmd == game_cmd::CTollgateData) return sendStages(send), true;
  if (cmd == game_cmd::CChapterData) return sendChapters(send), true;
  if (cmd == game_cmd::CGetChapterReward) return claimStarChest(body, send), true;
  if (cmd == game_cmd::CGetAllChapterReward) return claimAllStarChests(send), true;
  if (cmd == game_cmd::CGetTollgateExtraReward) return claimStageChest(body, send), true;
  if (cmd == game_cmd::CMopUpTollgate) return mopUp(body, send), true;
  if (cmd == game_cmd::CResetTollgate) return resetTries(body, send), true;
  return false;
}

void TollgateService::recordWin(int stage, int stars) {
  rollDay();
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  // Leaves before a record is created. Apart from the tutorial stage set by the constructor, a
  // stage has a record only once it has been won, and the other methods take a missing record as
  // "not won yet".
  if (row == nullptr || stars <= 0) return;
  auto [record, fresh] = stages_.try_emplace(stage);
  // The first win of a main-line stage costs no try: `times` is 0 after it and 1 after the second
  // win. Stages of other types count from their first win.
  const bool freeClear = fresh && number(*row, "tollgate_type") == kMainLine;
  if (!freeClear) ++record->second.times;
  // A worse repeat never lowers the result: 3 stars followed by 1 stay 3.
  record->second.stars = std::max(record->second.stars, stars);
  if (number(*row, "tollgate_type") == kElite) ++eliteTimes_;
}

// Takes no payment and checks no limit; both are up to the caller. Counting the reset moves
// `resetPrice` on to the next price.
bool TollgateService::buyBackTries(int stage) {
  rollDay();
  const auto record = stages_.find(stage);
  if (record == stages_.end()) return false;
  record->second.times = 0;
  ++record->second.reset_times;
  return true;
}

int TollgateService::chapterStars(int chapter) const {
  int stars = 0;
  for (const auto& lair : lairTable_) {
    if (number(lair, "chapter_id") != chapter || number(lair, "config_id") >= kHiddenLairFrom) continue;
    // Only the last stage of each lair counts towards the chapter. A lair starting at stage 101
    // with 5 stages is judged by 105, since 101 + 5 - 1 = 105.
    const int last = static_cast<int>(number(lair, "start_tollgate") + number(lair, "tollgate_num") - 1);
    if (auto it = stages_.find(last); it != stages_.end()) stars += it->second.stars;
  }
  return stars;
}

void TollgateService::sendStages(const Send& send) const {
  pro_tollgate::STollgateData data;
  for (const auto& [id, stage] : stages_) {
    auto* entry = data.add_tollgate_datas();
    entry->set_tollgate_id(id);
    entry->set_play_times(stage.times);
    for (int star = 1; star <= stage.stars; ++star) entry->add_star_result()->set_star(star);
    entry->set_reset_times(stage.reset_times);
    // -1 leaves the field out of the message, while 0, set by `claimStageChest`, tells the client
    // that the chest has been taken.
    if (stage.extra_reward != -1) entry->set_extra_reward(stage.extra_reward);
    if (describeFirstKill_) describeFirstKill_(id, *entry);
  }
  if (addToStageData_) addToStageData_(data);
  // Set after the hook has run, so this service's own count is the one sent.
  data.set_elite_tollgate_times(eliteTimes_);
  send(game_cmd::STollgateData, &data);
}

void TollgateService::sendChapters(const Send& send) const {
  pro_tollgate::SChapterData data;
  // A chapter can appear here with no positions, because asking for one of its chests creates its
  // entry even when the chest is refused.
  for (const auto& [id, claimed] : chapters_) {
    auto* entry = data.add_chapter_datas();
    entry->set_chapter_id(id);
    for (int position : claimed) entry->add_rewarded_idx(position);
  }
  send(game_cmd::SChapterData, &data);
}

bool TollgateService::grantStarChest(int chapter, int position, std::vector<pro_common::RewardInfo>& out, const Send& send) {
  const nlohmann::json* row = findRow(chapterTable_, "config_id", chapter);
  // The position becomes part of the column names below: position 2 reads `need_star_2` and
  // `chapter_reward2`. Only 1 to 3 may pass.
  if (row == nullptr || position < 1 || position > 3) return false;
  const std::string p = std::to_string(position);
  std::vector<int>& claimed = chapters_[chapter];
  if (std::find(claimed.begin(), claimed.end(), position) != claimed.end()) return false;
  if (chapterStars(chapter) < number(*row, ("need_star_" + p).c_str())) return false;
  // Marked before the goods are given, so a second claim finds the chest taken. Earning more stars
  // later does not reopen it.
  claimed.push_back(position);
  for (const auto& granted : rewardList(rewardTable_, number(*row, ("chapter_reward" + p).c_str()))) {
    goods_.give(granted, send);
    out.push_back(granted);
  }
  return true;
}

void TollgateService::claimStarChest(std::string_view body, const Send& send) {
  pro_tollgate::CGetChapterReward msg;
  pro_tollgate::SGetChapterReward answer;
  std::vector<pro_common::RewardInfo> granted;
  if (!parse(msg, body) || findRow(chapterTable_, "config_id", msg.chapter_id()) == nullptr) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    const auto& claimed = chapters_[msg.chapter_id()];
    // `grantStarChest` returns the same false for a claimed chest and for too few stars, so the
    // claimed case is told apart here, before the call changes the list.
    const bool already = std::find(claimed.begin(), claimed.end(), msg.pos()) != claimed.end();
    if (already) answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
    else if (!grantStarChest(msg.chapter_id(), msg.pos(), granted, send)) answer.set_ret(error_message::ERROR_NUMBER);
    else answer.set_ret(error_message::SUCCESS);
  }
  for (const auto& reward : granted) *answer.add_rewards() = reward;
  send(game_cmd::SGetChapterReward, &answer);
}

void TollgateService::claimAllStarChests(const Send& send) {
  pro_tollgate::SGetAllChapterReward answer;
  std::vector<pro_common::RewardInfo> granted;
  for (const auto& row : chapterTable_) {
    const int chapter = static_cast<int>(number(row, "config_id"));
    if (chapter >= kFirstElite) continue;
    // Refused positions are expected and skipped; `granted` gathers the goods of all chapters for
    // a single reply.
    for (int position = 1; position <= 3; ++position) grantStarChest(chapter, position, granted, send);
  }
  answer.set_ret(granted.empty() ? error_message::ERROR_NUMBER : error_message::SUCCESS);
  for (const auto& reward : granted) *answer.add_rewards() = reward;
  send(game_cmd::SGetAllChapterReward, &answer);
}

void TollgateService::claimStageChest(std::string_view body, const Send& send) {
  pro_tollgate::CGetTollgateExtraReward msg;
  pro_tollgate::SGetTollgateExtraReward answer;
  const nlohmann::json* row = parse(msg, body) ? findRow(stageTable_, "config_id", msg.tollgate_id()) : nullptr;
  // Without a row the record stays at `end()`, and the first branch below answers before either is
  // used.
  auto record = row != nullptr ? stages_.find(msg.tollgate_id()) : stages_.end();
  if (row == nullptr || number(*row, "extra_reward") == 0) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (record == stages_.end() || record->second.stars == 0) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else if (record->second.extra_reward == 0) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    // Closes the chest before paying it out; a later claim then ends in the branch above.
    record->second.extra_reward = 0;
    for (const auto& granted : rewardList(rewardTable_, number(*row, "extra_reward"))) {
      goods_.give(granted, send);
      *answer.add_rewards() = granted;
    }
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SGetTollgateExtraReward, &answer);
}

// Returns the first reason against a start as an error code, or 0 when the stage may be played. It
// takes neither a try nor energy.
int TollgateService::startRefusal(int stage) {
  rollDay();
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  if (row == nullptr) return error_message::CONFIG_ERROR;
  const auto record = stages_.find(stage);
  const int played = record == stages_.end() ? 0 : record->second.times;
  const auto type = number(*row, "tollgate_type");
  // A hidden stage is won once.
  if (type == kHiddenElite && record != stages_.end() && record->second.stars > 0) return error_message::ERROR_REQ_ID;
  // A `battle_times` of 0 means no limit for the stage. With a limit of 3, two tries played still
  // pass and three are refused.
  if (number(*row, "battle_times") > 0 && played >= number(*row, "battle_times")) return error_message::TIME_EXCEED;
  // Elite stages also share one daily allowance across all of them, on top of each stage's own
  // limit.
  if (type == kElite && eliteTimes_ >= vipFunction(kEliteFights)) return error_message::TIME_EXCEED;
  if (goods_.count(PlayerGoods::kItem, kEnergy) < number(*row, "energy")) return error_message::ENERGY_NOTENOUGH;
  return 0;
}

// Does not look at the balance, so `startRefusal` has to come first. A stage without a row costs
// nothing.
void TollgateService::spendStageEnergy(int stage, const Send& send) {
  if (const nlohmann::json* row = findRow(stageTable_, "config_id", stage))
    goods_.add(PlayerGoods::kItem, kEnergy, -number(*row, "energy"), send);
}

// The three stars are checked first, so a stage not yet mastered is refused as a bad request and
// not for missing energy or tries.
int TollgateService::mopUpRefusal(int stage) {
  const auto record = stages_.find(stage);
  if (record == stages_.end() || record->second.stars < 3) return error_message::ERROR_REQ_ID;
  return startRefusal(stage);
}

std::int64_t TollgateService::stageType(int stage) const {
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  return row ? number(*row, "tollgate_type") : 0;
}

bool TollgateService::isElite(int stage) const { return stageType(stage) == kElite; }

bool TollgateService::isHidden(int stage) const { return stageType(stage) == kHiddenElite; }

bool TollgateService::isMainLine(int stage) const { return stageType(stage) == kMainLine; }

// Only lairs with badge 1 close a chapter; the last stage is worked out as in `chapterStars`.
bool TollgateService::isChapterLastStage(int stage) const {
  for (const auto& lair : lairTable_) {
    if (number(lair, "badge") != 1) continue;
    if (number(lair, "start_tollgate") + number(lair, "tollgate_num") - 1 == stage) return true;
  }
  return false;
}

// Runs of a stage won with three stars (one unless the request asks for up to ten): each takes a
// try and the energy and pays what a win pays (the level's gold and experience, the stage's lists), pushed before the reply as the
// client's stop rules expect. Runs stop at the first that cannot be made; a request none of whose
// runs can be made is refused.
void TollgateService::mopUp(std::string_view body, const Send& send) {
  pro_tollgate::CMopUpTollgate msg;
  pro_tollgate::SMopUpTollgate answer;
  const int refusal = parse(msg, body) ? mopUpRefusal(msg.tollgate_id()) : error_message::ERROR_REQ_ID;
  if (refusal != 0) {
    answer.set_ret(refusal);
    return send(game_cmd::SMopUpTollgate, &answer);
  }
  // A missing count means 1, and 0 or a negative one is raised to 1. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow.
  const auto runs = std::clamp<std::int64_t>(msg.has_times() ? msg.times() : 1, 1, std::max<std::int64_t>(1, mostRuns_));
  std::int64_t gold = 0;
  // Checked again before each run because every run uses up a try and energy. With a limit of 3
  // tries, 1 already played and 5 runs asked for, 2 are made if the energy lasts.
  for (int run = 0; run < runs && mopUpRefusal(msg.tollgate_id()) == 0; ++run) {
    ++stages_[msg.tollgate_id()].times;
    spendStageEnergy(msg.tollgate_id(), send);
    if (winPay_) gold += winPay_(msg.tollgate_id(), send);
    // A swept stage has been won before, so the first-clear list never applies.
    for (const auto& granted : winRewards(msg.tollgate_id(), false)) {
      goods_.give(granted, send);
      *answer.add_rewards() = granted;
    }
  }
  answer.set_ret(error_message::SUCCESS);
  answer.set_gold(gold);
  answer.set_gold_crit(0);
  send(game_cmd::SMopUpTollgate, &answer);
}

std::vector<pro_common::RewardInfo> TollgateService::winRewards(int stage, bool firstClear) {
  std::vector<pro_common::RewardInfo> paid;
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  if (row == nullptr) return paid;
  const std::int64_t first = number(*row, "first_reward");
  // On a first clear the first-clear list takes the place of the normal one, if the stage has one;
  // the two further lists are paid either way. An id of 0 yields no entries.
  const std::int64_t lists[] = {firstClear && first != 0 ? first : number(*row, "normal_reward"), number(*row, "seq_reward_1"),
                                number(*row, "seq_reward_2")};
  for (const std::int64_t list : lists) {
    for (const auto& entry : rewardList(rewardTable_, list)) {
      if (entry.reward_type() != kPoolDraw) {
        paid.push_back(entry);
        continue;
      }
      // Such an entry is not a reward itself: its item id names a pool, from which one row is
      // drawn by weight. Rows weighing 1 and 3 come up in 25% and 75% of draws.
      std::vector<const nlohmann::json*> pool;
      std::vector<double> weights;
      for (const auto& candidate : poolTable_)
        if (number(candidate, "pool_id") == entry.item_id() && number(candidate, "weight") > 0) {
          pool.push_back(&candidate);
          weights.push_back(static_cast<double>(number(candidate, "weight")));
        }
      // A distribution without weights always yields 0, which would read past the end of the empty
      // pool.
      if (pool.empty()) continue;
      const nlohmann::json& drawn = *pool[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(draws_)];
      paid.push_back(reward(number(drawn, "reward_type"), number(drawn, "item_id"), number(drawn, "number")));
    }
  }
  return paid;
}

std::int64_t TollgateService::vipFunction(int function) const {
  // The VIP level must match a row exactly. Without such a row the value is 0, which allows no
  // resets and no elite fights.
  for (const auto& row : vipFunctionTable_)
    if (number(row, "function_id") == function && number(row, "vip_level") == vipLevel_()) return number(row, "function_value");
  return 0;
}

int TollgateService::resetPrice(int stage) const {
  const auto record = stages_.find(stage);
  const int bought = record == stages_.end() ? 0 : record->second.reset_times;
  if (bought >= vipFunction(kMainDailyResets)) return -1;
  // The n-th reset of the day costs the n-th price; a list too short offers no further reset.
  const std::vector<std::int64_t> prices = constList(constTable_, "price_fubenchongzhi");
  // With prices {50, 100} the day's first reset costs 50, the second 100 and a third gives -1,
  // whatever the VIP level allows.
  return bought < static_cast<int>(prices.size()) ? static_cast<int>(prices[static_cast<std::size_t>(bought)]) : -1;
}

void TollgateService::resetTries(std::string_view body, const Send& send) {
  pro_tollgate::CResetTollgate msg;
  pro_tollgate::SResetTollgate answer;
  const nlohmann::json* row = parse(msg, body) ? findRow(stageTable_, "config_id", msg.tollgate_id()) : nullptr;
  const auto record = row != nullptr ? stages_.find(msg.tollgate_id()) : stages_.end();
  const int price = record != stages_.end() ? resetPrice(msg.tollgate_id()) : -1;
  // A record is only looked up when the row exists, so `row` can be read once the first test has
  // passed.
  if (record == stages_.end() || record->second.times < number(*row, "battle_times")) {
    answer.set_ret(error_message::ERROR_REQ_ID);  // tries are left: nothing to buy back
  } else if (price < 0) {
    answer.set_ret(error_message::VIP_LEVEL_NOTENOUGH);
  } else if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    // Both the price and the balance are settled by now. The price was read before `reset_times`
    // goes up, so this reset is charged at its own step of the list.
    goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
    record->second.times = 0;
    ++record->second.reset_times;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SResetTollgate, &answer);
}

}  // namespace devserver
