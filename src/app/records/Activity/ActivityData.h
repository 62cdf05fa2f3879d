#pragma once

#include "app/records/Activity/ActivityInfo.h"
#include "app/records/DataCenter/ServerFund.h"

#include <functional>
#include <optional>
#include <vector>

namespace app {

// The activities the server announced (in arrival order) and the rows of the activity hub
// being shown. The description of an activity comes from a loader the client installs (device
// cache or download); without one nothing is loaded.
class ActivityData {
 public:
  using DescriptionLoader = std::function<void(const ActivityInfo& info, std::function<void(nlohmann::json)> done)>;

  static bool IsDailyActivity(int kind);
  static bool IsCountActivity(int kind);

  const std::vector<ActivityInfoPtr>& GetOpenActivityList() const { return announced_; }
  void AddOpenActivityInfo(ActivityInfoPtr info);
  // A new announcement replaces the one before (a second login reply in one session).
  void ReplaceOpenActivityList(std::vector<ActivityInfoPtr> list) { announced_ = std::move(list); }
  const std::vector<ActivityInfoPtr>& GetActivityList() const { return shown_; }
  void AddActivityInfo(const ActivityInfoPtr& info);
  void ResetOpenActivityList() { shown_.clear(); }

  // The announced activities of the daily, the deluxe sign-in and the attempt-count
  // description kinds.
  std::vector<ActivityInfoPtr> GetDailyActivity() const;
  std::vector<ActivityInfoPtr> GetDeluxeSignActivity() const;
  std::vector<ActivityInfoPtr> GetCountActivity() const;
  // Whether an announced activity with a description doubles the main stages' drops (kind 21),
  // or the treasure raids' drops (kind 20).
  bool IsFuBenOpen() const { return GetActivityToType(21) != nullptr; }
  bool IsDuoBaoOpen() const { return GetActivityToType(20) != nullptr; }
  // The announced activities of the limited-time kinds that the activity introduction shows.
  std::vector<ActivityInfoPtr> GetLimitActivity() const;
  std::vector<ActivityInfoPtr> activitiesOfKind(int kind) const;
  // The first announced activity of a description kind (and description id when given).
  ActivityInfoPtr GetActivityToType(int kind, std::optional<int> id = std::nullopt) const;
  // The description id of the first activity of a list kind; 1 when there is none.
  int GetActivityID(int listKind) const;
  // The description ids of every announced activity of a list kind that has its description.
  std::vector<int> GetActivityIDTable(int listKind) const;
  // The description id of the first shown activity of a description kind; 0 when none.
  int GetIdToType(int kind) const;
  // The window's look by its first shown activity: 2 for a daily kind, 4 for 12 to 14, else 1.
  int GetActivityStyleToType() const;
  // The first announced activity of a list kind, or null.
  ActivityInfoPtr firstOfListKind(int listKind) const { return byListKind(listKind); }
  // The description kind of the activity with a description id; 0 when there is none.
  int GetTypeToId(int id) const;

  // The game data of the first activity of a list kind (and list id, when given); nothing when
  // none matches.
  void SetActivityGameData(int listKind, std::shared_ptr<google::protobuf::Message> data,
                           std::optional<int> listId = std::nullopt);
  std::shared_ptr<google::protobuf::Message> GetActivityGameData(int listKind) const;
  // The description of the first activity of a list kind, or of a list id; a scratch record
  // when there is none, so that writes into it go nowhere.
  nlohmann::json& GetActivityJsonGameData(int listKind);
  nlohmann::json& GetActivityJsonGameDataToID(int activeId);

  void setDescriptionLoader(DescriptionLoader loader) { loader_ = std::move(loader); }
  // Has the description of `info` loaded and merged into it; `done` follows the merge. The
  // merge is skipped when the record has gone (reset) before the description came.
  void CheckAndLoadJson(const ActivityInfoPtr& info, std::function<void()> done = {});

  void reset();

  // The fund's own record, filled from each fund reply.
  ServerFund& serverFund() { return serverFund_; }
  const ServerFund& serverFund() const { return serverFund_; }

  // The home screen's dots of the activities, deluxe sign-in and limited buttons.
  bool _have_red_point_1 = false;
  bool _have_red_point_2 = false;
  bool _have_red_point_3 = false;

 private:
  ActivityInfoPtr byListKind(int listKind) const;
  nlohmann::json& scratch();

  std::vector<ActivityInfoPtr> announced_;
  std::vector<ActivityInfoPtr> shown_;
  nlohmann::json scratch_;
  DescriptionLoader loader_;
  ServerFund serverFund_;
};

}  // namespace app
