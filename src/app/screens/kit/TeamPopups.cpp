/*
 * Builds four team popups: one moves pets between battle places, one picks a treasure to wear, one
 * lists a pet's attributes and one shows its bonds. They read the shared data model and fill named
 * nodes of their layouts. The formation popup works on its own copy and sends it only on
 * confirmation, while the treasure popup sends a choice as soon as a row is pressed. Rows of the
 * scrolling lists are placed from the top of the inner container, so its height must be set before
 * they are added.
 */
#include "app/screens/kit/TeamPopups.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_treasure.pb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kRobLayer = 108;  // navigation id of the treasure robbing screen (UI_ID_RobLayer)
constexpr float kRowStep = 110;
constexpr float kPopupColumnX = 250;

engine::NodePtr sharedPopupNode(engine::Node* node) { return node ? node->shared_from_this() : nullptr; }

std::string modelPicture(std::int64_t iconId) { return "UI/icon/lihui/" + std::to_string(iconId) + ".png"; }

// Whole values lose the decimal part: 12 gives "12" and 12.5 gives "12.5".
std::string number(double value) {
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  return fillText("%.1f", {value});
}
}  // namespace

// ---------------------------------------------------------------------------------------------

std::shared_ptr<FormationLayer> FormationLayer::open() { return UILayer::show<FormationLayer>(); }

// Copies the formation into `data_`, indexed by battle place, so that dragging changes nothing in
// the model. Slots without a pet or with a place outside 1 to 6 are not copied.
FormationLayer::FormationLayer() {
  setName("FormationLayer");
  buildLayout("buzhentu/zhenxing");
  if (DyDataManager* model = kitModel()) {
    for (const auto& [position, slot] : model->teamFormationData().data) {
      if (slot.battle_position < 1 || slot.battle_position > 6 || slot.hero_unique_id == 0) continue;
      const HeroData* pet = model->dyHero().getHero(slot.hero_unique_id);
      data_[slot.battle_position] = {position, slot.hero_unique_id, pet ? kitRow("st_hero", pet->id).integer("icon_id") : 0};
    }
  }
  for (int place = 1; place <= 6; ++place) drawPlace(place);
  onRelease(uimap_.find("Button_yes"), true, [this] {
    // Saving comes before closing; the other button only closes, which drops the edited copy.
    SaveData();
    close();
  });
  onRelease(uimap_.find("Button_no"), true, [this] { close(); });
}

void FormationLayer::onEnter() {
  UILayer::onEnter();
  engine::TouchHandlers handlers;
  handlers.swallow = true;
  // When nothing can be lifted this returns false and `armIndex_` stays 0, so no drag begins.
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) { return lift(touch.location); };
  handlers.ended = [this](const engine::Touch& touch, engine::EventControl&) { drop(touch.location); };
  handlers.cancelled = [this](const engine::Touch&, engine::EventControl&) {
    // A cancelled drag changes no data; redrawing brings back the model that lift hid.
    drawPlace(armIndex_);
    armIndex_ = 0;
  };
  touches_ = engine::eventDispatcher().addTouch(-10, std::move(handlers));
}

void FormationLayer::onExit() {
  // The handlers capture `this`, so their registration is given up as the layer leaves the screen.
  touches_ = {};
  UILayer::onExit();
}

void FormationLayer::drawPlace(int place) {
  // Callers may pass 0 for "no place", as drop does after a miss; it is ignored here.
  if (place < 1 || place > 6) return;
  const std::string name = "Image_model_" + std::to_string(place);
  const Entry& entry = data_[place];
  cell::setVisible(uimap_, name, entry.hero_unique_id != 0);
  if (entry.hero_unique_id != 0) cell::setImage(uimap_, name, modelPicture(entry.icon_id));
  cell::setText(uimap_, "Text_name_" + std::to_string(place),
                entry.hero_unique_id != 0 ? kitPetName(kitModel()->dyHero().getHero(entry.hero_unique_id)->id) : "");
}

