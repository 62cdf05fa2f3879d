#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pro_fightback {
class SGetFightBackFriendList;
}

namespace app {

// The friends' territories over the counter-attack map: the helps left today, then one row per
// friend (head, name, territories held and in riot, a monster mark while a riot is under way),
// in the server's order. A row's view button hands that friend's id to `onView` (the map asks
// for his row) and closes the list.
class FightBackFriendLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 110;
  using OnView = std::function<void(std::int64_t playerId)>;

  FightBackFriendLayer(int helpCount, OnView onView);
  static std::shared_ptr<FightBackFriendLayer> show(int helpCount, OnView onView);

  void onEnter() override;
  int defaultZOrder() const override { return 20; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void onList(const pro_fightback::SGetFightBackFriendList& reply);

  OnView onView_;
  std::vector<UiMap> rows_;
};

}  // namespace app
