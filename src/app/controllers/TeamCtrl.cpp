/*
 * Keeps the lineup slots, the heroes' positions and the slots' equipment in step with the server's
 * messages. init() registers one handler per message, and those whose message carries a result
 * code hand it to failed() first, so a refusal stores nothing. Changed slots go through
 * placeSlots(), which writes the formation record and the hero record together. Events are
 * dispatched after the records hold the new state.
 */
#include "app/controllers/TeamCtrl.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_formation.pb.h"

namespace app {

// Defined here and not in the header because only the handlers below instantiate it; a call from
// another source file would not link.
template <class List>
void TeamCtrl::placeSlots(const List& slots) {
  for (const auto& slot : slots) {
    context_.data.teamFormationData().setTeamFormationData(toProtoFormation(slot));
    context_.data.dyHero().updataPosition(slot.hero_unique_id(), slot.position());
  }
}

// True tells the caller to stop. The result does not depend on the hook, so a refusal without
// showError set is still a refusal.
bool TeamCtrl::failed(int ret) {
  if (ret == error_message::SUCCESS) return false;
  if (context_.hooks.showError) context_.hooks.showError(ret);
  return true;
}

void TeamCtrl::init() {
  TeamFormationData& team = context_.data.teamFormationData();
  handlers_.on<pro_formation::SFormationData>(game_cmd::SFormationData, [&team](const pro_formation::SFormationData* msg) {
    // The message brings a full lineup, so the old one goes first; a null message therefore leaves
    // it empty.
    team.reset();
    if (!msg) return;
    for (const auto& slot : msg->data()) team.setTeamFormationData(toProtoFormation(slot));
  });
  handlers_.on<pro_formation::SFormationChange>(game_cmd::SFormationChange,
                                                [this](const pro_formation::SFormationChange* msg) {
                                                  if (msg) placeSlots(msg->data());
                                                });
  handlers_.on<pro_formation::SSaveFormation>(game_cmd::SSaveFormation, [this, &team](const pro_formation::SSaveFormation* msg) {
    const auto& m = msg ? *msg : pro_formation::SSaveFormation::default_instance();
    if (failed(m.ret())) return;
    placeSlots(m.data());
    // The pet that was swapped out is idle before anyone hears of the change.
    context_.data.dyHero().updataPosition(m.old_hero_unique_id(), 0);
    context_.events.DispichEvent(QelEvent::changeTeam);
    if (context_.hooks.bondTipOrPowerGain) context_.hooks.bondTipOrPowerGain(team.upperPet_id);
    context_.events.DispichEvent(QelEvent::RedDot);
  });
  handlers_.on<pro_formation::SSaveBattleFormationData>(
      game_cmd::SSaveBattleFormationData, [this, &team](const pro_formation::SSaveBattleFormationData* msg) {
        // Only the result code is read from this reply, so a null message counts as success.
        if (failed(msg ? msg->ret() : error_message::SUCCESS)) return;
        if (context_.hooks.toast) context_.hooks.toast(context_.language.text("Formation", "Formation_successful"));
        team.OnFormationSuccessful();
      });
  handlers_.on<pro_equip::SNewEquipChange>(game_cmd::SNewEquipChange, [this, &team](const pro_equip::SNewEquipChange* msg) {
    const auto& m = msg ? *msg : pro_equip::SNewEquipChange::default_instance();
    if (failed(m.ret())) return;
    // A push names the slot it changed; the selected slot may be another one by now.
    if (m.has_data() && m.has_position()) {
      team.setNewEquipInfoAt(m.position(), toEquipEntry(m.data()));
    } else if (m.has_data()) {
      team.setNewEquipInfo(toEquipEntry(m.data()));
    }
    // Fires for every accepted reply, even one without equipment data.
    context_.events.DispichEvent(QelEvent::NewEquipChange);
  });
}

}  // namespace app
