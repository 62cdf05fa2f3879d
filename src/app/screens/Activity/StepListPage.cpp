/*
 * Draws a scrolling list of activity steps whose content the derived page supplies. create loads
 * the frame and keeps a pointer to the activity data, setData rebuilds the rows through
 * orderedSteps and fillRow, and OnExit drops the nodes. The data object is not owned and has to
 * outlive the page's use of it.
 */
#include "app/screens/Activity/StepListPage.h"

#include "app/records/Activity/ActivityData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

engine::NodePtr StepListPage::create(ActivityData& data, int type, PublicTopNode*, int activeId) {
  data_ = &data;
  type_ = type;
  activeId_ = activeId;
  pressed_ = nullptr;
  map_ = UiBuilder::shared().createCellNode("Activity/cumulative_login");
  map_.at<engine::ImageView>("Image_txt").setImage(titleImage());
  map_.at<engine::Node>("Text_vip_now").setVisible(showsHeader());
  map_.at<engine::Node>("AtlasLabel_vip_num").setVisible(false);
  for (const char* login : {"Text_login_days_label", "Text_login_days_unit"})
    if (auto* node = map_.find(login)) node->setVisible(false);
  map_.at<engine::Text>("Text_activity_time").setString(kitText("activityui", "activity_time") + activityDateRange(record()));
  return map_.root();
}

nlohmann::json& StepListPage::record() { return data_->GetActivityJsonGameDataToID(activeId_); }

void StepListPage::setData() {
  // Covers a redraw before create or after OnExit, which empties map_.
  if (!data_ || !map_.root()) return;
  if (showsHeader()) drawHeader(map_.at<engine::Node>("Text_vip_now"));
  const nlohmann::json steps = orderedSteps();
  if (!steps.is_array()) return;  // no description yet: the list stays as it was
  auto& list = map_.at<engine::ScrollView>("ScrollView_cumulative_login");
  list.removeAllChildren();
  cells_.clear();
  shown_.clear();
  // At least the view's height, so a short list still starts at the top. In a view 600 high, 3
  // steps need 513, so inner is 600 and the row centres lie at 514.5, 343.5 and 172.5.
  const float inner = std::max(kRowHeight * static_cast<float>(steps.size()), list.contentSize().height);
  list.setInnerContainerSize({list.contentSize().width, inner});
  for (std::size_t i = 0; i < steps.size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("Activity/Node_cumulative_login");
    // A row that fails to load leaves its place blank and enters neither cells_ nor shown_, so the
    // two stay matched by index.
    if (!row.root()) continue;
    row.root()->setPosition(list.contentSize().width / 2, inner - kRowHeight * static_cast<float>(i) - kRowHeight / 2);
    list.addChild(row.root());
    engine::Node* floor = row.find("Image_vip_floor_1");
    // Hidden before fillRow runs, so a page can turn back on the ones it uses.
    for (const char* hidden : {"AtlasLabel_day_num", "Image_diamondIcon", "Text_zuanshi_N", "Text_logn_day_vip_N",
                               "Text_day_label", "Text_day_unit"})
      if (auto* node = floor ? findBelow(*floor, hidden) : nullptr) node->setVisible(false);
    if (floor) fillRow(row, *floor, steps[i]);
    cells_.push_back(std::move(row));
    shown_.push_back(steps[i]);
  }
  list.jumpToTop();
}

void StepListPage::OnExit() {
  cells_.clear();
  shown_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
