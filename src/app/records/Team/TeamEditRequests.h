#pragma once

#include "app/records/DataCenter/Team_Data.h"

#include "pro_formation.pb.h"
#include "pro_tower.pb.h"

namespace app {

// The requests with which the melee-arena and trial-tower screens store a lineup the earlier
// design's editor handed them: the master, the linked slot as `master_link` (0 without a link)
// and the servants as {slot, static id} in slot order.
pro_formation::CEditTeam editTeamRequest(const Team_Data& team);
pro_tower::CEditTowerTeam editTowerTeamRequest(const Team_Data& team);

}  // namespace app
