/*
 * Answers the friend commands: the day's visit data, a friend's lineup and slots, visits, worships
 * and sparring fights. handle() first brings the day's counters up to date, then picks a handler
 * by command; false leaves the command to the caller. A handler that names a friend parses its
 * message, looks him up with find() and sends exactly one reply, refusals included. Visits and
 * worships share the day's counters, the friends' prestige and the player's goods, and rewards are
 * given before the reply goes out. Friends live in one vector, so a pointer from find() is good
 * only until that vector grows.
 */
#include "FriendService.h"

#include "SampleLineup.h"
#include "ServerRules.h"

#include "LineupService.h"
#include "StoredSides.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend_visit.pb.h"

#include <algorithm>

namespace devserver {

namespace {


// Rows are filled by position in sampleFriends(), so the field order is part of the data: swapping
// two int fields still compiles and silently exchanges, say, head and level.
struct FriendSeed {
  std::int64_t id;
  const char* name;
  int head, level, vip, prestige;
  std::int64_t power;
  bool canVisit, canCult, cityRiot;
  std::vector<std::pair<int, int>> pets;  // static id, level
  // One state for each pet, matched by index: 1 and 4 are open to the free worship, 2 to the
  // diamond one, and 3 is finished.
  std::vector<int> worship;
};

// Leaves `account` false, which makes find() return this friend without asking the friend lists.
FriendService::SampleFriend sampleFriend(const FriendSeed& seed) {
  FriendService::SampleFriend made;
  auto* card = made.entry.mutable_player_info();
  card->set_player_id(seed.id);
  card->set_hero_id(seed.head);
  card->set_name(seed.name);
  card->set_level(seed.level);
  card->set_vip(seed.vip);
  card->set_power(seed.power);
  card->set_prestige(seed.prestige);
  made.entry.set_friend_can_visit(seed.canVisit);
  made.entry.set_friend_can_cult(seed.canCult);
  made.entry.set_fight_back_have_city_riot(seed.cityRiot);
  // Pets and slots come from one call because they belong together: detail() reads formation[i]
  // for pet i, so there must be at least as many slots as pets.
  SampleLineup lineup = SampleLineup::make(seed.id, seed.pets);
  made.pets = std::move(lineup.pets);
  made.formation = std::move(lineup.formation);
  made.worship = seed.worship;
  return made;
}

// A player who logs in, as his friends' homes show him: a lineup of four with worship open.
FriendService::SampleFriend accountFriend(const pro_common::PlayerCard& card) {
  // The entry starts from the player's card as it is at this moment; later prestige is added to
  // this copy by raisePrestige().
  FriendService::SampleFriend made;
  *made.entry.mutable_player_info() = card;
  made.entry.set_friend_can_visit(true);
  made.entry.set_friend_can_cult(true);
  // The first pet takes the player's own level and the other three are fixed: a card of level 33
  // gives pets of levels 33, 30, 28 and 26.
  SampleLineup lineup = SampleLineup::make(card.player_id(), {{60, card.level()}, {62, 30}, {64, 28}, {61, 26}});
  made.pets = std::move(lineup.pets);
  made.formation = std::move(lineup.formation);
  made.worship = {1, 1, 4, 1};
  // Makes find() ask the friend lists again on each lookup, so this entry can stay in the list
  // after the friendship ends.
  made.account = true;
  return made;
}

// Each row needs as many worship states as pets, since worship() stops at the shorter list. In the
// first row pet 60 (state 1) and pet 64 (state 4) are open for free, pet 61 (state 2) costs
// diamonds and pet 65 (state 3) is done.
std::vector<FriendService::SampleFriend> sampleFriends() {
  const FriendSeed seeds[] = {
      {20001, "星野小葵", 1, 36, 4, 128, 52340, true, true, false, {{60, 30}, {61, 28}, {64, 25}, {65, 25}}, {1, 2, 4, 3}},
      {20002, "阿澤", 1, 28, 0, 40, 31200, true, false, true, {{62, 22}, {63, 20}}, {2, 3}},
      {20003, "夜貓子", 1, 41, 7, 560, 88800, false, true, false, {{60, 40}, {61, 40}, {62, 38}, {63, 38}, {64, 36}}, {1, 1, 2, 2, 3}},
  };
  std::vector<FriendService::SampleFriend> list;
  for (const auto& seed : seeds) list.push_back(sampleFriend(seed));
  return list;
}

}  // namespace

// The player and the goods are kept by reference and must outlive the service. The rules are read
// only here, so a later change of them would not reach the visit prestige.
FriendService::FriendService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                             std::function<std::int64_t()> clock, Battles battles)
    : player_(player),
      goods_(goods),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      consts_(readTable(tablesFolder, "st_const_data")),
      levels_(readTable(tablesFolder, "st_player_level_config")),
      rewards_(readTable(tablesFolder, "st_reward")),
      cultCosts_(readTable(tablesFolder, "st_friend_cult")),
      friends_(sampleFriends()),
      prestigePerVisit_(static_cast<int>(rules["visit_prestige"])) {}

