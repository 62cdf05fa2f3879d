/*
 * Checks a lineup request and keeps the accepted lineup in memory, one for each of the two
 * commands. handle lets read turn the body into a Lineup or nothing, stores a result over the
 * previous one and then answers in the command's own reply type.
 */
#include "EarlierLineupService.h"

#include "TeamCheck.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_tower.pb.h"

#include <vector>

namespace devserver {

namespace {
constexpr int kSlots = 6;
}  // namespace

bool EarlierLineupService::serves(std::uint32_t cmd) { return cmd == game_cmd::CEditTeam || cmd == game_cmd::CEditTowerTeam; }

bool EarlierLineupService::holdsServant(std::int64_t staticId) const {
  const auto pets = goods_.heroReply();
  for (const auto& pet : pets->hero())
    if (pet.hero_id() == staticId) return true;
  return false;
}

// One body serves both requests because they share the field names used here.
template <class Request>
std::optional<EarlierLineupService::Lineup> EarlierLineupService::read(std::string_view body) const {
  Request msg;
  if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) return std::nullopt;
  if (masters_.master(msg.master()) == nullptr || msg.heros_size() == 0 || msg.heros_size() > kSlots) return std::nullopt;
  Lineup lineup;
  lineup.master = msg.master();
  lineup.link = msg.master_link();
  std::vector<NamedServant> named;
  for (const auto& hero : msg.heros()) named.push_back({hero.hero_pos(), hero.hero_id()});
  // Checked before the map is filled, where a repeated slot would silently overwrite the earlier
  // servant.
  if (!namesHeldServants(named, kSlots, [this](std::int64_t staticId) { return holdsServant(staticId); })) return std::nullopt;
  for (const auto& servant : named) lineup.heroes[servant.place] = servant.staticId;
  // The link is a slot number, not a servant id: with slots 1 and 3 filled, 0, 1 and 3 pass and 2
  // is refused.
  if (lineup.link != 0 && lineup.heroes.count(lineup.link) == 0) return std::nullopt;
  return lineup;
}

bool EarlierLineupService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (!serves(cmd)) return false;
  const bool tower = cmd == game_cmd::CEditTowerTeam;
  auto lineup = tower ? read<pro_tower::CEditTowerTeam>(body) : read<pro_formation::CEditTeam>(body);
  const int ret = lineup ? error_message::SUCCESS : error_message::ERROR_REQ_ID;
  // A moved-from optional still holds a value, so the test of lineup further down works, but its
  // contents must not be read any more. Storing first also lets meleeFill_ see the new team.
  if (lineup) (tower ? tower_ : melee_) = std::move(lineup);
  if (tower) {
    pro_tower::SEditTowerTeam reply;
    reply.set_ret(ret);
    send(game_cmd::SEditTowerTeam, &reply);
  } else {
    pro_formation::SEditTeam reply;
    reply.set_ret(ret);
    if (lineup && meleeFill_) meleeFill_(reply);
    send(game_cmd::SEditTeam, &reply);
  }
  return true;
}

}  // namespace devserver
