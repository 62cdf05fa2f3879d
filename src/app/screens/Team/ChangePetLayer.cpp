/*
 * Lists the pets that may go into one formation slot and sends the chosen one to the server.
 * listedPets and fillRow both take their answers from PetPickerRules for that slot, and a row's
 * button runs OnChange and then closes the popup. The first row can also carry a tutorial step,
 * which makes the same choice through the same OnChange. The formation itself is not changed here;
 * only the save message goes out and upperPet_id is set.
 */
#include "app/screens/Team/ChangePetLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Team/PetPickerRules.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"

#include <algorithm>

namespace app {

namespace {
// The tutorial's steps on the first row: whether the progress is saved before the choice, and
// the step that follows.
struct PickerGuide {
  std::int64_t step, next;
  bool saveFirst;
};
// A player at step 22 moves to 23 with the progress sent first; at 135 the choice goes out first;
// 213 goes on to 215, skipping 214.
constexpr PickerGuide kPickerGuides[] = {{22, 23, true}, {135, 136, false}, {213, 215, true}};
}  // namespace

std::shared_ptr<ChangePetLayer> ChangePetLayer::open(int slot) { return UILayer::show<ChangePetLayer>(slot); }

ChangePetLayer::ChangePetLayer(int slot) : slot_(slot) { setName("ChangePetLayer"); }

std::vector<std::int64_t> ChangePetLayer::listedPets() {
  DyDataManager* model = kitModel();
  return model ? PetPickerRules(*model).candidates(slot_) : std::vector<std::int64_t>{};
}

// Needs a model, as it is used without a test. The ids come from listedPets, which gives none when
// there is no model.
void ChangePetLayer::fillRow(UiMap& cell, std::int64_t id, int row) {
  DyDataManager* model = kitModel();
  const PetPickerRules rules(*model);
  const int bonds = rules.bondCount(id, slot_);
  cell::setVisible(cell, "Text_jh_yuanfen_N", bonds > 0);
  cell::setText(cell, "Text_jh_yuanfen_N", fillText(kitText("DEC", "ActivationCom"), {static_cast<long long>(bonds)}));
  const std::string partner = rules.partnerName(id, slot_);
  cell::setVisible(cell, "Text_jh_jlq_N", !partner.empty());
  cell::setText(cell, "Text_jh_jlq_N", fillText(kitText("DEC", "ActivationComSkill"), {partner}));
  // A slot that already holds a pet offers to replace it; an empty one offers to send this pet in.
  const bool occupied = model->teamFormationData().getData(slot_) != nullptr;
  cell::setText(cell, "Text_change_1", kitText("public", occupied ? "replace" : "TheBattle"));
  onRelease(cell.find("Button_change_1"), true, [this, id] {
    OnChange(id);
    close();
  });
  if (row == 0) checkGuide(cell.find("Button_change_1"), id);
}

// Shows at most one guide, for the step that equals the player's current one; at any other step
// the row stays an ordinary row.
void ChangePetLayer::checkGuide(engine::Node* button, std::int64_t first) {
  DyDataManager* model = kitModel();
  if (!model) return;
  for (const PickerGuide& guide : kPickerGuides) {
    if (model->roleData().player_info().guide != guide.step) continue;
    NewGuildeLayer::show(button, [this, guide, first] {
      // Runs later, from the guide's callback, so it fetches the model again and carries its own
      // copy of the next step.
      auto setStep = [next = guide.next] {
        if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = next;
      };
      // Holds the layer until the callback ends, since close() may release the last other
      // reference. In both branches sendCurGuideCount runs while the player's guide still has the
      // old step, and setStep follows it.
      auto self = shared_from_this();  // the choice closes the popup
      if (guide.saveFirst) {
        NewGuildeLayer::sendCurGuideCount();
        setStep();
        OnChange(first);
        close();
      } else {
        OnChange(first);
        close();
        NewGuildeLayer::sendCurGuideCount();
        setStep();
      }
    });
    return;
  }
}

void ChangePetLayer::OnChange(std::int64_t id) {
  DyDataManager* model = kitModel();
  if (!model) return;
  pro_formation::CSaveFormation msg;
  msg.set_position(slot_);
  msg.set_hero_unique_id(id);
  kitSend(game_cmd::CSaveFormation, msg, true);
  // The message carries the unique id, while upperPet_id takes the pet's configuration id: slot 3
  // stores it, slot 9 or an unknown pet stores 0.
  const HeroData* pet = model->dyHero().getHero(id);
  // A reinforcement never raises the bond tip.
  model->teamFormationData().upperPet_id = slot_ < 7 && pet ? pet->id : 0;
}

}  // namespace app
