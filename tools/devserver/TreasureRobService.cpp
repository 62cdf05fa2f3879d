/*
 * Runs the robbing of treasure fragments: it builds a list of opponents for one fragment, fights
 * them, pays out, and combines full sets into a treasure. The three rob requests share `robOnce`,
 * which decides the battle and pushes all goods; the callers check index, rights and vigor
 * beforehand and send the reply afterwards. A list must be made before `rob` or `fastRob`, since
 * both use its opponents and its fragment, while `autoRob` makes its own. Robbing and combining
 * also move the daily tasks, which start again when the day turns. The truce is kept as one end
 * time that truce props extend and some robs clear.
 */
#include "TreasureRobService.h"
#include "ItemIds.h"

#include "LineupService.h"
#include "StoredSides.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <algorithm>
#include <limits>

namespace devserver {

namespace {

constexpr std::int64_t kFlipCard = 10003;
// The `effect` in st_prop that marks an item as a fragment; other items cannot be asked for in a
// rob list.
constexpr int kFragmentEffect = 16;
// The `condition` in st_treasure_reward of tasks that count robs. `combine` must not count towards
// this value.
constexpr int kRobCountTask = 1;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kFirstOpponentId = 32001;
constexpr std::int64_t kSampleFragment1 = 310031, kSampleFragment2 = 310032;

// `probability` is a grade, not a percentage: `chanceOf` turns grade 2 into 60 percent and other
// grades into 35.
struct SampleOpponent {
  std::int64_t playerId;  // 0: a robot
  const char* name;
  int level;
  int probability;
};
// Two players and two robots a list; the players' chance is lower (their fragments are guarded).
constexpr SampleOpponent kOpponents[] = {
    {kFirstOpponentId, "夜鴉", 38, 1}, {kFirstOpponentId + 1, "千羽", 33, 2}, {0, "流浪訓練家", 6, 2}, {0, "見習盜賊", 4, 1}};

// The chance in percent of taking the fragment from a won rob, by grade.
int chanceOf(int probability) { return probability == 2 ? 60 : 35; }

}  // namespace

TreasureRobService::TreasureRobService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                                       const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Battles battles,
                                       bool samplePlayer)
    : player_(player),
      vip_(vip),
      goods_(goods),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      props_(readTable(tablesFolder, "st_prop")),
      treasures_(readTable(tablesFolder, "st_treasure")),
      taskRows_(readTable(tablesFolder, "st_treasure_reward")),
      constants_(readTable(tablesFolder, "st_const_data")),
      levels_(readTable(tablesFolder, "st_player_level_config")),
      day_(clock_) {
  // `newDay` builds the tasks from `taskRows_`, so it can run only once the tables are read. The
  // sample goods use a send that drops its messages, so filling them pushes nothing.
  rules_ = rules;
  newDay();
  if (!samplePlayer) return;
  const Send quiet = [](std::uint32_t, const google::protobuf::Message*) {};
  for (const std::int64_t piece : {kSampleFragment1, kSampleFragment2}) goods_.set(PlayerGoods::kItem, piece, 1, quiet);
  goods_.set(PlayerGoods::kItem, kSmallTruce, 1, quiet);
}

// Gives every row of the reward table a task at 0. This also brings back the tasks that `claim`
// removed during the day before.
void TreasureRobService::newDay() {
  tasks_.clear();
  for (const auto& row : taskRows_) {
    pro_treasure::TreasureTask task;
    task.set_config_id(static_cast<int>(number(row, "config_id")));
    task.set_current_num(0);
    tasks_.push_back(task);
  }
}

// The day is checked on access, not by a timer, so the first call after the turn rebuilds the
// list. That replaces the elements, so iterators and references into the tasks must not be held
// across a call.
const std::vector<pro_treasure::TreasureTask>& TreasureRobService::tasks() {
  if (day_.turned()) newDay();
  return tasks_;
}

// Sets the count outright, without looking at the day; an id that is not in the list changes
// nothing.
void TreasureRobService::setTaskProgress(int configId, int number) {
  for (auto& task : tasks_)
    if (task.config_id() == configId) task.set_current_num(number);
}

// The day is turned first so that the step counts for the new day and is not wiped by a later
// reset. Every listed task with this condition moves by one, and the count may run past its goal;
// claimed tasks are no longer listed and stay out.
void TreasureRobService::countTask(int condition) {
  if (day_.turned()) newDay();
  for (auto& task : tasks_) {
    const auto* row = findRow(taskRows_, "config_id", task.config_id());
    if (row && number(*row, "condition") == condition) task.set_current_num(task.current_num() + 1);
  }
}

