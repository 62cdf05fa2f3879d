/*
 * Draws the selected pet's next breakthrough step, sends the request for it, and shows reference
 * data about the same pet on a second tab. In breakupPetNode a tap runs through Onbreakup and
 * isCanBreakup to the server; the pet record changes only when the SHeroBreakup reply arrives, and
 * update() then redraws the tab from the model. Neither class keeps a pet pointer: selectedPet is
 * asked again wherever the pet is needed, and the code relies on a non-null pet implying a
 * non-null model. mapPetNode remembers just the two static ids that its head taps need.
 */
#include "app/screens/Strengthen/PetBreakupNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/GrowthUi.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Strengthen/PetBreakupRules.h"
#include "app/screens/Strengthen/BallAttrTipsLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace app {

namespace {
using BreakupVerdict = PetBreakupRules::Verdict;

using growth_selection::selectedPet;
using growth_selection::truncated;
// The held amount is not capped at the need, so 7 held of 5 reads "7/5".
std::string haveNeed(std::int64_t have, std::int64_t need) { return std::to_string(have) + "/" + std::to_string(need); }
}  // namespace

breakupPetNode::breakupPetNode() {
  setName("breakupPetNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/tupo");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_buy"), true, [this] { Onbreakup(); });
  onRelease(ui_.find("Image_tips"), true, [] { ballAttrTipsLayer::show(Define::streng_type::Pet_TP); });
  // The effect node stays hidden until a successful reply plays it.
  cell::setVisible(ui_, "Node_effect", false);
  update();
}

void breakupPetNode::onEnterTransitionDidFinish() {
  engine::Node::onEnterTransitionDidFinish();
  checkGuide();
}

// Acts on steps 60 and 222 only and is a no-op at any other guide value, so it can be called
// whenever the tab appears.
void breakupPetNode::checkGuide() {
  constexpr std::int64_t kGuideBreakup = 60, kGuideResult = 61, kGuideLastBreakup = 222;
  DyDataManager* model = kitModel();
  if (!model) return;
  const std::int64_t step = model->roleData().player_info().guide;
  if (step != kGuideBreakup && step != kGuideLastBreakup) return;
  NewGuildeLayer::show(ui_.find("Button_buy"), [this, step] {
    // The model is fetched again because this runs on a later tap, when the pointer taken above
    // may no longer be current.
    DyDataManager* now = kitModel();
    if (!now) return;
    // Step 60 saves the progress of the step it moves to; the last one ends the tutorial here.
    now->roleData().player_info().guide = step == kGuideBreakup ? kGuideResult : 0;
    // The tutorial tap takes the same path as the button, including the checks and their toasts.
    Onbreakup();
    if (step == kGuideBreakup) NewGuildeLayer::sendCurGuideCount();
  });
}

void breakupPetNode::onEnter() {
  engine::Node::onEnter();
  // The callback captures this, which is why onExit clears handlers_.
  handlers_.add(kitOnReply(game_cmd::SHeroBreakup, [this](const pro_hero::SHeroBreakup* reply) {
    // A missing reply counts as a failure, so below this check reply is known to be non-null.
    const int ret = reply ? reply->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) return kitShowError(ret);
    DyDataManager* model = kitModel();
    const HeroData* pet = selectedPet(model);
    // The new record has to be stored before update(), which reads level, costs and attributes
    // back from the model. The pet pointer is not used after this call; update() looks the pet up
    // afresh.
    if (pet && reply->has_new_hero()) model->dyHero().changeHero(pet->hero_id, toProtoHero(reply->new_hero()));
    update();
    playEffectOnce(ui_.find("Node_effect"));
    kitSound("Effect_juexing");
    // The result popup shows the power gain when it closes.
    tipsTupoLayer::show();
    kitEvent(QelEvent::RedDot);
  }));
}

void breakupPetNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

