/*
 * Fills the chest preview once, in the constructor: the layout is built, its cells are hidden, and
 * the reward slots of the table row are then packed into the leading cells. The name, label and
 * progress texts follow, and a release on the layer itself closes it.
 */
#include "app/screens/Activity/SevenDayBox.h"

#include "app/base/TextFormat.h"
#include "app/screens/Activity/SevenDayRows.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

namespace app {

SevenDayBox::SevenDayBox(int rowId, int chest, int finished) : UILayer(true) {
  buildLayout("TollgateUIall/tips/chest");
  if (auto* star = uimap_.find("Image_star")) star->setVisible(false);
  auto* progress = dynamic_cast<engine::Text*>(uimap_.find("Text_jindu_N"));
  if (progress) progress->setPosition(progress->position().x + 10, progress->position().y);
  // Cells start hidden so that those beyond the last reward, or all four when the table row is
  // missing, stay out of sight.
  for (int k = 1; k <= kCells; ++k)
    if (auto* cell = uimap_.find("FileNode_" + std::to_string(k))) cell->setVisible(false);
  const Row row = kitRow("st_seven_days_active", rowId);
  int next = 1;
  for (int k = 1; k <= seven_day::kSlots && row; ++k) {
    const auto reward = seven_day::slot(row, k);
    if (reward.type == 0) continue;
    // `next` advances only on a used slot: rewards in slots 1 and 3 land in cells 1 and 2.
    if (auto* cell = uimap_.find("FileNode_" + std::to_string(next))) {
      cell->setVisible(true);
      seven_day::drawSlot(cell, reward);
    }
    ++next;
  }
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_name"))) name->setString(kitText("Leagues", "BOX_" + std::to_string(chest)));
  if (auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_dadao_N"))) label->setString(kitText("Rockets", "integral"));
  if (progress)
    progress->setString(fillText(kitText("public", "String_Get"),
                                 {std::to_string(finished) + "/" + std::to_string(row.integer("param1"))}));
  onRelease(this, false, [this] { close(); });
}

}  // namespace app
