/*
 * Builds a read-only notice whose date and description labels are filled once, in create, from the
 * record of activeId.
 */
#include "app/screens/Activity/Activity_21.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Text.h"

namespace app {

engine::NodePtr Activity_21::create(ActivityData& data, int, PublicTopNode*, int activeId) {
  map_ = UiBuilder::shared().createCellNode("Activity/shuangbei");
  const auto& record = data.GetActivityJsonGameDataToID(activeId);
  auto& dates = map_.at<engine::Text>("Text_shuangbei_N");
  // The label's own text is the format and is overwritten by the result, so this works once per
  // freshly built node.
  dates.setString(fillText(dates.string(), {activityDateRange(record, "%Y/%m/%d")}));
  const auto desc = record.find("desc");
  map_.at<engine::Text>("Text_shuangbei_2_N").setString(desc != record.end() && desc->is_string() ? desc->get<std::string>() : "");
  return map_.root();
}

void Activity_21::OnExit() {
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
