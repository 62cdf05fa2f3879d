#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// The servant growth requests of the earlier hero design: wearing the advance rank's
// equipment, advancing and rising a star. A servant is named by its static id (the held pet of
// that kind, PlayerGoods::servant). Each request is checked as a real server would (a servant
// not held, a place already worn, the piece or the chips missing, too little gold, a level too
// low, the top reached) and answered with its result code only; on success the servant's
// record changes by one step and the goods spent are pushed by the goods.
class ServantService {
 public:
  ServantService(PlayerGoods& goods, const std::string& tablesFolder);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  static constexpr int kAllWorn = 126;
  static int star(const pro_hero::heroProto& servant) { return servant.has_star() ? servant.star() : 1; }
  static int advance(const pro_hero::heroProto& servant) { return servant.has_advance() ? servant.advance() : 1; }

 private:
  pro_hero::heroProto* servant(std::int64_t staticId);
  const nlohmann::json* advanceRow(const pro_hero::heroProto& servant) const;
  int career(std::int64_t staticId) const;
  int putOn(std::int64_t staticId, int place, const Send& send);
  int putOnAll(std::int64_t staticId, int& worn, const Send& send);
  int advanceUp(std::int64_t staticId, const Send& send);
  int starUp(std::int64_t staticId, const Send& send);

  PlayerGoods& goods_;
  nlohmann::json heroes_, advances_, heroStars_, chips_, consts_;
  int topStar_ = 0;  // the highest star of st_hero_star
};

}  // namespace devserver
