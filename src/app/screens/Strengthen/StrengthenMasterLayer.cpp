/*
 * Fills the master bonus popup for the selected lineup slot and turns a tap on a piece into a jump
 * to the tab that grows it. The constructor wires the buttons and notes whether the slot has its
 * pieces and both treasures; select then redraws texts and cells for one kind from 1 to 5. Kinds 1
 * to 3 concern the four equipment pieces, kinds 4 and 5 the two treasures. Levels, bonuses and
 * progress come from a MasterRules object built anew for each draw, so no result is carried from
 * one tab to the next.
 */
#include "app/screens/Strengthen/StrengthenMasterLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/Strengthen/MasterRules.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"

#include <cmath>
#include <string>

namespace app {

namespace {
// Indexed by kind, which starts at 1, so entry 0 is a filler. updateDes checks that the kind is 1
// to 5 before it reads these tables.
const char* const kLevelTexts[6] = {"", "QH_x_Master_e", "SJ_x_Master_e", "JX_x_Master_e", "SJ_x_Master_BJ", "JL_x_Master_BJ"};
const char* const kCaptions[6] = {"", "process_e_QH", "process_e_SJ", "process_e_JX", "process_t_SJ", "process_t_JL"};
// The number put into the sentence shown at master level 0: 10 for kind 1, 5 for kind 4.
constexpr int kFirstRequirement[6] = {0, 10, 1, 1, 5, 2};

// Bonus labels per kind; the third row is the enhance kind's alone.
std::vector<const char*> labels(int kind) {
  // The position is the bonus number minus one, because updateDes pairs rows[r - 1] with the bonus
  // number r. A reordered list would put a label on the wrong value.
  if (kind == 1) return {"attack_bonus", "def_bonus", "hp_bonus"};
  if (kind == 2 || kind == 3) return {"Damage_increased", "immune_increased"};
  return {"def", "def_bonus"};
}

const TFData* slot() {
  DyDataManager* model = kitModel();
  return model ? model->teamFormationData().getCurSelePet() : nullptr;
}
}  // namespace

std::shared_ptr<StrengthenMasterLayer> StrengthenMasterLayer::open(int kind) { return UILayer::show<StrengthenMasterLayer>(kind); }

StrengthenMasterLayer::StrengthenMasterLayer(int kind) : kind_(kind) {
  setName("StrengthenMasterLayer");
  buildLayout("buzhentu/Equip_master/Equip_master");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  const TFData* s = slot();
  // An id of 0 is an empty treasure place. One treasure alone is not enough: tabs 4 and 5 then
  // answer a tap with a message.
  bothTreasures_ = s && s->atk_treasure_unique_id != 0 && s->def_treasure_unique_id != 0;
  pieces_ = s && s->equip_info.size() >= 4;
  for (int k = 1; k <= 5; ++k) {
    const bool treasureTab = k >= 4;
    cell::setVisible(uimap_, "Image_nohave_" + std::to_string(k), treasureTab && !bothTreasures_);
    onRelease(uimap_.find("Button_tab_" + std::to_string(k)), true, [this, k, treasureTab] {
      if (treasureTab && !bothTreasures_) return MoveMessage::show(kitText("longDes", "not_have_Treasure"));
      // Only a real change of tab makes the sound; tapping the current tab still redraws it.
      if (k != kind_) kitSound("Effect_qieye");
      select(k);
    });
  }
  for (int i = 1; i <= 4; ++i)
    onRelease(uimap_.find("FileNode_equip_" + std::to_string(i)), true, [this, i] {
      DyDataManager* model = kitModel();
      const int target = MasterRules::gotoType(kind_);
      // Read at the time of the tap, because the same cells stand for equipment on tabs 1 to 3 and
      // for treasures on tabs 4 and 5.
      const bool has = kind_ <= 3 ? pieces_ : bothTreasures_;
      if (!model || target == 0 || !has) return;
      // The tapped place is stored before the jump, since the jump itself carries nothing but the
      // target.
      if (kind_ <= 3) model->teamFormationData().nCurSeleEquip = i;
      else model->teamFormationData().nCurSeleTreasure = i;
      kitDirectlyGoto(target);
    });
  select(kind);
  openEffect();
}

void StrengthenMasterLayer::select(int kind) {
  kind_ = kind;
  for (int k = 1; k <= 5; ++k) cell::setVisible(uimap_, "Image_tab_sele_" + std::to_string(k), k == kind_);
  updateDes();
  updataIcon();
}

void StrengthenMasterLayer::updateDes() {
  DyDataManager* model = kitModel();
  if (!model || kind_ < 1 || kind_ > 5) return;
  const MasterRules rules(*model);
  const MasterRules::Summary s = rules.summary(kind_);
  const std::string levelText = kitText("DEC", kLevelTexts[kind_]);
  cell::setText(uimap_, "Text_title_N", fillText(levelText, {static_cast<long long>(s.level)}));
  cell::setText(uimap_, "Text_cur_level_N", fillText(levelText, {static_cast<long long>(s.level)}));
  cell::setText(uimap_, "Text_process_N", kitText("DEC", kCaptions[kind_]));
  cell::setVisible(uimap_, "Node_cur", s.level > 0);
  // Level 0 has no current bonus, so this sentence with the first requirement takes its place.
  cell::setVisible(uimap_, "Text_leve0_N", s.level == 0);
  cell::setText(uimap_, "Text_leve0_N", fillText(kitText("DEC", "all_StrengthenEX_x"), {static_cast<long long>(kFirstRequirement[kind_])}));
  const auto rows = labels(kind_);
  for (int r = 1; r <= 3; ++r) {
    const bool used = r <= static_cast<int>(rows.size());
    const std::string cur = "Text_cur_attr_" + std::to_string(r) + "_N";
    const std::string next = "Text_next_attr_" + std::to_string(r) + "_N";
    cell::setVisible(uimap_, cur, used && s.level > 0);
    cell::setVisible(uimap_, next, used);
    // Must come before the texts: most kinds have two labels, and rows[2] would then lie past the
    // end.
    if (!used) continue;
    cell::setText(uimap_, cur, kitText("DEC", rows[r - 1]) + MasterRules::bonusText(rules.bonus(s.level, kind_, r), kind_, r));
    cell::setText(uimap_, next, kitText("DEC", rows[r - 1]) + MasterRules::bonusText(rules.bonus(s.level + 1, kind_, r), kind_, r));
  }
  cell::setVisible(uimap_, "Text_levemax_N", s.atCap);
  cell::setVisible(uimap_, "Node_next", !s.atCap);
  cell::setText(uimap_, "Text_xuqiu_N", fillText(kitText("DEC", "all_Strengthen_x"), {static_cast<long long>(s.requirement)}));
  cell::setText(uimap_, "Text_next_level_N", fillText(levelText, {static_cast<long long>(s.level + 1)}));
}

void StrengthenMasterLayer::updataIcon() {
  DyDataManager* model = kitModel();
  const TFData* s = slot();
  const MasterRules rules(*model);
  const auto values = model ? rules.values(kind_) : std::vector<int>{};
  const int limit = model ? rules.summary(kind_).limit() : 0;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "FileNode_equip_" + std::to_string(i);
    engine::Node* node = uimap_.find(name);
    // Treasure kinds use cells 1 and 2; the other two are hidden and skipped.
    const bool shownCell = kind_ <= 3 || i <= 2;
    if (node) node->setVisible(shownCell);
    if (!node || !shownCell) continue;
    UiMap cellMap = EquipUIHelper::initWithNode(node->shared_from_this());
    if (kind_ <= 3) {
      // Matched by equip_type and not by position in the list. A kind the slot lacks leaves the
      // entry null, and the cell is drawn from that.
      const EquipEntry* entry = nullptr;
      if (s)
        for (const EquipEntry& e : s->equip_info)
          if (e.equip_type == i) entry = &e;
      EquipUIHelper::setEquipCell(cellMap, entry, true);
    } else {
      // Cell 1 is the attack treasure and cell 2 the defence one. An id of 0 skips the lookup.
      const std::int64_t id = !s ? 0 : i == 1 ? s->atk_treasure_unique_id : s->def_treasure_unique_id;
      EquipUIHelper::setBaojuCell(cellMap, id && model ? model->treasureData().getItem(id) : nullptr);
    }
    // A cell beyond the returned values gets an empty text and an empty bar.
    const bool progress = i <= static_cast<int>(values.size()) && kind_ >= 1 && kind_ <= 5;
    const int value = progress ? values[i - 1] : 0;
    cell::setText(uimap_, "Text_progress_" + std::to_string(i), progress ? std::to_string(value) + "/" + std::to_string(limit) : "");
    // With a limit of 20, a value of 15 fills 75 percent and a value of 30 is held at 100. A limit
    // of 0 gives an empty bar and avoids the division.
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_" + std::to_string(i))))
      bar->setPercent(progress && limit > 0 ? std::min(100.0f, value * 100.0f / static_cast<float>(limit)) : 0);
  }
}

}  // namespace app
