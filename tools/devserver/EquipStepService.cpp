/*
 * Raises a piece of equipment by one step, in grade or in wakeup level. handle chooses the message
 * types and the direction, and step does the same work for both: find the piece, look up the next
 * row, check the costs, take them, then write the new level. Costs are checked in full before any
 * are taken, so a refusal leaves goods and equipment as they were.
 */
#include "EquipStepService.h"
#include "ItemIds.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace devserver {

namespace {
// The number of material columns read from a row, for each kind of step.
constexpr int kRankUpPlaces = 4;
constexpr int kAwakenPlaces = 2;
}  // namespace

bool EquipStepService::serves(std::uint32_t cmd) { return cmd == game_cmd::CEquipmentUpgrade || cmd == game_cmd::CEquipmentWakeup; }

bool EquipStepService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CEquipmentUpgrade)
    step<pro_equip::CEquipmentUpgrade, pro_equip::SEquipmentUpgrade>(body, game_cmd::SEquipmentUpgrade, true, send);
  else if (cmd == game_cmd::CEquipmentWakeup)
    step<pro_equip::CEquipmentWakeup, pro_equip::SEquipmentWakeup>(body, game_cmd::SEquipmentWakeup, false, send);
  else
    return false;
  return true;
}

// rankUp selects the level field, the table, the material kind and the number of places; the rest
// is common to both requests.
template <class Request, class Reply>
void EquipStepService::step(std::string_view body, std::uint32_t replyCmd, bool rankUp, const Send& send) {
  Request msg;
  Reply reply;
  auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(replyCmd, &reply);
  };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) return refuse(error_message::ERROR_REQ_ID);
  pro_formation::EquipInfo* equip = lineup_.equipOf(msg.formation_slot(), msg.equip_type());
  if (equip == nullptr) return refuse(error_message::NOT_FIND_EQUIP);
  // The row of the level to reach holds the cost: a piece of grade 3 pays by row 4 and ends at
  // grade 4.
  const int level = rankUp ? equip->grade() : equip->wakeup_level();
  // The kind's rows are its steps: past its last one the piece is at its top.
  const auto* row = rankUp ? tables_->rankUp(equip->equip_type(), level + 1) : tables_->awaken(equip->equip_type(), level + 1);
  if (row == nullptr) return refuse(error_message::EQUIP_LEVEL_MAX);
  const std::int64_t gold = GrowthTables::integer(*row, "need_money");
  // A row may price a step at nothing: that step is free, not a table fault.
  if (gold < 0) return refuse(error_message::CONFIG_ERROR);
  if (gold > goods_.count(PlayerGoods::kItem, kGoldItem)) return refuse(error_message::GOLD_NOTENOUGH);
  // Rank-up materials are counted under their own kind of goods, while awakening uses ordinary
  // items, so the same id means different stock in each.
  const int kind = rankUp ? PlayerGoods::kEquipUp : PlayerGoods::kItem;
  std::vector<std::pair<std::int64_t, std::int64_t>> materials;
  for (int place = 1; place <= (rankUp ? kRankUpPlaces : kAwakenPlaces); ++place) {
    const std::int64_t id = GrowthTables::integer(*row, ("material_id_" + std::to_string(place)).c_str());
    const std::int64_t need = GrowthTables::integer(*row, ("material_num_" + std::to_string(place)).c_str());
    // A place without an id or an amount is unused and costs nothing.
    if (id == 0 || need <= 0) continue;
    // Materials are only noted here and taken after the loop; taking them at once would lose the
    // first ones if a later place fell short.
    if (goods_.count(kind, id) < need) return refuse(error_message::PROP_NOTENOUGH);
    materials.emplace_back(id, need);
  }
  for (const auto& [id, need] : materials) goods_.add(kind, id, -need, send);
  if (gold > 0) goods_.add(PlayerGoods::kItem, kGoldItem, -gold, send);
  // The piece is changed in place through the lineup's pointer, and this must come before
  // restateSlot and the copy into the reply for both to carry the new level.
  if (rankUp) equip->set_grade(level + 1);
  else equip->set_wakeup_level(level + 1);
  lineup_.restateSlot(msg.formation_slot(), send);
  reply.set_ret(error_message::SUCCESS);
  *reply.mutable_new_equip_info() = *equip;
  send(replyCmd, &reply);
}

}  // namespace devserver