// Although const, this is not a silent query: a refusal puts a toast or the gold popup on screen.
// Call it in answer to a tap, not while drawing.
bool breakupPetNode::isCanBreakup() const {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (!pet) return false;
  const PetBreakupRules rules(*model);
  switch (rules.check(*pet)) {
    case BreakupVerdict::AtCap: MoveMessage::show(kitText("longDes", "Level_cap")); return false;
    case BreakupVerdict::NotBreakable: MoveMessage::show(kitText("longDes", "notbreakup")); return false;
    case BreakupVerdict::PetLevelLow:
      // The text carries the pet level that the next step asks for, taken from the same rules
      // object that gave the verdict.
      MoveMessage::show(fillText(kitText("longDes", "need_Pet_lv_x"), {static_cast<long long>(rules.nextStep(*pet).needPetLevel)}));
      return false;
    case BreakupVerdict::GoldShort: openGetWayForGold(); return false;
    case BreakupVerdict::MaterialShort: MoveMessage::show(kitText("public", "material_short")); return false;
    case BreakupVerdict::Allowed: return true;
  }
  // Reached only if check() returns a value outside the listed cases; such a verdict refuses the
  // step.
  return false;
}

// Sends only the pet's unique id. Nothing is deducted or raised locally here, so the display keeps
// the old step until the reply handler runs.
void breakupPetNode::Onbreakup() {
  const HeroData* pet = selectedPet(kitModel());
  if (!pet || !isCanBreakup()) return;
  pro_hero::CHeroBreakup msg;
  msg.set_hero_unique_id(pet->hero_id);
  kitSend(game_cmd::CHeroBreakup, msg, true);
}

