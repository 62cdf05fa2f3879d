/*
 * Answers the requests of a territory mode: conquering territories, sending pets on patrols,
 * collecting the finds and putting down riots in friends' territories. handle() picks a method by
 * command; it parses the body, refuses with a result code or changes own_ or friends_, and sends
 * the reply last. A patrol's log is written once by startPatrol() with timestamps that lie in the
 * future, and riotUnderWay() later reads it against the clock, so no timer runs. That reading
 * needs the events in time order, which help() keeps when it inserts one. Presence of a number in
 * a map's cities means the territory is conquered, and a hero id of 0 means no pet is on patrol
 * there.
 */
#include "FightBackService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_enum.pb.h"
#include "pro_red_point.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// Event types of a patrol's log: 1 starts a riot, 2 ends it, and the finds rotate through the
// three types 3, 4 and 5.
constexpr int kRiot = 1, kHelped = 2, kFirstFind = 3, kFinds = 3;
constexpr int kChipType = 3;  // the item type a patrol event names a pet's chip by


// The pool's rows in table order, which startPatrol() relies on when it picks by index. The
// pointers lead into `pools`, so they hold only while that table is neither changed nor destroyed.
// An unknown pool gives an empty list.
std::vector<const nlohmann::json*> poolOf(const nlohmann::json& pools, std::int64_t poolId) {
  std::vector<const nlohmann::json*> rows;
  for (const auto& row : pools)
    if (number(row, "pool_id") == poolId) rows.push_back(&row);
  return rows;
}

// The map entry itself is the mark of conquest. A new entry has hero id 0 and so is free for a
// patrol; on a territory already there, only the number is set again and a patrol under way stays.
void conquer(FightBackService::Map& map, int city) { map.cities[city].set_city_id(city); }

}  // namespace

// The tables, the clock and the rules must be in place before the sample world is built, since
// startPatrol() reads them. `day_` is built from the member `clock_`, because the parameter has
// been moved from by then; this needs `clock_` declared before `day_`.
FightBackService::FightBackService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                                   const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Hooks hooks)
    : player_(player),
      vip_(vip),
      goods_(goods),
      clock_(std::move(clock)),
      hooks_(std::move(hooks)),
      territories_(readTable(tablesFolder, "st_fight_back")),
      rewards_(readTable(tablesFolder, "st_reward")),
      pools_(readTable(tablesFolder, "st_reward_pool")),
      heroes_(readTable(tablesFolder, "st_hero")),
      day_(clock_) {
  helpsADay_ = static_cast<int>(rules["fight_back_helps_a_day"]);
  // (A rule of 0 is that of a folder whose rules could not be read, whose server does not start.)
  patrol_.hoursPerLength = rules["patrol_hours_per_length"];
  patrol_.riotTick = rules["patrol_riot_tick"];
  // At least 1, because startPatrol() takes the tick number modulo these two values and a zero
  // would divide by zero.
  patrol_.surpriseEvery = std::max<std::int64_t>(1, rules["patrol_surprise_every"]);
  patrol_.chipEvery = std::max<std::int64_t>(1, rules["patrol_chip_every"]);
  for (int grade = 1; grade <= kPatrolGrades; ++grade) {
    const std::string key = "patrol_grade_" + std::to_string(grade) + "_";
    // Grades are numbered from 1 in the rules and requests but stored from 0: "patrol_grade_1_"
    // fills index 0.
    patrol_.grades[static_cast<std::size_t>(grade - 1)] = {rules[key + "tick_seconds"], rules[key + "vip"], rules[key + "price"]};
  }
  helpsLeft_ = helpsADay_;
  // The sample world: two territories conquered, the first with a patrol under way whose riot
  // broke out a quarter of an hour ago; the friends' rows at several stages, one with a riot.
  const std::int64_t now = clock_();
  own_.owner = player_.name();
  conquer(own_, 1);
  conquer(own_, 2);
  startPatrol(own_.cities[1], 62, 1, 1, now - 70 * 60);
  // Without a friends hook the list is empty and only the player's own territories are set up.
  const std::vector<pro_common::PlayerCard> cards = hooks_.friends ? hooks_.friends() : std::vector<pro_common::PlayerCard>{};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    Map& map = friends_[cards[i].player_id()];
    map.owner = cards[i].name();
    // The first friend holds territories 1 to 4, the second 1 to 3 and the others 1 to 6. The
    // patrols started below use territories 1 and 2, which are conquered in each of these cases.
    const int conquered = i == 0 ? 4 : i == 1 ? 3 : 6;
    for (int city = 1; city <= conquered; ++city) conquer(map, city);
    if (i == 0) startPatrol(map.cities[1], 60, 2, 2, now - 10 * 60);
    if (i == 1) startPatrol(map.cities[2], 63, 1, 1, now - 50 * 60);
  }
}

