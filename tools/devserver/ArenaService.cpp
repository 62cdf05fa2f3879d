/*
 * Runs an arena ladder of made-up rivals with the player among them, and decides challenges by
 * simulating the battle from the game tables. ladder_ holds player ids by place, with 0 standing
 * for the player, and rank_ must name the place of that 0. A challenge looks up the rival at a
 * rank, fights, swaps places on a win over a better place, pays, and stores a report whose replay
 * can be fetched later. The remaining handlers read this state to show the nearby rivals, the
 * whole board, the records or a rival's lineup. Commands and ids that belong to other services are
 * handed back with false.
 */
#include "ArenaService.h"
#include "ItemIds.h"

#include "LineupPower.h"
#include "LineupService.h"
#include "RankService.h"
#include "StoredSides.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_arena.pb.h"
#include "pro_friend.pb.h"
#include "pro_rank.pb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace devserver {

namespace {

// Places on the ladder including the player's own, so one rival fewer is made.
constexpr int kLadder = 40;
constexpr int kArenaBoard = 103;
constexpr int kRivalsAbove = 7;
constexpr int kRivalsBelow = 2;
constexpr int kTopTen = 10;
constexpr std::int64_t kPrestigeId = 12;
constexpr std::int64_t kFirstRivalId = 30001;

// makeRival picks a name by index % 20, so the list must keep at least twenty entries.
const char* const kArenaRivalNames[] = {"蒼月", "赤焰", "白夜", "青嵐", "紫電", "金戈", "銀霜", "墨影", "流星", "霧隱",
                              "雷鳴", "風行", "暮雪", "晨曦", "碧波", "寒鋒", "烈陽", "星河", "幽蘭", "孤鴻"};

// Builds the rival of the given index, 0 being the strongest. Levels fall by 3 from 45 at index 0
// to 24 at index 7, drop to 12 at index 8, and from index 18 on stay at 2.
ArenaService::Rival makeRival(int index) {
  ArenaService::Rival rival;
  const std::int64_t id = kFirstRivalId + index;
  // Better places hold stronger lineups.
  const int level = index < 8 ? 45 - 3 * index : std::max(2, 20 - index);
  const int count = index < 10 ? 5 : 3;
  std::vector<std::pair<int, int>> pets;
  // Hero ids run through 60 to 65; with at most five pets no hero repeats within a lineup. Index 0
  // gets heroes 60 to 64 at levels 45, 43, 41, 39 and 37, while a level 2 rival's pets stop at
  // level 1.
  for (int i = 0; i < count; ++i) pets.push_back({60 + (index + i) % 6, std::max(1, level - 2 * i)});
  rival.lineup = SampleLineup::make(id, pets);
  auto& card = rival.card;
  card.set_player_id(id);
  card.set_hero_id(pets.front().first);
  // From index 20 on the names repeat, and the suffix keeps them distinct.
  card.set_name(std::string(kArenaRivalNames[index % 20]) + (index >= 20 ? "二世" : ""));
  card.set_level(level);
  // Gives 65000 for index 0 and 8000 for index 38; the constructor replaces it when battle tables
  // are there.
  card.set_power(5000 + 1500 * static_cast<std::int64_t>(kLadder - index));  // a ladder figure without battle tables
  card.set_guild_name(index % 3 == 0 ? "星辰聯盟" : "");
  card.set_title_id(0);
  card.set_head_icon_id(0);
  return rival;
}

}  // namespace

// Builds the rivals first, then the ladder from their cards, then two sample defence reports.
// Battles may come without tables, lineup or power; the service then still lists the ladder, but
// fights fail.
ArenaService::ArenaService(pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                           std::function<std::int64_t()> clock, Battles battles)
    : player_(player),
      goods_(goods),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      levels_(readTable(tablesFolder, "st_player_level_config")) {
  rules_ = rules;
  for (int i = 0; i < kLadder - 1; ++i) rivals_.push_back(makeRival(i));
  // A rival's pets wear gear and balls as a player's do; its card shows the power of the lineup
  // it fights with.
  if (battles_.tables)
    for (Rival& rival : rivals_) {
      // Dressing comes before the power is reckoned, since the fighters are built from the dressed
      // lineup.
      rival.lineup.dress(battles_.tables->config());
      rival.card.set_power(static_cast<std::int64_t>(battles_.tables->sidePower(rival.lineup.fighters(*battles_.tables))));
    }
  // Rivals fill the places in order and the player's place is skipped: with rank_ 12, rivals 0 to
  // 10 take places 1 to 11 and rival 11 takes place 13. rank_ must lie on the ladder, otherwise
  // `next` would run past the last rival.
  for (int rank = 1, next = 0; rank <= kLadder; ++rank)
    ladder_.push_back(rank == rank_ ? 0 : rivals_[static_cast<std::size_t>(next++)].card.player_id());
  // Two battles others fought against the player's defence.
  for (int i = 0; i < 2; ++i) {
    pro_battle_record::DefenceReport report;
    *report.mutable_target_info()->mutable_player_info() = rivals_[static_cast<std::size_t>(20 + i)].card;
    // Two and three hours ago.
    report.set_time_stamp(clock_() - 3600 * (i + 2));
    report.set_win(i == 0 ? 1 : 2);
    defences_.push_back(report);
  }
}

