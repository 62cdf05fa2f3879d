/*
 * Puts one question before a one-key run, whether vigor items may be spent, then passes the
 * treasure id and the answer to RobSweeping and closes itself.
 */
#include "app/screens/Rob/RobPromptLayer.h"

#include "app/screens/Rob/RobSweeping.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/CheckBox.h"

namespace app {

RobPromptLayer::RobPromptLayer(std::int64_t treasureId) : treasureId_(treasureId) {
  setName("RobPromptLayer");
  buildLayout("Duobao/Node_tips");
  // A treasure without a config row gets an empty name in the colour of quality 1.
  const Row row = kitRow("st_treasure", treasureId_);
  cell::setText(uimap_, "Text_tishi_baoju", row ? row.text("name") : std::string());
  cell::setTextColor(uimap_, "Text_tishi_baoju", kitQualityColor(row ? row.whole("quality") : 1));
  auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_jingli"));
  if (box) box->setSelected(true);
  onRelease(uimap_.find("Button_go"), true, [this, box] {
    // Read at the tap, so a tick changed after opening counts; a layout without the box counts as
    // ticked.
    const bool autoUse = box == nullptr || box->isSelected();
    RobSweeping::show(RobSweeping::Mode::OneKey, static_cast<int>(treasureId_), autoUse, "", 0);
    closeWithEffect();
  });
  onRelease(uimap_.find("Button_return"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  openEffect();
}

std::shared_ptr<RobPromptLayer> RobPromptLayer::show(std::int64_t treasureId) { return UILayer::show<RobPromptLayer>(treasureId); }

}  // namespace app
