/*
 * Builds the popup in its constructor: each numbered text is shown or hidden by comparing its id
 * with the help id, and for ids 1 to 5 the title picture is swapped as well.
 */
#include "app/screens/Bag/DecHelpLayer.h"

#include "app/screens/kit/KitData.h"

#include "engine/ui/ImageView.h"

#include <string>

namespace app {

namespace {
constexpr const char* kTabTexts[] = {"Text_morlmon_fenjie_N", "Text_cailiao_fenjie_N", "Text_morlmonball_fenjie_N",
                                     "Text_morlmon_chongsheng_N", "Text_baoju_chongsheng_N"};
constexpr const char* kTabTitles[] = {"fj_jl.png", "fj_cailiao.png", "fj_jlq.png", "cs_jingling.png", "cs_bj.png"};

// The first five ids have node names of their own; later ones are numbered from 1 again, so 6
// gives Text_help_1_N. The id must be at least 1.
std::string textNode(int id) { return id <= 5 ? kTabTexts[id - 1] : "Text_help_" + std::to_string(id - 5) + "_N"; }
}  // namespace

DecHelpLayer::DecHelpLayer(int helpId) {
  buildLayout("fenjieqi/help");
  for (int id = 1; id <= 15; ++id)
    if (auto* text = uimap_.find(textNode(id))) text->setVisible(id == helpId);
  if (helpId >= 1 && helpId <= 5)
    if (auto* title = dynamic_cast<engine::ImageView*>(uimap_.find("Image_title")))
      title->setImage(std::string("UI/fanyi/fenjieqi/") + kTabTitles[helpId - 1]);
  onRelease(this, true, [this] { closeWithEffect(); });
  openEffect();
}

}  // namespace app
