/*
 * Holds the activities the server announced and, in a second list, those the hub shows, and
 * answers lookups over them. Two sets of keys are in use: active_type and active_id come with the
 * record, while GetActiveType and GetActiveID are optional and can be empty. Lookups by
 * description therefore pass over a record until CheckAndLoadJson has merged a description that
 * supplies the key. The lists share their records, so a merge or new game data is seen through
 * both.
 */
#include "app/records/Activity/ActivityData.h"

#include <algorithm>

namespace app {

bool ActivityData::IsDailyActivity(int kind) {
  static constexpr int kDaily[] = {1, 2, 3, 5, 7, 8, 15, 22};
  return std::find(std::begin(kDaily), std::end(kDaily), kind) != std::end(kDaily);
}

bool ActivityData::IsCountActivity(int kind) {
  static constexpr int kCount[] = {16, 17, 18, 19, 29};
  return std::find(std::begin(kCount), std::end(kCount), kind) != std::end(kCount);
}

void ActivityData::AddOpenActivityInfo(ActivityInfoPtr info) {
  // Null records are dropped because the searches below dereference each entry without a check.
  if (info) announced_.push_back(std::move(info));
}

void ActivityData::AddActivityInfo(const ActivityInfoPtr& info) {
  if (info) shown_.push_back(info);
}

namespace {
template <class Keep>
std::vector<ActivityInfoPtr> select(const std::vector<ActivityInfoPtr>& list, Keep keep) {
  // Keeps the arrival order and leaves out records that have no description kind yet.
  std::vector<ActivityInfoPtr> out;
  for (const auto& info : list)
    if (auto kind = info->GetActiveType(); kind && keep(*kind)) out.push_back(info);
  return out;
}
}  // namespace

std::vector<ActivityInfoPtr> ActivityData::GetDailyActivity() const { return select(announced_, IsDailyActivity); }

std::vector<ActivityInfoPtr> ActivityData::GetDeluxeSignActivity() const {
  return select(announced_, [](int kind) { return kind == 12 || kind == 13 || kind == 14; });
}

std::vector<ActivityInfoPtr> ActivityData::GetCountActivity() const { return select(announced_, IsCountActivity); }

// The attempt-count kinds 16 to 19 and 29 are in this list too, so one activity can be returned
// both here and by GetCountActivity.
std::vector<ActivityInfoPtr> ActivityData::GetLimitActivity() const {
  static constexpr int kLimited[] = {9, 10, 11, 16, 17, 18, 19, 21, 25, 27, 29};
  return select(announced_, [](int kind) { return std::find(std::begin(kLimited), std::end(kLimited), kind) != std::end(kLimited); });
}

std::vector<ActivityInfoPtr> ActivityData::activitiesOfKind(int kind) const {
  return select(announced_, [kind](int k) { return k == kind; });
}

ActivityInfoPtr ActivityData::GetActivityToType(int kind, std::optional<int> id) const {
  for (const auto& info : announced_)
    if (info->GetActiveType() == kind && (!id || info->GetActiveID() == id)) return info;
  return nullptr;
}

// Gives 1 in two cases: no activity of this list kind, or a first one without a description id.
// Later records of the same kind are not tried.
int ActivityData::GetActivityID(int listKind) const {
  ActivityInfoPtr info = byListKind(listKind);
  return info ? info->GetActiveID().value_or(1) : 1;
}

int ActivityData::GetTypeToId(int id) const {
  for (const auto& info : announced_)
    if (info->GetActiveID() == id) return info->GetActiveType().value_or(0);
  return 0;
}

// Compares the record's own active_type, so it also finds activities whose description has not
// been loaded.
ActivityInfoPtr ActivityData::byListKind(int listKind) const {
  auto it = std::find_if(announced_.begin(), announced_.end(), [listKind](const auto& i) { return i->active_type == listKind; });
  return it == announced_.end() ? nullptr : *it;
}

std::vector<int> ActivityData::GetActivityIDTable(int listKind) const {
  std::vector<int> ids;
  for (const auto& info : announced_)
    if (info->active_type == listKind)
      if (auto id = info->GetActiveID()) ids.push_back(*id);
  return ids;
}

// Searches the shown list, unlike GetTypeToId, which goes through the announced one.
int ActivityData::GetIdToType(int kind) const {
  for (const auto& info : shown_)
    if (info->GetActiveType() == kind) return info->GetActiveID().value_or(0);
  return 0;
}

int ActivityData::GetActivityStyleToType() const {
  if (shown_.empty()) return 1;
  // Falls back to the list kind while the first record has no description kind. A kind of 22 then
  // gives 2, 13 gives 4 and 9 gives 1.
  const int kind = shown_.front()->GetActiveType().value_or(shown_.front()->active_type);
  if (IsDailyActivity(kind)) return 2;
  if (kind == 12 || kind == 13 || kind == 14) return 4;
  return 1;
}

// The optional listId is matched against active_id, not the description id. Without a match the
// data is dropped.
void ActivityData::SetActivityGameData(int listKind, std::shared_ptr<google::protobuf::Message> data,
                                       std::optional<int> listId) {
  for (const auto& info : announced_)
    if (info->active_type == listKind && (!listId || info->active_id == *listId)) {
      // Moving inside the loop works only because the return follows at once; a second match would
      // receive null.
      info->gamedata = std::move(data);
      return;
    }
}

std::shared_ptr<google::protobuf::Message> ActivityData::GetActivityGameData(int listKind) const {
  ActivityInfoPtr info = byListKind(listKind);
  return info ? info->gamedata : nullptr;
}

nlohmann::json& ActivityData::scratch() {
  // Emptied on each miss, so what a caller wrote after an earlier miss does not show up now.
  // References from earlier misses point to this same object.
  scratch_ = nlohmann::json::object();
  return scratch_;
}

nlohmann::json& ActivityData::GetActivityJsonGameData(int listKind) {
  ActivityInfoPtr info = byListKind(listKind);
  return info ? info->getreadendjsondata() : scratch();
}

nlohmann::json& ActivityData::GetActivityJsonGameDataToID(int activeId) {
  // Matches the record's active_id; the id inside the description plays no part.
  auto it = std::find_if(announced_.begin(), announced_.end(), [activeId](const auto& i) { return i->active_id == activeId; });
  return it == announced_.end() ? scratch() : (*it)->getreadendjsondata();
}

void ActivityData::CheckAndLoadJson(const ActivityInfoPtr& info, std::function<void()> done) {
  // Without a record or loader, done is not called, so a caller cannot count on it as a sign of
  // completion.
  if (!info || !loader_) return;
  // A weak pointer, so that a pending load does not keep a record alive after its last owner has
  // dropped it.
  std::weak_ptr<ActivityInfo> target = info;
  loader_(*info, [target, done = std::move(done)](nlohmann::json description) {
    ActivityInfoPtr alive = target.lock();
    if (!alive) return;
    alive->mergeDescription(description);
    if (done) done();
  });
}

// The installed description loader stays in place, so loading works again without a new
// setDescriptionLoader call.
void ActivityData::reset() {
  announced_.clear();
  shown_.clear();
  _have_red_point_1 = _have_red_point_2 = _have_red_point_3 = false;
  serverFund_.reset();
}

}  // namespace app
