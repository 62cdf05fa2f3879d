#include "app/screens/kit/GrowthPopups.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/NumberText.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsPVPLayer.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace app {
namespace {

using Define::Master;
using Define::streng_type;

std::string n(const char* prefix, int i) { return prefix + std::to_string(i); }

UiMap placedCell(UiMap& map, const char* name) {
  engine::Node* node = map.find(name);
  return node ? createMap(std::shared_ptr<engine::Node>(std::shared_ptr<engine::Node>{}, node)) : UiMap();
}

std::string attrName(int id) {
  return QelInit::isRunning() ? global::Language().item("Attr_Name", id) : std::string();
}

template <class Popup, class... Args>
bool present(Args&&... args) {
  auto popup = std::make_shared<Popup>(std::forward<Args>(args)...);
  return addToRunningScene(popup, popup->defaultZOrder());
}

double* guideStep() {
  DyDataManager* model = kitModel();
  return model ? &model->roleData().player_info().guide : nullptr;
}

const HeroData* selectedPet() {
  DyDataManager* model = kitModel();
  const TFData* slot = model ? model->teamFormationData().getCurSelePet() : nullptr;
  return slot ? model->dyHero().getHero(slot->hero_unique_id) : nullptr;
}

struct MasterTexts {
  streng_type type;
  const char* title;
  std::vector<std::pair<const char*, bool>> rows;  // label, shown with "%"
};

MasterTexts masterTexts(Master kind) {
  switch (kind) {
    case Master::CUR_TYPE_QH:
      return {streng_type::Equip_QH, "QH_x_Master_e", {{"attack_bonus", true}, {"def_bonus", true}, {"hp_bonus", true}}};
    case Master::CUR_TYPE_SJ:
      return {streng_type::Equip_SJ, "SJ_x_Master_e", {{"Damage_increased", true}, {"immune_increased", true}}};
    case Master::CUR_TYPE_JX:
      return {streng_type::Equip_JX, "JX_x_Master_e", {{"Damage_increased", true}, {"immune_increased", true}}};
    case Master::CUR_TYPE_SJ_BJ:
      return {streng_type::Treasure_SJ, "SJ_x_Master_BJ", {{"def", false}, {"def_bonus", true}}};
    case Master::CUR_TYPE_JX_BJ:
      return {streng_type::Treasure_JL, "JL_x_Master_BJ", {{"def", false}, {"def_bonus", true}}};
    default: return {streng_type::Equip_QH, "", {}};
  }
}

}  // namespace

// ---- strengthen master

bool tipsMasterLayer::show() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return false;
  const TeamFormationData& team = model->teamFormationData();
  const int lv = TeamPower(*model).getMasterLv(team.MasterType);
  if (lv <= team.curMasterLv) return false;
  return present<tipsMasterLayer>(team.curMasterLv, lv);
}

double tipsMasterLayer::getAllAttr(streng_type type, int column, int lv) {
  if (lv <= 0) return 0;
  const std::string value = n("attr_value_", column);
  double sum = 0;
  for (int level = 1; level <= lv; ++level) sum += kitDoubleRow("st_enhance_master", level, static_cast<int>(type)).num(value);
  const std::int64_t id = kitDoubleRow("st_enhance_master", lv, static_cast<int>(type)).integer(n("attr_id_", column));
  return id <= 3 ? sum : sum / 10;
}

tipsMasterLayer::tipsMasterLayer(int lv1, int lv2) : NoticePopup("TollgateUIall/tips/tips_master") {
  DyDataManager* model = kitModel();
  const Master kind = model ? model->teamFormationData().MasterType : Master::NO;
  const MasterTexts texts = masterTexts(kind);
  cell::setText(uimap_, "Text_level", fillText(kitText("DEC", texts.title), {static_cast<long long>(lv2)}));
  for (std::size_t i = 0; i < texts.rows.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    const auto& [label, percent] = texts.rows[i];
    const std::string suffix = percent ? "%" : "";
    cell::setText(uimap_, n("Text_attribute_now_", column),
                  kitText("DEC", label) + numberText(getAllAttr(texts.type, column, lv1)) + suffix);
    cell::setText(uimap_, n("Text_attribute_lev_", column),
                  kitText("DEC", label) + numberText(getAllAttr(texts.type, column, lv2)) + suffix);
  }
  const int rows = kind == Master::CUR_TYPE_QH ? 5 : 4;
  // Every row up to `rows` is revealed, but a kind fills fewer: a row without texts keeps its
  // arrow hidden so it does not point from nothing to nothing.
  for (int column = static_cast<int>(texts.rows.size()) + 1; column <= rows; ++column)
    if (engine::Node* arrow = uimap_.find(n("Image_arrow_", column))) arrow->setVisible(false);
  startFrame({"TX_word", "light", "Image_txt", "Node_attribute_%d", rows, rows * kSpaceTime});
}