// Translates the stored 0 into the player's real id; a rank off the ladder gives -1.
std::int64_t ArenaService::holderOf(int rank) const {
  if (rank < 1 || rank > static_cast<int>(ladder_.size())) return -1;
  const std::int64_t id = ladder_[static_cast<std::size_t>(rank - 1)];
  return id == 0 ? player_.player_id() : id;
}

// False leaves the command to another service. Replays, player details and rank lists are shared
// commands, so those are claimed only when their content concerns the arena.
bool ArenaService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetArenaData) return arenaData(send), true;
  if (cmd == game_cmd::CArenaChallenge) return challenge(body, send), true;
  if (cmd == game_cmd::CArenaQuickChallenge) return quickChallenge(body, send), true;
  if (cmd == game_cmd::CGetArenaBattleRecord) return battleRecords(send), true;
  if (cmd == game_cmd::CGetBattleRecordReplay) return replayOf(body, send);
  if (cmd == game_cmd::CFriendGetDetail) return lineupOf(body, send);
  if (cmd == game_cmd::CGetRankList) {
    pro_rank::CGetRankList msg;
    if (!parse(msg, body) || msg.type() != kArenaBoard) return false;
    return board(send), true;
  }
  return false;
}

// The ladder's 0 for the player matches no rival, as rival ids start at kFirstRivalId.
const ArenaService::Rival* ArenaService::rivalById(std::int64_t id) const {
  for (const Rival& rival : rivals_)
    if (rival.card.player_id() == id) return &rival;
  return nullptr;
}

// Null means either a rank off the ladder or the player's own place. Callers that walk valid ranks
// take null as the player; the challenges refuse both cases alike.
const ArenaService::Rival* ArenaService::rivalAt(int rank) const {
  if (rank < 1 || rank > static_cast<int>(ladder_.size())) return nullptr;
  return rivalById(ladder_[static_cast<std::size_t>(rank - 1)]);
}

// Built anew on each call, so level, name and lineup changes show at once. Without a power
// reckoner or a lineup the power stays unset.
pro_common::PlayerCard ArenaService::ownCard() const {
  pro_common::PlayerCard card;
  card.set_player_id(player_.player_id());
  card.set_hero_id(player_.gender() == 1 ? 1 : 2);
  card.set_name(player_.name());
  card.set_level(player_.level());
  // The power of the lineup the arena fights with, as the client reckons it.
  if (battles_.power && battles_.lineup) card.set_power(battles_.power->of(battles_.lineup->pets()));
  return card;
}

void ArenaService::arenaData(const Send& send) const {
  pro_arena::SGetArenaData answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_rank(rank_);
  answer.set_max_rank(maxRank_);
  // Cut off at both ends of the ladder: rank 12 lists places 5 to 14, rank 3 lists 1 to 5, and
  // rank 40 lists 33 to 40. The player's own place is in the list.
  const int first = std::max(1, rank_ - kRivalsAbove);
  const int last = std::min(static_cast<int>(ladder_.size()), rank_ + kRivalsBelow);
  for (int rank = first; rank <= last; ++rank) {
    auto* entry = answer.add_challenge_list();
    entry->set_rank(rank);
    const Rival* rival = rivalAt(rank);
    *entry->mutable_player_info() = rival ? rival->card : ownCard();
  }
  send(game_cmd::SGetArenaData, &answer);
}

// Needs both battles_.tables and battles_.lineup; the callers test them before calling.
std::vector<fight::HeroRecord> ArenaService::ownSide() const {
  LineupService& lineup = *battles_.lineup;
  return battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                     [this](std::int64_t id) { return goods_.hero(id); });
}

