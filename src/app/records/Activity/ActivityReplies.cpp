/*
 * Writes server state replies into the activities' descriptions, where the red-dot rules read
 * them. The apply functions edit the JSON in place through references got from ActivityData: old
 * progress is cleared or overwritten, the reply's records are matched to rows by a key such as
 * money, id or param, and last the activity is handed to AddActivityInfo. Keys are compared
 * through descriptionNumber, so a quoted number matches a plain one. markLoginRows and rankGroups
 * work on JSON and a reply alone, without ActivityData.
 */
#include "app/records/Activity/ActivityReplies.h"

#include "app/records/Activity/ActivityData.h"

#include <algorithm>
#include <optional>

namespace app::activity {

using nlohmann::json;

// Fractions are cut toward zero, so 2.9 reads as 2. A string must be a number to its last
// character: "7" reads as 7, while "7 days" is absent.
std::optional<std::int64_t> descriptionNumber(const json& row, std::string_view key) {
  if (!row.is_object()) return std::nullopt;
  auto it = row.find(key);
  if (it == row.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    try {
      std::size_t used = 0;
      const long long value = std::stoll(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

namespace {

// The object rows of a description; none when it has no row list.
std::vector<json*> rows(json& description) {
  // The pointers lead into the description itself, so writing through them changes it; they hold
  // only until the list gains or loses rows.
  std::vector<json*> out;
  if (!description.is_object()) return out;
  auto it = description.find("rechargeType");
  if (it == description.end() || !it->is_array()) return out;
  for (json& row : *it)
    if (row.is_object()) out.push_back(&row);
  return out;
}

// Changes every matching row; a row without the key has no number to compare and never matches.
template <class Each>
void forRowsWhere(json& description, const char* key, std::int64_t value, Each each) {
  for (json* row : rows(description))
    if (descriptionNumber(*row, key) == value) each(*row);
}

// Runs before the reply is applied, so a row the reply leaves out shows no progress instead of its
// old value.
template <class Reset>
void resetKind(ActivityData& data, int kind, Reset reset) {
  for (const auto& info : data.activitiesOfKind(kind)) reset(info->getreadendjsondata());
}

void showKind(ActivityData& data, int kind) {
  for (const auto& info : data.activitiesOfKind(kind)) data.AddActivityInfo(info);
}

}  // namespace

void applyPayOnce(ActivityData& data, const pro_active_payonce::SPayOnceData* msg) {
  resetKind(data, 9, [](json& d) {
    for (json* row : rows(d)) {
      (*row)["pay_times"] = 0;
      (*row)["reward_times"] = 0;
    }
  });
  if (msg)
    for (const auto& r : msg->pay_once_data())
      forRowsWhere(data.GetActivityJsonGameDataToID(r.active_id()), "money", r.money(), [&r](json& row) {
        row["pay_times"] = r.pay_times();
        row["reward_times"] = r.reward_times();
      });
  showKind(data, 9);
}

void applyPayAddup(ActivityData& data, const pro_active_payaddup::SPayAddupData* msg) {
  resetKind(data, 10, [](json& d) {
    d["total_money"] = 0;
    for (json* row : rows(d)) (*row)["rewarded"] = 0;
  });
  if (msg)
    for (const auto& r : msg->addup_datas()) {
      json& d = data.GetActivityJsonGameDataToID(r.active_id());
      d["total_money"] = r.total_money();
      // A claimed row stores its own threshold: amounts 100 and 300 on rows of 100, 200 and 300
      // leave rewarded at 100, 0 and 300.
      for (int amount : r.rewarded()) forRowsWhere(d, "money", amount, [amount](json& row) { row["rewarded"] = amount; });
    }
  showKind(data, 10);
}

void applyExchange(ActivityData& data, const pro_active_exchange::SExchangeData* msg) {
  resetKind(data, 11, [](json& d) {
    for (json* row : rows(d)) (*row)["exchange_times"] = 0;
  });
  if (msg)
    for (const auto& r : msg->exchange_times()) {
      json& d = data.GetActivityJsonGameDataToID(r.active_id());
      // Ids and counts are parallel lists; the shorter length keeps the index inside both.
      const int pairs = std::min(r.id_size(), r.exchange_times_size());
      for (int p = 0; p < pairs; ++p)
        forRowsWhere(d, "id", r.id(p), [&r, p](json& row) { row["exchange_times"] = r.exchange_times(p); });
    }
  showKind(data, 11);
}

void applyPayContinue(ActivityData& data, const pro_active_pay_continue::SPayContinueData* msg) {
  // Stands in for a null reply, so the same path overwrites the old progress with the message
  // defaults.
  const pro_active_pay_continue::SPayContinueData empty;
  const auto& m = msg ? *msg : empty;
  ActivityInfoPtr info = data.GetActivityToType(23);
  if (!info) return;
  json& d = info->getreadendjsondata();
  d["can_pay"] = m.can_pay();
  d["pay_days"] = m.pay_days();
  for (json* row : rows(d)) {
    // A row without a day becomes day 0, which lies outside the money list and gets 0; day 3 reads
    // position 2.
    const std::int64_t day = descriptionNumber(*row, "day").value_or(0);
    const auto& days = m.reward_day();
    (*row)["received"] = std::find(days.begin(), days.end(), day) != days.end();
    // Position d of the money list is day d, counted from 1.
    (*row)["all_pay_money"] = day >= 1 && day <= m.all_pay_money_size() ? m.all_pay_money(static_cast<int>(day - 1)) : 0;
  }
  data.AddActivityInfo(info);
}

void applyDoubleCard(ActivityData& data, const pro_active_doublecard::SDoubleCardData* msg) {
  ActivityInfoPtr info = data.GetActivityToType(24);
  if (!info) return;
  info->getreadendjsondata()["got_reward"] = msg && msg->got_reward();
  data.AddActivityInfo(info);
}

void applyMissionRecord(ActivityData& data, const pro_active_mission::ActiveMissionData& record) {
  const int kind = data.GetTypeToId(record.active_id());
  // Checked first, so that a record of another kind cannot overwrite finished and rewarded in its
  // description.
  if (!ActivityData::IsCountActivity(kind)) return;
  ActivityInfoPtr info = data.GetActivityToType(kind, record.active_id());
  if (!info) return;
  json& d = info->getreadendjsondata();
  d["finished"] = record.finished();
  // Only this activity's rows are cleared: records are applied one by one, and clearing the whole
  // kind would wipe those already written.
  for (json* row : rows(d)) (*row)["rewarded"] = 0;
  for (int threshold : record.rewarded())
    forRowsWhere(d, "param", threshold, [threshold](json& row) { row["rewarded"] = threshold; });
  data.AddActivityInfo(info);
}

void applySprint(ActivityData& data, const pro_active_open_server_sprint::SOpenServerSprintData& msg) {
  ActivityInfoPtr info = data.GetActivityToType(msg.active_type());
  if (!info) return;
  json& d = info->getreadendjsondata();
  const auto rewards = d.find("rewards");
  d["_SameTableType"] = rankGroups(msg, rewards == d.end() ? json::array() : *rewards);
  data.AddActivityInfo(info);
}

void markLoginRows(json& description, const pro_active_login_addup::SLoginAddupData& msg) {
  auto list = description.find("rechargeType");
  if (list == description.end() || !list->is_array()) return;
  // Rows without days sort as 0 and so come first; rows with equal days keep their order.
  std::stable_sort(list->begin(), list->end(), [](const json& a, const json& b) {
    return descriptionNumber(a, "days").value_or(0) < descriptionNumber(b, "days").value_or(0);
  });
  for (json* row : rows(description)) {
    const std::int64_t days = descriptionNumber(*row, "days").value_or(0);
    const auto& claimed = msg.rewarded();
    // The claimed test comes first, since a claimed day may also satisfy the login test. With
    // login_times 3 and day 1 claimed, days 1, 3 and 7 get 0, 2 and 1.
    int state = 1;
    if (std::find(claimed.begin(), claimed.end(), days) != claimed.end()) state = 0;
    else if (msg.login_times() >= days) state = 2;
    (*row)["bisReceive"] = state;
  }
}

json rankGroups(const pro_active_open_server_sprint::SOpenServerSprintData& msg, const json& rewards) {
  json result = json::array();
  // List i of the result belongs to rank_class(i), so a class without matching rows still adds an
  // empty list.
  for (int i = 0; i < msg.rank_class_size(); ++i) {
    json groups = json::array();
    if (rewards.is_array())
      for (const json& row : rewards) {
        // Also drops rows that are not objects, on which row.value below would throw.
        if (descriptionNumber(row, "rankType") != msg.rank_class(i)) continue;
        const json reward = {{"rewardType", row.value("rewardType", json())},
                             {"rewardID", row.value("rewardID", json())},
                             {"number", row.value("number", json())}};
        const auto rankMin = descriptionNumber(row, "rankMin"), rankMax = descriptionNumber(row, "rankMax");
        // Rows of the same span share one entry: two rewards for ranks 2 to 3 give one group with
        // two items in _reward.
        auto same = std::find_if(groups.begin(), groups.end(), [&](const json& g) {
          return descriptionNumber(g, "rankMin") == rankMin && descriptionNumber(g, "rankMax") == rankMax;
        });
        if (same != groups.end()) {
          (*same)["_reward"].push_back(reward);
          continue;
        }
        // Rank and score come from position i of the reply, so the groups of one class carry the
        // same pair, with 0 where a list is too short.
        groups.push_back({{"rankType", row.value("rankType", json())},
                          {"rankMin", row.value("rankMin", json())},
                          {"rankMax", row.value("rankMax", json())},
                          {"rank", i < msg.rank_size() ? msg.rank(i) : 0},
                          {"score", i < msg.score_size() ? msg.score(i) : 0},
                          {"_reward", json::array({reward})}});
      }
    std::stable_sort(groups.begin(), groups.end(), [](const json& a, const json& b) {
      return descriptionNumber(a, "rankMin").value_or(0) < descriptionNumber(b, "rankMin").value_or(0);
    });
    result.push_back(std::move(groups));
  }
  return result;
}

}  // namespace app::activity