// The comma operator runs the method, which returns nothing, and then yields true. True therefore
// says that the command belongs to this service, not that the request was granted; refusals are
// answered inside the methods.
bool FightBackService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetFightBackData) return data(body, send), true;
  if (cmd == game_cmd::CGetFightBackFriendList) return friendList(send), true;
  if (cmd == game_cmd::CFightBackOccupy) return occupy(body, send), true;
  if (cmd == game_cmd::CFightBackPatrol) return patrol(body, send), true;
  if (cmd == game_cmd::CFightBackFinishPatrol) return finish(body, send), true;
  if (cmd == game_cmd::CFightBackHelpFriend) return help(body, send), true;
  return false;
}

// There is no midnight timer: the count is refilled when a request arrives. It must run before
// `helpsLeft_` is read, so data() and help() call it first.
void FightBackService::rollDay() {
  if (day_.turned()) helpsLeft_ = helpsADay_;
}

// Lengths are multiples of one unit: with a unit of 4 hours, time type 3 gives 12. A type outside
// 1 to kPatrolLengths gives 0, which patrol() takes as a bad request.
std::int64_t FightBackService::hoursOf(int timeType) const {
  return timeType >= 1 && timeType <= kPatrolLengths ? patrol_.hoursPerLength * timeType : 0;
}

// Mode 1 is index 0 of the grades. Modes come from requests, so the range is checked before the
// array is touched; callers must handle null.
const FightBackService::PatrolGrade* FightBackService::gradeOf(int mode) const {
  return mode >= 1 && mode <= kPatrolGrades ? &patrol_.grades[static_cast<std::size_t>(mode - 1)] : nullptr;
}

