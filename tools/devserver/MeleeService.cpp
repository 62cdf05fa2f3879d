/*
 * Plays the melee for one player against the arena's sample rivals: a search picks a rival,
 * entering fights it at once on the server, and the result moves the score and is kept as a record
 * with its replay. Score, rank, tries and records live in this object, while the team, the rivals
 * and the goods come from other services. A search must come before each fight, since the fight
 * uses up the rival found. handle() rolls the day first, so the daily counts are fresh for every
 * request.
 */
#include "MeleeService.h"
#include "ItemIds.h"

#include "LineupPower.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"
#include "pro_shop.pb.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>

namespace devserver {

namespace {
// The type of the rows in st_consume that price extra melee tries.
constexpr int kMeleeConsume = 102;
// Results of a record, seen from the left side, the attacker.
constexpr int kWin = 2, kLose = 3;
constexpr int kNoFight = 2;  // SEnterFight: no fight could be made
constexpr int kNoPurchaseLeft = 1, kTooFewDiamonds = 2;

// The arena's sample players stand on the melee board too, 40 points apart from the top, the
// first 200 above a new player's score.
// The sample rivals' scores: the first the rules' lead above the start, each next a step lower.
std::int64_t rivalScore(const ServerRules& rules, std::size_t index) {
  // With a start of 1000, a lead of 200 and a step of 40, index 0 has 1200, index 5 has 1000 and
  // index 6 has 960.
  return rules["melee_start_score"] + rules["melee_rival_top_lead"] - rules["melee_rival_score_step"] * static_cast<std::int64_t>(index);
}

std::string replayText(const pro_battle_record::BattleReplay& replay) {
  std::string text;
  google::protobuf::util::JsonPrintOptions options;
  // Keeps the field names as the proto files write them; the default would turn them into camel
  // case.
  options.preserve_proto_field_names = true;
  (void)google::protobuf::util::MessageToJsonString(replay, &text, options);
  return text;
}
}  // namespace

// day_ and score_ are built from the members clock_ and rules_, so those two must be declared
// before them.
MeleeService::MeleeService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                           const EarlierLineupService& team, const ArenaService& arena, const std::string& tablesFolder, const ServerRules& rules,
                           std::function<std::int64_t()> clock, std::int64_t openedAt, Battles battles)
    : player_(player),
      vip_(vip),
      goods_(goods),
      team_(team),
      arena_(arena),
      clock_(std::move(clock)),
      openedAt_(openedAt),
      battles_(std::move(battles)),
      vipTable_(readTable(tablesFolder, "st_vip")),
      consumeTable_(readTable(tablesFolder, "st_consume")),
      day_(clock_),
      rules_(rules),
      score_(rules_["melee_start_score"]) {}

// Only the tries used and bought start anew each day; the score, the rival found and the records
// carry over.
void MeleeService::rollDay() {
  if (!day_.turned()) return;
  used_ = 0;
  bought_ = 0;
}

int MeleeService::rank() const {
  int above = 0;
  // Only a strictly higher score counts as above, so the player wins ties. With rivals at 1200,
  // 1160, 1120, 1080, 1040 and 1000, a score of 1000 has five above it and ranks sixth.
  for (std::size_t i = 0; i < arena_.rivals().size(); ++i) above += rivalScore(rules_, i) > score_;
  return above + 1;
}

// The comma lets each case run its handler and return true in one statement.
bool MeleeService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  rollDay();
  switch (cmd) {
    case game_cmd::CGetPVPInfo: return info(send), true;
    case game_cmd::CGetPVPTeamInfo: return teamInfo(send), true;
    case game_cmd::CSearchRival: return search(send), true;
    case game_cmd::CEnterFight: return enter(send), true;
    case game_cmd::CBuyAccordNum: return buy(send), true;
    case game_cmd::CGetPVPReplayer: return records(send), true;
    case game_cmd::CSeeReplayer: return see(body, send), true;
    default: return false;
  }
}

// 0 while no melee team is stored or no power calculation was given.
std::int64_t MeleeService::power() const {
  const auto& team = team_.melee();
  if (!team || !battles_.power) return 0;
  std::vector<const pro_hero::heroProto*> pets;
  for (const auto& [slot, staticId] : team->heroes) pets.push_back(goods_.servant(staticId));
  return battles_.power->of(pets);
}

std::vector<fight::HeroRecord> MeleeService::teamSide() const {
  const auto& team = team_.melee();
  if (!team || !battles_.tables) return {};
  // Fighters are built from the player's pets as they are now, so pets raised after the team was
  // stored fight with their new strength.
  return battles_.tables->servantSide(team->heroes, [this](std::int64_t staticId) { return goods_.servant(staticId); });
}

