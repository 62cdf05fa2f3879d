/*
 * Answers the ranking-list request, building each board anew from the players and leagues
 * callbacks, so no board is kept between requests. `handle` picks the shape of the answer by board
 * number: leagues alone, pets, player entries, or associations followed by player entries. Players
 * are sorted by the board's rule, cut to `kShown` and only then numbered. `scoreOf` gives the
 * value shown on a player entry and also the order wherever the board has no sorting rule of its
 * own, and `fillFlat` repeats the card and lineup in the flat fields.
 */
#include "RankService.h"

#include "TableRows.h"

#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"

#include <algorithm>
#include <tuple>

namespace devserver {

namespace {

constexpr int kLevelBoard = 102;  // the strategy window reads the same number as its power board
constexpr int kArenaRankBoard = 103;
constexpr int kLeagueBoard = 106;
constexpr int kPetBoard = 111;
constexpr int kAssociationBoard = 109;
constexpr int kTowerStages = 12;

// The strategy window's association board: sample associations of its own, in board order.
std::vector<RankService::League> sampleAssociations() {
  // The values are positional, in the order of `League`'s fields: id, name, chairman, level, icon,
  // members, capacity. This list is not sorted later, so its order gives the ranks.
  return {{1, "星辰聯盟", "蒼月", 6, 1, 28, 30}, {2, "烈焰軍團", "赤焰", 5, 2, 25, 28}, {3, "白夜之庭", "白夜", 4, 3, 20, 26},
          {4, "青嵐閣", "青嵐", 3, 1, 15, 24},   {5, "紫電盟", "紫電", 2, 2, 9, 22}};
}

// Ranks are the positions in `guilds`, starting at 1, so the caller must pass the list already in
// board order.
void fillGuilds(pro_rank::SGetRankList& answer, const std::vector<RankService::League>& guilds) {
  int rank = 0;
  for (const RankService::League& guild : guilds) {
    auto* entry = answer.add_guild_datas();
    entry->set_rank(++rank);
    entry->set_guild_id(guild.id);
    entry->set_guild_name(guild.name);
    entry->set_guild_level(guild.level);
    entry->set_guild_icon(guild.icon);
    entry->set_flag(guild.icon);
    entry->set_chairman(guild.chairman);
    entry->set_member_num(guild.members);
    entry->set_max_member_num(guild.capacity);
  }
}

constexpr int kMasters = 4;

}  // namespace

// Without a leagues callback the board is answered empty. A level 5 league with 10 members stands
// above a level 4 one with 30; leagues equal in both keep the callback's order, as the sort is
// stable.
void RankService::fillLeagues(pro_rank::SGetRankList& answer) const {
  std::vector<League> leagues = leagues_ ? leagues_() : std::vector<League>{};
  std::stable_sort(leagues.begin(), leagues.end(), [](const League& a, const League& b) {
    return a.level != b.level ? a.level > b.level : a.members > b.members;
  });
  fillGuilds(answer, leagues);
}

void RankService::fillFlat(pro_rank::RankData& entry, const Player& player) {
  const pro_common::PlayerCard& card = player.card;
  entry.set_player_id(card.player_id());
  entry.set_name(card.name());
  entry.set_icon(player.headPet);
  entry.set_hero_id(player.headPet);
  entry.set_level(card.level());
  entry.set_guild_name(card.guild_name());
  // Any non-empty association name gives the same id 1, so this id cannot tell two associations
  // apart.
  entry.set_guild_id(card.guild_name().empty() ? 0 : 1);
  entry.set_power(card.power());
  entry.set_his_layer(card.level());
  // The first pet of the lineup serves as the servant; a lineup of one has none.
  if (player.team.size() > 1) {
    auto* servant = entry.mutable_servant_data();
    servant->set_servant_id(player.team[1].first);
    servant->set_servant_level(player.team[1].second);
    // Advance and star come from the level by integer division: level 44 gives advance 5 and star
    // 2, level 9 gives 1 and 0.
    servant->set_servant_advance(1 + player.team[1].second / 10);
    servant->set_servant_star(player.team[1].second / 15);
  } else {
    entry.mutable_servant_data()->set_servant_id(0);
  }
  auto* team = entry.mutable_team();
  // The master follows from the player id, so it stays the same on every request: id 43101 leaves
  // 1 and gets master 2.
  team->set_master_id(1 + static_cast<int>(card.player_id() % kMasters));
  team->set_star(1 + card.level() / 20);
  for (std::size_t i = 1; i < player.team.size(); ++i) {
    auto* servant = team->add_servant_datas();
    servant->set_servant_id(player.team[i].first);
    servant->set_servant_level(player.team[i].second);
    servant->set_servant_advance(1 + player.team[i].second / 10);
    servant->set_servant_star(player.team[i].second / 15);
  }
}

// A lineup without pets keeps head pet 0 at level 1 and an empty team.
RankService::Player RankService::playerOf(const pro_common::PlayerCard& card, const SampleLineup& lineup) {
  Player player{card, 0, 1, {}};
  for (const auto& pet : lineup.pets) player.team.emplace_back(pet.hero_id(), pet.hero_level());
  if (!player.team.empty()) std::tie(player.headPet, player.headPetLevel) = player.team.front();
  return player;
}

std::int64_t RankService::scoreOf(int board, const pro_common::PlayerCard& card) {
  const std::int64_t power = card.power();
  switch (board) {
    case 101: return power;
    case 102: return power;  // the ranking list labels this board's score 戰力; the rows are ordered by level
    case 104: return 20 + card.level() * 2;
    // Capped at the last stage: level 20 gives 6, level 44 and above give 12.
    case 105: return std::min<std::int64_t>(kTowerStages, 1 + card.level() / 4);
    case 107: return power / 10;
    case 108: return power * 3;
    case 109: return 10 + card.level();
    case 110: return power * 5;
    default: return power;
  }
}

bool RankService::handle(std::uint32_t cmd, std::string_view body, const Send& send) const {
  if (cmd != game_cmd::CGetRankList) return false;
  pro_rank::CGetRankList msg;
  // False without a reply leaves the arena's board, and a body that does not parse, to the caller.
  if (!parse(msg, body) || msg.type() == kArenaRankBoard) return false;
  pro_rank::SGetRankList answer;
  const int board = msg.type();
  answer.set_type(board);
  if (board == kLeagueBoard) {
    fillLeagues(answer);
    send(game_cmd::SGetRankList, &answer);
    return true;
  }
  // There is no return here: the same answer goes on to get player entries too.
  if (board == kAssociationBoard) fillGuilds(answer, sampleAssociations());
  std::vector<Player> players = players_();
  std::stable_sort(players.begin(), players.end(), [board](const Player& a, const Player& b) {
    if (board == kPetBoard) return a.card.power() > b.card.power();
    // Equal levels fall through to `scoreOf`, which is the power on this board.
    if (board == kLevelBoard && a.card.level() != b.card.level()) return a.card.level() > b.card.level();
    return scoreOf(board, a.card) > scoreOf(board, b.card);
  });
  if (players.size() > static_cast<std::size_t>(kShown)) players.resize(kShown);
  int rank = 0;
  for (const Player& player : players) {
    ++rank;
    if (board == kPetBoard) {
      auto* entry = answer.add_hero_data();
      entry->set_player_id(static_cast<std::int32_t>(player.card.player_id()));
      entry->set_player_name(player.card.name());
      entry->set_hero_cfg_id(player.headPet);
      entry->set_hero_level(player.headPetLevel);
      entry->set_rank(rank);
      entry->set_hero_power(static_cast<std::int32_t>(player.card.power() / 3));
      continue;
    }
    auto* entry = answer.add_rank_data();
    entry->set_rank(rank);
    entry->set_score(scoreOf(board, player.card));
    *entry->mutable_player_info() = player.card;
    fillFlat(*entry, player);
  }
  send(game_cmd::SGetRankList, &answer);
  return true;
}

}  // namespace devserver
