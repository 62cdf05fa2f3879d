/*
 * Turns map replies into six fixed slots and works out territory states, patrol prices and accrued
 * rewards from them. Messages pass through cityOf and store, and the later functions read only the
 * slots, the lists handed in and the `now` given by the caller. Patrol progress is counted in
 * whole ticks: tickAt numbers a moment, currentTick applies it to the present, reachedEvents
 * compares events with that, and accrue sums their rewards.
 */
#include "app/records/FightBack/FightBackRules.h"

#include "app/records/DataCenter/Define.h"

#include "pro_fightback.pb.h"

#include <algorithm>

namespace app::fight_back_rules {

City cityOf(const pro_fightback::CityData& record) {
  City city;
  city.city_id = record.city_id();
  city.hero_id = record.hero_id();
  city.start_time = record.start_time();
  city.finish_time = record.finish_time();
  city.mode = record.mode();
  city.can_repress = record.can_repress();
  for (const auto& event : record.events()) {
    Event& into = city.events.emplace_back();
    into.event_type = event.event_type();
    into.timestamp = event.timestamp();
    into.friend_name = event.friend_name();
    for (const auto& reward : event.rewards()) into.rewards.push_back({reward.reward_type(), reward.item_id(), reward.number()});
  }
  return city;
}

// The range test protects the array index, as id 1 goes to slot 0 and id 6 to slot 5. A second
// record with the same id replaces the first.
bool store(Slots& slots, const City& city) {
  if (city.city_id < 1 || city.city_id > kTerritories) return false;
  slots[city.city_id - 1] = city;
  return true;
}

Slots slotsOf(const pro_fightback::SGetFightBackData& reply) {
  // Territories the reply leaves out keep `city_id` 0 and so count as unconquered.
  Slots slots{};
  for (const auto& record : reply.cities()) store(slots, cityOf(record));
  return slots;
}

int nextTerritory(const Slots& slots) {
  for (int i = 0; i < kTerritories; ++i)
    if (!slots[i].conquered()) return i + 1;
  return kAllConquered;
}

Territory territoryOf(const Slots& slots, int number, int playerLevel, int unlockLevel, std::int64_t now) {
  // `number` is used as an index unchecked, so it must be 1 to 6.
  const City& city = slots[number - 1];
  if (!city.conquered()) {
    if (playerLevel < unlockLevel) return Territory::Locked;
    return number == nextTerritory(slots) ? Territory::Next : Territory::WaitingTurn;
  }
  if (city.hero_id == 0) return Territory::Free;
  // A patrol whose finish time equals `now` is already over.
  return city.finish_time > now ? Territory::OnPatrol : Territory::PatrolOver;
}

int hoursOf(int timeType) {
  switch (timeType) {
    case 1: return 4;
    case 2: return 8;
    case 3: return 12;
    default: return 0;
  }
}

int tickSecondsOf(int grade) {
  switch (grade) {
    case 1: return 30 * 60;
    case 2: return 20 * 60;
    case 3: return 10 * 60;
    default: return 0;
  }
}

int vipOf(int grade) { return grade == 3 ? 7 : grade == 2 ? 3 : 0; }

// Grade 2 for 8 hours costs 240 diamonds, grade 3 for 12 hours 720, and grade 1 for 12 hours 24
// vigor.
Cost costOf(int grade, int timeType) {
  const std::int64_t hours = hoursOf(timeType);
  if (grade == 2) return {true, hours * 30};
  if (grade == 3) return {true, hours * 60};
  return {false, hours * 2};
}

PatrolCheck checkPatrol(int grade, int timeType, std::int64_t vigor, int vipLevel, std::int64_t diamonds) {
  const Cost cost = costOf(grade, timeType);
  if (!cost.diamonds) return cost.amount > vigor ? PatrolCheck::NeedVigor : PatrolCheck::Ok;
  // Tested before the diamonds, so a player short of both is told about the VIP level.
  if (vipLevel < vipOf(grade)) return PatrolCheck::NeedVip;
  return cost.amount > diamonds ? PatrolCheck::NeedDiamonds : PatrolCheck::Ok;
}

std::int64_t tickAt(std::int64_t t, std::int64_t start, int tickSeconds) {
  if (tickSeconds <= 0) return 0;
  // Integer division truncates toward zero, so negative spans need their own rounding. With
  // 600-second ticks, -1 and -600 both give -1, and -601 gives -2.
  const std::int64_t elapsed = t - start;
  // Floor division, also for a moment before the start.
  return elapsed >= 0 ? elapsed / tickSeconds : -((-elapsed + tickSeconds - 1) / tickSeconds);
}

std::int64_t currentTick(const City& city, std::int64_t now) {
  // Capping at the finish time stops the count once the patrol ends: a 4-hour patrol of grade 1
  // stays at tick 8. A finish time of 0 sets no cap.
  const std::int64_t t = city.finish_time != 0 ? std::min(now, city.finish_time) : now;
  return tickAt(t, city.start_time, tickSecondsOf(city.mode));
}

// Ticks are compared, not timestamps: with 1800-second ticks an event 1900 seconds in belongs to
// tick 1 and is reached from second 1800.
std::size_t reachedEvents(const City& city, std::int64_t now) {
  const std::int64_t current = currentTick(city, now);
  const int tick = tickSecondsOf(city.mode);
  std::size_t reached = 0;
  while (reached < city.events.size() && tickAt(city.events[reached].timestamp, city.start_time, tick) <= current) ++reached;
  return reached;
}

std::int64_t secondsToNextTick(const City& city, std::int64_t now) {
  const int tick = tickSecondsOf(city.mode);
  if (tick <= 0 || city.finish_time <= now) return 0;
  // Counting back from the finish gives the next tick when the patrol lasts a whole number of
  // ticks: 4000 seconds left at 1800 a tick gives 400. Exactly on a tick it gives 0.
  return (city.finish_time - now) % tick;
}

void accrue(std::vector<Entry>& list, const City& city, std::int64_t now) {
  // The sums are rebuilt from zero, so calling this again never counts an event twice.
  for (Entry& entry : list) entry.number = 0;
  const std::size_t reached = reachedEvents(city, now);
  for (std::size_t i = 0; i < reached; ++i)
    for (const Reward& reward : city.events[i].rewards) {
      auto match = std::find_if(list.begin(), list.end(), [&](const Entry& entry) {
        return static_cast<int>(Define::get_Index_to_Item_Type(entry.reward_type)) == reward.reward_type &&
               entry.item_id == reward.item_id;
      });
      if (match != list.end()) match->number += reward.number;
    }
}

std::vector<Pet> offeredPets(std::vector<Pet> pets, const std::vector<std::int64_t>& patrolling) {
  std::erase_if(pets, [&](const Pet& pet) {
    return pet.type < 0 || pet.type > 2 || std::find(patrolling.begin(), patrolling.end(), pet.static_id) != patrolling.end();
  });
  // The stable sort leaves pets of equal power in the order they came in.
  std::stable_sort(pets.begin(), pets.end(), [](const Pet& a, const Pet& b) { return a.power > b.power; });
  return pets;
}

// A pet whose patrol is over but whose `hero_id` is still set counts too, since the finish time is
// not looked at.
std::vector<std::int64_t> patrollingPets(const Slots& slots) {
  std::vector<std::int64_t> ids;
  for (const City& city : slots)
    if (city.hero_id != 0) ids.push_back(city.hero_id);
  return ids;
}

}  // namespace app::fight_back_rules
