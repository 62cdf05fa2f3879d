/*
 * Looks up the installed servant services anew on each call, so nothing here holds on to a model
 * that has been replaced. The number reads answer 0 while there is no model. guideStep alone
 * changes state: it advances the player's tutorial step and reports it.
 */
#include "app/screens/hero/ServantReads.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace app::ServantReads {

DyDataManager* model() { return ServantServices::current().data; }

const ConfigData* config() { return ServantServices::current().config; }

HeroData* servant(std::int64_t staticId) {
  DyDataManager* data = model();
  return data ? ServantIndex::servant(*data, staticId) : nullptr;
}

int playerLevel() {
  DyDataManager* data = model();
  return data ? data->roleData().player_info().level : 0;
}

std::int64_t playerGold() {
  DyDataManager* data = model();
  return data ? data->roleData().player_info().gold : 0;
}

std::int64_t playerDiamond() {
  DyDataManager* data = model();
  return data ? data->roleData().player_info().diamond : 0;
}

std::int64_t held(Define::Item_Type kind, std::int64_t id) {
  DyDataManager* data = model();
  return data ? data->bagData().itemNum(id, kind) : 0;
}

const std::string& heroText(std::string_view key) { return kitText("heroui", key); }

void guideStep(engine::Node* target, int step, std::function<void()> then) {
  DyDataManager* data = model();
  // Nothing happens unless the model, the target and the kit's showGuide hook exist and the player
  // stands exactly at this step, so callers may call it on each event.
  if (data == nullptr || target == nullptr || data->roleData().player_info().guide != step || !uiKit().showGuide) return;
  // The model is captured as a plain pointer and must outlive the pointer shown on screen.
  uiKit().showGuide(*target, step, [data, step, then = std::move(then)] {
    // The step rises before the event goes out, so listeners compare with the new value: after
    // step 67 they read 68 and do not show the same pointer again. The server is told the finished
    // step, 67.
    data->roleData().player_info().guide = step + 1;
    pro_player::CGuideCount done;
    done.set_guide(step);
    kitSend(game_cmd::CGuideCount, done, false);
    if (then) then();
    kitEvent(QelEvent::updateGuide);
  });
}

}  // namespace app::ServantReads
