#pragma once

#include "app/records/Friends/FriendInfo.h"
#include "app/screens/kit/UILayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/TimerHandle.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pro_friend {
class SFriendRecommend;
}

namespace app {

class FriendsData;
class RecommendFriend;
class AddFriendLayer;

// Sorts a list in place as the window shows it: the give mode by `give_vigor` (those who can
// still be given first); every other view online first, then by level, higher first.
void sortFriendRows(std::vector<FriendInfo>& list, bool giveMode);

// The friends window: tab 1 the friends, tab 2 the vigor gifts (receive mode 1 lists the gifts
// waiting, give mode 2 the friends), tab 3 the friend requests, tab 4 the block list. It shows
// the lists of FriendsData, changes them when its own requests succeed and redraws on the
// friends controller's events. The two finder popups live on top of it.
class FriendLayer : public UILayer {
 public:
  static constexpr int kVigorReceiptsPerDay = 25;
  static constexpr int kFriendCap = 40;
  static constexpr float kRowHeight = 107;

  explicit FriendLayer(int index = 1, std::optional<int> receive = std::nullopt);
  ~FriendLayer() override;

  void onEnter() override;
  void onExit() override;

  // Shows the tab `index` in vigor mode `receive` (tab 2 only) with the list it names.
  void SetData(int index, std::optional<int> receive);
  void PressCheckBox(int index);
  void OnExit();

  int shownTab() const { return _index; }
  std::optional<int> vigorMode() const { return _Receive; }
  // The rows built so far, in list order (rows come one per frame).
  const std::vector<UiMap>& rows() const { return rows_; }
  RecommendFriend* recommendPopup() const { return _RecommendFriendLayer.get(); }
  AddFriendLayer* addPopup() const { return _AddFriendLayer.get(); }

 private:
  FriendsData* friends() const;
  std::vector<FriendInfo>* listOf(int index, std::optional<int> receive) const;
  void pressTab(int index, bool sound);
  void applyVigorToggle(std::optional<int> mode);
  void UpDataScroll(int index, std::optional<int> receive);
  void setCellData(int index, UiMap& row, const FriendInfo& record, std::optional<int> receive);
  void stopRows();
  void redDot();
  void visitFriend(const FriendInfo& record);
  void openCard(const FriendInfo& record);
  void setRecommendData(const pro_friend::SFriendRecommend& reply);
  void onAddFriendResult(const std::any& payload);
  void handleReplies();

  int _index = 1;
  std::optional<int> _Receive;
  std::int64_t _GitEnergyData = 0;
  std::int64_t _addfriendData = 0;
  int _addfriendAgree = 0;
  std::int64_t _relievefriendData = 0;
  std::vector<FriendInfo> _RecommendFriends;
  std::shared_ptr<RecommendFriend> _RecommendFriendLayer;
  std::shared_ptr<AddFriendLayer> _AddFriendLayer;
  std::string templates_[4];
  engine::TimerHandle updatetime1{};
  std::vector<UiMap> rows_;
  std::vector<engine::ListenerRegistration> listeners_;
};

}  // namespace app