pro_formation::PVPTeamData MeleeService::storedTeam() const {
  pro_formation::PVPTeamData data;
  const auto& team = team_.melee();
  if (!team) return data;
  data.set_master_id(team->master);
  data.set_master_link(team->link);
  for (const auto& [slot, staticId] : team->heroes) {
    auto* hero = data.add_pvp_team_hero_data();
    hero->set_hero_pos(slot);
    hero->set_hero_id(staticId);
  }
  return data;
}

void MeleeService::info(const Send& send) {
  pro_arena::SGetPVPInfo answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_score(score_);
  answer.set_rank(rank());
  answer.set_power(power());
  answer.set_cur_accord_num(used_);
  // Bought tries raise the maximum and leave the used count alone: 5 a day and 2 bought show as 7.
  answer.set_max_accord_num(static_cast<int>(rules_["melee_tries_a_day"]) + bought_);
  // The opening day counts as day 1, so two days later this gives 3.
  if (clock_) answer.set_server_day(static_cast<std::int32_t>(serverDay(clock_()) - serverDay(openedAt_) + 1));
  send(game_cmd::SGetPVPInfo, &answer);
}

void MeleeService::teamInfo(const Send& send) const {
  pro_arena::SGetPVPTeamInfo answer;
  answer.set_ret(error_message::SUCCESS);
  // Without a team the field stays unset, so the client can tell that from a stored team.
  if (team_.melee()) *answer.mutable_pvp_team_data() = storedTeam();
  send(game_cmd::SGetPVPTeamInfo, &answer);
}

// Fills the melee part of a team edit's reply. It doesn't come through handle(), so it rolls the
// day itself, and it leaves the result code to the caller.
void MeleeService::fillEditReply(pro_formation::SEditTeam& reply) {
  rollDay();
  reply.set_score(score_);
  reply.set_rank(rank());
  reply.set_power(power());
  *reply.mutable_pvp_team_data() = storedTeam();
}

void MeleeService::search(const Send& send) {
  pro_arena::SSearchRival answer;
  const auto& rivals = arena_.rivals();
  if (triesLeft() < 1) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (!team_.melee() || rivals.empty()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    // Rivals come in turn, not by score: with the counter at 7 and five rivals it is index 2.
    // Searching uses no try, and a new search replaces the rival found before.
    rival_ = nextRival_++ % rivals.size();
    const auto& card = rivals[*rival_].card;
    answer.set_ret(error_message::SUCCESS);
    answer.set_name(card.name());
    answer.set_level(card.level());
    answer.set_icon(card.hero_id());
  }
  send(game_cmd::SSearchRival, &answer);
}

