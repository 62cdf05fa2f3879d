#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

// The list frame shared by the recharge-step and exchange pages: the layout
// "Activity/cumulative_login" with a title image and the activity's date range, and one row
// "Activity/Node_cumulative_login" per step, 171 units apart from the top. A page gives its
// steps in the order shown and fills each row; a redraw rebuilds every row.
class StepListPage : public ActivityPage {
 public:
  static constexpr float kRowHeight = 171;

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override { setData(); }
  void OnExit() override;

  // The rows built by the last redraw, top to bottom, and the step each shows.
  const std::vector<UiMap>& cells() const { return cells_; }
  const std::vector<nlohmann::json>& shownSteps() const { return shown_; }

 protected:
  // The title image and whether the header `Text_vip_now` shows.
  virtual std::string titleImage() const = 0;
  virtual bool showsHeader() const { return false; }
  virtual void drawHeader(engine::Node&) {}
  // The steps in the order shown; absent (null) when the description has none.
  virtual nlohmann::json orderedSteps() = 0;
  virtual void fillRow(UiMap& row, engine::Node& floor, const nlohmann::json& step) = 0;

  // The activity's own record (its description with the server's progress).
  nlohmann::json& record();
  ActivityData* data_ = nullptr;
  int type_ = 0;
  int activeId_ = 0;
  UiMap map_;
  nlohmann::json pressed_;  // the step whose button was pressed last, until its reply

 private:
  std::vector<UiMap> cells_;
  std::vector<nlohmann::json> shown_;
};

}  // namespace app
