/*
 * Builds the group of career tabs from the nodes the layout has, and on each choice informs the
 * caller first and then updates the select marks.
 */
#include "app/screens/Church/ChurchCareerTabs.h"

#include "app/records/Church/DyChurch.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ServantUi.h"

#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"

#include <vector>

namespace app {

RadioImageGroup::GroupPtr makeChurchCareerTabs(UiMap& uimap, std::function<void(int career)> chosen) {
  std::vector<engine::Node*> items;
  for (int i = 1; i <= DyChurch::kCareers; ++i)
    if (engine::Node* item = uimap.find(ServantUi::padded("Node_class_", i, 2, ""))) items.push_back(item);
  // The %02d in each name pattern lets one pattern serve all tabs.
  return RadioImageGroup::initWithFormatNames(
      items, {"Image_frame_%02d_normal", "Image_class_%02d_normal"}, {"Image_frame_%02d_press", "Image_class_%02d_press"},
      [chosen = std::move(chosen), items](int index) {
        chosen(index);
        for (std::size_t i = 0; i < items.size(); ++i) {
          engine::Node* mark = findBelow(*items[i], "TX_church_qianghua_select");
          if (mark == nullptr) continue;
          const bool picked = static_cast<int>(i) + 1 == index;
          mark->setVisible(picked);
          // The mark left behind is paused as well as hidden, so only the chosen tab's animation
          // runs; the chosen one loops.
          if (auto timeline = engine::timelineOf(*mark)) {
            if (picked) timeline->play("Animation1", true);
            else timeline->pause();
          }
        }
      },
      "Image_frame_%02d_normal");
}

}  // namespace app