// Draws one of three states: no pet, breakthrough cap reached, or an ordinary next step. The same
// widgets serve all of them, so a state that shows or hides a node needs the others to set it
// back.
void breakupPetNode::update() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (engine::Node* big = ui_.find("FileNode_1")) {
    UiMap bigCell = HeadUIHelper::initWithBigNode(big->shared_from_this());
    HeadUIHelper::setBigCell(bigCell, pet ? std::optional<std::int64_t>(pet->hero_id) : std::nullopt);
  }
  // Attributes are numbered from 1 to 3 and these arrays from 0, hence the a - 1 in the loops
  // below.
  const char* now[] = {"Text_atk_now_N", "Text_def_now_N", "Text_health_now_N"};
  const char* after[] = {"Text_atk_lev_N", "Text_def_lev_N", "Text_health_lev_N"};
  const char* up[] = {"Text_atk_up_N", "Text_def_up_N", "Text_health_up_N"};
  // This branch must return before the rules object is built, since that dereferences the model,
  // which may be null when there is no pet.
  if (!pet) {
    cell::setText(ui_, "Text_gold_num_N", "0");
    cell::setTextColor(ui_, "Text_gold_num_N", meetColor(true));
    for (int a = 1; a <= 3; ++a) {
      cell::setText(ui_, now[a - 1], attrLabel(a) + "0");
      cell::setText(ui_, after[a - 1], attrLabel(a) + "0");
      cell::setText(ui_, up[a - 1], "0");
    }
    cell::setText(ui_, "Text_next_tupo_N", "");
    for (int i = 1; i <= 4; ++i) cell::setVisible(ui_, "FileNode_daoju_" + std::to_string(i), false);
    return;
  }
  const PetBreakupRules rules(*model);
  const PetBreakupRules::Step step = rules.nextStep(*pet);
  cell::setImage(ui_, "Image_model", "UI/icon/lihui/" + std::to_string(kitRow("st_hero", pet->id).integer("icon_id")) + ".png");
  auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_buy"));
  // At the cap there is no further step to price, so only the current attributes are written and
  // the cost area is hidden.
  if (step.nextLevel > PetBreakupRules::kBreakupCap) {
    cell::setVisible(ui_, "Node_yincang", false);
    cell::setVisible(ui_, "Text_max_N", true);
    cell::setVisible(ui_, "Image_max", true);
    if (button) button->setBright(false);
    for (int a = 1; a <= 3; ++a) cell::setText(ui_, now[a - 1], attrLabel(a) + std::to_string(truncated(rules.attrAt(*pet, pet->breakup_level, a))));
    return;
  }
  cell::setVisible(ui_, "Node_yincang", true);
  cell::setVisible(ui_, "Text_max_N", false);
  cell::setVisible(ui_, "Image_max", false);
  if (button) button->setBright(true);
  cell::setText(ui_, "Text_gold_num_N", std::to_string(step.gold));
  // Holding exactly the price counts as enough, as it does for copies and materials below.
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= step.gold));
  for (int a = 1; a <= 3; ++a) {
    const double current = rules.attrAt(*pet, pet->breakup_level, a);
    // The gain is taken from the exact values and each label is truncated on its own, so the three
    // may not add up: 10.6 growing to 12.3 shows 10, 12 and +1.
    const double increase = rules.attrAt(*pet, step.nextLevel, a) - current;
    cell::setText(ui_, now[a - 1], attrLabel(a) + std::to_string(truncated(current)));
    cell::setText(ui_, after[a - 1], attrLabel(a) + std::to_string(truncated(current + increase)));
    cell::setText(ui_, up[a - 1], "+" + std::to_string(truncated(increase)));
  }
  std::string unlock;
  const Row cfg = kitRow("st_hero", pet->id);
  if (const auto talent = cfg.integer("talent_id")) {
    // The trait column is named after the level being reached, so a step to level 3 reads
    // "special3". A zero there, or a zero talent_id, leaves the unlock text empty.
    const auto trait = kitRow("st_hero_talent", talent).integer("special" + std::to_string(step.nextLevel));
    if (trait != 0)
      unlock = fillText(kitText("unlock", "next_breakup"),
                        {static_cast<long long>(step.needPetLevel), kitRow("st_hero_special", trait).text("name")});
  }
  cell::setText(ui_, "Text_next_tupo_N", unlock);
  // Copies of the pet are a separate cost from the materials; a step that needs none hides the
  // fourth cell.
  const bool copies = step.copiesNeeded > 0;
  cell::setVisible(ui_, "FileNode_daoju_4", copies);
  if (copies) {
    if (engine::Node* node = ui_.find("FileNode_daoju_4")) {
      UiMap cellMap = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setPetdata(cellMap, pet->hero_id, true);
    }
    cell::setText(ui_, "Text_daoju_num_4", haveNeed(step.copiesHeld, step.copiesNeeded));
    cell::setTextColor(ui_, "Text_daoju_num_4", meetColor(step.copiesHeld >= step.copiesNeeded));
  }
  // Each material sits in the cell of its own column; an empty column leaves its cell hidden.
  for (int i = 1; i <= 3; ++i) cell::setVisible(ui_, "FileNode_daoju_" + std::to_string(i), false);
  // The place value picks both the cell and its count label, so a material with place 2 fills
  // FileNode_daoju_2 and Text_daoju_num_2. It has to stay within 1 to 3, the cells hidden just
  // above.
  for (const auto& m : step.materials) {
    const std::string node = "FileNode_daoju_" + std::to_string(m.place);
    const std::string count = "Text_daoju_num_" + std::to_string(m.place);
    cell::setVisible(ui_, node, true);
    if (engine::Node* cellNode = ui_.find(node)) {
      UiMap cellMap = CellHelper::initWithNode(cellNode->shared_from_this());
      ItemData item;
      item.item_id = m.itemId;
      item.item_type = Define::get_Index_to_Item_Type(m.kind);
      item.number = m.need;
      CellHelper::setdata(cellMap, &item, true, false, FastGoIds::UI_ID_Pet_TP);
      cell::setVisible(cellMap, "AtlasLabel_amount", false);  // the tab writes held / needed beside it
    }
    cell::setText(ui_, count, haveNeed(m.have, m.need));
    cell::setTextColor(ui_, count, meetColor(m.have >= m.need));
  }
  // The copies cell follows the shown materials, one cell step each from the first cell.
  if (copies) placeCopiesCell(static_cast<int>(step.materials.size()));
}

// Puts the copies cell and its count at the same x, counted in steps from the first cell. With
// that cell at x 100 and two materials shown, both go to 100 + 81 * 2 = 262. Measuring from the
// first cell, which is not moved here, keeps repeated redraws from drifting.
void breakupPetNode::placeCopiesCell(int shownMaterials) {
  engine::Node* first = ui_.find("FileNode_daoju_1");
  if (!first) return;
  const float x = first->position().x + kCellStep * static_cast<float>(shownMaterials);
  for (const char* name : {"FileNode_daoju_4", "Text_daoju_num_4"})
    if (engine::Node* node = ui_.find(name)) node->setPositionX(x);
}

