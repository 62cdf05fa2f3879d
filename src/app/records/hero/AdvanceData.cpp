/*
 * Computes, per career and advance level, the attributes of one rank and the running sum up to it.
 * init must run before the lookups, which return null until then; their pointers refer into the
 * maps and end with the next init or reset.
 */
#include "app/records/hero/AdvanceData.h"

#include "app/records/DataCenter/ConfigData.h"

#include <string>

namespace app {

namespace {

const Attr* find(const std::map<int, std::map<int, Attr>>& table, int career, int level) {
  auto c = table.find(career);
  if (c == table.end()) return nullptr;
  auto l = c->second.find(level);
  return l == c->second.end() ? nullptr : &l->second;
}

}  // namespace

Row AdvanceData::getAdvanceCfg(const ConfigData& config, int career, int level) {
  return config.GetDoubleArray("st_advance", career, level);
}

Attr AdvanceData::initFullAttr(const Row& row) {
  Attr bag;
  for (int slot = 1; slot <= kSlots; ++slot) bag.addAttr(getOneAdvanceToolAttr(row.integer("prop" + std::to_string(slot))));
  return bag;
}

void AdvanceData::init(const ConfigData& config) {
  one_.clear();
  full_.clear();
  for (int career = 0; career < kCareers; ++career) {
    Attr sum;
    for (int level = 1;; ++level) {
      const Row row = getAdvanceCfg(config, career, level);
      // The first missing level ends the career: with rows 1, 2 and 4, level 4 is never read.
      if (!row) break;
      Attr rank = initFullAttr(row);
      // The rank is added to the sum before the move below takes its contents.
      sum.addAttr(rank);
      one_[career][level] = std::move(rank);
      full_[career][level] = sum;
    }
  }
  ready_ = true;
}

const Attr* AdvanceData::getOneAdvanceAttr(int career, int level) const { return find(one_, career, level); }
const Attr* AdvanceData::getFullAdvanceAttr(int career, int level) const { return find(full_, career, level); }

}  // namespace app
