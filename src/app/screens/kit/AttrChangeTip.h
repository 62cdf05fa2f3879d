#pragma once

#include <map>
#include <string>
#include <vector>

namespace app {

// Attribute gains of an upgrade as large floating lines, one every 0.8 s: each rises from below
// the screen to its centre in 0.3 s, stays 0.5 s and leaves upwards in 0.3 s.
class AttrChangeTip {
 public:
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kStaySeconds = 0.5f;
  static constexpr float kFontSize = 36;

  // One line per attribute (kind -> gain), then the fight-power line when the gain is above 0.
  static void show(const std::map<int, double>& attrs, double fight);
  // The differences of the first 25 attribute kinds of two final attribute arrays.
  static void showWithChange(const std::vector<double>& oldAttr, const std::vector<double>& newAttr, int heroLevel);

  static std::vector<std::string> linesOf(const std::map<int, double>& attrs, double fight);
  static bool isShowing();
  static void reset();
};

}  // namespace app
