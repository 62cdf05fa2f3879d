#pragma once

#include "GrowthTables.h"
#include "LineupService.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace devserver {

// Growing a treasure: feeding it other treasures by hand (CTreasureUplevel) or by kind and count
// (CTreasureAutoUplevel), one gold per point of fodder exp, the levels the level table holds for
// its quality; and refining it (CTreasureRefine, up to the refine table's last step) for gold, a
// prop and unimproved idle copies of itself.
// The server checks every fodder and material, takes them and answers with the grown treasure.
class TreasureGrowthService {
 public:
  TreasureGrowthService(LineupService& lineup, PlayerGoods& goods, std::shared_ptr<const GrowthTables> tables)
      : lineup_(lineup), goods_(goods), tables_(std::move(tables)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request of this service (its pushes first, then the reply); false for others.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // What a treasure gives when eaten: its table exp, its own exp and the exp of its levels.
  std::int64_t fodderExp(const pro_treasure::bjdata& treasure) const;

 private:
  void uplevel(std::string_view body, const Send& send);
  void autoUplevel(std::string_view body, const Send& send);
  void refine(std::string_view body, const Send& send);
  // Feeds checked fodder to the subject and answers with `Reply` on `replyCmd`.
  template <class Reply>
  void feed(std::int64_t subjectId, const std::vector<std::int64_t>& fodder, std::uint32_t replyCmd, const Send& send);
  // Idle, unrefined and not the subject: what may be eaten.
  bool edible(const pro_treasure::bjdata& treasure, std::int64_t subjectId) const;
  int quality(const pro_treasure::bjdata& treasure) const;

  LineupService& lineup_;
  PlayerGoods& goods_;
  std::shared_ptr<const GrowthTables> tables_;
};

}  // namespace devserver
