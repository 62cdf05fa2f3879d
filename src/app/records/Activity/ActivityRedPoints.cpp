/*
 * Decides whether an activity shows a red dot, from the state stored in its record and the player
 * facts. The main rule switches on the announced type: some types read the typed reply in
 * gamedata, others the progress fields that the reply handlers write into the description. The
 * overload by type and id finds the open record first, and the three group dots call that overload
 * until one activity lights. Nothing is changed here, so a dot is only as fresh as the stored
 * state.
 */
#include "app/records/Activity/ActivityRedPoints.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/RoleData.h"

#include "pro_active_level_pack.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_active_pay_addup_reward.pb.h"
#include "pro_active_pay_discount.pb.h"
#include "pro_active_super_sign_in.pb.h"
#include "pro_active_vip_daily_pack.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_dine.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"

#include <algorithm>

namespace app {

namespace {

// Null both when no reply is stored and when gamedata holds another message type, so one check in
// the caller covers both cases.
template <class Message>
const Message* stateOf(const ActivityInfo& info) {
  return dynamic_cast<const Message*>(info.gamedata.get());
}

// A whole number of a description row; nothing when the field is absent or not a number.
std::optional<double> numberOf(const nlohmann::json& row, const char* field) {
  auto it = row.find(field);
  if (it == row.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

const nlohmann::json& rowsOf(const nlohmann::json& record) {
  // Static, because the function returns a reference and the empty list must outlive the call.
  static const nlohmann::json none = nlohmann::json::array();
  auto it = record.find("rechargeType");
  return it != record.end() && it->is_array() ? *it : none;
}

template <class Test>
bool anyRow(const nlohmann::json& record, Test test) {
  for (const auto& row : rowsOf(record))
    if (row.is_object() && test(row)) return true;
  return false;
}

bool isCountType(int type) { return ActivityData::IsCountActivity(type); }

}  // namespace

bool ActivityRedPoints::IsHaveRedPoint(const ActivityInfo& info, int id) const {
  const nlohmann::json& record = info.getreadendjsondata();
  // Without a model the VIP level counts as 0, which keeps type 8 dark.
  const int vip = facts_.model ? facts_.model->roleData().vip_info().vip_level : 0;
  // The rules for types 9, 10, 23, 24 and the attempt-count types also need the asked id to be
  // this record's own.
  const bool own = id == info.active_id;
  switch (info.active_type) {
    case 1: {
      const auto* sign = stateOf<pro_signin::SGetSignInfo>(info);
      if (!sign || !sign->has_sign_times() || !facts_.model) return false;
      const Row row = facts_.model->config().row("st_sign_in", sign->sign_times());
      // No row for the current sign_times means no dot, even when nothing was signed today.
      if (!row) return false;
      const int marked = row.whole("vip_level");
      return sign->today_times() <= 0 || (marked != 0 && vip == marked && sign->today_times() < row.integer("multiple"));
    }
    case 2: {
      const auto* dine = stateOf<pro_dine::SDineData>(info);
      if (!dine || !facts_.serverHour) return false;
      const int h = facts_.serverHour();
      // The end hour is excluded: lunch lights from 12:00 to 13:59. The has_ checks keep a flag
      // missing from the reply from reading as not eaten.
      return (h >= 12 && h < 14 && dine->has_have_lunch() && !dine->have_lunch()) ||
             (h >= 18 && h < 20 && dine->has_have_supper() && !dine->have_supper()) ||
             (h >= 21 && h < 23 && dine->has_have_midnight_snack() && !dine->have_midnight_snack());
    }
    case 5: {
      const auto* packs = stateOf<pro_active_level_pack::SActiveLevelPackData>(info);
      if (!packs || !packs->has_fetch_rewards() || !facts_.model) return false;
      const auto table = facts_.model->config().load("st_level_pack");
      const int level = facts_.model->roleData().player_info().level;
      // Each row owns one bit of a 32-bit mask, so rows past 32 are left out; shifting by 32 or
      // more would be undefined.
      for (std::size_t i = 0; table && i < std::min<std::size_t>(table->rowCount(), 32); ++i) {
        // A row is taken only when its bit is set in both masks; with either one clear it still
        // lights.
        const bool taken = (static_cast<std::uint32_t>(packs->fetch_rewards()) >> i & 1u) != 0 &&
                           (static_cast<std::uint32_t>(packs->buy_rewards()) >> i & 1u) != 0;
        if (level >= table->row(i).integer("level") && !taken) return true;
      }
      return false;
    }
    case 7: {
      const auto* fund = stateOf<pro_shop::SFundData>(info);
      if (!fund || !fund->has_fund_reward() || !fund->is_buy_fund() || !facts_.model) return false;
      const auto table = facts_.model->config().load("st_fund");
      const int level = facts_.model->roleData().player_info().level;
      for (std::size_t i = 0; table && i < table->rowCount(); ++i) {
        const int rowLevel = table->row(i).whole("level");
        // Whole-number division gives level 25 bit (25 - 5) / 10 - 1 = 1 and level 55 bit 4.
        // Levels 10 and 60 are handled apart because the formula would give them -1 and 4.
        const int bit = rowLevel == 10 ? 0 : rowLevel == 60 ? 5 : (rowLevel - 5) / 10 - 1;
        if (bit < 0 || bit > 5) continue;  // a row whose bit falls outside never lights
        if (level >= rowLevel && (static_cast<std::uint32_t>(fund->fund_reward()) >> bit & 1u) == 0) return true;
      }
      return false;
    }
    case 8: {
      const auto* pack = stateOf<pro_active_vip_daily_pack::SVipDailyPackData>(info);
      return pack && !pack->is_got() && vip != 0;
    }
    case 12: {
      const auto* sign = stateOf<pro_active_super_sign_in::SSuperSignInData>(info);
      return sign && sign->today_status() == 1;
    }
    case 13: {
      const auto* offer = stateOf<pro_active_pay_discount::SPayDiscountData>(info);
      return offer && offer->today_status() == 1;
    }
    case 14: {
      const auto* days = stateOf<pro_active_pay_addup_reward::SPayAddupRewardData>(info);
      return days && days->pay_days() == 5;
    }
    case 15:
      // The value 2 is the claimable mark that markLoginRows writes.
      return stateOf<pro_active_login_addup::SLoginAddupData>(info) &&
             anyRow(record, [](const nlohmann::json& row) { return numberOf(row, "bisReceive") == 2.0; });
    case 22: {
      const auto* gold = stateOf<pro_buy_gold::SBuyGoldData>(info);
      return gold && gold->has_buy_times() && gold->buy_times() == 0;
    }
    case 9:
      return own && anyRow(record, [](const nlohmann::json& row) {
               // With pay_times 2, reward_times 1 and times 3 the row lights; once reward_times
               // reaches pay_times or times it goes dark.
               const auto paid = numberOf(row, "pay_times"), taken = numberOf(row, "reward_times"),
                          times = numberOf(row, "times");
               return paid && taken && times && *paid > *taken && *taken < *times;
             });
    case 10: {
      const auto total = numberOf(record, "total_money");
      return own && total && anyRow(record, [&](const nlohmann::json& row) {
               const auto money = numberOf(row, "money"), rewarded = numberOf(row, "rewarded");
               // A claimed row carries its own threshold in rewarded and an open one 0 (see
               // applyPayAddup), so rewarded below money means unclaimed.
               return money && rewarded && *total >= *money && *rewarded < *money;
             });
    }
    case 23: {
      const auto days = numberOf(record, "pay_days");
      return own && days && anyRow(record, [&](const nlohmann::json& row) {
               const auto day = numberOf(row, "day");
               const auto received = row.find("received");
               return day && *days >= *day && !(received != row.end() && received->is_boolean() && received->get<bool>());
             });
    }
    case 24: {
      if (!own || !facts_.model) return false;
      const auto got = record.find("got_reward");
      const bool taken = got != record.end() && got->is_boolean() && got->get<bool>();
      return facts_.model->dyPay().isBuyYongJiuCard() && facts_.model->dyPay().isBuyMonthCard(2) && !taken;
    }
    default:
      if (!isCountType(info.active_type)) return false;
      {
        // Same threshold marks as type 10, written by applyMissionRecord: finished 5 lights a row
        // with param 5 and rewarded 0.
        const auto finished = numberOf(record, "finished");
        return own && finished && anyRow(record, [&](const nlohmann::json& row) {
                 const auto param = numberOf(row, "param"), rewarded = numberOf(row, "rewarded");
                 return param && rewarded && *finished >= *param && *rewarded < *param;
               });
      }
  }
}

bool ActivityRedPoints::IsHaveRedPoint(int type, int id) const {
  for (const auto& info : data_.GetOpenActivityList())
    if (info->active_type == type && info->active_id == id) return IsHaveRedPoint(*info, id);
  return false;
}

namespace {
// Looks at one activity per type and stops at the first dot. A type is passed over when it has no
// activity, or when the activity has no activeID because no description with one is merged yet.
template <class Rule>
bool firstOfEach(const ActivityData& data, std::initializer_list<int> types, Rule rule) {
  for (int type : types) {
    const ActivityInfoPtr info = data.firstOfListKind(type);
    if (info && info->GetActiveID() && rule(type, data.GetActivityID(type))) return true;
  }
  return false;
}
}  // namespace

bool ActivityRedPoints::IsHaveRedPoint_1() const {
  return firstOfEach(data_, {1, 2, 7, 8, 5, 15, 22}, [this](int type, int id) { return IsHaveRedPoint(type, id); });
}

bool ActivityRedPoints::IsHaveRedPoint_2() const {
  return firstOfEach(data_, {12, 13, 14}, [this](int type, int id) { return IsHaveRedPoint(type, id); });
}

bool ActivityRedPoints::IsHaveRedPoint_3() const {
  // Every id listed for a type is tried, so a second activity of the same type can light this
  // group too.
  for (int type : {9, 10, 23, 24, 16, 17, 18, 19, 29})
    for (int id : data_.GetActivityIDTable(type))
      if (IsHaveRedPoint(type, id)) return true;
  return false;
}

}  // namespace app