bool FriendService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // Must come before any handler: each of them reads counters or flags that belong to the current
  // day.
  rollDay();
  if (cmd == game_cmd::CFriendVisitData) {
    pro_friend_visit::SFriendVisitData data;
    data.set_ret(error_message::SUCCESS);
    data.set_visit_times(visitsToday());
    for (auto id : visited_) data.add_visit_friend_ids(id);
    data.set_cult_times(worships_);
    send(game_cmd::SFriendVisitData, &data);
    return true;
  }
  // The handlers return nothing, so the comma makes the result true: the command counts as taken
  // even when the request was refused.
  if (cmd == game_cmd::CFriendCultHeroData) return cultHeroData(body, send), true;
  if (cmd == game_cmd::CFriendGetDetail) return detail(body, send), true;
  if (cmd == game_cmd::CFriendVisit) return visit(body, send), true;
  if (cmd == game_cmd::CFriendFight) return sparring(body, send), true;
  if (cmd == game_cmd::CFriendCult) return worship(body, send), true;
  if (cmd == game_cmd::CFriendFastVisit) return fastVisit(send), true;
  return false;
}

void FriendService::rollDay() {
  const std::int64_t day = serverDay(clock_());  // visits come back at the server's midnight
  // Any difference counts as a new day. The start value of day_ is -1, so the first request takes
  // over the day while there is still nothing to clear.
  if (day == day_) return;
  day_ = day;
  // The flags are reopened before the list is cleared, because the list alone says who was
  // visited. find() gives null for an account that is no longer a friend.
  for (std::int64_t id : visited_)
    if (auto* f = find(id)) f->entry.set_friend_can_visit(true);
  visited_.clear();
  worships_ = 0;
}

// The pointer leads into friends_, and a lookup that adds an account may move the whole vector, so
// do not hold one result across a second call.
FriendService::SampleFriend* FriendService::find(std::int64_t playerId) {
  auto it = std::find_if(friends_.begin(), friends_.end(),
                         [playerId](const SampleFriend& f) { return f.entry.player_info().player_id() == playerId; });
  if (it != friends_.end() && !it->account) return &*it;
  // A player who logs in is a friend only while the friend lists say so.
  const auto card = accountFriend_ ? accountFriend_(playerId) : std::nullopt;
  // Also the way out when no lookup was set: then only the sample friends can be found.
  if (!card) return nullptr;
  // A known account gets his existing entry back, so worship states and raised prestige survive
  // between lookups.
  if (it != friends_.end()) return &*it;
  friends_.push_back(accountFriend(*card));
  return &friends_.back();
}

// Raises the card kept here and tells the listener the amount added, not the new total, so that
// another copy of the card can follow.
void FriendService::raisePrestige(SampleFriend& f, int added) {
  auto* card = f.entry.mutable_player_info();
  card->set_prestige(card->prestige() + added);
  if (prestigeRaised_) prestigeRaised_(card->player_id(), added);
}

void FriendService::cultHeroData(std::string_view body, const Send& send) {
  pro_friend_visit::CFriendCultHeroData msg;
  pro_friend_visit::SFriendCultHeroData answer;
  // A message that does not parse is answered like an unknown friend.
  const SampleFriend* f = parse(msg, body) ? find(msg.friend_id()) : nullptr;
  answer.set_ret(f ? error_message::SUCCESS : error_message::UNKNOW_PLAYER);
  if (f) {
    // These are the pets' own ids, the value worship() compares with the hero_id the client sends
    // back. The states follow in the same order.
    for (const auto& pet : f->pets) answer.add_hero_ids(pet.id());
    for (int state : f->worship) answer.add_type(state);
  }
  send(game_cmd::SFriendCultHeroData, &answer);
}

