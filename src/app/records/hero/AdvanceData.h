#pragma once

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/Table.h"

#include <map>
#include <optional>

namespace app {

class ConfigData;

// The servants' advance ranks (st_advance by career 0 to 7 and advance level): the six
// equipment items of a rank, its gold price and the servant level it needs, and the attribute
// bags per rank with all six items worn, one rank alone and summed over ranks 1 to j.
//
// A rank's slot items carry no attributes of their own, so every bag is empty; the tables
// exist so the servant record can add the rank attributes of the levels below its advance.
class AdvanceData {
 public:
  static constexpr int kCareers = 8;  // careers 0 to 7
  static constexpr int kSlots = 6;

  // Builds both tables; a career's ranks are read from level 1 while they are consecutive.
  void init(const ConfigData& config);
  bool ready() const { return ready_; }

  const Attr* getOneAdvanceAttr(int career, int level) const;
  // Nothing for a level outside the table (level 0 among them).
  const Attr* getFullAdvanceAttr(int career, int level) const;
  static Attr getOneAdvanceToolAttr(std::int64_t) { return Attr(); }
  static Attr initFullAttr(const Row& row);
  static Row getAdvanceCfg(const ConfigData& config, int career, int level);

  void reset() { *this = AdvanceData(); }

 private:
  std::map<int, std::map<int, Attr>> one_, full_;
  bool ready_ = false;
};

}  // namespace app
