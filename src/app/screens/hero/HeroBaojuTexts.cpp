/*
 * Formats treasure bonuses as short display lines. The base and grow bonuses share one attribute
 * formatter, while the refine line fills a text template with a number derived from the level.
 */
#include "app/screens/hero/HeroBaojuTexts.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Attr.h"
#include "app/screens/kit/UiKit.h"

namespace app::HeroBaojuTexts {

namespace {

constexpr int kRefinePerLevel = 3;

std::string attrLine(int type, double value) {
  // Attribute type 0 means no bonus and gives an empty line.
  if (type == 0) return {};
  Attr shown;
  shown.set(type, value);
  return kitItem("Attr_Name", type) + "+" + shown.getStr(type);
}

}  // namespace

std::string enhanceString(const Row& treasure) {
  return attrLine(treasure.whole("attr_type"), treasure.num("attr_value"));
}

std::string growString(const Row& treasure, int k, int level) {
  const std::string n = std::to_string(k);
  // Growth is linear: a column value of 12 at level 5 passes 60 to the formatter, and level 0
  // passes 0.
  return attrLine(treasure.whole("grow_attr_type" + n), treasure.num("grow_attr_value" + n) * level);
}

std::string refineString(int k, int level) {
  return fillText(kitItem("heroui", "baoju_refine_string", k), {TextArg(static_cast<long long>(level * kRefinePerLevel))});
}

}  // namespace app::HeroBaojuTexts