// Gives the place under the point, or 0 for none. The main place counts as a miss too, so its pet
// can neither be lifted nor be swapped out by a drop; `report` tells the player why.
int FormationLayer::hitPlace(engine::Vec2 point, bool report) const {
  for (int place = 1; place <= 6; ++place) {
    const engine::Node* panel = uimap_.find("Panel_jinglin_" + std::to_string(place));
    if (panel == nullptr || !checkBtnHit(point, *panel)) continue;
    if (place == kMainPlace) {
      if (report) MoveMessage::show(kitText("longDes", "MainUserNotMove"));
      return 0;
    }
    return place;
  }
  return 0;
}

bool FormationLayer::lift(engine::Vec2 point) {
  const int place = hitPlace(point, true);
  // An empty place cannot be lifted, although it can receive a drop.
  if (place == 0 || data_[place].hero_unique_id == 0) return false;
  armIndex_ = place;
  // Only the picture is hidden; the entry stays in its place until the drop.
  cell::setVisible(uimap_, "Image_model_" + std::to_string(place), false);
  return true;
}

void FormationLayer::drop(engine::Vec2 point) {
  if (armIndex_ == 0) return;
  const int place = hitPlace(point, true);
  // A drop on place 5 of the pet lifted from 2 swaps both entries, and an empty target simply
  // leaves 2 empty. A miss swaps nothing, and the redraw below shows the pet at its old place
  // again.
  if (place != 0) changeFormationData(place, armIndex_);
  drawPlace(armIndex_);
  drawPlace(place);
  armIndex_ = 0;
}

// Whole entries are swapped, so the team position travels with its pet while the array index
// remains the battle place.
void FormationLayer::changeFormationData(int a, int b) { std::swap(data_[a], data_[b]); }

void FormationLayer::SaveData() {
  DyDataManager* model = kitModel();
  if (!model) return;
  TeamFormationData& team = model->teamFormationData();
  // Pending changes are cleared first, so the team data holds just the pairs recorded by this
  // save.
  team.ClearChangeFormationData();
  pro_formation::CSaveBattleFormationData msg;
  for (int place = 1; place <= 6; ++place) {
    // Position 0 marks a place without a team slot, which has nothing to report.
    if (data_[place].position == 0) continue;
    auto* pair = msg.add_data();
    // The index is the new battle place and the entry holds the team position: the pet of position
    // 3 moved to place 5 is sent as 5 and 3. The same pair is noted in the team data.
    pair->set_battle_position(place);
    pair->set_position(data_[place].position);
    team.OnSaveFormationData({place, data_[place].position});
  }
  kitSend(game_cmd::CSaveBattleFormationData, msg, true);
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<ChangeBaojuLayer> ChangeBaojuLayer::open() { return UILayer::show<ChangeBaojuLayer>(); }

ChangeBaojuLayer::ChangeBaojuLayer() {
  setName("ChangeBaojuLayer");
  buildLayout("buzhentu/baoju/wear");
  // The kind of treasure is fixed at construction and later serves both as the list's filter and
  // as the type in the equip message.
  if (DyDataManager* model = kitModel()) kind_ = model->teamFormationData().nCurSeleTreasure;
  onRelease(uimap_.find("Button_no"), true, [this] { close(); });
  onRelease(uimap_.find("Button_go"), true, [] { kitDirectlyGoto(kRobLayer); });
  // Ticked before the listener is attached, so this cannot ask for a list that onEnter has not
  // filled yet.
  uimap_.at<engine::CheckBox>("CheckBox_1").setSelected(true);
  uimap_.at<engine::CheckBox>("CheckBox_1").addEventListener(
      [this](engine::CheckBox& box, engine::CheckBoxEvent) { showList(box.isSelected() ? 1 : 2); });
}

void ChangeBaojuLayer::onEnter() {
  UILayer::onEnter();
  DyDataManager* model = kitModel();
  // Both lists are rebuilt on each entry, so treasures gained or equipped since then are
  // reflected.
  free_.clear();
  all_.clear();
  if (model) {
    struct Entry {
      std::int64_t id;
      Row cfg;
    };
    std::vector<Entry> entries;
    for (const auto& [id, treasure] : model->treasureData().state().data) {
      const Row cfg = kitRow("st_treasure", treasure.treasure_id);
      // Treasures without a config row are left out, as are those of another kind.
      if (cfg && cfg.integer("type") == kind_) entries.push_back({id, cfg});
    }
    // Higher quality comes first and the lower config id breaks a tie; equal treasures keep the
    // order of the record, since the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.cfg.integer("quality") != b.cfg.integer("quality")) return a.cfg.integer("quality") > b.cfg.integer("quality");
      if (a.cfg.integer("type") != b.cfg.integer("type")) return a.cfg.integer("type") < b.cfg.integer("type");
      return a.cfg.integer("config_id") < b.cfg.integer("config_id");
    });
    for (const Entry& e : entries) {
      all_.push_back(e.id);
      // Position 0 means no pet wears it. The lookup needs no null check, as the id was just read
      // from the same record.
      if (model->treasureData().getItem(e.id)->position == 0) free_.push_back(e.id);
    }
  }
  showList(shown_);
}