// Fixes the whole patrol in advance: the same pet, territory, length, grade and start give the
// same log, since nothing here is random. It neither charges nor checks ownership; patrol() does
// that first. The old log is dropped, so a patrol not yet collected would lose its finds.
void FightBackService::startPatrol(pro_fightback::CityData& city, int heroId, int timeType, int mode, std::int64_t start) {
  const PatrolGrade* grade = gradeOf(mode);
  const std::int64_t tick = grade ? grade->tickSeconds : 0;
  // Whole ticks only. With 4 hours and a tick of 1800 seconds this is 14400 / 1800 = 8. An unknown
  // grade or a tick of 0 gives no ticks, hence an empty log and a finish time equal to the start.
  const std::int64_t ticks = tick > 0 ? hoursOf(timeType) * 3600 / tick : 0;
  city.set_hero_id(heroId);
  city.set_mode(mode);
  city.set_start_time(start);
  // The end falls exactly on the last find, not on the full hours when the tick does not divide
  // them: 4 hours with a tick of 5000 seconds make 2 ticks, so the patrol ends after 10000
  // seconds.
  city.set_finish_time(start + ticks * tick);
  city.clear_events();
  const nlohmann::json* territory = findRow(territories_, "config_id", city.city_id());
  // A territory missing from the table leaves both pools empty, and a pet missing from its table
  // has chip 0. The ticks still get their events, but without rewards from those sources.
  const auto random = territory ? poolOf(pools_, number(*territory, "random_reward_pool")) : std::vector<const nlohmann::json*>{};
  const auto surprise = territory ? poolOf(pools_, number(*territory, "surprise_reward_pool")) : std::vector<const nlohmann::json*>{};
  const nlohmann::json* pet = findRow(heroes_, "config_id", heroId);
  const std::int64_t chip = pet ? number(*pet, "chip_id") : 0;
  for (std::int64_t k = 1; k <= ticks; ++k) {
    const std::int64_t at = start + k * tick;
    // The riot is added before the find of the same tick and dated half a tick earlier, so the log
    // stays in time order. With a riot tick of 2 and 1800 seconds a tick, it breaks out at start +
    // 3600 - 900 = start + 2700.
    if (k == patrol_.riotTick) {
      auto* riot = city.add_events();
      riot->set_event_type(kRiot);
      riot->set_timestamp(at - tick / 2);
    }
    auto* find = city.add_events();
    // Ticks 1, 2, 3, 4 get the types 3, 4, 5, 3. The type follows the tick alone and does not
    // depend on which reward is chosen below.
    find->set_event_type(kFirstFind + static_cast<int>((k - 1) % kFinds));
    find->set_timestamp(at);
    auto* reward = find->add_rewards();
    // A surprise goes before a chip, and a chip before an ordinary find. With surpriseEvery 4 and
    // chipEvery 2, tick 2 gives a chip and tick 4 a surprise, though 4 is a multiple of both.
    if (k % patrol_.surpriseEvery == 0 && !surprise.empty()) {
      // Surprises are counted on their own: with one every 4 ticks, tick 4 takes row 0 and tick 8
      // row 1, and the modulo starts again at row 0 after the last.
      const nlohmann::json& row = *surprise[static_cast<std::size_t>(k / patrol_.surpriseEvery - 1) % surprise.size()];
      *reward = devserver::reward(PlayerGoods::kindOfColumn(number(row, "reward_type")), number(row, "item_id"), number(row, "number"));
    } else if (k % patrol_.chipEvery == 0 && chip != 0) {
      *reward = devserver::reward(kChipType, chip, 1);
    } else if (!random.empty()) {
      // Indexed by the tick, not by the ordinary finds so far, so a tick spent on a surprise or a
      // chip skips its row: if tick 4 is a surprise, tick 5 still takes row 4.
      const nlohmann::json& row = *random[static_cast<std::size_t>(k - 1) % random.size()];
      *reward = devserver::reward(PlayerGoods::kindOfColumn(number(row, "reward_type")), number(row, "item_id"), number(row, "number"));
    } else {
      // The reward entry was added before a source was known, so it is removed again rather than
      // left blank in the log.
      find->clear_rewards();
    }
  }
}

// Replays the log up to now and keeps the latest word. With a riot at 100 and a help at 200, it is
// true at 150 and false at 250. Reaching the finish time does not end a riot: it lasts until a
// help is logged or the pet leaves the territory.
bool FightBackService::riotUnderWay(const pro_fightback::CityData& city) const {
  if (city.hero_id() == 0) return false;
  const std::int64_t now = clock_();
  bool riot = false;
  for (const auto& event : city.events()) {
    // Stopping at the first future event is right only because the events are in time order.
    if (event.timestamp() > now) break;
    if (event.event_type() == kRiot) riot = true;
    if (event.event_type() == kHelped) riot = false;
  }
  return riot;
}

// Looks at the friends' territories only; a riot in the player's own does not count.
bool FightBackService::anyFriendRiot() const {
  for (const auto& [id, map] : friends_)
    for (const auto& [number, city] : map.cities)
      if (riotUnderWay(city)) return true;
  return false;
}

// The flag is worked out for each answer and set on a copy, because it changes with the clock and
// a stored value would go stale.
pro_fightback::CityData FightBackService::shown(const pro_fightback::CityData& city) const {
  pro_fightback::CityData copy = city;
  copy.set_can_repress(riotUnderWay(city) ? 1 : 0);
  return copy;
}

