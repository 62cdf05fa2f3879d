/*
 * Builds the label and number text for a treasure's attributes from its type and index.
 */
#include "app/screens/Strengthen/TreasureTexts.h"

#include "app/records/DataCenter/NumberText.h"
#include "app/screens/kit/UiKit.h"

#include <cmath>

namespace app::treasureText {

std::string attrName(long long type, int index) {
  if (type == 1) return kitText("DEC", index == 1 ? "attack" : "attack_bonus");
  if (type == 2) return kitText("DEC", index == 1 ? "hp" : "hp_bonus");
  return {};
}

std::string attrValue(int index, double value) {
  // Only index 2 is divided by ten; any other is floored, so 37.9 shows as 37.
  if (index == 2) return numberText(value / 10) + "%";
  return std::to_string(static_cast<long long>(std::floor(value)));
}

std::string attrLine(long long type, int index, double value) { return attrName(type, index) + attrValue(index, value); }

}  // namespace app::treasureText
