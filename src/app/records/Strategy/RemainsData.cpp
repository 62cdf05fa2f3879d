/*
 * Holds the player's remains sites by domain id, the team being prepared, the selected site and
 * the rival on it. A successful rob moves the prepared team into the selected site through
 * addExploreData, and the team counts, free members and benefit figures are then derived from the
 * stored sites. The domain id is 100 plus selected_id throughout, and a selected_id of 0 means
 * nothing is selected. The free functions at the end hold the rules on protection, rewards, chests
 * and site taps.
 */
#include "app/records/Strategy/RemainsData.h"

#include "app/records/Strategy/StrategyClock.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace app {

void RemainsData::reset() {
  // The rob outcome and the prop numbers outlive a reset, so they are taken out before the object
  // is overwritten and put back after it.
  const bool robOutcome = is_rob_success;
  auto props = std::move(prop_numbers);
  *this = RemainsData();
  is_rob_success = robOutcome;
  prop_numbers = std::move(props);
}

void RemainsData::setRemainsData(int robTimes, std::vector<RemainsSite> newSites) {
  rob_times = robTimes;
  explore_datas.clear();
  // The received list replaces the old one entirely; if a domain id occurs twice, the later site
  // stays.
  for (RemainsSite& site : newSites) explore_datas[site.domain_id] = std::move(site);
}

void RemainsData::addExploreData(std::int64_t now) {
  if (selected_id == 0) return;
  RemainsSite site;
  site.domain_id = 100 + selected_id;
  site.start_time = now;
  // The prepared team is handed over, not copied, and team_data is set to a fresh value below so
  // that no member remains in it.
  site.team_info = std::move(team_data);
  explore_datas[site.domain_id] = std::move(site);
  team_data = RemainsTeam{};
}

void RemainsData::setRobResult(bool success, std::int64_t amount, std::int64_t now) {
  is_rob_success = success;
  fight_rob_num = amount;
  // A lost fight keeps both the rival and the prepared team; only a win clears the rival and
  // occupies the site.
  if (!success) return;
  player_info = RemainsRival{};
  addExploreData(now);
}

void RemainsData::clearSelectedInfo() {
  selected_id = 0;
  player_info = RemainsRival{};
}

bool RemainsData::hasTeamExplore(int domainId) const {
  auto site = explore_datas.find(domainId);
  return site != explore_datas.end() && site->second.team_info.master_id != 0;
}

RemainsData::TeamCount RemainsData::getRemainsTeamNum(int vipLevel) const {
  TeamCount count;
  // A site counts as occupied only with a master; a stored site whose master_id is 0 adds nothing.
  for (const auto& [id, site] : explore_datas) count.occupied += site.team_info.master_id != 0;
  count.allowed = vipLevel >= 3 ? 3 : 2;
  return count;
}

Team_Data RemainsData::getRemainsTeamData(int domainId) const {
  auto site = explore_datas.find(domainId);
  // A domain without a stored site falls back to the team being prepared.
  const RemainsTeam& team = site != explore_datas.end() ? site->second.team_info : team_data;
  Team_Data lineup;
  if (team.master_id == 0) return lineup;
  lineup.link = team.link_pos;
  lineup.master = static_cast<int>(team.master_id);
  for (const auto& hero : team.heros) lineup.heroes[hero.pos] = hero.hero_id;
  return lineup;
}

RemainsMembers RemainsData::getCanfightTeamData(int domainId, const std::vector<int>& sortedMasters,
                                                const std::vector<std::int64_t>& sortedHeroes) const {
  std::set<std::int64_t> masters, heroes;
  for (const auto& [id, site] : explore_datas) {
    // The site being edited is skipped so that its own members stay selectable, while members of
    // the other occupied sites are left out.
    if (id == domainId || site.team_info.master_id == 0) continue;
    masters.insert(site.team_info.master_id);
    for (const auto& hero : site.team_info.heros) heroes.insert(hero.hero_id);
  }
  RemainsMembers members;
  // The caller's sort order is kept; the sets serve only for lookup.
  for (int m : sortedMasters)
    if (!masters.count(m)) members.ext_masters.push_back(m);
  for (std::int64_t h : sortedHeroes)
    if (!heroes.count(h)) members.ext_heroes.push_back(h);
  return members;
}

std::int64_t RemainsData::caculateBenefitNum(bool own, std::int64_t now) const {
  if (selected_id == 0) return 0;
  const int domain = 100 + selected_id;
  auto prop = prop_numbers.find(domain);
  const std::int64_t p = prop == prop_numbers.end() ? 0 : prop->second;
  std::int64_t s = 0, b = 0, h = 0, t = 0;
  if (own) {
    auto site = explore_datas.find(domain);
    if (site == explore_datas.end()) return 0;
    s = site->second.start_time;
    b = site->second.start_protect_time;
    h = site->second.protect_hour;
    t = site->second.total_protect_min * 60LL;
  } else {
    if (!hasRival()) return 0;
    s = player_info.start_time;
    b = player_info.start_buff_time;
    h = player_info.protect_hour;
    t = player_info.total_protect_min * 60LL;
  }
  if (b != 0) {
    // t starts as all protection bought and loses the part still to run: 120 minutes bought as 2
    // hours, begun 30 minutes ago, leave 7200 - 5400 = 1800 seconds already used.
    const std::int64_t still = b + h * 3600 - now;
    if (still > 0) t -= still;
  }
  // A start time ahead of now would give negative benefit, so it is pulled back to now.
  if (now < s) s = now;
  if (t < 0) t = 0;
  // Each division drops its incomplete period separately, so the leftovers of the two spans are
  // not added up. Used protection earns the prop number a second time.
  return (now - s) / kBenefitSeconds * p + t / kBenefitSeconds * p;
}