void ChangeBaojuLayer::showList(int which) {
  shown_ = which;
  auto& view = uimap_.at<engine::ScrollView>("ScrollView_cailiao");
  view.innerContainer().removeAllChildren();
  const auto& ids = list(which);
  // The height is a step per row after the first plus 120, and at least 340: one row gives 120 and
  // is raised to 340, five rows give 560.
  view.setInnerContainerSize({view.contentSize().width, std::max(kRowStep * (static_cast<float>(ids.size()) - 1) + 120, 340.0f)});
  view.jumpToTop();
  // One row per frame from the next frame on; a switch of list starts again from the first.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto ticket = std::make_shared<int>(0);
  for (std::size_t i = 0; i < ids.size(); ++i)
    engine::scheduler().once(static_cast<float>(i) / 60.0f, [weak, this, which, i, ids](float) {
      // The weak reference is tested first, so `this` is not touched once the layer is gone. The
      // other two tests drop rows still due from a list that was switched or has changed
      // meanwhile.
      if (weak.lock() && shown_ == which && list(which) == ids) addRow(ids[i], static_cast<int>(i));
    });
}

// Counts the bonds of the currently selected pet that this treasure would activate.
int ChangeBaojuLayer::bondCount(std::int64_t treasureId) const {
  DyDataManager* model = kitModel();
  // Each lookup gives null when the one before it did, so the single check below also covers a
  // missing model or slot.
  const TFData* slot = model ? model->teamFormationData().getCurSelePet() : nullptr;
  const HeroData* pet = slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
  const TreasureRecord* treasure = model ? model->treasureData().getItem(treasureId) : nullptr;
  if (!pet || !treasure) return 0;
  int count = 0;
  for (const Row& row : model->config().list("st_hero_combinationArray", kitRow("st_hero", pet->id).integer("combination_id")))
    if (HeroChecks::isActivationComBaoju(*treasure, row)) ++count;
  return count;
}