// ---------------------------------------------------------------------------------------------

mapPetNode::mapPetNode() {
  setName("mapPetNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/information");
  if (ui_.root()) addChild(ui_.root());
  // A tap on either head opens where to get that pet.
  const auto getWay = [this](int head) {
    // The ids are read at tap time, not when the listener is made, so a tap follows the pet drawn
    // last. Zero means that head has no pet and the tap does nothing.
    const std::int64_t id = head == 1 ? shownPet_ : shownPartner_;
    if (id != 0 && uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Item_Type::PET));
  };
  for (int head : {1, 2})
    if (engine::Node* node = ui_.find("FileNode_" + std::to_string(head))) {
      UiMap cellMap = HeadUIHelper::initWithNode(node->shared_from_this());
      onRelease(cellMap.find("Image_touxiang"), true, [getWay, head] { getWay(head); });
    }
  update();
}

// Without a selected pet the config row is empty and the texts are cleared, so nothing of an
// earlier pet's description or skills remains.
void mapPetNode::update() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  const Row cfg = pet ? kitRow("st_hero", pet->id) : Row{};
  // The main pet gets the shared player_introduce text in place of the desc of its own row.
  const bool mainPet = pet && model && PetBreakupRules(*model).isMainPet(*pet);
  shownPet_ = pet ? pet->id : 0;
  cell::setImage(ui_, "Image_model", pet ? "UI/icon/lihui/" + std::to_string(cfg.integer("icon_id")) + ".png" : "");
  cell::setText(ui_, "Text_miaoshu_N", !pet ? "" : mainPet ? model->config().constText("player_introduce") : cfg.text("desc"));
  // A partner_id of 0 means the pet has no partner; it switches Node_have to Node_no, empties the
  // bond text and disables the second head's tap.
  shownPartner_ = pet ? cfg.integer("partner_id") : 0;
  cell::setVisible(ui_, "Node_have", shownPartner_ != 0);
  cell::setVisible(ui_, "Node_no", shownPartner_ == 0);
  if (engine::Node* own = ui_.find("FileNode_1")) {
    UiMap head = HeadUIHelper::initWithNode(own->shared_from_this());
    if (pet) HeadUIHelper::setCellEx(head, pet->id, true);
  }
  if (engine::Node* other = ui_.find("FileNode_2")) {
    UiMap head = HeadUIHelper::initWithNode(other->shared_from_this());
    if (shownPartner_) HeadUIHelper::setCellEx(head, shownPartner_, true);
  }
  // The bond text names the pair's type-1 pet: this one when it is that pet, else its partner.
  std::string bond;
  if (shownPartner_) {
    const std::string named = cfg.integer("type") == 1 ? cfg.text("name") : kitRow("st_hero", shownPartner_).text("name");
    bond = fillText(kitText("handBook", "SkillDes"), {named});
  }
  cell::setText(ui_, "Text_jiban_xiaoguo_N", bond);
  // One line per skill: the st_hero column holding the skill id, the title and description
  // widgets, and the "DEC" text key appended to the skill's name.
  struct Skill {
    const char* column;
    const char* title;
    const char* text;
    const char* suffix;
  };
  for (const Skill& s : {Skill{"normal_skill", "Text_pugong", "Text_pugong_ms_N", "General_attack"},
                         Skill{"super_skill", "Text_jineng", "Text_jineng_ms_N", "skill"},
                         Skill{"morlball_skill", "Text_dazhao", "Text_dazhao_ms_N", "Big_recruit"}}) {
    const std::int64_t id = pet ? cfg.integer(s.column) : 0;
    // An id of 0 gives an empty row, which tests false below and blanks both labels.
    const Row skill = id != 0 ? kitRow("st_skill", id) : Row{};
    cell::setText(ui_, s.title, skill ? skill.text("skill_name") + kitText("DEC", s.suffix) : "");
    cell::setText(ui_, s.text, skill ? skill.text("desc") : "");
  }
}

}  // namespace app