void FightBackService::data(std::string_view body, const Send& send) {
  rollDay();
  pro_fightback::CGetFightBackData msg;
  pro_fightback::SGetFightBackData answer;
  parse(msg, body);
  // A player id of 0, the protobuf default for a field left out, asks for the player's own map, as
  // does the player's own id.
  const bool own = msg.player_id() == 0 || msg.player_id() == player_.player_id();
  auto found = friends_.find(msg.player_id());
  if (!own && found == friends_.end()) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
    return send(game_cmd::SGetFightBackData, &answer);
  }
  // `found` may be the end iterator when the own map is asked for, so it is followed only for a
  // friend; the refusal above has already dealt with unknown ids.
  const Map& map = own ? own_ : found->second;
  answer.set_ret(error_message::SUCCESS);
  answer.set_player_id(own ? player_.player_id() : msg.player_id());
  answer.set_player_name(own ? player_.name() : map.owner);
  for (const auto& [number, city] : map.cities) *answer.add_cities() = shown(city);
  answer.set_remain_help_count(helpsLeft_);
  answer.set_friend_have_city_riot(anyFriendRiot());
  send(game_cmd::SGetFightBackData, &answer);
}

void FightBackService::friendList(const Send& send) {
  pro_fightback::SGetFightBackFriendList answer;
  answer.set_ret(error_message::SUCCESS);
  const std::vector<pro_common::PlayerCard> cards = hooks_.friends ? hooks_.friends() : std::vector<pro_common::PlayerCard>{};
  for (const auto& card : cards) {
    auto* row = answer.add_datas();
    row->set_player_id(card.player_id());
    row->set_name(card.name());
    row->set_hero_id(card.hero_id());
    auto found = friends_.find(card.player_id());
    // The cards are fetched anew for each request, while friends_ was filled when the service was
    // built. A friend without a map there still gets a row, but without territory and riot counts.
    if (found == friends_.end()) continue;
    row->set_occupied_city_number(static_cast<int>(found->second.cities.size()));
    int riots = 0;
    for (const auto& [number, city] : found->second.cities) riots += riotUnderWay(city) ? 1 : 0;
    row->set_riot_number(riots);
  }
  send(game_cmd::SGetFightBackFriendList, &answer);
}

