#pragma once

#include "app/records/Friends/FriendInfo.h"
#include "app/screens/kit/UILayer.h"
#include "pro_friend_visit.pb.h"

#include <google/protobuf/message.h>

#include <string>
#include <vector>

namespace app {

// The friend list over a friend's home: every friend with level, power, online state, worship
// value and marks; a row moves the visit to that friend, the quick visit visits all the server
// allows at once and shows their reward.
class MoBaiFriendListLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 99;

  MoBaiFriendListLayer();

  void onEnter() override;
  void OnExit();
  void setData();
  void UpDataScroll(std::vector<FriendInfo>* list);
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void setCellData(UiMap& row, const FriendInfo& record);
  void onFastVisit(const pro_friend_visit::SFriendFastVisit* msg);

  std::string counterFormat_;
  std::vector<UiMap> rows_;
};

}  // namespace app
