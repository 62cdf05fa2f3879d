/*
 * Joins the given lines into one text and shows it in a popup whose title picture depends on
 * `details`.
 */
#include "app/screens/Activity/HandGoldDetailed.h"

#include "app/screens/kit/KitData.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

HandGoldDetailed::HandGoldDetailed(const std::vector<std::string>& lines, bool details) : UILayer(true) {
  buildLayout("Activity/Hand_of_midas/Node_detail");
  // Adds a line break only where one is missing; an empty line adds nothing at all.
  for (const auto& line : lines) text_ += line.empty() || line.back() == '\n' ? line : line + "\n";
  uimap_.at<engine::Text>("Text_detail").setString(text_);
  uimap_.at<engine::ImageView>("Image_title").setImage(details ? "UI/fanyi/Activity/mingxi.png" : "UI/fanyi/fenjieqi/help.png");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  openEffect();
}

}  // namespace app