// A key that is not in st_const_data reads as 0.
std::int64_t TreasureRobService::constant(const char* key) const {
  for (const auto& row : constants_)
    if (row.value("key", std::string()) == key) return number(row, "value");
  return 0;
}

bool TreasureRobService::isFragment(std::int64_t item) const {
  const auto* row = findRow(props_, "config_id", item);
  return row && number(*row, "effect") == kFragmentEffect;
}

// Reads the columns compose_1 to compose_5 and skips those at 0, so a treasure may need fewer than
// five fragments. An unknown treasure gives an empty list, just like one without fragments.
std::vector<std::int64_t> TreasureRobService::fragmentsOf(std::int64_t treasure) const {
  std::vector<std::int64_t> pieces;
  const auto* row = findRow(treasures_, "config_id", treasure);
  if (row == nullptr) return pieces;
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string column = "compose_" + std::to_string(slot);
    if (const std::int64_t piece = number(*row, column.c_str()); piece != 0) pieces.push_back(piece);
  }
  return pieces;
}

bool TreasureRobService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  using namespace game_cmd;
  switch (cmd) {
    case CTreasureRewardList: return rewardList(send), true;
    case CTreasureCombine: return combine(body, send), true;
    case CTreasureRobList: return robList(body, send), true;
    case CTreasureRob: return rob(body, send), true;
    case CTreasureFastRob: return fastRob(body, send), true;
    case CTreasureAutoRob: return autoRob(body, send), true;
    case CGetTreasureReward: return claim(body, send), true;
    // The only case that passes on its handler's own result: props that are not truces come back
    // as false, so the command counts as not handled here.
    case CUseProp: return useTruce(body, send);
    default: return false;
  }
}

void TreasureRobService::rewardList(const Send& send) {
  pro_treasure::STreasureRewardList answer;
  answer.set_protect_finish_timestamp(truceEnd_);
  // Goes through `tasks()` rather than the field, so a list asked for after the day has turned
  // shows fresh counts.
  for (const auto& task : tasks()) *answer.add_list() = task;
  send(game_cmd::STreasureRewardList, &answer);
}

void TreasureRobService::combine(std::string_view body, const Send& send) {
  pro_treasure::CTreasureCombine msg;
  pro_treasure::STreasureCombine answer;
  auto done = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::STreasureCombine, &answer);
  };
  if (!parse(msg, body)) return done(error_message::ERROR_REQ_ID);
  const auto pieces = fragmentsOf(msg.treasure_id());
  // The lineup is needed to hold the new treasure, so its absence is refused here, before any
  // fragment is spent.
  if (pieces.empty() || battles_.lineup == nullptr) return done(error_message::ERROR_REQ_ID);
  // Two passes: the first only looks, so a set with one fragment missing costs nothing.
  for (const std::int64_t piece : pieces)
    if (goods_.count(PlayerGoods::kItem, piece) < 1) return done(error_message::PROP_NOTENOUGH);
  for (const std::int64_t piece : pieces) goods_.add(PlayerGoods::kItem, piece, -1, send);
  battles_.lineup->addTreasure(msg.treasure_id(), send);
  const auto* row = findRow(treasures_, "config_id", msg.treasure_id());
  // Tasks for combining are numbered one below the quality: quality 3 counts for condition 2 and
  // quality 5 for condition 4. The lower limit matters, because quality 2 would give 1, which is
  // the condition that counts robs.
  const std::int64_t condition = row ? number(*row, "quality") - 1 : 0;
  if (condition >= 2 && condition <= 4) countTask(static_cast<int>(condition));
  done(error_message::SUCCESS);
}

// Replaces the whole list, so references to earlier opponents end here. The fragment is remembered
// with it because later rob requests name only an index.
void TreasureRobService::makeOpponents(std::int64_t piece) {
  opponents_.clear();
  listPiece_ = piece;
  ++lists_;
  int index = 0;
  for (const SampleOpponent& sample : kOpponents) {
    Opponent opponent;
    const bool robot = sample.playerId == 0;
    // Each new list shows other lineups: the pets turn with the list count.
    std::vector<std::pair<int, int>> pets;
    // Robots bring two weak pets; players four to six.
    const int count = robot ? 2 : 4 + index % 3;
    // With `lists_` at 1 the first player, level 38, gets pets 61, 62, 63 and 64 at levels 38, 35,
    // 32 and 29. The remainder by 6 keeps the ids within 60 to 65, and the lower bound keeps
    // levels from falling below 1.
    for (int i = 0; i < count; ++i) pets.push_back({60 + (index + lists_ + i) % 6, robot ? 1 : std::max(1, sample.level - 3 * i)});
    // Robots need an owner id for their lineup, so the third and fourth entries get 39002 and
    // 39003. The entry sent to the client keeps player id 0, which the other methods read as the
    // mark of a robot.
    const std::int64_t owner = robot ? 39000 + index : sample.playerId;
    opponent.lineup = SampleLineup::make(owner, pets);
    auto& entry = opponent.entry;
    entry.set_player_id(sample.playerId);
    entry.set_name(sample.name);
    entry.set_level(sample.level);
    entry.set_probability(sample.probability);
    for (const auto& [heroId, level] : pets) entry.add_hero_id(heroId);
    opponents_.push_back(std::move(opponent));
    ++index;
  }
}