// Tries the battle with a given seed and changes nothing: no payment, no swap, no step of fights_.
// Empty when the place holds no rival, when tables or lineup are missing, or when the battle comes
// to no result. At least one star counts as a win.
std::optional<bool> ArenaService::wouldWin(int rank, std::int64_t seed) const {
  const Rival* rival = rivalAt(rank);
  if (!rival || !battles_.tables || !battles_.lineup) return std::nullopt;
  const auto outcome = battles_.tables->decideReplayed(ownSide(), {rival->lineup.fighters(*battles_.tables)}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  return !outcome->stars.empty();
}

// Fights with the next seed and returns the replay; the callers read the win from its star count.
// Ladder, goods and reports are left to them.
std::optional<pro_battle_record::BattleReplay> ArenaService::fight(const Rival& rival) {
  if (!battles_.tables || !battles_.lineup) return std::nullopt;
  const auto our = ownSide();
  const auto theirs = rival.lineup.fighters(*battles_.tables);
  // Without a seed source every battle uses seed 1. The same seed and the same two sides go to the
  // decision and to the replay, which must describe one battle.
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideReplayed(our, {theirs}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  pro_battle_record::BattleReplay replay = battles_.tables->sideReplay(our, theirs, seed, static_cast<int>(outcome->stars.size()),
                                                                      player_.name(), rival.card.name());
  auto* info = replay.mutable_info();
  info->set_attacker_hero_configid(player_.gender() == 1 ? 1 : 2);
  info->set_defender_hero_configid(rival.card.hero_id());
  // Counted after the failure exits, so a battle without a result does not count. payBattle and
  // the record id both rely on the count already including this battle.
  ++fights_;
  return replay;
}

// What every arena battle pays, pushed before its reply (the rules' numbers): the vigor taken,
// experience by the player's level, gold and prestige (a doubled gold on every third battle), a
// vigor potion for a win.
template <class Reply>
void ArenaService::payBattle(Reply& answer, bool won, const Send& send) {
  if (onChallenge_) onChallenge_();
  goods_.add(PlayerGoods::kItem, kVigorItem, -rules_["arena_vigor"], send);
  // Uses the level before this battle's experience is added at the end, so a level gained here
  // pays from the next battle on.
  const std::int64_t exp = static_cast<std::int64_t>(player_.level()) * rules_["arena_exp_per_level"];
  const std::int64_t gold = rules_[won ? "arena_win_gold" : "arena_loss_gold"];
  const std::int64_t prestige = rules_[won ? "arena_win_prestige" : "arena_loss_prestige"];
  // With a rule value of 3, battles 3, 6 and 9 are doubled. The value must not be 0, as it is a
  // divisor. The reply carries the plain gold plus the mark 2, while the goods receive the doubled
  // amount: 100 gold is sent as 100 and credited as 200.
  const int crit = fights_ % rules_["arena_double_gold_every"] == 0 ? 2 : 0;
  answer.mutable_exp()->set_num(exp);
  answer.mutable_gold()->set_num(gold);
  answer.mutable_gold()->set_crit_type(crit);
  answer.mutable_arena_dollar()->set_num(prestige);
  answer.mutable_arena_dollar()->set_crit_type(0);
  answer.set_win(won ? 1 : 2);
  goods_.add(PlayerGoods::kItem, kGoldItem, crit == 2 ? 2 * gold : gold, send);
  goods_.add(PlayerGoods::kItem, kPrestigeId, prestige, send);
  if (const std::int64_t potions = rules_["arena_win_vigor_potions"]; won && potions > 0) {
    *answer.add_rewards() = reward(PlayerGoods::kItem, kVigorPotionItem, potions);
    goods_.add(PlayerGoods::kItem, kVigorPotionItem, potions, send);
  }
  goods_.addPlayerExp(exp, playerExpToNext(levels_), std::numeric_limits<int>::max(), send);
}

// Refusals come before any change, and a battle that cannot be decided is refused without taking
// vigor. After that the swap, the payment and the report follow, and the reply goes out last.
void ArenaService::challenge(std::string_view body, const Send& send) {
  pro_arena::CArenaChallenge msg;
  pro_arena::SArenaChallenge answer;
  const Rival* rival = parse(msg, body) ? rivalAt(msg.rank()) : nullptr;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SArenaChallenge, &answer);
  };
  if (rival == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // A top ten place can be challenged from at most nine places below: place 1 from rank 10 or
  // better, place 5 from rank 14 or better.
  if (msg.rank() <= kTopTen && rank_ > msg.rank() + kTopTen - 1) return refuse(error_message::ERROR_REQ_ID);
  if (player_.vigor() < rules_["arena_vigor"]) return refuse(error_message::TIME_EXCEED);
  auto replay = fight(*rival);
  if (!replay) return refuse(error_message::SERVER_ERROR);
  const bool won = replay->result_star() > 0;
  // Kept because rank_ is overwritten on a win, while the report needs the number of places
  // gained.
  const int before = rank_;
  int change = 0;
  // Beating a rival placed below the player pays but moves nobody.
  if (won && msg.rank() < rank_) {
    // The two places swap.
    std::swap(ladder_[static_cast<std::size_t>(msg.rank() - 1)], ladder_[static_cast<std::size_t>(rank_ - 1)]);
    rank_ = msg.rank();
    change = before - rank_;
    // Two diamonds for each place gained beyond the best rank so far: from a best of 12 to rank 9
    // pays 6. Winning back a place held before pays none, so maxRank_ is updated only after the
    // sum is taken.
    if (rank_ < maxRank_) {
      goods_.add(PlayerGoods::kItem, kDiamondItem, static_cast<std::int64_t>(maxRank_ - rank_) * 2, send);
      maxRank_ = rank_;
    }
  }
  payBattle(answer, won, send);
  // `rival` still names the beaten opponent here, as the swap moved ids in ladder_ and left
  // rivals_ alone.
  Report report;
  *report.entry.mutable_target_info()->mutable_player_info() = rival->card;
  report.entry.set_time_stamp(clock_());
  report.entry.set_is_attacker(1);
  report.entry.set_rank_change(won ? change : 0);
  // fights_ grows with every decided battle, so the id is unique among the reports.
  report.entry.set_battle_record_id(kFirstRecordId + static_cast<std::int64_t>(fights_));
  report.replay = *replay;
  // Newest first, ten at most; the replay of a dropped report can no longer be fetched.
  reports_.insert(reports_.begin(), report);
  if (reports_.size() > 10) reports_.pop_back();
  answer.set_ret(error_message::SUCCESS);
  *answer.mutable_replay() = *replay;
  send(game_cmd::SArenaChallenge, &answer);
}

// Fights and pays like challenge but leaves ladder and reports alone. It still advances fights_,
// so it counts toward the doubled gold and leaves a gap in the record ids.
void ArenaService::quickChallenge(std::string_view body, const Send& send) {
  pro_arena::CArenaQuickChallenge msg;
  pro_arena::SArenaQuickChallenge answer;
  const Rival* rival = parse(msg, body) ? rivalAt(msg.rank()) : nullptr;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SArenaQuickChallenge, &answer);
  };
  // Only rivals below the player; the rank does not change.
  if (rival == nullptr || msg.rank() <= rank_) return refuse(error_message::ERROR_REQ_ID);
  if (player_.vigor() < rules_["arena_vigor"]) return refuse(error_message::TIME_EXCEED);
  auto replay = fight(*rival);
  if (!replay) return refuse(error_message::SERVER_ERROR);
  payBattle(answer, replay->result_star() > 0, send);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SArenaQuickChallenge, &answer);
}

