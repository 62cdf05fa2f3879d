#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace devserver {

// One servant of a team as a request names it: its place and its static pet id.
struct NamedServant {
  int place = 0;
  std::int64_t staticId = 0;
};

// The one rule every request that names a team goes through (the lineups, the tower, the remains'
// searches, robs and team changes, the association war): each place within 1..maxPlace and taken
// once, each servant named once and held by the player. A request failing it is refused whole,
// never fought with the servants that pass.
bool namesHeldServants(const std::vector<NamedServant>& team, int maxPlace, const std::function<bool(std::int64_t staticId)>& holds);

// Reads the (place, id) pairs of a protocol team whose servants carry `pos()` and `hero_id()`.
template <class Heroes>
std::vector<NamedServant> namedServants(const Heroes& heroes) {
  std::vector<NamedServant> named;
  for (const auto& hero : heroes) named.push_back({static_cast<int>(hero.pos()), static_cast<std::int64_t>(hero.hero_id())});
  return named;
}

}  // namespace devserver
