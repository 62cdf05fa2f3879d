#pragma once

#include "app/records/DataCenter/DyGuild.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

class QelCheckBoxGroup;

// The association window of a player in none: tab 1 lists the player's pending applications
// (with withdraw) and then the server's associations (with apply); tab 2 searches by number or
// name; tab 3 creates one (500 diamonds, a name, a flag). Joining and creating wait out the
// 24-hour rejoin cool-down, which can be bought off. Refresh and search each take one use in
// 5 s. A creation the server confirms leads into the association home scene.
class GuildeJoinLayer : public UILayer {
 public:
  static constexpr float CELL_H = 75, CELL_TOP = 37.5f;
  static constexpr float kListW = 660, kListMinH = 355;
  static constexpr float kSearchW = 658, kSearchH = 268;
  static constexpr std::int64_t kThrottleSeconds = 5;
  static constexpr std::int64_t kRejoinSeconds = 86400;
  static constexpr std::size_t kNoticeLetters = 18;

  GuildeJoinLayer();
  void onEnter() override;

  void changeTab(int index);
  UiMap& initSearch();
  UiMap& initCreate();
  void updateSearchList(const std::vector<GuildRecord>& guilds);
  void updateGuildeList(const std::vector<GuildRecord>& guilds);
  UiMap createCell(const GuildRecord& ginfo, bool has_request);
  bool checkJoinTime();
  void askGuildeList();
  void askWaitingList();
  void askJoinGuilde(std::int64_t guild_id);
  void cancelRequest(std::int64_t guild_id);
  void tapRefresh();
  void tapSearch();
  void tapCreate();
  void setFlag(int flag);

  int tab() const { return tab_; }
  int flag() const { return flag_; }
  const std::vector<UiMap>& listRows() const { return listRows_; }
  const std::vector<UiMap>& searchRows() const { return searchRows_; }
  UiMap& searchMap() { return search_; }
  UiMap& createMap() { return create_; }
  // The text a row shows for a notice: cut to 18 letters and "..." when longer.
  static std::string noticeText(const std::string& notice);

 private:
  // The reply handlers of the lists, the search and the join, create and cancel requests.
  void registerReplies();
  // A use of a throttled button: true when accepted (its time kept), else the toast.
  bool throttle(std::int64_t& last);
  engine::ScrollView* listView();

  std::shared_ptr<QelCheckBoxGroup> tabs_;
  int tab_ = 1;
  std::optional<std::vector<GuildRecord>> pending_;
  std::vector<UiMap> listRows_, searchRows_;
  UiMap search_, create_;
  std::shared_ptr<engine::Node> searchNode_, createNode_;
  int flag_ = 1;
  std::int64_t lastRefresh_ = 0, lastSearch_ = 0;
};

}  // namespace app