// Sends the entries without their replays; the client fetches a replay by its record id through
// replayOf.
void ArenaService::battleRecords(const Send& send) const {
  pro_battle_record::SGetArenaBattleRecord answer;
  answer.set_ret(error_message::SUCCESS);
  for (const Report& report : reports_) *answer.add_rank_change_report() = report.entry;
  for (const auto& defence : defences_) *answer.add_defence_report() = defence;
  send(game_cmd::SGetArenaBattleRecord, &answer);
}

bool ArenaService::replayOf(std::string_view body, const Send& send) const {
  pro_battle_record::CGetBattleRecordReplay msg;
  if (!parse(msg, body) || msg.battle_record_id() < kFirstRecordId) return false;  // another record keeper's
  pro_battle_record::SGetBattleRecordReplay answer;
  // Stands unless a kept report matches, so an arena id that has dropped out of the ten is
  // answered as an error and not passed on.
  answer.set_ret(error_message::ERROR_REQ_ID);
  for (const Report& report : reports_)
    if (report.entry.battle_record_id() == msg.battle_record_id()) {
      answer.set_ret(error_message::SUCCESS);
      *answer.mutable_replay() = report.replay;
    }
  send(game_cmd::SGetBattleRecordReplay, &answer);
  return true;
}

// Lists the whole ladder by place. The score repeats the card's power, so it need not fall from
// place to place: ranks follow from won challenges, not from power.
void ArenaService::board(const Send& send) const {
  pro_rank::SGetRankList answer;
  answer.set_type(kArenaBoard);
  for (int rank = 1; rank <= static_cast<int>(ladder_.size()); ++rank) {
    auto* entry = answer.add_rank_data();
    entry->set_rank(rank);
    const Rival* rival = rivalAt(rank);
    *entry->mutable_player_info() = rival ? rival->card : ownCard();
    entry->set_score(entry->player_info().power());
    const pro_common::PlayerCard own = ownCard();
    // The player has no Rival entry, so that row is filled from the own card, with the hero and
    // its level as the one lineup member.
    RankService::fillFlat(*entry, rival ? RankService::playerOf(rival->card, rival->lineup)
                                        : RankService::Player{own, own.hero_id(), own.level(), {{own.hero_id(), own.level()}}});
  }
  send(game_cmd::SGetRankList, &answer);
}