void RemainsData::buyProtectCallback(std::int64_t now) {
  auto site = explore_datas.find(100 + selected_id);
  if (site == explore_datas.end()) return;
  RemainsSite& s = site->second;
  // Running protection is lengthened by an hour from its old start; expired or absent protection
  // starts afresh now. The total grows by 60 minutes either way, since caculateBenefitNum needs
  // all that was bought.
  if (remains_rules::protectionRuns(s.start_protect_time, s.protect_hour, now)) {
    s.protect_hour += 1;
  } else {
    s.start_protect_time = now;
    s.protect_hour = 1;
  }
  s.total_protect_min += 60;
}

std::int64_t RemainsData::resultMasterId() const {
  // After a win the team has moved into the site, so team_data no longer has its master. Call this
  // before clearSelectedInfo, which drops the id needed for the lookup.
  if (is_rob_success) {
    auto held = explore_datas.find(100 + selected_id);
    if (held != explore_datas.end()) return held->second.team_info.master_id;
  }
  return team_data.master_id;
}

RemainsTeam RemainsData::teamOf(const Team_Data& lineup) {
  RemainsTeam team;
  team.master_id = lineup.master.value_or(0);
  team.link_pos = lineup.link.value_or(0);
  for (const auto& [pos, id] : lineup.heroes)
    if (id != 0) team.heros.push_back({pos, id});
  return team;
}

std::string RemainsData::getBackgroundSpriteFrame(int iconId) { return "UI/icon/Scenes/" + std::to_string(iconId) + ".png"; }

std::string RemainsData::getTitleSpriteFrame(int iconId) {
  const std::string digits = std::to_string(iconId);
  // The number is what follows the first zero: 1012 gives 12 and the name ends in 012. An id with
  // no zero, or with its first zero at the end, gives an empty name.
  const auto zero = digits.find('0');
  if (zero == std::string::npos || zero + 1 >= digits.size()) return "";
  const int number = std::stoi(digits.substr(zero + 1));
  char name[96];
  std::snprintf(name, sizeof name, "UI/StrategyUI/RemainsUI/RemainsUI_word_name_%03d.png", number);
  return name;
}

namespace remains_rules {

// The end second itself no longer counts as protected, so protectionLeft never returns 0 for
// running protection.
bool protectionRuns(std::int64_t start, int hours, std::int64_t now) { return start != 0 && now < start + hours * 3600LL; }

std::int64_t protectionLeft(std::int64_t start, int hours, std::int64_t now) {
  return protectionRuns(start, hours, now) ? start + hours * 3600LL - now : 0;
}

bool canBuyProtect(const RemainsSite& site) {
  if (site.start_protect_time == 0) return true;
  // The time tested is the end of the protection already bought, not the present.
  return !strategy_clock::atOrAfterNinePm(site.start_protect_time + site.protect_hour * 3600LL);
}

std::int64_t robReward(std::int64_t rivalBenefit, int robTimes) {
  if (robTimes >= RemainsData::kRobsADay) return 0;
  // A tenth rounded up: 41 gives 5, and 40 gives 4.
  return (rivalBenefit + 9) / 10;
}

// Nine tenths rounded down; multiplying first keeps the precision, so 19 gives 171 / 10 = 17.
std::int64_t leaveOffer(std::int64_t ownBenefit) { return 9 * ownBenefit / 10; }

int chestOpenings(bool oneKey, std::int64_t keysHeld, std::int64_t keysPerOpening) {
  // Rejecting a cost of 0 or less here also protects the division below.
  if (keysPerOpening <= 0 || keysHeld < keysPerOpening) return 0;
  if (!oneKey) return 1;
  // One-key opening is capped at 500: 1200 keys at 2 each would allow 600.
  return static_cast<int>(std::min<std::int64_t>(keysHeld / keysPerOpening, 500));
}

std::vector<ChestReward> mergeChestRewards(const std::vector<std::vector<ChestReward>>& chests) {
  std::vector<ChestReward> pool;
  for (const auto& chest : chests)
    for (const ChestReward& reward : chest) {
      auto same = std::find_if(pool.begin(), pool.end(), [&](const ChestReward& r) {
        return r.reward_type == reward.reward_type && r.item_id == reward.item_id;
      });
      // Equal type and item add up in the entry first seen, so each pair occurs once in the pool.
      if (same != pool.end()) {
        same->number += reward.number;
      } else {
        pool.push_back(reward);
      }
    }
  // Entries that share an item id but differ in type keep the order in which they were first met.
  std::stable_sort(pool.begin(), pool.end(), [](const ChestReward& a, const ChestReward& b) { return a.item_id < b.item_id; });
  return pool;
}

SiteTap judgeSiteTap(bool closed, int playerLevel, int siteLevel, bool ownSite, RemainsData::TeamCount count) {
  if (closed) return SiteTap::Closed;
  if (playerLevel < siteLevel) return SiteTap::LevelTooLow;
  // The player's own site opens even when all teams are out, because it needs no further team.
  if (ownSite || count.occupied < count.allowed) return SiteTap::Open;
  return count.allowed == 2 ? SiteTap::NoTeamLeftOfTwo : SiteTap::NoTeamLeftOfThree;
}

}  // namespace remains_rules

}  // namespace app
