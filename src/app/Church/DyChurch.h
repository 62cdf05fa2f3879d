#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace app {

// A career's enhancement: its level and the values bought at that level.
struct ChurchEnhance {
  int career = 0;
  int level = 0;
  std::int64_t hp = 0, atk = 0, def = 0, ats = 0, adf = 0;
};

struct ChurchTalent {
  int id = 0;
  int level = 0;
};

// What the enhancement tables say about a career's levels.
struct ChurchEnhanceRules {
  int maxLevel = 0;
  // The values that fill a career's level.
  std::function<ChurchEnhance(int career, int level)> cap;
  // The player level a career's level needs.
  std::function<int(int career, int level)> requiredPlayerLevel;
};

// The church's enhancements per career and its talent tree.
class DyChurch {
 public:
  static constexpr int kCareers = 7;

  void setEnhance(const ChurchEnhance& rec) { enhance_[rec.career] = rec; }
  // The enhancement rolled but not yet confirmed.
  void setTempEnhance(const ChurchEnhance& rec) { tempEnhance_[rec.career] = rec; }
  const ChurchEnhance* enhance(int career) const;
  const ChurchEnhance* tempEnhance(int career) const;

  // Every career whose values fill its level, below the top level and with the player level
  // its next level needs, goes up one level.
  void autoFullEnhanceLevel(const ChurchEnhanceRules& rules, int playerLevel);

  void reset() { *this = DyChurch(); }

  std::map<int, ChurchTalent> talent;
  int talent_point = 0;

 private:
  std::map<int, ChurchEnhance> enhance_, tempEnhance_;
};

}  // namespace app
