#pragma once

#include "app/records/DataCenter/DyHero.h"

#include <cstdint>
#include <vector>

namespace app {

class DyDataManager;
class HeroData;

// The one way the servant-and-master screens, the church book and the dojo name a held pet:
// by its static id (the st_hero row). The pet collection files pets by their unique id and a
// player may hold several pets of one kind; the servant of a static id is the held pet of that
// kind with the highest power, the smaller unique id among equals. Requests to the server
// carry the static id, as those screens always did; the local server resolves it the same way.
namespace ServantIndex {

// The power of a held pet as the servant screens rank it (base attributes at its level).
double power(const DyDataManager& model, const HeroData& pet);
// The servant of a static id; null when no pet of that kind is held.
const HeroData* servant(const DyDataManager& model, std::int64_t staticId);
HeroData* servant(DyDataManager& model, std::int64_t staticId);
// Its unique id, 0 when none is held.
std::int64_t uniqueId(const DyDataManager& model, std::int64_t staticId);
// One entry per held kind, highest power first (equal powers by smaller static id).
std::vector<DyHero::PowerEntry> sortedServants(const DyDataManager& model);

}  // namespace ServantIndex

}  // namespace app
