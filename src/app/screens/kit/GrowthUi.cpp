/*
 * Gives the growth screens a few stateless helpers over the kit: opening a popup, picking a
 * colour, looking up a label and timing an effect node.
 */
#include "app/screens/kit/GrowthUi.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/scene/Node.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

namespace app {

namespace {
constexpr std::int64_t kGoldItem = 1;
}

void openGetWayForGold() {
  if (uiKit().openGetWay) uiKit().openGetWay(kGoldItem, static_cast<int>(Define::Item_Type::ITEM));
}

engine::Color3B meetColor(bool met) {
  const Rgb c = IconPath::getMeetConditionsColor(met);
  return {c.r, c.g, c.b};
}

std::string attrLabel(int index) {
  static const char* const keys[] = {"attack", "def", "hp"};
  return index >= 1 && index <= 3 ? kitText("DEC", keys[index - 1]) : std::string();
}

void playEffectOnce(engine::Node* effect) {
  if (!effect) return;
  // Drops a hide still pending from an earlier play; otherwise it would cut this one short when
  // two plays overlap.
  effect->stopAllActions();
  effect->setVisible(true);
  effect->runAction(engine::Sequence::create(engine::DelayTime::create(kGrowthEffectSeconds), engine::Hide::create()));
}

}  // namespace app
