/*
 * Answers questions about the player's record by combining its stored state with config tables,
 * the bag and the services reached through the model. Feature gates go from a navigation id
 * through kOpenKeys to a constant holding the required level. Red-point reports go the other way:
 * their type name picks a flag that lives outside this object, in the services or in dyHero. VIP
 * gifts are tracked as bits of one integer, which the three reward methods must number alike.
 */
#include "app/records/DataCenter/RoleData.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"

#include <array>
#include <climits>
#include <functional>
#include <string_view>
#include <utility>

namespace app {

namespace {

constexpr int kSoftGuideBase = 10000;
constexpr int kBadgeNavigationId = 103;
constexpr int kHomeNavigationId = 122;

struct OpenKey {
  int navigationId;
  std::string_view key;
};

// Each id appears once, so the order does not matter. The array size has to follow the number of
// entries: a larger one would add blank entries with id 0 and an empty key.
constexpr std::array<OpenKey, 22> kOpenKeys = {{
    {119, "level_liansai"}, {124, "level_fenjieqi"}, {141, "level_renwu"},
    {103, "level_huizhang"}, {114, "level_brimhold"}, {121, "level_fanjizhan"},
    {138, "level_lianmeng"}, {120, "level_juexingbaoxiang"}, {108, "level_duobao"},
    {113, "level_daily_tollgate"}, {112, "level_tollgate"}, {101, "level_kezorvandi"},
    {122, "level_friend_visit"}, {154, "level_tiaozhanshengshou"}, {131, "level_rank"},
    {159, "level_activity"}, {161, "level_Limited_activity"}, {151, "first_charge"},
    {160, "Sign"}, {137, "seven_day1"}, {162, "seven_day2"}, {147, "lvevl_morldex"},
}};

}  // namespace

RoleData::RoleData(DyDataManager& model) : model_(model), titles_(model) {}

// Flags that setUserRed has passed to the services or to dyHero are not held here, so this does
// not clear them.
void RoleData::reset() {
  state_ = State{};
  titles_.clear();
  headFrames_.clear();
  rollings_.clear();
}

Row RoleData::getCurVipCfgfunction(Define::VIP_OpenFunctionType type) const {
  return model_.config().GetDoubleArray("st_vip_function", static_cast<int>(type), state_.vip_info.vip_level);
}

std::int64_t RoleData::getCurVipFunctionValue(Define::VIP_OpenFunctionType type) const {
  return getCurVipCfgfunction(type).integer("function_value");
}

// At level 20 with 50 energy the gift is 30 and the result 20. The comparison comes before the
// subtraction because going below INT64_MIN would be signed overflow, which is undefined; the
// result stops at INT64_MIN instead.
std::int64_t RoleData::energyBeforeLevelUpGift() const {
  constexpr std::int64_t kGiftOverLevel = 10;
  const std::int64_t gift = std::int64_t{state_.player_info.level} + kGiftOverLevel;
  const std::int64_t energy = state_.player_info.energy;
  return energy >= INT64_MIN + gift ? energy - gift : INT64_MIN;
}

// Whole-number division moves the result up once every five levels: badge levels 0 to 4 give 1,
// and 5 to 9 give 2.
int RoleData::getCurMaxBadgeLv() const { return state_.player_info.badge_lv / 5 + 1; }

bool RoleData::isCanUpLvBadge() const {
  if (!getOpenLvAndIsOpen(kBadgeNavigationId).open) return false;
  // The next level can be earned while its row exists, up to the last one.
  Row next = model_.config().row("st_badge", state_.player_info.badge_lv + 1);
  // No row for the next level means the badge is already at its last one.
  if (!next) return false;
  return model_.bagData().itemNum(next.integer("material_id"), Define::Item_Type::ITEM) >= next.num("material_num");
}

OpenLevel RoleData::getOpenLvAndIsOpen(int navigationId) const {
  if (navigationId == kHomeNavigationId) {
    // With no visitedPlayerId service, or an id of 0 or less, this entry counts as open at level
    // 0; its level is checked only while a player is being visited.
    auto visited = model_.services().visitedPlayerId ? model_.services().visitedPlayerId() : 0;
    if (visited <= 0) return {};
  }
  for (const OpenKey& entry : kOpenKeys) {
    if (entry.navigationId != navigationId) continue;
    Row row = model_.config().constRow(entry.key);
    // A level that is not a whole number from 0 up (4294967336 in a downloaded table) reads as
    // absent, as a missing constant does, rather than as the int it would wrap to.
    const std::optional<int> level = constInteger(model_.config(), entry.key, 0, INT_MAX);
    // A default OpenLevel is open, with level 0 and no text, so a feature whose constant cannot be
    // read is not locked. Ids absent from kOpenKeys end the same way below.
    if (!level) return {};
    return {*level, state_.player_info.level >= *level, row.text("document")};
  }
  return {};
}

void RoleData::setUserAllRed(const std::vector<RedPointReport>& reports) {
  for (const RedPointReport& report : reports) setUserRed(report);
}

// Both true and false are passed on, so a report can also clear a flag. A type that is not among
// the routes is ignored.
void RoleData::setUserRed(const RedPointReport& report) {
  const bool on = report.have_red_point;
  const auto& services = model_.services();
  auto feature = [&](FeatureFlag flag) { if (services.setFeatureFlag) services.setFeatureFlag(flag, on); };
  auto& flags = model_.dyHero().redPoints();
  using Setter = std::function<void()>;
  // The setters capture locals by reference, which holds because the matching one runs before this
  // method returns.
  const std::pair<std::string_view, Setter> routes[] = {
      {"SEVEN_DAYS_ACTIVE_FIRST", [&] { feature(FeatureFlag::SevenDayFirst); }},
      {"SEVEN_DAYS_ACTIVE_SECOND", [&] { feature(FeatureFlag::SevenDaySecond); }},
      {"MISSION", [&] { feature(FeatureFlag::Mission); }},
      {"PERMANENT_ACTIVE", [&] { feature(FeatureFlag::PermanentActive); }},
      {"SUPER_SIGN_IN", [&] { feature(FeatureFlag::SuperSignIn); }},
      {"LIMITED_TIME_ACTIVE", [&] { feature(FeatureFlag::LimitedTimeActive); }},
      {"WORLD_BOSS", [&] { flags.have_red_poin_worldboss = on; }},
      {"STRIKE", [&] { flags.have_strike = on; }},
      {"FIGHT_BACK_CAN_PATROL", [&] { flags.can_patrol_city = on; }},
      {"FIIGHT_BACK_PATROL_REWARD", [&] { flags.have_patrol_reward = on; }},
      {"LOTTERY", [&] { feature(FeatureFlag::Lottery); }},
      {"WAKE_UP_BOX", [&] { feature(FeatureFlag::WakeUpBox); }},
      {"VIP_REWARD_SHOP", [&] { flags.have_vip_reward = on; }},
      {"ARENA_REWARD_SHOP", [&] { flags.have_arena_reward = on; }},
      {"MAIL", [&] { feature(FeatureFlag::Mail); }},
      {"STRIKE_FRIEND_SHARED", [&] { flags.have_strike_friend = on; }},
      {"FIGHT_BACK_FRIEND_CITY_RIOT", [&] { flags.friend_have_city_riot = on; }},
      {"GUILD", [&] { feature(FeatureFlag::Guild); }},
      {"GUILD_FIGHT_CAN_REG", [&] { feature(FeatureFlag::GuildFightCanReg); }},
      {"GUILD_FIGHT_CAN_REWARD", [&] { feature(FeatureFlag::GuildFightCanReward); }},
  };
  for (const auto& [name, apply] : routes) {
    if (name == report.type) {
      apply();
      return;
    }
  }
}

// Steps are stored above a base of 10000, so step 3 becomes 10003, both locally and in the message
// sent. The value is overwritten even when the stored one is higher.
void RoleData::setSoftGuide(int n) {
  state_.player_info.guide = kSoftGuideBase + n;
  model_.services().send({"CGuideCount", {{"guide", kSoftGuideBase + n}}, false});
}

// Reaching a step implies the earlier ones: with 10003 stored, steps 1 to 3 all count as done.
bool RoleData::hasSoftGuide(int n) const { return state_.player_info.guide >= kSoftGuideBase + n; }

// Level 1 is bit 0, level 2 is bit 1 and so on. The range check also keeps the shift count valid,
// and a level outside 1 to 62 reads as not taken.
bool RoleData::isGetVipReward(int level) const {
  return level >= 1 && level <= 62 && ((state_.vip_info.vip_rewarded >> (level - 1)) & 1);
}

void RoleData::setVipRewardGot(int level) {
  // Taking a gift marks it; marking it again keeps it taken.
  if (level >= 1 && level <= 62) state_.vip_info.vip_rewarded |= std::int64_t{1} << (level - 1);
}

bool RoleData::hasCanGetVipReward() const {
  int vip = state_.vip_info.vip_level;
  if (vip <= 0) return false;
  // The mask has one bit for each level reached: VIP 3 gives 7. With gifts 1 and 3 taken the
  // record holds 5, which differs from 7, so the gift of level 2 is still waiting.
  std::int64_t all = vip >= 62 ? -1 : (std::int64_t{1} << vip) - 1;
  return (state_.vip_info.vip_rewarded & all) != all;
}

}  // namespace app