void tipsMasterLayer::onClose() {
  close();
  if (DyDataManager* model = kitModel()) TeamPower(*model).resetMasterData();
}

// ---- awakening

bool tipsJueXingLayer::show(streng_type kind) { return present<tipsJueXingLayer>(kind); }

tipsJueXingLayer::tipsJueXingLayer(streng_type kind) : NoticePopup("TollgateUIall/tips/tips_juexing"), kind_(kind) {
  if (kind == streng_type::Ball_JX) {
    fillBall();
    // A ball shows its icon and the new awakening's text alone; the layout's before and after
    // cells and attribute rows belong to equipment.
    for (const char* equipmentOnly : {"Node_attribute_1", "Node_attribute_2", "FileNode_icon_1", "FileNode_icon_2"})
      cell::setVisible(uimap_, equipmentOnly, false);
    startFrame({"TX_word", "light", "Image_txt", "Node_attribute_%d", 3, 0.6f, 3});
    return;
  }
  fillEquip();
  cell::setVisible(uimap_, "Node_attribute_3", false);
  startFrame({"TX_word", "light", "Image_txt", "Node_attribute_%d", 2, 0.6f});
}

void tipsJueXingLayer::fillEquip() {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = model ? model->teamFormationData().getCurSeleEquip() : nullptr;
  if (entry == nullptr) return;
  const TeamGrowthCaps caps(*model);
  const auto front = caps.getFrontEquipWakeupAttr();
  const auto now = caps.getCurEquipWakeupAttr();
  cell::setText(uimap_, "Text_attribute_now_1", attrName(front.attrId) + ":" + numberText(front.value));
  cell::setText(uimap_, "Text_attribute_lev_1", attrName(now.attrId) + ":" + numberText(now.value));
  cell::setText(uimap_, "Text_attribute_up_1", "+" + numberText(now.value - front.value));
  const int level = entry->wakeup_level;
  if (level >= 4) {
    const int column = entry->equip_type == 1 ? 3 : 2;
    const Row row = kitDoubleRow("st_equip_wakeup", entry->equip_type, level);
    const Row before = kitDoubleRow("st_equip_wakeup", entry->equip_type, level - 1);
    const std::string name = attrName(row.whole(n("attr_id_", column)));
    const double was = before.num(n("attr_value_", column)) / 10;
    const double is = row.num(n("attr_value_", column)) / 10;
    cell::setText(uimap_, "Text_attribute_now_jiacheng", name + ":" + numberText(was) + "%");
    cell::setText(uimap_, "Text_attribute_lev_jiacheng", name + ":" + numberText(is) + "%");
    cell::setText(uimap_, "Text_attribute_up_1_jiacheng", "+" + numberText(is - was) + "%");
  } else {
    for (const char* text : {"Text_attribute_now_jiacheng", "Text_attribute_lev_jiacheng", "Text_attribute_up_1_jiacheng"})
      cell::setText(uimap_, text, "");
    if (engine::Node* row2 = uimap_.find("Node_attribute_2")) {
      for (const auto& child : row2->children())
        if (child->tag() == 3353) child->setVisible(false);
    }
  }
  UiMap was = placedCell(uimap_, "FileNode_icon_1");
  UiMap is = placedCell(uimap_, "FileNode_icon_2");
  EquipUIHelper::setEquipCell_YF(was, entry->equip_type, entry->level, entry->grade, level - 1);
  EquipUIHelper::setEquipCell_YF(is, entry->equip_type, entry->level, entry->grade, level);
}

void tipsJueXingLayer::fillBall() {
  DyDataManager* model = kitModel();
  const MorlballInfo* ball = model ? model->teamFormationData().getCurSeleBall() : nullptr;
  if (ball == nullptr) return;
  UiMap icon = placedCell(uimap_, "FileNode_icon_3");
  ItemData item{Define::Item_Type::PET_BALL, ball->morlball_id, 1};
  CellHelper::setdata(icon, &item);
  cell::setText(uimap_, "Text_jiesuo",
                kitRow("st_morlball", ball->morlball_id).text(n("wakeup_desc_", ball->wakeup_level)));
}

