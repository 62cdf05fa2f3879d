#pragma once

#include "app/records/DataCenter/Team_Data.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A lineup as the server keeps it for a remains site: the master (0: no lineup), the slot of
// the servant linked to it and the servants by slot.
struct RemainsTeam {
  std::int64_t master_id = 0;
  int link_pos = 0;
  struct Hero {
    int pos = 0;
    std::int64_t hero_id = 0;
    bool operator==(const Hero&) const = default;
  };
  std::vector<Hero> heros;
  bool operator==(const RemainsTeam&) const = default;
};

// One site of the remains exploration held by one of the player's lineups.
struct RemainsSite {
  int domain_id = 0;
  std::int64_t start_time = 0;
  std::int64_t start_protect_time = 0;  // 0: no protection bought
  int protect_hour = 0;
  RemainsTeam team_info;
  int total_protect_min = 0;
};

// The holder of a site that a search found.
struct RemainsRival {
  std::int64_t player_id = 0;  // 0: nobody
  std::string player_name;
  int player_level = 0;
  int player_icon = 0;
  std::string guild_name;
  std::int64_t power = 0;
  std::int64_t master_id = 0;
  std::int64_t start_time = 0;
  std::int64_t start_buff_time = 0;  // 0: no protection
  int protect_hour = 0;
  int total_protect_min = 0;
};

// The masters and servants the lineup editor may offer for a site.
struct RemainsMembers {
  std::vector<int> ext_masters;
  std::vector<std::int64_t> ext_heroes;
};

// The remains exploration: the sites the player's lineups hold (by domain id 101 to 107), the
// robs made today, the lineup set up for the next search or rob, the site opened, the rival
// the last search found and the last rob's outcome. Times are server epoch seconds, passed in
// by the caller so that the rules run on any clock.
class RemainsData {
 public:
  static constexpr int kRobsADay = 5;
  static constexpr int kBenefitSeconds = 600;

  std::map<int, RemainsSite> explore_datas;
  int rob_times = 0;
  RemainsTeam team_data;  // the pending lineup
  std::int64_t fight_rob_num = 0;
  bool is_rob_success = false;  // written only by setRobResult; reset leaves it
  int selected_id = 0;          // the site 1..7 opened; 0 for none
  RemainsRival player_info;     // the rival; player_id 0 for none
  // Items earned per full 600 s of each site (prop_number of st_explore, by domain id), bound
  // from the tables once.
  std::map<int, int> prop_numbers;

  void reset();
  // Every site replaced by those the server sent.
  void setRemainsData(int robTimes, std::vector<RemainsSite> sites);
  // The selected site becomes the player's, held by the pending lineup from `now`.
  void addExploreData(std::int64_t now);
  void setRobResult(bool success, std::int64_t amount, std::int64_t now);
  void clearSelectedInfo();
  bool hasRival() const { return player_info.player_id != 0; }

  bool hasTeamExplore(int domainId) const;
  struct TeamCount {
    int occupied = 0;
    int allowed = 2;
    bool operator==(const TeamCount&) const = default;
  };
  TeamCount getRemainsTeamNum(int vipLevel) const;
  // The lineup the editor starts from: the site's own when it has a record, else the pending.
  Team_Data getRemainsTeamData(int domainId) const;
  // Members not held by the lineups of the other sites, in the stores' sorted orders.
  RemainsMembers getCanfightTeamData(int domainId, const std::vector<int>& sortedMasters,
                                     const std::vector<std::int64_t>& sortedHeroes) const;
  // The benefit of the selected site held by the player (own) or by the rival.
  std::int64_t caculateBenefitNum(bool own, std::int64_t now) const;
  // A protection bought for the selected site: one more hour when it runs, else one from now.
  void buyProtectCallback(std::int64_t now);

  // The master of the player's lineup as the result shows it: the one now holding the site
  // after a robbery that succeeded, else the one that was sent.
  std::int64_t resultMasterId() const;

  static RemainsTeam teamOf(const Team_Data& team);
  // The site pictures; the title is empty for an icon id without a digit 0 (no title picture).
  static std::string getBackgroundSpriteFrame(int iconId);
  static std::string getTitleSpriteFrame(int iconId);
};

namespace remains_rules {

// Whether a protection can be bought for a site: not when its current protection ends at
// 21:00 or later of that end's day, even one that has already run out.
bool canBuyProtect(const RemainsSite& site);
// Whether a protection runs at `now`.
bool protectionRuns(std::int64_t start, int hours, std::int64_t now);
// Seconds of protection left (0 when none runs).
std::int64_t protectionLeft(std::int64_t start, int hours, std::int64_t now);
// The rob line: a tenth of the rival's benefit, rounded up, while robs are left today.
std::int64_t robReward(std::int64_t rivalBenefit, int robTimes);
// The leave offer: nine tenths of the own benefit, rounded down.
std::int64_t leaveOffer(std::int64_t ownBenefit);

// The chest popup: openings of one tap (0: too few keys or a chest without a price).
int chestOpenings(bool oneKey, std::int64_t keysHeld, std::int64_t keysPerOpening);
struct ChestReward {
  int reward_type = 0;
  int item_id = 0;
  std::int64_t number = 0;
  bool operator==(const ChestReward&) const = default;
};
// The chests' rewards merged by kind and item, sorted by item id.
std::vector<ChestReward> mergeChestRewards(const std::vector<std::vector<ChestReward>>& chests);

enum class SiteTap { Closed, LevelTooLow, Open, NoTeamLeftOfTwo, NoTeamLeftOfThree };
SiteTap judgeSiteTap(bool closed, int playerLevel, int siteLevel, bool ownSite, RemainsData::TeamCount count);

// The meteors: n (1..5) distinct points of the thirteen, in draw order.
template <class Draw>
std::vector<int> meteorPoints(Draw&& draw) {
  const int n = draw(1, 5);
  std::vector<int> points;
  while (static_cast<int>(points.size()) < n) {
    const int p = draw(1, 13);
    bool seen = false;
    for (int q : points) seen = seen || q == p;
    if (!seen) points.push_back(p);
  }
  return points;
}

}  // namespace remains_rules

}  // namespace app