void FriendService::detail(std::string_view body, const Send& send) {
  pro_friend::CFriendGetDetail msg;
  pro_friend::SFriendGetDetail answer;
  const SampleFriend* f = parse(msg, body) ? find(msg.player_id()) : nullptr;
  answer.set_ret(f ? error_message::SUCCESS : error_message::UNKNOW_PLAYER);
  if (f) {
    // Slots go out last to first: the client orders them itself.
    for (std::size_t i = f->pets.size(); i-- > 0;) {
      // The loop tests before it decrements: four pets give i = 3, 2, 1, 0, and an empty lineup
      // sends no slot without the unsigned index wrapping.
      auto* slot = answer.add_detail();
      slot->set_solt_position(f->formation[i].position());
      auto* hero = slot->mutable_hero();
      hero->set_hero_unique_id(f->pets[i].id());
      hero->set_hero_id(f->pets[i].hero_id());
      const auto& pet = f->pets[i];
      hero->set_hero_level(pet.hero_level());
      // worship() derives the breakthrough that sets its price with the same i % 3. Change both
      // together, or the price no longer fits the pet on display.
      hero->set_breakup_level(static_cast<int>(i % 3));
      hero->set_morlball_level(3 + static_cast<int>(i));
      hero->set_morlball_wakeup_level(static_cast<int>(i % 6));
      // The stats grow linearly with the level: a pet of level 30 shows 2000 attack, 1250 defence
      // and 15000 health.
      hero->set_atk(800 + 40 * pet.hero_level());
      hero->set_def(500 + 25 * pet.hero_level());
      hero->set_hp(6000 + 300 * pet.hero_level());
      for (int type = 1; type <= 4; ++type) {
        if (type == 4 && i % 2 == 1) continue;  // some pets go without shoes
        auto* equip = slot->add_equip();
        equip->set_type(type);
        equip->set_equip_level(10 + 3 * type + static_cast<int>(i));
        equip->set_equip_grade(1 + static_cast<int>(i % 3));
        // Wraps below 16: pet 3 with type 3 gives 15, pet 4 with type 1 gives 17 % 16 = 1.
        equip->set_equip_wakeup_level(static_cast<int>((i * 4 + static_cast<std::size_t>(type)) % 16));
      }
      auto* treasure = slot->add_treasure();
      treasure->set_type(1);
      treasure->set_treasure_id(3001 + static_cast<int>(i % 3));  // the treasures of the sample tables
      treasure->set_treasure_level(5 + static_cast<int>(i));
      treasure->set_treasure_refine_level(static_cast<int>(i % 2));
    }
  }
  send(game_cmd::SFriendGetDetail, &answer);
}

void FriendService::visit(std::string_view body, const Send& send) {
  pro_friend_visit::CFriendVisit msg;
  pro_friend_visit::SFriendVisit answer;
  SampleFriend* f = parse(msg, body) ? find(msg.friend_id()) : nullptr;
  const std::vector<std::int64_t> maxList = constList(consts_, "friend_visit_max");
  // Without the constant the limit is 0, and a visit to an open friend is refused with
  // TIME_EXCEED.
  const std::int64_t maxVisits = maxList.empty() ? 0 : maxList.front();
  if (!f) answer.set_ret(error_message::UNKNOW_PLAYER);
  else if (!f->entry.friend_can_visit()) answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  else if (visitsToday() >= maxVisits) answer.set_ret(error_message::TIME_EXCEED);
  else answer.set_ret(error_message::SUCCESS);
  if (answer.ret() == error_message::SUCCESS) {
    bookVisit(*f, send);
    answer.set_add_prestige(prestigePerVisit_);
  }
  send(game_cmd::SFriendVisit, &answer);
}

// Checks nothing itself: the caller must have tested the friend's flag and the day's limit.
void FriendService::bookVisit(SampleFriend& f, const Send& send) {
  // The length of this list is the day's visit count, so adding the id is also what uses up one
  // visit.
  visited_.push_back(f.entry.player_info().player_id());
  f.entry.set_friend_can_visit(false);
  raisePrestige(f, prestigePerVisit_);
  // A player level without a row still books the visit, only without a reward.
  if (const auto* level = findRow(levels_, "level", goods_.playerLevel()))
    for (const auto& reward : rewardList(rewards_, number(*level, "friend_visit_reward"))) goods_.give(reward, send);
}

void FriendService::fastVisit(const Send& send) {
  const std::vector<std::int64_t> maxList = constList(consts_, "friend_visit_max");
  const std::int64_t maxVisits = maxList.empty() ? 0 : maxList.front();
  pro_friend_visit::SFriendFastVisit answer;
  answer.set_ret(error_message::SUCCESS);
  for (auto& f : friends_) {
    // Tested again in each round because bookVisit() raises the count. With a limit of 1 and two
    // open friends, the first in the list is visited and the second stays open.
    if (visitsToday() >= maxVisits) break;
    if (!f.entry.friend_can_visit()) continue;
    // An account who is no longer a friend keeps his entry, so the friendship is asked for again
    // here, as find() does.
    if (f.account && !(accountFriend_ && accountFriend_(f.entry.player_info().player_id()))) continue;
    bookVisit(f, send);
    answer.add_visit_friend_ids(f.entry.player_info().player_id());
  }
  if (answer.visit_friend_ids_size() > 0) answer.set_add_prestige(prestigePerVisit_);
  send(game_cmd::SFriendFastVisit, &answer);
}