// Checks come first, then the battle, then the conquest and its rewards. A lost battle is not a
// refusal: it is answered with SUCCESS, the seed and win 0, and changes no territory.
void FightBackService::occupy(std::string_view body, const Send& send) {
  pro_fightback::CFightBackOccupy msg;
  pro_fightback::SFightBackOccupy answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SFightBackOccupy, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  const nlohmann::json* territory = findRow(territories_, "config_id", msg.city_id());
  if (territory == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // Only the next territory in the order, and only at its level.
  int next = 1;
  while (next <= kTerritories && own_.cities.count(next) != 0) ++next;
  // The first number not yet conquered is the one allowed: holding 1 and 2 gives 3. This also
  // keeps a conquest from being paid twice. With all six held it is 7, so the numbers 1 to 6 are
  // refused.
  if (msg.city_id() != next) return refuse(error_message::ERROR_REQ_ID);
  if (player_.level() < number(*territory, "level")) return refuse(error_message::LEVEL_NOTENOUGH);
  const std::int64_t seed = hooks_.nextSeed ? hooks_.nextSeed() : 1;
  const std::optional<bool> won = hooks_.decide ? hooks_.decide(static_cast<int>(number(*territory, "monster_group")), seed)
                                                : std::nullopt;
  // An empty result means that no battle was decided, unlike a false one, which is a defeat. A
  // missing decide hook ends here as well.
  if (!won) return refuse(error_message::SERVER_ERROR);
  answer.set_ret(error_message::SUCCESS);
  answer.set_seed(seed);
  answer.set_win(*won ? 1 : 0);
  if (*won) {
    conquer(own_, msg.city_id());
    for (const auto& reward : rewardList(rewards_, number(*territory, "finish_reward"))) {
      goods_.give(reward, send);
      *answer.add_rewards() = reward;
    }
  }
  send(game_cmd::SFightBackOccupy, &answer);
}

// All refusals stand before goods_.add(), so a refused patrol costs nothing and leaves the
// territory as it was.
void FightBackService::patrol(std::string_view body, const Send& send) {
  pro_fightback::CFightBackPatrol msg;
  pro_fightback::SFightBackPatrol answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SFightBackPatrol, &answer);
  };
  // A tick of 0 is refused here because startPatrol() would make an empty patrol of it that ends
  // at once, after the player had paid.
  if (!parse(msg, body) || hoursOf(msg.time_type()) == 0 || !gradeOf(msg.mode()) || gradeOf(msg.mode())->tickSeconds == 0)
    return refuse(error_message::ERROR_REQ_ID);
  auto city = own_.cities.find(msg.city_id());
  // The territory must be conquered and have no pet. A finished patrol not yet collected still
  // holds its pet, so it blocks a new one and its finds are not overwritten.
  if (city == own_.cities.end() || city->second.hero_id() != 0) return refuse(error_message::ERROR_REQ_ID);
  const nlohmann::json* pet = findRow(heroes_, "config_id", msg.hero_id());
  // A pet not in the table gets type -1, so the range check below refuses it together with types
  // above 2.
  const std::int64_t type = pet ? number(*pet, "type") : -1;
  if (type < 0 || type > 2 || !hooks_.ownsPet || !hooks_.ownsPet(msg.hero_id())) return refuse(error_message::ERROR_REQ_ID);
  // A pet can be in one territory at a time, and it stays bound until finish() clears the record.
  for (const auto& [number, other] : own_.cities)
    if (other.hero_id() == msg.hero_id()) return refuse(error_message::ERROR_REQ_ID);
  const PatrolGrade& grade = *gradeOf(msg.mode());
  if (vip_.vip_level() < grade.vip) return refuse(error_message::VIP_LEVEL_NOTENOUGH);
  const std::int64_t hours = hoursOf(msg.time_type());
  constexpr std::int64_t kDiamond = 2, kVigor = 4;
  // The price is by the hour, whatever the tick: 8 hours at 30 an hour cost 240.
  const std::int64_t cost = hours * grade.pricePerHour;
  if (msg.mode() == 1) {  // the first grade is paid in vigor, the others in diamonds
    if (player_.vigor() < cost) return refuse(error_message::PROP_NOTENOUGH);
    goods_.add(PlayerGoods::kItem, kVigor, -cost, send);
  } else {
    if (player_.diamond() < cost) return refuse(error_message::DIAMOND_NOTENOUGH);
    goods_.add(PlayerGoods::kItem, kDiamond, -cost, send);
  }
  startPatrol(city->second, msg.hero_id(), msg.time_type(), msg.mode(), clock_());
  answer.set_ret(error_message::SUCCESS);
  *answer.mutable_city() = shown(city->second);
  send(game_cmd::SFightBackPatrol, &answer);
}