void ChangeBaojuLayer::addRow(std::int64_t id, int row) {
  DyDataManager* model = kitModel();
  // Looked up again by id, because the row is built frames after the list was made and the
  // treasure may be gone.
  const TreasureRecord* treasure = model ? model->treasureData().getItem(id) : nullptr;
  if (!treasure) return;
  UiMap cell = UiBuilder::shared().createCellNode("buzhentu/baoju/wear_cailiao");
  if (!cell.root()) return;
  auto& view = uimap_.at<engine::ScrollView>("ScrollView_cailiao");
  // Measured down from the top: in a container 560 high, row 0 sits at 500 and row 4 at 60.
  const float y = view.innerContainerSize().height - 60 - kRowStep * static_cast<float>(row);
  // Starts 100 left of its column and slides into place in a tenth of a second.
  cell.root()->setPosition({kPopupColumnX - 100, y});
  view.innerContainer().addChild(cell.root());
  cell.root()->runAction(engine::MoveTo::create(0.1f, {kPopupColumnX, y}));
  const Row cfg = kitRow("st_treasure", treasure->treasure_id);
  UiMap icon = EquipUIHelper::initWithNode(sharedPopupNode(cell.find("FileNode_1")));
  EquipUIHelper::setBaojuCell(icon, treasure);
  // The row writes the name in its own label, so the icon's copy is hidden.
  cell::setVisible(icon, "Image_shengpin", false);
  cell::setVisible(icon, "Text_name", false);
  std::string name = cfg.text("name");
  // Refinement 3 shows as "+3" after the name; at 0 the suffix, the level text and its picture are
  // all left out.
  if (treasure->refine_level > 0) name += "+" + std::to_string(treasure->refine_level);
  cell::setText(cell, "Text_name_1_N", name);
  cell::setTextColor(cell, "Text_name_1_N", kitQualityColor(cfg.whole("quality")));
  cell::setVisible(cell, "Text_jingliandengji_N", treasure->refine_level > 0);
  cell::setVisible(cell, "Image_leve", treasure->refine_level > 0);
  cell::setText(cell, "Text_jingliandengji_N", fillText(kitText("DEC", "refineX_j"), {static_cast<long long>(treasure->refine_level)}));
  const TreasureData& treasures = model->treasureData();
  // A row without attribute ids names attack and its percentage, the kinds every treasure grows.
  const auto attrName = [&](const char* column, int fallback) {
    const auto id = cfg.integer(column);
    return kitText("Attr_Name", std::to_string(id != 0 ? id : fallback));
  };
  // The base value and the part from refinement are added into one figure.
  cell::setText(cell, "Text_level_1_N", attrName("attr_id_1", 1) + ":" + number(treasures.getAttack(id) + treasures.getRefineAttack(id)));
  cell::setText(cell, "Text_gongji_N",
                attrName("attr_id_2", 4) + ":" + number(treasures.getGrowth(id) + treasures.getRefineGrowth(id)) + "%");
  const int bonds = bondCount(id);
  cell::setVisible(cell, "Text_jiban_N", bonds > 0);
  cell::setText(cell, "Text_jiban_N", fillText(kitText("public", "cur_Can_activated_x"), {static_cast<long long>(bonds)}));
  // With a treasure already worn in the selected slot the text changes to the replace wording;
  // otherwise the layout's own stays.
  if (model->teamFormationData().getCurSeleTreasure().first) cell::setText(cell, "Text_select", kitText("public", "replace"));
  // A treasure worn by some pet can be listed but not chosen.
  cell::setVisible(cell, "Button_select", treasure->position == 0);
  // Captures the id, not the record pointer, which might no longer be valid when the button is
  // pressed.
  onRelease(cell.find("Button_select"), true, [this, id] {
    OnChange(id);
    close();
  });
  // The tutorial's treasure step ends the tutorial on the client without a save.
  constexpr std::int64_t kGuideFirstTreasure = 181;
  // Only the first row is pointed at, so the guide is shown once per list fill.
  if (row == 0 && model->roleData().player_info().guide == kGuideFirstTreasure)
    NewGuildeLayer::show(cell.find("Button_select"), [this, id] {
      // Holds the layer until the callback ends, since close() may release the last other
      // reference.
      auto self = shared_from_this();
      // Reset before the change is sent, so a list drawn afterwards does not show the guide again.
      if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = 0;
      OnChange(id);
      close();
    });
}