// The free worship moves a pet from 1 (or 4) to 2 and counts for the day; the diamond one,
// priced by the pet's breakthrough, from 2 to 3.
void FriendService::worship(std::string_view body, const Send& send) {
  pro_friend_visit::CFriendCult msg;
  pro_friend_visit::SFriendCult answer;
  SampleFriend* f = parse(msg, body) ? find(msg.friend_id()) : nullptr;
  // Points into the friend's own worship list, so writing through it below changes the stored
  // state. It stays null when no pet has the requested id.
  int* state = nullptr;
  int breakup = 0;
  if (f)
    for (std::size_t i = 0; i < f->pets.size() && i < f->worship.size(); ++i)
      if (f->pets[i].id() == msg.hero_id()) {
        state = &f->worship[i];
        breakup = static_cast<int>(i % 3);
      }
  const std::vector<std::int64_t> maxList = constList(consts_, "mobai_times");
  const int maxWorships = maxList.empty() ? 0 : static_cast<int>(maxList.front());
  const auto* costRow = findRow(cultCosts_, "breakup_level", breakup);
  const std::int64_t price = costRow ? number(*costRow, "diamond_cult_cost") : 0;
  // Has to be the first branch: the following ones read through `state`.
  if (!f || !state) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
  } else if (msg.type() == 1 && *state != 1 && *state != 4) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (msg.type() == 1 && worships_ >= maxWorships) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (msg.type() == 2 && *state != 2) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else if (msg.type() == 2 && goods_.count(PlayerGoods::kItem, 2) < price) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else if (msg.type() != 1 && msg.type() != 2) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    answer.set_ret(error_message::SUCCESS);
    if (msg.type() == 1) {
      *state = 2;
      // Only the free worship counts towards the daily limit; the diamond one is limited by the
      // state moving on to 3.
      ++worships_;
      f->entry.set_friend_can_cult(false);
    } else {
      *state = 3;
      goods_.add(PlayerGoods::kItem, 2, -price, send);
    }
    // Integer division: a visit prestige of 5 gives 2 here. The reply below must use the same
    // half.
    raisePrestige(*f, prestigePerVisit_ / 2);
    answer.set_target_add_prestige(prestigePerVisit_ / 2);
    answer.set_add_prestige(2);
    auto* reward = answer.add_rewards();
    reward->set_reward_type(1);
    reward->set_item_id(1);
    reward->set_number(msg.type() == 1 ? 2000 : 6000);
    goods_.give(*reward, send);
  }
  send(game_cmd::SFriendCult, &answer);
}

void FriendService::sparring(std::string_view body, const Send& send) {
  pro_friend_visit::CFriendFight msg;
  pro_friend_visit::SFriendFight answer;
  const SampleFriend* f = parse(msg, body) ? find(msg.friend_id()) : nullptr;
  const TableStageBattles* tables = battles_.tables;
  if (!f || !tables || !battles_.lineup) {
    // The friend is tested first: null means an unknown player, otherwise it is the battle tables
    // or the lineup that is missing.
    answer.set_ret(f ? error_message::SERVER_ERROR : error_message::UNKNOW_PLAYER);
    return send(game_cmd::SFriendFight, &answer);
  }
  LineupService& lineup = *battles_.lineup;
  const auto our = tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                      [this](std::int64_t id) { return goods_.hero(id); });
  const SampleLineup friendLineup{f->pets, f->formation};
  const auto theirs = friendLineup.fighters(*tables);
  // Without a seed source the seed is 1, so equal lineups repeat the same fight.
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = tables->decideSides(our, {theirs}, seed);
  if (!outcome) {
    answer.set_ret(error_message::SERVER_ERROR);
    return send(game_cmd::SFriendFight, &answer);
  }
  answer.set_ret(error_message::SUCCESS);
  auto* replay = answer.mutable_replay();
  // The reply carries the seed and both sides as they were fought, which is what a replay needs to
  // reach the same result.
  replay->set_seed(seed);
  // The number of stars won; an empty list means a lost fight.
  replay->set_result_star(static_cast<int>(outcome->stars.size()));
  replay->set_attacker_formation(attackerText(our));
  replay->set_defender_formation(defenderText({theirs}));
  replay->set_attacker_name(player_.name());
  replay->set_defender_name(f->entry.player_info().name());
  replay->set_attacker_hero_configid(player_.gender() == 1 ? 1 : 2);
  replay->set_defender_hero_configid(f->entry.player_info().hero_id());
  send(game_cmd::SFriendFight, &answer);
}

}  // namespace devserver