// Only a fragment can be listed. A refusal leaves the former list and its fragment in place.
void TreasureRobService::robList(std::string_view body, const Send& send) {
  pro_treasure::CTreasureRobList msg;
  pro_treasure::STreasureRobList answer;
  if (!parse(msg, body) || !isFragment(msg.treasure_piece_id())) {
    answer.set_ret(error_message::ERROR_PROP);
    return send(game_cmd::STreasureRobList, &answer);
  }
  makeOpponents(msg.treasure_piece_id());
  for (const auto& opponent : opponents_) *answer.add_list() = opponent.entry;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::STreasureRobList, &answer);
}

// Real players never qualify, whatever the level; against a robot, either the player level or the
// VIP level is enough.
bool TreasureRobService::mayRobFiveTimes(const Opponent& opponent) const {
  return opponent.entry.player_id() == 0 &&
         (player_.level() >= constant("level_5times") || vip_.vip_level() >= constant("vip_treasure_5times"));
}

// Fights one battle and books its results. An empty result means that no battle could be decided,
// and then no goods, tasks or truce have changed. Vigor is spent here without a check, so callers
// must have made sure of it.
std::optional<TreasureRobService::Robbed> TreasureRobService::robOnce(const Opponent& opponent, std::int64_t piece,
                                                                       bool endsTruce, const Send& send) {
  if (!battles_.tables || !battles_.lineup) return std::nullopt;
  const auto our = ownSide();
  const auto theirs = opponent.lineup.fighters(*battles_.tables);
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideReplayed(our, {theirs}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  // Victory is read from the stars: a decided battle without any star is a loss.
  const bool won = !outcome->stars.empty();
  // The chance draw walks on with every rob, so that a fixed seed still gives a run of results.
  const int draw = static_cast<int>((seed + static_cast<std::int64_t>(robs_) * 37) % 100);
  const bool taken = won && draw < chanceOf(opponent.entry.probability());
  // Raised after the draw and before the gold, so the draw sees the robs already done while the
  // doubling below counts this one.
  ++robs_;

  Robbed robbed;
  // Built from the same sides and seed as the decision above, so that the replay shows the battle
  // that was paid for.
  robbed.replay = battles_.tables->sideReplay(our, theirs, seed, static_cast<int>(outcome->stars.size()), player_.name(),
                                              opponent.entry.name());

  // What every rob pays, pushed before its reply: the vigor, experience, gold (doubled on
  // every fourth rob) and the flip-card reward; the fragment when it was taken.
  goods_.add(PlayerGoods::kItem, kVigorItem, -rules_["rob_vigor"], send);
  // At level 38 this is 500 + 380 = 880, and 1760 goes to the goods when doubled. The reply
  // carries the plain 880 together with crit type 2, so the doubling is told apart from the
  // amount.
  const std::int64_t gold = 500 + static_cast<std::int64_t>(player_.level()) * 10;
  const int crit = robs_ % 4 == 0 ? 2 : 0;
  goods_.add(PlayerGoods::kItem, kGoldItem, crit == 2 ? 2 * gold : gold, send);
  goods_.addPlayerExp(static_cast<std::int64_t>(player_.level()) * 2, playerExpToNext(levels_), std::numeric_limits<int>::max(), send);
  auto& result = robbed.result;
  result.set_rob_success(taken ? 1 : 0);
  result.mutable_gold()->set_num(gold);
  result.mutable_gold()->set_crit_type(crit);
  *result.add_rewards() = reward(PlayerGoods::kItem, kFlipCard, 1);
  goods_.add(PlayerGoods::kItem, kFlipCard, 1, send);
  if (taken) {
    *result.add_rewards() = reward(PlayerGoods::kItem, piece, 1);
    goods_.add(PlayerGoods::kItem, piece, 1, send);
  }
  // The push goes out only when an end time is set, and the callers' reply follows it. Clearing
  // the time to 0 also keeps the next rob from pushing again.
  if (endsTruce && truceEnd_ != 0) {
    truceEnd_ = 0;
    pro_treasure::STreasureProtectTime push;
    push.set_protect_finish_timestamp(0);
    send(game_cmd::STreasureProtectTime, &push);
  }
  // Counts won and lost robs alike.
  countTask(kRobCountTask);
  return robbed;
}

// Reads the lineup slots and heroes as they are now, so a change of lineup takes effect in the
// next battle. `battles_` must hold both tables and lineup; callers check that first.
std::vector<fight::HeroRecord> TreasureRobService::ownSide() const {
  LineupService& lineup = *battles_.lineup;
  return battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                     [this](std::int64_t id) { return goods_.hero(id); });
}