// Fights attacker on the left against defender on the right, where null stands for the player. It
// changes neither score nor tries; that is left to the caller. The result is empty when there are
// no battle tables or the battle can't be decided.
std::optional<MeleeService::Record> MeleeService::fight(const ArenaService::Rival* attacker, const ArenaService::Rival* defender) {
  if (!battles_.tables) return std::nullopt;
  const auto own = teamSide();
  const auto left = attacker ? attacker->lineup.fighters(*battles_.tables) : own;
  const auto right = defender ? defender->lineup.fighters(*battles_.tables) : own;
  // The same seed goes to the decision and to the replay, so that the replay shows the fight that
  // was decided. Without a seed source it is 1.
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideReplayed(left, {right}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  const std::string leftName = attacker ? attacker->card.name() : player_.name();
  const std::string rightName = defender ? defender->card.name() : player_.name();
  const auto replay = battles_.tables->sideReplay(left, right, seed, static_cast<int>(outcome->stars.size()), leftName, rightName);
  // Any star at all means that the left side won.
  const bool leftWon = !outcome->stars.empty();
  Record record;
  auto& entry = record.entry;
  // Numbered only once the fight is decided, so a failed one uses up no id.
  entry.set_replayer_id(nextRecordId_++);
  entry.set_left_player_id(attacker ? attacker->card.player_id() : player_.player_id());
  entry.set_left_name(leftName);
  entry.set_left_level(attacker ? attacker->card.level() : player_.level());
  entry.set_left_icon(attacker ? attacker->card.hero_id() : 0);
  entry.set_right_name(rightName);
  entry.set_right_level(defender ? defender->card.level() : player_.level());
  entry.set_right_icon(defender ? defender->card.hero_id() : 0);
  entry.set_result(leftWon ? kWin : kLose);
  // Both changes follow from whether the left side won: the left gets the win or loss score, the
  // right the rival's counterpart.
  entry.set_left_rank_change(static_cast<int>(rules_[leftWon ? "melee_win_score" : "melee_loss_score"]));
  entry.set_right_rank_change(static_cast<int>(rules_[leftWon ? "melee_rival_loss_score" : "melee_rival_win_score"]));
  record.replay = replayText(replay);
  return record;
}

void MeleeService::enter(const Send& send) {
  pro_arena::SEnterFight answer;
  const auto& rivals = arena_.rivals();
  // The index is checked again because the rivals are read afresh since the search.
  if (!rival_ || *rival_ >= rivals.size() || triesLeft() < 1) {
    answer.set_ret(kNoFight);
    return send(game_cmd::SEnterFight, &answer);
  }
  // Takes the rival and clears it in one step, so one search gives one fight, and a new search is
  // needed even if this fight can't be made.
  const std::size_t index = *std::exchange(rival_, std::nullopt);
  auto record = fight(nullptr, &rivals[index]);
  if (!record) {
    answer.set_ret(kNoFight);
    return send(game_cmd::SEnterFight, &answer);
  }
  // Reached only with a decided fight, so a failed one costs no try.
  ++used_;
  // The score stops at 0, yet the answer still tells the full change: a score of 5 with a change
  // of -10 becomes 0 and shows -10.
  score_ = std::max<std::int64_t>(0, score_ + record->entry.left_rank_change());
  answer.set_ret(error_message::SUCCESS);
  answer.set_replayer_json(record->replay);
  answer.set_cur_score(score_);
  answer.set_add_score(record->entry.left_rank_change());
  answer.set_right_add_score(record->entry.right_rank_change());
  answer.set_cur_rank(rank());
  // The record is moved away here, so the answer must have been filled from it before.
  records_.push_back(std::move(*record));
  send(game_cmd::SEnterFight, &answer);
}

void MeleeService::buy(const Send& send) {
  pro_shop::SBuyAccordNum answer;
  const nlohmann::json* vipRow = findRow(vipTable_, "vip_level", vip_.vip_level());
  // A VIP level without a row allows no purchases.
  const std::int64_t allowed = vipRow ? number(*vipRow, "pvp_times") : 0;
  const nlohmann::json* price = nullptr;
  for (const auto& row : consumeTable_)
    if (number(row, "type") == kMeleeConsume && number(row, "times") == bought_ + 1) price = &row;
  const std::int64_t diamonds = goods_.count(PlayerGoods::kItem, kDiamondItem);
  // A missing price row ends the purchases even where the VIP level would allow more; this check
  // also keeps price from being null in the branches below.
  if (bought_ >= allowed || price == nullptr) {
    answer.set_ret(kNoPurchaseLeft);
  } else if (diamonds < number(*price, "diamond")) {
    answer.set_ret(kTooFewDiamonds);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamondItem, -number(*price, "diamond"), send);
    ++bought_;
    answer.set_ret(error_message::SUCCESS);
  }
  // Counted again after the payment, so it is right for refusals and purchases alike.
  answer.set_cur_diamond(goods_.count(PlayerGoods::kItem, kDiamondItem));
  send(game_cmd::SBuyAccordNum, &answer);
}

// A sample player attacked the player once before the first look at the records.
void MeleeService::seedDefence() {
  if (defenceSeeded_ || arena_.rivals().empty()) return;
  // Set before the fight, so it is tried just once, even if no record comes of it. Without rivals
  // the flag stays clear and the next look tries again.
  defenceSeeded_ = true;
  // Goes in at the front as the oldest record and so is listed last, though its id may be higher
  // than those of fights made before it. The player's score stays as it is.
  if (auto record = fight(&arena_.rivals().back(), nullptr)) records_.insert(records_.begin(), std::move(*record));
}

// Sends only the entries; the replay text is fetched one at a time through see() by the entry's
// id.
void MeleeService::records(const Send& send) {
  seedDefence();
  pro_arena::SGetPVPReplayer answer;
  answer.set_ret(error_message::SUCCESS);
  // Latest first.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) *answer.add_pvp_replayer_data() = it->entry;
  send(game_cmd::SGetPVPReplayer, &answer);
}

void MeleeService::see(std::string_view body, const Send& send) const {
  pro_battle_record::CSeeReplayer msg;
  pro_battle_record::SSeeReplayer answer;
  // The error stands unless a record matches, which covers both an unreadable body and an unknown
  // id.
  answer.set_ret(error_message::ERROR_REQ_ID);
  if (parse(msg, body))
    for (const auto& record : records_)
      if (record.entry.replayer_id() == msg.replayer_id()) {
        answer.set_ret(error_message::SUCCESS);
        answer.set_replayer_data(record.replay);
      }
  send(game_cmd::SSeeReplayer, &answer);
}

}  // namespace devserver