void tipsJueXingLayer::onClose() {
  const bool equipment = kind_ == streng_type::Equip_JX;
  close();
  if (equipment) tipsMasterLayer::show();
  kitShowPowerGain();
}

// ---- rank-up

bool tipsShengJieLayer::show() { return present<tipsShengJieLayer>(); }

tipsShengJieLayer::tipsShengJieLayer() : NoticePopup("TollgateUIall/tips/tips_shengjie") {
  DyDataManager* model = kitModel();
  const EquipEntry* entry = model ? model->teamFormationData().getCurSeleEquip() : nullptr;
  if (entry != nullptr) {
    const TeamGrowthCaps caps(*model);
    const auto front = caps.getFrontEquipGradeAttr();
    const auto now = caps.getCurEquipGradeAttr();
    cell::setText(uimap_, "Text_level", fillText(kitText("Formation", "EquipPJ_x"), {static_cast<long long>(entry->grade)}));
    cell::setText(uimap_, "Text_attribute_now_1", attrName(front.attrId) + ":" + numberText(front.value));
    cell::setText(uimap_, "Text_attribute_lev_1", attrName(now.attrId) + ":" + numberText(now.value));
    cell::setText(uimap_, "Text_attribute_up_1", numberText(now.value - front.value));
    UiMap was = placedCell(uimap_, "FileNode_icon_1");
    UiMap is = placedCell(uimap_, "FileNode_icon_2");
    EquipUIHelper::setEquipCell_YF(was, entry->equip_type, entry->level, entry->grade - 1, entry->wakeup_level);
    EquipUIHelper::setEquipCell_YF(is, entry->equip_type, entry->level, entry->grade, entry->wakeup_level);
  }
  startFrame({"TX_word", "light", "Image_txt", "Node_shengjie_%d", 3, 0.6f});
}

void tipsShengJieLayer::onClose() {
  close();
  tipsMasterLayer::show();
  if (double* step = guideStep(); step && *step == 100) {
    *step = 101;
    kitEvent(QelEvent::updateGuide);
  }
  kitShowPowerGain();
}

// ---- breakthrough

bool tipsTupoLayer::show() { return present<tipsTupoLayer>(); }

tipsTupoLayer::tipsTupoLayer() : NoticePopup("TollgateUIall/tips/tips_tupo") {
  if (const HeroData* pet = selectedPet()) {
    DyDataManager& model = *kitModel();
    const TeamPower power(model);
    const int b = pet->breakup_level;
    for (int i = 1; i <= 3; ++i) {
      cell::setText(uimap_, n("Text_attribute_now_", i), numberText(power.getPetAttr(pet->hero_id, pet->level, b - 1, i)));
      cell::setText(uimap_, n("Text_attribute_lev_", i), numberText(power.getPetAttr(pet->hero_id, pet->level, b, i)));
    }
    const Row hero = kitRow("st_hero", pet->id);
    const std::string name = kitPetName(pet->id);
    const engine::Color3B colour = kitQualityColor(hero.whole("quality"));
    cell::setText(uimap_, "Text_leve_1", name + "+" + std::to_string(b - 1));
    cell::setText(uimap_, "Text_leve_2", name + "+" + std::to_string(b));
    cell::setTextColor(uimap_, "Text_leve_1", colour);
    cell::setTextColor(uimap_, "Text_leve_2", colour);
    const std::int64_t talent = hero.integer("talent_id");
    const std::int64_t special = talent != 0 ? kitRow("st_hero_talent", talent).integer(n("special", b)) : 0;
    const Row trait = special != 0 ? kitRow("st_hero_special", special) : Row();
    cell::setText(uimap_, "Text_attribute_1", trait ? kitText("unlock", "talent") + trait.text("name") : "");
    cell::setText(uimap_, "Text_attribute_2", trait ? trait.text("desc") : "");
  }
  startFrame({"TX_word", "light", "Image_txt", "Node_attribute_%d", 5, 1.0f});
}

void tipsTupoLayer::onClose() {
  close();
  if (double* step = guideStep(); step && *step == 61) {
    *step = 62;
    kitEnterScene("HomeScene");
  }
  kitShowPowerGain();
}

// ---- bloodline

bool tipsXuetongLayer::show() { return present<tipsXuetongLayer>(); }

