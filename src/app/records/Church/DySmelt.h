#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <map>
#include <vector>

namespace app {

class ConfigData;

// The smelt table grouped by target: the rows of each `target_tag`, in table order. The
// target's own fields (product, yield, text, opening level) are those of its first row.
class DySmelt {
 public:
  // The six colour grades of smelt product.
  static constexpr std::int64_t GREEN = 30011, BULE = 30012, PURPLE = 30013, ORANGE = 30014, RED = 30015,
                                GOLD = 30016;

  // Groups every row of st_smelt; a second call starts again.
  void init(const ConfigData& config);
  void reset() { target_res.clear(); }
  bool empty() const { return target_res.empty(); }

  std::map<std::int64_t, std::vector<Row>> target_res;
};

}  // namespace app
