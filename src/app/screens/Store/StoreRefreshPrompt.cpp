/*
 * Builds the prompt from a shared alert layout, ties its tick box to the caller's flag and answers
 * the callback once a button closes it.
 */
#include "app/screens/Store/StoreRefreshPrompt.h"

#include "app/screens/kit/KitData.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace app {

StoreRefreshPrompt::StoreRefreshPrompt(const std::string& cost, const std::string& dontWarnText, bool* dontWarn,
                                       std::function<void(bool)> callback)
    : UILayer(true), callback_(std::move(callback)) {
  buildLayout("StrategyUIall/StrategyUIView_Labyrinth_alertNode");
  uimap_.at<engine::Text>("Text_line_1").setString(cost);
  uimap_.at<engine::Text>("Text_line_2").setString(dontWarnText);
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_warn"))) {
    box->setSelected(dontWarn && *dontWarn);
    // The listener keeps the raw pointer, so the flag must outlive the prompt; with null the box
    // starts unticked and ticks go unrecorded.
    box->addEventListener([dontWarn](engine::CheckBox&, engine::CheckBoxEvent event) {
      if (dontWarn) *dontWarn = event == engine::CheckBoxEvent::Selected;
    });
  }
  onRelease(uimap_.find("Button_yes"), true, [this] {
    // Copied first, so it stays callable if closing frees this layer.
    auto done = callback_;
    closeWithEffect();
    if (done) done(true);
  });
  onRelease(uimap_.find("Button_no"), true, [this] {
    auto done = callback_;
    close();
    if (done) done(false);
  });
  openEffect();
}

}  // namespace app