// Pays a patrol once its time is up and frees both the territory and the pet. A riot, put down or
// not, takes nothing from the finds.
void FightBackService::finish(std::string_view body, const Send& send) {
  pro_fightback::CFightBackFinishPatrol msg;
  pro_fightback::SFightBackFinishPatrol answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SFightBackFinishPatrol, &answer);
  };
  parse(msg, body);
  auto city = own_.cities.find(msg.city_id());
  if (city == own_.cities.end() || city->second.hero_id() == 0) return refuse(error_message::ERROR_REQ_ID);
  // A patrol may be collected in the very second it ends; addRedPointsTo() uses the same bound, so
  // its point matches what is accepted here.
  if (city->second.finish_time() > clock_()) return refuse(error_message::TIME_EXCEED);
  // The finds add up by item; a pet's chip goes to the pet-chip bag.
  std::vector<pro_common::RewardInfo> paid;
  // Timestamps need no check: the last find falls on the finish time, which has been reached. Riot
  // and help events carry no rewards and add nothing.
  for (const auto& event : city->second.events())
    for (const auto& reward : event.rewards()) {
      // Equal type and id make one entry: finds of 2, 3 and 2 of an item are paid as a single 7.
      auto same = std::find_if(paid.begin(), paid.end(), [&](const pro_common::RewardInfo& r) {
        return r.reward_type() == reward.reward_type() && r.item_id() == reward.item_id();
      });
      if (same != paid.end()) same->set_number(same->number() + reward.number());
      else paid.push_back(reward);
    }
  for (const auto& reward : paid) {
    pro_common::RewardInfo given = reward;
    // Only the copy handed to goods_ changes its type; the answer keeps the type used in the
    // patrol's log.
    if (given.reward_type() == kChipType) given.set_reward_type(PlayerGoods::kPetChip);
    goods_.give(given, send);
    *answer.add_rewards() = reward;
  }
  const int number = city->first;
  // Clear() also wipes the territory's number, so it is set again. The entry must stay in the map,
  // since removing it would undo the conquest; hero id 0 then marks it as free and keeps the finds
  // from being paid a second time.
  city->second.Clear();
  city->second.set_city_id(number);
  answer.set_ret(error_message::SUCCESS);
  answer.set_city_id(number);
  send(game_cmd::SFightBackFinishPatrol, &answer);
}

void FightBackService::help(std::string_view body, const Send& send) {
  rollDay();
  pro_fightback::CFightBackHelpFriend msg;
  pro_fightback::SFightBackHelpFriend answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SFightBackHelpFriend, &answer);
  };
  parse(msg, body);
  auto map = friends_.find(msg.player_id());
  if (map == friends_.end()) return refuse(error_message::UNKNOW_PLAYER);
  auto city = map->second.cities.find(msg.city_id());
  // The riot must be under way now: one that has yet to break out or has already been put down is
  // refused, and the refusal does not use up a help.
  if (city == map->second.cities.end() || !riotUnderWay(city->second)) return refuse(error_message::ERROR_REQ_ID);
  if (helpsLeft_ <= 0) return refuse(error_message::TIME_EXCEED);
  --helpsLeft_;
  // The help goes into the patrol's log at its moment, keeping the events in time order.
  const std::int64_t now = clock_();
  auto* events = city->second.mutable_events();
  pro_fightback::PatrolEvent helped;
  helped.set_event_type(kHelped);
  helped.set_timestamp(now);
  helped.set_friend_name(player_.name());
  // Finds the first event later than now. Using <= puts the help behind a riot of the same second;
  // in front of it, riotUnderWay() would read the riot as still going on.
  int at = 0;
  while (at < events->size() && events->Get(at).timestamp() <= now) ++at;
  events->Add(std::move(helped));
  // Moves the appended help down to its place. For events at 10, 20 and 40 with now at 30, `at` is
  // 2 and one swap gives 10, 20, 30, 40. If no event lies ahead, it is already in place.
  for (int i = events->size() - 1; i > at; --i) events->SwapElements(i, i - 1);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SFightBackHelpFriend, &answer);
}

// Only conquered territories are in the map, so a player without one gets both of the first two
// points off. The three points are added whether on or off.
void FightBackService::addRedPointsTo(pro_red_point::SHaveRedPoint& reply) const {
  const std::int64_t now = clock_();
  bool free = false, collect = false;
  for (const auto& [number, city] : own_.cities) {
    free = free || city.hero_id() == 0;
    collect = collect || (city.hero_id() != 0 && city.finish_time() <= now);
  }
  const std::pair<pro_enum::RedPointType, bool> points[] = {{pro_enum::FIGHT_BACK_CAN_PATROL, free},
                                                            {pro_enum::FIIGHT_BACK_PATROL_REWARD, collect},
                                                            {pro_enum::FIGHT_BACK_FRIEND_CITY_RIOT, anyFriendRiot()}};
  for (const auto& [type, on] : points) {
    auto* point = reply.add_all_data();
    point->set_type(type);
    point->set_have_red_point(on);
  }
}

}  // namespace devserver