// Decides the same battle as `robOnce` would with this seed, but pays nothing and counts nothing.
// `index` starts at 1 as in the requests, and an index outside the list gives no answer. It tells
// only whether the battle is won, not whether the fragment would be taken.
std::optional<bool> TreasureRobService::wouldWin(int index, std::int64_t seed) const {
  if (!battles_.tables || !battles_.lineup || index < 1 || index > static_cast<int>(opponents_.size())) return std::nullopt;
  const auto theirs = opponents_[static_cast<std::size_t>(index - 1)].lineup.fighters(*battles_.tables);
  const auto outcome = battles_.tables->decideReplayed(ownSide(), {theirs}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  return !outcome->stars.empty();
}

void TreasureRobService::rob(std::string_view body, const Send& send) {
  pro_treasure::CTreasureRob msg;
  pro_treasure::STreasureRob answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::STreasureRob, &answer);
  };
  // Indexes start at 1. Before any list has been made the size is 0, so every index is refused.
  if (!parse(msg, body) || msg.index() < 1 || msg.index() > static_cast<int>(opponents_.size()))
    return refuse(error_message::ERROR_REQ_ID);
  // This has to come before `robOnce`, which takes the vigor without asking.
  if (player_.vigor() < rules_["rob_vigor"]) return refuse(error_message::VIGOR_NOT_ENOUGH);
  const Opponent& opponent = opponents_[static_cast<std::size_t>(msg.index() - 1)];
  // A rob on a player ends the truce, and so does one on a robot while the five-times right is
  // missing; with that right, robbing a robot leaves the truce alone.
  auto robbed = robOnce(opponent, listPiece_, !mayRobFiveTimes(opponent), send);
  if (!robbed) return refuse(error_message::SERVER_ERROR);
  *answer.mutable_replay() = robbed->replay;
  *answer.mutable_result() = robbed->result;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::STreasureRob, &answer);
}

// Performs one rob per request, like `rob`, but answers without the replay.
void TreasureRobService::fastRob(std::string_view body, const Send& send) {
  pro_treasure::CTreasureFastRob msg;
  pro_treasure::STreasureFastRob answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::STreasureFastRob, &answer);
  };
  if (!parse(msg, body) || msg.index() < 1 || msg.index() > static_cast<int>(opponents_.size()))
    return refuse(error_message::ERROR_REQ_ID);
  const Opponent& opponent = opponents_[static_cast<std::size_t>(msg.index() - 1)];
  // Only robots, and only with the five-times right.
  if (opponent.entry.player_id() != 0) return refuse(error_message::ERROR_REQ_ID);
  if (!mayRobFiveTimes(opponent)) return refuse(error_message::LEVEL_NOTENOUGH);
  if (player_.vigor() < rules_["rob_vigor"]) return refuse(error_message::VIGOR_NOT_ENOUGH);
  // Passing false keeps the truce, in line with `rob`, since only robots under the five-times
  // right get this far.
  auto robbed = robOnce(opponent, listPiece_, false, send);
  if (!robbed) return refuse(error_message::SERVER_ERROR);
  *answer.mutable_result() = robbed->result;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::STreasureFastRob, &answer);
}

