#pragma once

#include "app/records/DataCenter/RewardEntry.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "player.pb.h"
#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_red_point.pb.h"
#include "pro_title.pb.h"
#include "pro_treasure.pb.h"

namespace app {

// The data model's records of what decoded server messages carry.
ProtoHero toProtoHero(const pro_hero::heroProto& message);
ProtoTreasure toProtoTreasure(const pro_treasure::bjdata& message);
ProtoFormation toProtoFormation(const pro_formation::TFData& message);
EquipEntry toEquipEntry(const pro_formation::EquipInfo& message);
NotifyEntry toNotifyEntry(const pro_player::NotifyData& message);
ProtoTitle toProtoTitle(const pro_title::TitleData& message);
// The reward entries of a reply's list of reward messages, in order.
template <class List>
std::vector<RewardEntry> toRewardEntries(const List& list) {
  std::vector<RewardEntry> out;
  for (const auto& r : list) out.push_back({r.reward_type(), r.item_id(), r.number()});
  return out;
}
// The type travels as the member's name, as the data model matches red points by name.
RedPointReport toRedPointReport(const pro_red_point::RedPointData& message);

}  // namespace app
