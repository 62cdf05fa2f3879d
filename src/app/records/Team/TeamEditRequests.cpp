/*
 * Copies a lineup into either of two protobuf requests through one template, which works because
 * both generated classes offer the same setters; an unset master or link is sent as 0.
 */
#include "app/records/Team/TeamEditRequests.h"

namespace app {

namespace {

template <class Request>
Request lineupRequest(const Team_Data& team) {
  Request request;
  request.set_master(team.master.value_or(0));
  request.set_master_link(team.link.value_or(0));
  for (const auto& [slot, servant] : team.heroes) {
    auto* hero = request.add_heros();
    hero->set_hero_pos(slot);
    hero->set_hero_id(servant);
  }
  return request;
}

}  // namespace

pro_formation::CEditTeam editTeamRequest(const Team_Data& team) { return lineupRequest<pro_formation::CEditTeam>(team); }
pro_tower::CEditTowerTeam editTowerTeamRequest(const Team_Data& team) { return lineupRequest<pro_tower::CEditTowerTeam>(team); }

}  // namespace app