// Remembers the chosen id in the model and asks the server to equip it in the selected pet's slot.
// The treasure's own position is not altered here. An id no longer owned sends nothing.
void ChangeBaojuLayer::OnChange(std::int64_t id) {
  DyDataManager* model = kitModel();
  if (!model || !model->treasureData().getItem(id)) return;
  model->treasureData().setCurChangeTreasureID(id);
  pro_treasure::CEquipTreasure msg;
  msg.set_treasure_unique_id(id);
  msg.set_position(model->teamFormationData().nCurSelePet);
  msg.set_type(kind_);
  kitSend(game_cmd::CEquipTreasure, msg, true);
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<PetShowAllAttrLayer> PetShowAllAttrLayer::open(std::int64_t petId) {
  return UILayer::show<PetShowAllAttrLayer>(petId);
}

PetShowAllAttrLayer::PetShowAllAttrLayer(std::int64_t petId) {
  setName("PetShowAllAttrLayer");
  buildLayout("buzhentu/morlmon_leve/shuxing");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  DyDataManager* model = kitModel();
  const HeroData* pet = model ? model->dyHero().getHero(petId) : nullptr;
  // Ids 1 to 6 fill the basic labels and 7 to 22 the advanced ones. Without the pet every value is
  // 0, so the labels still get their names.
  for (int id = 1; id <= 22; ++id) {
    const std::string node = (id <= 6 ? "Text_basis_" : "Text_high_") + std::to_string(id) + "_0_N";
    const double value = pet ? pet->attr.get(id) : 0;
    // Percentages are kept in per mille.
    const bool percent = (id >= 4 && id <= 6) || id >= 7;
    // Ids 1 to 3 are plain numbers and the rest are divided by ten: 125 under id 4 reads "12.5%",
    // 125 under id 1 reads "125".
    cell::setText(uimap_, node, kitText("Attr_Name", std::to_string(id)) + "：" + (percent ? number(value / 10) + "%" : number(value)));
  }
  openEffect();
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<PetCombinationDetailedLayer> PetCombinationDetailedLayer::open(std::int64_t petId) {
  return UILayer::show<PetCombinationDetailedLayer>(petId);
}

namespace {

// Places 6 and 7 of a bond row hold an equipment, treasure or ball cell in the place of the head
// the row's layout gives them.
UiMap gearCell(UiMap& row, int place, Define::Item_Type kind) {
  engine::Node* icon = row.find("FileNode_icon_" + std::to_string(place));
  if (!icon) return {};
  UiMap gear = EquipUIHelper::createOneCell(kind);
  // Checked before the head is removed, so a cell that cannot be made leaves the row as it was.
  // Callers recognise the failure by the empty root.
  if (!gear.root()) return {};
  icon->removeAllChildren();
  icon->addChild(gear.root());
  // The row's places are all hidden before this runs, so the one used must be shown again.
  icon->setVisible(true);
  return gear;
}

// Bonds of types 2 to 9 ask for the equipment of the pet's place (place 6), its treasures or its
// ball (place 7); the cell shows what the bond asks for, greyed until the bond is met.
void fillGearPlace(UiMap& row, const HeroData& pet, const Row& bond, bool met) {
  DyDataManager* model = kitModel();
  const auto type = bond.integer("type");
  const int first = bond.whole("condition1");
  const int second = bond.whole("condition2");
  UiMap gear;
  if (type >= 2 && type <= 4) {
    const TFData* slot = model->teamFormationData().getData(pet.position);
    // Remains a default entry when the pet wears nothing of the asked kind, and the cell is then
    // drawn from those defaults.
    EquipEntry worn;
    if (slot)
      for (const EquipEntry& entry : slot->equip_info)
        if (entry.equip_type == first) worn = entry;
    gear = gearCell(row, 6, Define::Item_Type::EQUIP);
    if (!gear.root()) return;
    // `second` is the level the bond asks for under type 2, the grade under 3 and the awakening
    // level under 4. The two other figures come from the worn piece, so type 3 with 5 draws grade
    // 5 at the worn level.
    EquipUIHelper::setEquipCell_YF(gear, first, type == 2 ? second : worn.level, type == 3 ? second : worn.grade,
                                   type == 4 ? second : worn.wakeup_level);
  } else if (type >= 5 && type <= 7) {
    gear = gearCell(row, 7, Define::Item_Type::TREASURE);
    if (!gear.root()) return;
    if (type == 5) {
      // Type 5 names the treasure itself in condition1, so no worn one is looked up.
      EquipUIHelper::setBaojuCell_YF(gear, 0, bond.integer("condition1"));
    } else {
      // For types 6 and 7 condition1 selects which worn treasure to look at, while condition3
      // names the one drawn. Type 6 shows the level asked for, type 7 the worn one's level, or 0
      // when nothing is worn.
      const TreasureRecord* worn = HeroChecks(*model).wornTreasure(pet.position, first);
      const int level = type == 6 ? second : worn ? worn->level : 0;
      EquipUIHelper::setBaojuCell_YF(gear, level, bond.integer("condition3"));
    }
  } else if (type == 8 || type == 9) {
    // Without a ball there is no picture to draw, so the place stays hidden.
    if (!pet.morlball_info || pet.morlball_info->morlball_id == 0) return;
    // A ball's bond form is drawn in a treasure cell.
    gear = gearCell(row, 7, Define::Item_Type::TREASURE);
    if (!gear.root()) return;
    // Type 8 shows the level asked for and type 9 the ball's present level.
    EquipUIHelper::setBallCell_YF(gear, type == 8 ? first : pet.morlball_info->level, pet.morlball_info->morlball_id);
  } else {
    // Pet bonds use no gear place, so places 6 and 7 stay hidden for them.
    return;
  }
  EquipUIHelper::setMask(gear, !met);
}

}  // namespace

PetCombinationDetailedLayer::PetCombinationDetailedLayer(std::int64_t petId) {
  setName("PetCombinationDetailedLayer");
  buildLayout("buzhentu/morlmon_leve/morlmon_jiban");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  DyDataManager* model = kitModel();
  const HeroData* pet = model ? model->dyHero().getHero(petId) : nullptr;
  auto& view = uimap_.at<engine::ScrollView>("ScrollView_2");
  // Cleared before the pet is checked, so an unknown pet leaves an empty list rather than the
  // layout's own children.
  view.innerContainer().removeAllChildren();
  if (!pet) return;
  const auto rows = model->config().list("st_hero_combinationArray", kitRow("st_hero", pet->id).integer("combination_id"));
  // Each bond takes 150, but the container is at least as high as the view, so a short list still
  // starts at the top.
  const float height = std::max(150.0f * static_cast<float>(rows.size()), view.contentSize().height);
  view.setInnerContainerSize({view.contentSize().width, height});
  const HeroChecks checks(*model);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& bond = rows[k];
    const bool met = checks.isActivationComShown(*pet, bond);
    // Stored even if the row's layout cannot be made, so that index k keeps meaning bond k.
    met_.push_back(met);
    UiMap row = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_jiban");
    if (!row.root()) continue;
    // Rows are centred in their 150 strip: with a height of 600 they sit at 525, 375, 225 and 75.
    row.root()->setPosition({view.contentSize().width / 2, height - 75 - 150 * static_cast<float>(k)});
    view.innerContainer().addChild(row.root());
    const engine::Color3B colour = met ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 255, 255};
    cell::setText(row, "Text_jiban_name", bond.text("name"));
    cell::setText(row, "Text_shuoming", bond.text("desc"));
    cell::setTextColor(row, "Text_jiban_name", colour);
    cell::setTextColor(row, "Text_shuoming", colour);
    cell::setText(row, "Text_state", kitText("Formation", met ? "Met" : "NotMet"));
    for (int place = 1; place <= 7; ++place)
      if (engine::Node* icon = row.find("FileNode_icon_" + std::to_string(place))) icon->setVisible(false);
    // Place 1 shows the pet itself; a pet bond shows its other pets, greyed when not in the lineup.
    std::vector<std::int64_t> pets{pet->id};
    // A zero condition is unused, and the pet's own id is skipped so that it does not appear
    // twice.
    if (bond.integer("type") == 1)
      for (const char* column : {"condition1", "condition2", "condition3", "condition4"})
        if (const auto id = bond.integer(column); id != 0 && id != pet->id) pets.push_back(id);
    // The pet and up to four partners fill five places; the index starts at 0 while the node names
    // start at 1.
    for (std::size_t place = 0; place < pets.size() && place < 5; ++place) {
      engine::Node* icon = row.find("FileNode_icon_" + std::to_string(place + 1));
      if (!icon) continue;
      icon->setVisible(true);
      UiMap head = HeadUIHelper::initWithNode(icon->shared_from_this());
      HeadUIHelper::setStaticCell(head, pets[place]);
      // The pet itself is not greyed, even when it is outside the lineup.
      cell::setVisible(head, "Image_huidi", place > 0 && !model->teamFormationData().isHavePetInTeam(pets[place]));
      if (place > 0) {
        // Copied for the handler, because the vector ends with this pass of the loop.
        const std::int64_t shown = pets[place];
        onRelease(head.find("Image_touxiang"), true, [shown] {
          if (uiKit().openGetWay) uiKit().openGetWay(shown, static_cast<int>(Define::Item_Type::PET));
        });
      }
    }
    // Must follow the hiding of all seven places above, or the gear cell it shows would be hidden
    // again.
    fillGearPlace(row, *pet, bond, met);
  }
  view.jumpToTop();
  openEffect();
}

}  // namespace app