tipsXuetongLayer::tipsXuetongLayer() : NoticePopup("TollgateUIall/tips/tips_xuetong") {
  if (const HeroData* pet = selectedPet()) {
    const int level = pet->cultivate_info ? pet->cultivate_info->cultivate_level : 0;
    std::map<std::int64_t, double> before{{4, 0}, {5, 0}, {6, 0}};
    const auto add = [](std::map<std::int64_t, double>& totals, int lv) {
      const Row row = kitRow("st_hero_cultivate", lv);
      for (int c = 1; c <= 3; ++c) totals[row.integer(n("attr_id_", c))] += row.num(n("attr_value_", c));
    };
    for (int lv = 1; lv < level; ++lv) add(before, lv);
    std::map<std::int64_t, double> after = before;
    add(after, level);
    const char* labels[] = {"attack_bonus", "def_bonus", "hp_bonus"};
    for (int i = 1; i <= 3; ++i) {
      const std::string label = kitText("DEC", labels[i - 1]);
      cell::setText(uimap_, n("Text_attribute_now_", i), label + numberText(before[3 + i] / 10) + "%");
      cell::setText(uimap_, n("Text_attribute_lev_", i), label + numberText(after[3 + i] / 10) + "%");
    }
    cell::setText(uimap_, "Text_leve_1", fillText(kitText("DEC", "cultivateLV_X"), {static_cast<long long>(level - 1)}));
    cell::setText(uimap_, "Text_leve_2", fillText(kitText("DEC", "cultivateLV_X"), {static_cast<long long>(level)}));
    UiMap head = placedCell(uimap_, "FileNode_morlmon");
    HeadUIHelper::setCell(head, pet->hero_id);
  }
  tipsPVPLayer::setTitleWords(uimap_.find("TX_word"), 2);
  startFrame({"TX_word", "light", "Image_txt", "Node_attribute_%d", 4, 0.8f});
}

void tipsXuetongLayer::onClose() {
  close();
  kitShowPowerGain();
}

// ---- bond

bool tipsJiBanLayer::show(std::int64_t petId) {
  DyDataManager* model = kitModel();
  if (petId == 0 || model == nullptr) return false;
  const HeroChecks::Fetter bond = HeroChecks(*model).isHaveFetterEx(petId);
  if (!bond.found) return false;
  kitSound("Effect_jiban");
  return present<tipsJiBanLayer>(bond.mainId, bond.deputyId);
}

tipsJiBanLayer::tipsJiBanLayer(std::int64_t petId1, std::int64_t petId2) : NoticePopup("TollgateUIall/tips/tips_jiban") {
  const Row skill = kitRow("st_skill", kitRow("st_hero", petId1).integer("morlball_skill"));
  cell::setText(uimap_, "Text_tips", skill.text("skill_name"));
  cell::setText(uimap_, "Text_skill", skill.text("desc"));
  // A skill without its lettering picture shows none (the name above says it).
  const std::string lettering = skill.text("icon_zi");
  hasLettering_ = !lettering.empty() && lettering != "0";
  auto* word = dynamic_cast<engine::Sprite*>(uimap_.find("Sprite_skill"));
  if (word != nullptr && hasLettering_) word->setImage(IconPath::skillZi(lettering));
  UiMap first = placedCell(uimap_, "FileNode_1");
  UiMap second = placedCell(uimap_, "FileNode_2");
  if (first.root()) HeadUIHelper::setStaticCell(first, petId1, true, 1);
  if (second.root()) HeadUIHelper::setStaticCell(second, petId2, true, 2);
  if (engine::Node* row = uimap_.find("Node_jiban_2")) row->setOpacity(0);
  cell::setVisible(uimap_, "TX_shazi", false);
  cell::setVisible(uimap_, "Sprite_skill", false);
  startFrame({"TX_word", "light", "Image_txt", "Node_jiban_%d", 2, 2.0f});
}

void tipsJiBanLayer::onTitleEnded() {
  // Rows and the over delay come from the frame; the skill lettering plays between them.
  NoticePopup::onTitleEnded();
  after(0.6f, [this] { cell::setVisible(uimap_, "Sprite_skill", hasLettering_); });
  after(1.0f, [this] {
    cell::setVisible(uimap_, "TX_shazi", true);
    if (auto* sand = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_shazi"))) sand->animation().play("Animation1", 0);
    if (engine::Node* word = uimap_.find("Sprite_skill")) word->runAction(engine::FadeOut::create(0.5f));
  });
  after(1.5f, [this] {
    if (engine::Node* row = uimap_.find("Node_jiban_2")) row->runAction(engine::FadeIn::create(0.5f));
  });
}

void tipsJiBanLayer::onClose() {
  close();
  if (double* step = guideStep(); step && *step == 23) {
    *step = 24;
    kitEvent(QelEvent::updateGuide);
  }
  kitShowPowerGain();
}

}  // namespace app
