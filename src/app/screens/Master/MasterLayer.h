#pragma once

#include "app/records/hero/DyMaster.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class QelCheckBoxGroup;

// One held master of the earlier hero design (layout "MasterUIall/MasterUIView") with three
// tabs: phase (grade and bonus per career, chips, star-up), skill (the normal skill and the
// master's story) and curse (the five curse skills: choose the one in use, raise the chosen
// one, buy curse marks). Arrows step through the held masters in their sorted order, taken
// once at opening.
//
// The popup checks what it can before sending (each refusal is a toast or an offer and sends
// nothing); the server decides. A success reply changes the record by one step, for the master
// and curse position the request was sent for; a refusal shows its code and changes nothing.
class MasterLayer : public UILayer {
 public:
  static constexpr int TAB_INDEX_PHASE = 1;
  static constexpr int TAB_INDEX_SKILL = 2;
  static constexpr int TAB_INDEX_LZ = 3;
  static constexpr int kCurseSlots = 5;

  // The master should be held; an id that is not shows the first held master.
  explicit MasterLayer(int masterId);

  int masterId() const { return master_id; }
  int masterIndex() const { return master_index; }
  int curseSelection() const { return lz_select_index; }
  int tab() const { return tab_; }

  void checkLeftRightBtn();
  void seletct(int tab);
  void updateMaster(int masterId);
  void updataUI();
  void step(int direction);
  // Curse cell i (1 to 5) tapped.
  void selectCurse(int position);
  void upgradeStarTouch();
  void strengthenTouch();
  void changeTouch();
  // The curse upgrade item, from the constant "curse_skill_upgrade_prop".
  static std::int64_t curseItem();

  void onEnter() override;

 private:
  struct Sent {
    int master = 0;
    int position = 0;
  };
  void skillInit();
  void phaseInit();
  void curseInit();
  void skillCheckFunc();
  void phaseCheckFunc();
  void curseCheckFunc();
  void skillStrengthCallback();
  const MasterInfo* shown() const;
  MasterInfo* shownRecord();
  int chipsHeld() const;
  int chipsNeeded(int star) const;

  int master_id = 0;
  std::vector<MasterInfo> masters_array;
  int masters_num = 0;
  int master_index = 1;
  int lz_select_index = 1;
  int tab_ = TAB_INDEX_PHASE;
  UiMap skilluimap, phaseuimap, lzuimap;
  UiMap skillIcon_, curseIcon_;
  std::array<UiMap, kCurseSlots> lz_cells;
  std::shared_ptr<QelCheckBoxGroup> tabs_;
  std::shared_ptr<engine::Node> phaseRedPoint_;
  // What each waiting request was sent for, so its reply changes that record.
  std::optional<Sent> starSent_, upgradeSent_, chooseSent_;
};

// Registers the popup "MasterLayer", whose argument is the id of the master it shows.
void registerMasterViews();

}  // namespace app