// Shows a ranked rival's pets with their gear. The player's own id is not found among the rivals
// and is left to the friends service as well.
bool ArenaService::lineupOf(std::string_view body, const Send& send) const {
  pro_friend::CFriendGetDetail msg;
  const Rival* rival = parse(msg, body) ? rivalById(msg.player_id()) : nullptr;
  if (rival == nullptr) return false;  // not a ranked sample player: the friends answer
  pro_friend::SFriendGetDetail answer;
  answer.set_ret(error_message::SUCCESS);
  // The attack, defence and life shown are the fighters' own as the arena battle builds them;
  // the battle takes the slots in ascending position, one fighter per slot with a pet.
  std::map<int, const fight::HeroRecord*> fighterAt;
  const auto fighters = battles_.tables ? rival->lineup.fighters(*battles_.tables) : std::vector<fight::HeroRecord>{};
  std::vector<int> positions;
  for (const auto& slot : rival->lineup.formation)
    if (slot.hero_unique_id() != 0 && slot.position() >= 1 && slot.position() <= 6) positions.push_back(slot.position());
  // Sorting pairs the k-th occupied position with the k-th fighter: pets at positions 5, 2 and 4
  // become 2, 4, 5 and match fighters 0, 1 and 2. The map keeps pointers into `fighters`, which
  // must stay unchanged until the reply is built.
  std::sort(positions.begin(), positions.end());
  for (std::size_t k = 0; k < positions.size() && k < fighters.size(); ++k) fighterAt[positions[k]] = &fighters[k];
  // Slots listed from the last, as a server may send them; the viewer sorts.
  for (std::size_t i = rival->lineup.pets.size(); i-- > 0;) {
    // A pet and its formation slot share an index, so both lists must run in the same order.
    const auto& pet = rival->lineup.pets[i];
    const auto& formation = rival->lineup.formation[i];
    auto* slot = answer.add_detail();
    slot->set_solt_position(formation.position());
    auto* hero = slot->mutable_hero();
    hero->set_hero_unique_id(pet.id());
    hero->set_hero_id(pet.hero_id());
    hero->set_hero_level(pet.hero_level());
    hero->set_breakup_level(pet.breakup_level());
    hero->set_morlball_level(pet.has_morlball_info() ? pet.morlball_info().level() : 0);
    hero->set_morlball_wakeup_level(pet.has_morlball_info() ? pet.morlball_info().wakeup_level() : 0);
    // Without battle tables, or for a slot that has no fighter, attack, defence and life stay
    // unset.
    if (const auto found = fighterAt.find(formation.position()); found != fighterAt.end()) {
      const auto& attr = found->second->attr;
      hero->set_atk(std::llround(attr[fight::HEROATTRTYPE::ATK]));
      hero->set_def(std::llround(attr[fight::HEROATTRTYPE::DEF]));
      hero->set_hp(std::llround(attr[fight::HEROATTRTYPE::HP]));
    }
    for (const auto& worn : formation.equip_info()) {
      auto* equip = slot->add_equip();
      equip->set_type(worn.equip_type());
      equip->set_equip_level(worn.level());
      equip->set_equip_grade(worn.grade());
      equip->set_equip_wakeup_level(worn.wakeup_level());
    }
  }
  send(game_cmd::SFriendGetDetail, &answer);
  return true;
}

}  // namespace devserver
