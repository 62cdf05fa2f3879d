#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pro_rank {
class SGetServerDaysInfo;
}

namespace app {

class PublicTopNode;

// The seven-day carnival of a player's first two weeks, one edition at a time (1: account days 1-7,
// 2: days 8-14): seven day tabs, four task tabs per day (login reward, snap-up pack, two mission
// lists) and a bar of four chests filled by the claimed missions of tab 4. The server keeps every
// count and grants every reward; the window mirrors its replies. Nothing is built until the days
// reply comes. Mission rows are built one per frame, and rows taken off the list are kept and
// filled again rather than built anew. The countdown runs on the server's clock to the UTC+8
// midnight that ends account day 8 (edition 1) or 15 (edition 2), stops at 0 and does nothing else
// then. Closing writes the home screen's flag of the edition.
class SevenDayLayer : public UILayer {
 public:
  static constexpr int kChests = 4;
  static constexpr float kRowHeight = 154;
  // Writes the home screen's flag of an edition on closing.
  using HomeFlag = std::function<void(int edition, bool pending)>;

  struct Mission {
    int mission_id = 0;
    int is_fin = 0;  // 0 not finished, 1 finished and not claimed, 2 claimed
    long long num = 0;
    int fin_cond = 0;
  };
  using MissionPtr = std::shared_ptr<Mission>;

  // The day an edition opens on: the day asked for (else its first day), held within the
  // edition's own days, 1-7 or 8-14, so that its tabs and lists always speak of the same days.
  static int shownDayOf(std::optional<int> day, int edition);
  // The tab position (1-7) of an account day.
  static int GetDayIndex(int day) { return day / 8 + day % 8; }
  // A count as the player reads it: 10000 and above in ten-thousands, 100000000 and above in
  // hundred-thousands (the texts of `public`), 1000000000 and above as it is.
  static std::string GetWanValue(long long value);
  // Seconds left at server time `now` (epoch), at least 0.
  static long long remainingSeconds(int edition, int accountDay, long long now);
  // Claimable first, then not finished, then claimed; each by mission id.
  static void sortMissions(std::vector<MissionPtr>& list);
  // The chest number (1-4) of a value of `fini_miss_num_get`; 0 for none.
  static int chestOfOpenedValue(int edition, int value);
  static int chestRow(int edition, int chest) { return (edition == 2 ? 218 : 145) + chest; }

  SevenDayLayer(std::optional<int> day, std::optional<int> edition, std::optional<int> task, HomeFlag homeFlag = {});
  ~SevenDayLayer() override;
  void onEnter() override;
  void onExit() override;

  bool built() const { return built_; }
  int edition() const { return edition_; }
  int shownDay() const { return day_; }
  int taskTab() const { return task_; }
  long long countdown() const { return left_; }
  // The mission rows built so far, top to bottom, and whether the builder still runs.
  const std::vector<UiMap>& rows() const { return rows_; }
  bool building() const;
  bool chestOpened(int chest) const { return chest >= 1 && chest <= kChests && opened_[chest - 1]; }
  int finished() const { return finiMissNum_; }

  // As a tap on a task tab, a day tab (position 1-7) or a chest would.
  void selectTask(int tab);
  void selectDay(int position);
  void tapChest(int chest);

 private:
  void onDays(const pro_rank::SGetServerDaysInfo& msg);
  void buildLists();
  void init();
  void setData();
  void UpDataScroll(int day, int tab);
  // A mission row: one taken off the list before, else a new one from the layout.
  UiMap takeRow();
  void setCellData(UiMap& row, const Mission& mission);
  void UpDataRedPoint(int day);
  bool dayPending(int day) const;
  bool CheckRedPoint(int firstDay) const;
  void press(const std::string& prefix, int count, int selected);
  void stopBuilder();
  void removePanel();
  int threshold(int chest) const;
  void onLogin(int result);
  void onSnapUp(int result);
  void onMission(int result);
  void onChest(int result);

  HomeFlag homeFlag_;
  int edition_ = 1, day_ = 1, task_ = 1;
  bool built_ = false, closed_ = false;
  UiMap map_;
  std::shared_ptr<PublicTopNode> top_;
  std::vector<MissionPtr> missions_;
  std::vector<int> loginGet_, hasBuyDay_, finiMissNumGet_;
  int finiMissNum_ = 0;
  bool opened_[kChests] = {false, false, false, false};
  std::map<int, std::vector<MissionPtr>> list3_, list4_;
  std::vector<UiMap> rows_, spare_;
  bool formatsRead_ = false;
  std::string taskFormat_, progressFormat_;
  engine::TimerHandle builder_{};
  engine::ScopedTimer ticker_;
  long long left_ = 0;
  int chestTapped_ = 0, missionTapped_ = 0;
  std::vector<std::function<void()>> undo_;
};

void registerSevenDayLayer(SevenDayLayer::HomeFlag homeFlag);

}  // namespace app
