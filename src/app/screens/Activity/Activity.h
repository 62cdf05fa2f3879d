#pragma once

#include "app/records/Activity/ActivityRedPoints.h"
#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ActivityData;
class PublicTopNode;

// The activity window: the top bar, a banner naming the window's group, one tab per activity
// of the shown list (in its order) and the page of the chosen tab. While open it is the only
// handler of the pages' claim replies and hands each to the page shown; it relays a credited
// purchase to the recharge activities' local state and to the page, and keeps the tabs' dots.
// Closing recomputes the home screen's dot of the window's group, empties the shown list and
// ends the page.
class Activity : public UILayer {
 public:
  static constexpr int kZOrder = 200;
  static constexpr float kTabHeight = 71;
  // The page module of an activity type ("Activity_1", "Activity_16", ...).
  static std::string pageModule(int type);
  // The numbered help lines of a type's st_activity row: an empty field leaves its number out.
  static std::vector<std::string> helpLines(int type);

  // Over the shown list of `data`; opens on the tab of that activity id, else the first.
  Activity(ActivityData& data, ActivityRedPoints::Facts facts, std::optional<int> activeId);

  int defaultZOrder() const override { return kZOrder; }
  void onEnter() override;
  void OnExit();
  // A purchase the pay controller has credited.
  void OnVIPLevel(const pro_player::SPaySuccess& msg);
  void UpdateRedPoint(int type, int activeId);

  // The tab chosen (from 1) and its activity; the page shown, or null.
  int selected() const { return selected_; }
  ActivityPage* page() const { return page_; }
  // Chooses tab `index` (from 1) as a tap on it would.
  void selectTab(int index, bool withSound = true);
  // The tappable look of tab `index` (from 1), or null.
  engine::Node* tabNode(int index) const;
  // The tabs' activity records, in order.
  std::vector<ActivityInfoPtr> tabs() const;

 private:
  void UpDataScroll(const std::vector<ActivityInfoPtr>& list);
  void SetCellData(UiMap& cell, const ActivityInfoPtr& info);
  void PressCheckBox();
  void showHelp();
  // Registers, one class per command, the claim replies the window hands to its page.
  void routeReplies();
  template <class Reply>
  void routeReply(std::uint32_t cmd);
  void route(std::uint32_t cmd, const ActivityReply& msg);

  ActivityData& data_;
  ActivityRedPoints redPoints_;
  std::shared_ptr<PublicTopNode> top_;
  struct Tab {
    UiMap cell;
    ActivityInfoPtr info;
  };
  std::vector<Tab> tabs_;
  int openOn_ = 1;
  int selected_ = 0;
  bool closed_ = false;
  ActivityPage* page_ = nullptr;
  std::vector<std::function<void()>> registrations_;
};

void registerActivityViews();

}  // namespace app
