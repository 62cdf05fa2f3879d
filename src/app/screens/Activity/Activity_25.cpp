/*
 * Shows ranking rewards as tabs over a scrolling list of rank bands. create copies the record's
 * `_SameTableType` groups, and select then drives the rest: Press redraws the tabs, and
 * UpDataScroll rebuilds the rows and the player's own rank for the chosen group. Tabs are numbered
 * from 1 and groups are indexed from 0, so tab k shows group k - 1.
 */
#include "app/screens/Activity/Activity_25.h"

#include "app/base/TextFormat.h"
#include "app/records/Activity/ActivityData.h"
#include "app/screens/Activity/ActivityPageKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {
// A tab has two faces, told apart by child tag: 1 is shown while the tab is not selected, 2 while
// it is. The result is null for a null tab, so callers test it.
engine::Node* face(engine::Node* tab, int which) { return tab ? tab->childByTag(which) : nullptr; }
engine::Node* label(engine::Node* tab, int which) {
  engine::Node* f = face(tab, which);
  // The label lies inside its face and carries the same tag number as that face.
  return f ? f->childByTag(which) : nullptr;
}
}  // namespace

engine::NodePtr Activity_25::create(ActivityData& data, int, PublicTopNode*, int activeId) {
  map_ = UiBuilder::shared().createCellNode("Activity/chongbang");
  cells_.clear();
  selected_ = 0;
  const auto& record = data.GetActivityJsonGameDataToID(activeId);
  map_.at<engine::Text>("Text_activity_time").setString(fillText(kitText("Activity", "Activity_Time"), {activityDateRange(record)}));
  const auto groups = record.find("_SameTableType");
  groups_ = groups != record.end() && groups->is_array() ? *groups : nlohmann::json::array();
  const int count = static_cast<int>(groups_.size());
  for (int i = 1; i <= std::min(count, kTabs); ++i) {
    engine::Node* tab = map_.find("Node_checkbox_" + std::to_string(i));
    if (!tab) continue;
    tab->setTag(i);
    // The tap is bound to face 1, the one Press hides on the selected tab.
    onRelease(face(tab, 1), true, [this, i] { select(i); });
  }
  // The opening selection plays the tab sounds only when there is a single board.
  if (count >= 1) {
    select(1, count == 1);
  } else {
    // No board named in the reply: no tab, no band, and the player on none of them.
    Press(0);
    UpDataScroll(nlohmann::json::array());
  }
  return map_.root();
}

void Activity_25::select(int k, bool withSound) {
  // Tabs beyond the groups or beyond `kTabs` are ignored: with 8 groups, k = 7 returns here and
  // the selection stays as it was.
  if (k < 1 || k > std::min<int>(kTabs, static_cast<int>(groups_.size()))) return;
  if (withSound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  selected_ = k;
  Press(k);
  UpDataScroll(groups_[static_cast<std::size_t>(k - 1)]);
}

void Activity_25::Press(int k) {
  for (int i = 1; i <= kTabs; ++i) {
    engine::Node* tab = map_.find("Node_checkbox_" + std::to_string(i));
    if (!tab) continue;
    // Press reads `groups_`, so create must fill it first. Tabs without a group are hidden, and k
    // = 0 selects none of them.
    const bool exists = i <= static_cast<int>(groups_.size());
    tab->setVisible(exists);
    for (int which : {1, 2}) {
      const bool shown = which == 1 ? i != k : i == k;
      if (auto* f = face(tab, which)) f->setVisible(shown);
      if (auto* l = label(tab, which)) l->setVisible(shown);
    }
    if (!exists) continue;
    const auto& group = groups_[static_cast<std::size_t>(i - 1)];
    // The first band of a group gives the rank class of the whole tab; an empty group counts as
    // class 0.
    const long long rankClass = group.is_array() && !group.empty() ? wholeField(group[0], "rankType") : 0;
    for (int which : {1, 2})
      if (auto* image = dynamic_cast<engine::ImageView*>(label(tab, which)))
        image->setImage(fillText("UI/fanyi/Activity/chongbang/%d_%d.png", {rankClass, which == 1 ? 2LL : 1LL}));
  }
}

void Activity_25::UpDataScroll(const nlohmann::json& group) {
  auto& list = map_.at<engine::ScrollView>("ScrollView_chongbang_login");
  list.removeAllChildren();
  cells_.clear();
  const std::size_t n = group.is_array() ? group.size() : 0;
  // The container is at least as high as the view, so a short list still starts at the top. Three
  // rows need 3 * 171 = 513; if that is the larger value, their centres lie at 427.5, 256.5 and
  // 85.5, counted down from the top edge.
  const float inner = std::max(kRowHeight * static_cast<float>(n), list.contentSize().height);
  list.setInnerContainerSize({list.contentSize().width, inner});
  long long rank = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& band = group[i];
    // The rank is overwritten by each band, so the value of the last one is shown below the loop.
    // An empty group leaves 0, which brings up the not-ranked image.
    rank = wholeField(band, "rank");
    UiMap row = UiBuilder::shared().createCellNode("Activity/Node_cumulative_login");
    if (!row.root()) continue;
    row.root()->setPosition(list.contentSize().width / 2, inner - kRowHeight * static_cast<float>(i) - kRowHeight / 2);
    list.addChild(row.root());
    engine::Node* floor = row.find("Image_vip_floor_1");
    if (floor) {
      // The row layout has parts this page does not use; they are hidden so that their laid-out
      // texts and buttons do not show.
      for (const char* hidden : {"AtlasLabel_day_num", "Image_receive", "Image_diamondIcon", "Text_zuanshi_N",
                                 "Text_logn_day_vip_N", "Text_jindu_N", "Button_receive", "Text_day_label", "Text_day_unit"})
        if (auto* node = findBelow(*floor, hidden)) node->setVisible(false);
      const long long low = wholeField(band, "rankMin"), high = wholeField(band, "rankMax");
      if (auto* title = dynamic_cast<engine::Text*>(findBelow(*floor, "Text_logn_day_N")))
        title->setString(low == high ? fillText(kitText("Activity", "Activity_25_2"), {low})
                                     : fillText(kitText("Activity", "Activity_25_1"), {low, high}));
      showRewardCells(floor, band.value("_reward", nlohmann::json::array()), "FileNode_reward_", 5);
    }
    cells_.push_back(std::move(row));
  }
  auto& number = map_.at<engine::AtlasLabel>("AtlasLabel_rank_num");
  number.setVisible(rank != 0);
  number.setString(std::to_string(rank));
  map_.at<engine::Node>("Image_weishangbang").setVisible(rank == 0);
  list.jumpToTop();
}

void Activity_25::OnExit() {
  cells_.clear();
  if (map_.root()) map_.root()->removeFromParent();
  map_ = UiMap();
}

}  // namespace app
