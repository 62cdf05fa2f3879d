#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pro_fightback {
class CityData;
class SGetFightBackData;
}  // namespace pro_fightback

namespace app {

// The counter-attack's rules that the client applies itself: the six territory slots of a map
// reply and the next territory to conquer, what a territory of the own map shows and does, the
// patrol grades with their costs, ticks and checks, the rewards a patrol has accrued by a
// moment, and which pets the patrol picker offers. Everything here is plain data in, plain data
// out, so the screens stay thin.
namespace fight_back_rules {

inline constexpr int kTerritories = 6;
inline constexpr int kAllConquered = kTerritories + 1;

struct Reward {
  int reward_type = 0;  // an item type in patrol events, the index form in the running list
  std::int64_t item_id = 0;
  std::int64_t number = 0;
};

struct Event {
  int event_type = 0;
  std::int64_t timestamp = 0;
  std::vector<Reward> rewards;
  std::string friend_name;
};

// One territory's slot; `city_id` 0 is an unconquered territory.
struct City {
  int city_id = 0;
  std::int64_t hero_id = 0;  // static id of the patrolling pet, 0 none
  std::int64_t start_time = 0;
  std::int64_t finish_time = 0;
  int mode = 0;
  int can_repress = 0;
  std::vector<Event> events;

  bool conquered() const { return city_id != 0; }
};
using Slots = std::array<City, kTerritories>;  // slot i is territory i + 1

// A map as the scene keeps it: whose it is, its six slots and the reply's counts. The territory
// popup reads the scene's map live.
struct Map {
  std::int64_t player_id = 0;
  std::string player_name;
  Slots cities{};
  int remain_help_count = 0;
  bool friend_have_city_riot = false;
};

City cityOf(const pro_fightback::CityData& record);
// The six slots of a map reply: each record in the slot of its own `city_id`; records whose
// `city_id` lies outside 1-6 are ignored.
Slots slotsOf(const pro_fightback::SGetFightBackData& reply);
// Stores a record in the slot of its `city_id`; false (nothing stored) outside 1-6.
bool store(Slots& slots, const City& city);
// The lowest unconquered territory, kAllConquered when all six are conquered.
int nextTerritory(const Slots& slots);

// What an own-map territory shows and what touching its ground does.
enum class Territory { Locked, WaitingTurn, Next, Free, OnPatrol, PatrolOver };
// `number` 1-6; `unlockLevel` is the territory's st_fight_back level. The level test comes
// first: a locked territory is locked whatever its place in the order.
Territory territoryOf(const Slots& slots, int number, int playerLevel, int unlockLevel, std::int64_t now);

// Patrol durations (`time_type` 1-3) and grades (`mode` 1-3).
int hoursOf(int timeType);  // 4, 8, 12; 0 for another value
int tickSecondsOf(int grade);  // 1800, 1200, 600; 0 for another grade
int vipOf(int grade);  // the lowest VIP level that may choose the grade: 0, 3, 7
struct Cost {
  bool diamonds = false;  // else vigor
  std::int64_t amount = 0;
};
// Grade 1 costs 2 vigor an hour, grade 2 30 diamonds an hour, grade 3 60.
Cost costOf(int grade, int timeType);

// The client's checks before a patrol is sent, in the order they are made.
enum class PatrolCheck { Ok, NeedVigor, NeedVip, NeedDiamonds };
PatrolCheck checkPatrol(int grade, int timeType, std::int64_t vigor, int vipLevel, std::int64_t diamonds);

// The tick number of moment t in a patrol begun at `start`: floor((t - start) / tick).
std::int64_t tickAt(std::int64_t t, std::int64_t start, int tickSeconds);
// The current tick: of now, or of `finish_time` when that is earlier.
std::int64_t currentTick(const City& city, std::int64_t now);
// How many events from the first are reached by the current tick (the walk stops at the first
// event not yet reached).
std::size_t reachedEvents(const City& city, std::int64_t now);
// Seconds to the next tick while the patrol runs: (finish_time - now) modulo the tick length.
std::int64_t secondsToNextTick(const City& city, std::int64_t now);

// The running reward list of a patrol: the pet's chip, the four entries of the random pool,
// the five of the surprise pool and the pet itself, each with its accrued number.
struct Entry {
  int reward_type = 0;  // index form
  std::int64_t item_id = 0;
  std::int64_t number = 0;
};
// Adds each reward of the reached events to the first entry whose reward type, turned into an
// item type, and item id match it; a reward that matches none is left out. Numbers start at 0.
void accrue(std::vector<Entry>& list, const City& city, std::int64_t now);

// A pet the picker may offer.
struct Pet {
  std::int64_t unique_id = 0;
  std::int64_t static_id = 0;
  int type = 0;  // st_hero.type
  double power = 0;
};
// Pets of type 0-2 whose species is not on patrol anywhere, highest power first.
std::vector<Pet> offeredPets(std::vector<Pet> pets, const std::vector<std::int64_t>& patrolling);
// The static ids patrolling in the six slots (non-zero `hero_id`s).
std::vector<std::int64_t> patrollingPets(const Slots& slots);

}  // namespace fight_back_rules

}  // namespace app
