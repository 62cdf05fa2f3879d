/*
 * Gives the activity pages their shared helpers for popups, refused replies, description records
 * and reward cells. The record helpers all read through `wholeField`, so absent fields become 0 in
 * dates, cells and toasts alike. Popups are placed by walking up from a page's node to its window.
 */
#include "app/screens/Activity/ActivityPageKit.h"

#include "app/records/Activity/ActivityReplies.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/UiMap.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>
#include <ctime>

namespace app {

void showNamed(UiMap& map, const char* name, bool on) {
  if (auto* node = map.find(name)) node->setVisible(on);
}

engine::Node* namedBelow(engine::Node* node, std::string_view name) { return node ? findBelow(*node, name) : nullptr; }

void addOverWindow(engine::Node& from, const engine::NodePtr& popup, int z) {
  engine::Node* window = nullptr;
  // The walk does not stop at the first layer: the outermost one wins, so a popup opened from a
  // layer nested in the window still covers the whole window.
  for (engine::Node* node = &from; node; node = node->parent())
    if (dynamic_cast<UILayer*>(node)) window = node;
  if (window) window->addChild(popup, z);
  else addToRunningScene(popup, z);
}

void openRechargeOverPage(const engine::NodePtr& pageRoot) {
  // A root without a parent means the page has left its container, as can happen when a late
  // callback asks for the panel.
  if (!pageRoot || !pageRoot->parent()) return;
  engine::NodePtr panel = PopupRegistry::shared().create("RechargeLayer");
  if (!panel) return;
  // Among the page's own children the window's top bar and tabs would stand over the panel, so
  // it stands over the window; a tie below the page's root takes it away when the page leaves.
  addOverWindow(*pageRoot, panel);
  auto tie = std::make_shared<engine::Node>();
  // The weak pointer lets the panel be freed when its own button closes it. The parent check then
  // skips a panel that still exists but has already been taken down.
  tie->setNodeEventHandler([panel = std::weak_ptr<engine::Node>(panel)](engine::NodeEvent event) {
    if (event != engine::NodeEvent::Exit) return;
    if (auto shown = panel.lock(); shown && shown->parent()) shown->removeFromParent();
  });
  pageRoot->addChild(tie);
}

bool reportRefusal(const ActivityReply& msg) {
  if (msg.ret() == error_message::SUCCESS) return false;
  ErrMessage::show(msg.ret());
  return true;
}

// Booleans are turned into 1 or 0 here, before the general number reader is asked; whatever that
// reader cannot give becomes 0.
long long wholeField(const nlohmann::json& record, std::string_view field) {
  if (record.is_object()) {
    auto it = record.find(field);
    if (it != record.end() && it->is_boolean()) return it->get<bool>() ? 1 : 0;
  }
  return activity::descriptionNumber(record, field).value_or(0);
}

std::string activityDateRange(const nlohmann::json& record, const char* format) {
  const long long first = wholeField(record, "startTime"), duration = wholeField(record, "duration");
  // The first day is part of the duration: 3 days starting on the 1st add 2 * 86400 seconds and
  // end on the 3rd.
  const long long last = duration > 0 ? first + (duration - 1) * 86400 : first;
  const auto day = [format](long long at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm parts{};
    localtime_r(&t, &parts);
    // The formatted day has to fit in 31 characters plus the terminator, which limits the formats
    // a caller may pass.
    char text[32] = {};
    std::strftime(text, sizeof text, format, &parts);
    return std::string(text);
  };
  return day(first) + "--" + day(last);
}

void showRewardCells(engine::Node* under, const nlohmann::json& rewards, const std::string& prefix, int cells, int first) {
  if (!under) return;
  for (int slot = 1; slot <= cells; ++slot) {
    // With `first` 5 and 3 cells, the nodes numbered 5, 6 and 7 take rewards 0, 1 and 2. A missing
    // node does not shift the rest; its reward is just not shown.
    engine::Node* node = findBelow(*under, prefix + std::to_string(first + slot - 1));
    if (!node) continue;
    // A value that is not a list hides all the cells found, like an empty list.
    const bool shown = rewards.is_array() && static_cast<std::size_t>(slot) <= rewards.size();
    node->setVisible(shown);
    if (!shown) continue;
    const auto& r = rewards[static_cast<std::size_t>(slot - 1)];
    UiMap item = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(item,
                          RewardInfo{static_cast<int>(wholeField(r, "rewardType")), wholeField(r, "rewardID"),
                                     wholeField(r, "number")},
                          true);
  }
}

void sendPackCode(const std::string& code) {
  // Only emptiness is checked, without trimming, so a code of blanks is still sent.
  if (code.empty()) return MoveMessage::show(kitText("Fund", "PleaseEnterTheCode"));
  pro_player::CPackCodeReward msg;
  msg.set_pack_code(code);
  kitSend(game_cmd::CPackCodeReward, msg);
}

void toastRewards(const nlohmann::json& rewards, std::size_t most) {
  if (!rewards.is_array()) return;
  // The smaller bound covers short lists: with `most` 5, 7 rewards give 5 toasts and 2 give 2.
  for (std::size_t i = 0; i < std::min(most, rewards.size()); ++i)
    RewardTip::addToShow(static_cast<int>(wholeField(rewards[i], "rewardType")), std::int64_t{wholeField(rewards[i], "rewardID")},
                         std::int64_t{wholeField(rewards[i], "number")});
}

}  // namespace app