// Needs no list from the client: it finds the first fragment the treasure lacks, makes a list for
// it and robs a robot. Each request is one rob for one fragment.
void TreasureRobService::autoRob(std::string_view body, const Send& send) {
  pro_treasure::CTreasureAutoRob msg;
  pro_treasure::STreasureAutoRob answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::STreasureAutoRob, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  // Refused only when both fall short: either the player level or the VIP level opens this
  // request.
  if (player_.level() < rules_["rob_one_key_level"] && vip_.vip_level() < constant("vip_treasure")) return refuse(error_message::LEVEL_NOTENOUGH);
  std::int64_t missing = 0;
  // Goes by the order of the compose columns, so with the first held and the second and third
  // missing, the second is robbed.
  for (const std::int64_t piece : fragmentsOf(msg.treasure_id()))
    if (goods_.count(PlayerGoods::kItem, piece) < 1) {
      missing = piece;
      break;
    }
  // Nothing left to rob: the set is complete (or the treasure unknown).
  if (missing == 0) return refuse(error_message::ERROR_REQ_ID);
  bool used = false;
  // The potion is touched only when vigor is short, and then only if the client allowed it with
  // `auto_use` 1 and one is held.
  if (player_.vigor() < rules_["rob_vigor"]) {
    if (msg.auto_use() != 1 || goods_.count(PlayerGoods::kItem, kVigorPotionItem) < 1) return refuse(error_message::VIGOR_NOT_ENOUGH);
    const auto* potion = findRow(props_, "config_id", kVigorPotionItem);
    goods_.add(PlayerGoods::kItem, kVigorPotionItem, -1, send);
    // The vigor restored is the potion's `param1`, or 10 when st_prop has no row for it.
    goods_.add(PlayerGoods::kItem, kVigorItem, potion ? number(*potion, "param1") : 10, send);
    used = true;
  }
  makeOpponents(missing);
  // Relies on the last entry of `kOpponents` being a robot; with the present table that is the
  // level 4 one of grade 1, a chance of 35 percent. Reordering that table changes who is robbed
  // here.
  const Opponent robot = opponents_.back();
  // The one-key sweep breaks the truce (the client takes the end from the push).
  auto robbed = robOnce(robot, missing, true, send);
  if (!robbed) return refuse(error_message::SERVER_ERROR);
  *answer.mutable_result() = robbed->result;
  answer.set_treasure_piece_id(static_cast<int>(missing));
  answer.set_name(robot.entry.name());
  answer.set_used(used ? 1 : 0);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::STreasureAutoRob, &answer);
}

void TreasureRobService::claim(std::string_view body, const Send& send) {
  pro_treasure::CGetTreasureReward msg;
  pro_treasure::SGetTreasureReward answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SGetTreasureReward, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  // Called only for its check of the day. It must come before the search, because a rebuild of the
  // list would leave the iterator found below pointing at nothing.
  tasks();
  auto task = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& t) { return t.config_id() == msg.config_id(); });
  const auto* row = findRow(taskRows_, "config_id", msg.config_id());
  // A task claimed today has left the list: a second claim finds nothing.
  if (task == tasks_.end() || row == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // A task short of its goal is answered with TIME_EXCEED and stays in the list.
  if (task->current_num() < number(*row, "condition_value")) return refuse(error_message::TIME_EXCEED);
  // Removed before the answer is filled, so the list sent back no longer holds it. `row` stays
  // usable because it points into the table, not into the tasks.
  tasks_.erase(task);
  goods_.give(reward(number(*row, "reward_item_type"), number(*row, "reward_item_id"), number(*row, "reward_item_num")), send);
  for (const auto& kept : tasks_) *answer.add_list() = kept;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SGetTreasureReward, &answer);
}

bool TreasureRobService::useTruce(std::string_view body, const Send& send) {
  pro_item::CUseProp msg;
  // Leaves with false before anything is sent, so a request for another prop gets no answer from
  // here.
  if (!parse(msg, body) || (msg.prop_id() != kSmallTruce && msg.prop_id() != kLargeTruce)) return false;
  pro_item::SUseProp answer;
  answer.set_prop_id(msg.prop_id());
  answer.set_use_number(1);
  auto done = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SUseProp, &answer);
  };
  const auto* row = findRow(props_, "config_id", msg.prop_id());
  if (row == nullptr) return done(error_message::ERROR_PROP), true;
  if (goods_.count(PlayerGoods::kItem, msg.prop_id()) >= 1) {
    goods_.add(PlayerGoods::kItem, msg.prop_id(), -1, send);
  } else {
    // Not held: bought for its price in the same step.
    const std::int64_t price = number(*row, "param2");
    // The price is checked before the diamonds are taken, and the truce prop never enters the
    // goods on this path.
    if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) return done(error_message::DIAMOND_NOTENOUGH), true;
    goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  }
  const std::int64_t now = clock_();
  // Time is added to the later of now and the present end, so a running truce is lengthened and a
  // lapsed one starts from now. With now at 1000 and `param1` at 8, an end of 5000 becomes 33800
  // and an end of 0 becomes 29800.
  truceEnd_ = std::max(truceEnd_, now) + number(*row, "param1") * kHour;
  pro_treasure::STreasureProtectTime push;
  push.set_protect_finish_timestamp(truceEnd_);
  send(game_cmd::STreasureProtectTime, &push);
  done(error_message::SUCCESS);
  return true;
}

}  // namespace devserver
