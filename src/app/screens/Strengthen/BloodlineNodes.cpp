/*
 * Trains the selected pet's bloodline one request at a time, by hand or in an automatic run. There
 * is no timer or loop behind the run: a reply reaches onReply(), which stores the result and calls
 * update(), and update() sends the next request while isAutoCultivateing_ is set. A gained level,
 * an error, short material, the stop button or leaving the scene ends it through stopAuto().
 * update() also leaves material_id_ and isMeetItem_ behind for the checks and for the run.
 */
#include "app/screens/Strengthen/BloodlineNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Strengthen/BloodlineRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <string>

namespace app {

namespace {
using CultivateVerdict = BloodlineRules::Verdict;

using growth_selection::selectedPet;

std::string cultivateLevelText(int level) { return fillText(kitText("DEC", "cultivateLV_X"), {static_cast<long long>(level)}); }

// One row of the bonus table on screen. kind selects the bonus in bonusTotal(), label is the text
// key under DEC, and the last three name the widgets for the present total, the next level's total
// and the gain between them.
struct BonusLine {
  int kind;
  const char* label;
  const char* now;
  const char* next;
  const char* up;
};
constexpr BonusLine kLines[] = {{4, "attack_bonus", "Text_atk_now_N", "Text_atk_lev_N", "Text_atk_up_N"},
                                {5, "def_bonus", "Text_def_now_N", "Text_def_lev_N", "Text_def_up_N"},
                                {6, "hp_bonus", "Text_health_now_N", "Text_health_lev_N", "Text_health_up_N"}};
// What the cap view writes on each bonus line, whatever the table sums to.
constexpr const char* kCapBonus = "75%";

// Changes the look of both buttons and nothing else; the refusal at the cap comes from
// isCanCultivate().
void setCultivateBright(UiMap& ui, bool bright) {
  for (const char* name : {"Button_peiyang", "Button_peiyang_zd"})
    if (auto* button = dynamic_cast<engine::Widget*>(ui.find(name))) button->setBright(bright);
}

// percent runs from 0 to 100, not 0 to 1. A missing or differently typed widget is skipped.
void setBar(UiMap& ui, double percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(ui.find("LoadingBar_plan"))) bar->setPercent(static_cast<float>(percent));
}
}  // namespace

CultivateStopLayer::CultivateStopLayer(std::function<void()> onStop) : UILayer(false), onStop_(std::move(onStop)) {
  setName("CultivateStopLayer");
  buildLayout("buzhentu/morlmon_leve/Node_button");
  onRelease(uimap_.find("Button_stop"), true, [this] { pressStop(); });
}

// One step above the waiting layer, so the stop button is ordered over it during a run.
int CultivateStopLayer::defaultZOrder() const { return Define::Layer_Tag::WaitingLayer + 1; }

// The layer doesn't close itself: the callback runs the tab's stopAuto(), and setAutoButton() then
// closes it.
void CultivateStopLayer::pressStop() {
  if (onStop_) onStop_();
}

cultivatePetNode::cultivatePetNode() {
  setName("cultivatePetNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/xuetong");
  if (ui_.root()) addChild(ui_.root());
  onRelease(ui_.find("Button_peiyang"), true, [this] { OnCultivate(); });
  onRelease(ui_.find("Button_peiyang_zd"), true, [this] { OnautoCultivate(); });
  setAutoButton();
  update();
}

void cultivatePetNode::onEnter() {
  engine::Node::onEnter();
  handlers_.add(kitOnReply(game_cmd::SHeroCultivate, [this](const pro_hero::SHeroCultivate* msg) { onReply(msg); }));
}

// Stopping the run here also closes the stop layer, whose callback holds a pointer to this tab.
// With the handlers cleared first, a late reply can't start another round.
void cultivatePetNode::onExit() {
  handlers_.clear();
  stopAuto();
  engine::Node::onExit();
}

// A missing reply is turned into the general failure code, so it takes the same way out as a
// refusal: message, then end of the run.
void cultivatePetNode::onReply(const pro_hero::SHeroCultivate* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    return stopAuto();
  }
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  // cultivateUplevel() stores the reply's level, exp and hero, and a true result is taken as a
  // gained level. The run must be stopped before update() below, or that call would send one more
  // request.
  if (pet && model->dyHero().cultivateUplevel(pet->hero_id, reply->level(), reply->exp(), toProtoHero(reply->new_hero()))) {
    stopAuto();
    tipsXuetongLayer::show();
  }
  update();
  kitSound("Effect_qianghua");
}

// Not a silent test: a refusal by the rules shows its message or opens the way to get the
// material. That window uses material_id_, so update() must have drawn the current pet first.
bool cultivatePetNode::isCanCultivate() const {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (!pet) return false;
  switch (BloodlineRules(*model).check(*pet)) {
    case CultivateVerdict::NotTrainable: MoveMessage::show(kitText("longDes", "notcultivate")); return false;
    case CultivateVerdict::AtCap: MoveMessage::show(kitText("longDes", "Level_cap")); return false;
    case CultivateVerdict::MaterialShort:
      if (uiKit().openGetWay) uiKit().openGetWay(material_id_, static_cast<int>(Define::Item_Type::ITEM));
      return false;
    case CultivateVerdict::Allowed: return true;
  }
  return false;
}

void cultivatePetNode::OnCultivate() {
  const HeroData* pet = selectedPet(kitModel());
  if (!pet || !isCanCultivate()) return;
  pro_hero::CHeroCultivate msg;
  msg.set_hero_unique_id(pet->hero_id);
  kitSend(game_cmd::CHeroCultivate, msg, true);
}

// The check comes before the flag, so a refused start never swaps the buttons for the stop layer.
// The first request goes out here; later ones come from update().
void cultivatePetNode::OnautoCultivate() {
  const HeroData* pet = selectedPet(kitModel());
  if (!pet || !isCanCultivate()) return;
  isAutoCultivateing_ = true;
  setAutoButton();
  OnCultivate();
}

void cultivatePetNode::stopAuto() {
  if (!isAutoCultivateing_) return;
  isAutoCultivateing_ = false;
  setAutoButton();
}

// Brings the screen in line with isAutoCultivateing_, so it has to be called after each change of
// the flag. The two training buttons and the stop layer are never meant to show together.
void cultivatePetNode::setAutoButton() {
  cell::setVisible(ui_, "Button_peiyang", !isAutoCultivateing_);
  cell::setVisible(ui_, "Button_peiyang_zd", !isAutoCultivateing_);
  if (isAutoCultivateing_) return OnCreateStop();
  if (stop_) stop_->close();
  stop_.reset();
}

void cultivatePetNode::OnCreateStop() {
  // Keeps a second call from stacking another layer over the first and losing the pointer needed
  // to close it.
  if (stop_) return;
  stop_ = UILayer::show<CultivateStopLayer>([this] { stopAuto(); });
}

void cultivatePetNode::drawEmpty() {
  cell::setText(ui_, "Text_xuetong_now_N", cultivateLevelText(0));
  cell::setText(ui_, "Text_xuetong_lev_N", cultivateLevelText(0));
  cell::setText(ui_, "Text_xuetong_num", "0/0");
  setBar(ui_, 0);
  cell::setText(ui_, "Text_introduce_num", "");
  for (const BonusLine& line : kLines) {
    cell::setText(ui_, line.now, "0%");
    cell::setText(ui_, line.next, "0%");
    cell::setText(ui_, line.up, "+0%");
  }
  cell::setText(ui_, "Text_daoju_num_N", "0/0");
  cell::setTextColor(ui_, "Text_daoju_num_N", meetColor(true));
  // Zero and false keep the last pet's material from being used once no pet is selected.
  material_id_ = 0;
  isMeetItem_ = false;
}

void cultivatePetNode::update() {
  DyDataManager* model = kitModel();
  const HeroData* pet = selectedPet(model);
  if (engine::Node* big = ui_.find("FileNode_1")) {
    UiMap bigCell = HeadUIHelper::initWithBigNode(big->shared_from_this());
    HeadUIHelper::setBigCell(bigCell, pet ? std::optional<std::int64_t>(pet->hero_id) : std::nullopt);
  }
  // An icon_id of 12 gives UI/icon/lihui/12.png; without a pet the path is empty.
  cell::setImage(ui_, "Image_model", pet ? "UI/icon/lihui/" + std::to_string(kitRow("st_hero", pet->id).integer("icon_id")) + ".png" : "");
  if (!pet) return drawEmpty();
  const BloodlineRules rules(*model);
  const int level = BloodlineRules::levelOf(*pet);
  const BloodlineRules::Next next = rules.next(*pet);
  const bool atCap = next.level > BloodlineRules::kCap;
  cell::setVisible(ui_, "Node_yincang", !atCap);
  for (const char* mark : {"Text_max_N", "Image_max_1", "Image_max_2"}) cell::setVisible(ui_, mark, atCap);
  setCultivateBright(ui_, !atCap);
  // Nothing further applies at the cap: there is no next level to compare, no material to draw,
  // and the return also passes by the automatic request at the end.
  if (atCap) {
    cell::setText(ui_, "Text_xuetong_num", kitText("DEC", "cultivate") + "max/max");
    setBar(ui_, 100);
    cell::setText(ui_, "Text_xuetong_now_N", cultivateLevelText(BloodlineRules::kCap));
    cell::setText(ui_, "Text_introduce_num", "");
    for (const BonusLine& line : kLines) cell::setText(ui_, line.now, kitText("DEC", line.label) + kCapBonus);
    material_id_ = 0;
    isMeetItem_ = false;
    return;
  }
  cell::setText(ui_, "Text_xuetong_now_N", cultivateLevelText(level));
  cell::setText(ui_, "Text_xuetong_lev_N", cultivateLevelText(next.level));
  const std::int64_t progress = BloodlineRules::progressOf(*pet);
  cell::setText(ui_, "Text_xuetong_num", kitText("DEC", "cultivate") + std::to_string(progress) + "/" + std::to_string(next.need));
  // Progress 30 of 120 gives 25. A need of 0 gives an empty bar instead of a division by zero, and
  // the same percent picks the hint text and its colour.
  const double percent = next.need > 0 ? static_cast<double>(progress) * 100 / static_cast<double>(next.need) : 0;
  setBar(ui_, percent);
  const BloodlineRules::Hint hint = BloodlineRules::hintFor(percent);
  cell::setText(ui_, "Text_introduce_num", kitText("longDes", hint.key));
  const Rgb colour = IconPath::getQualityColor(hint.quality);
  cell::setTextColor(ui_, "Text_introduce_num", {colour.r, colour.g, colour.b});
  for (const BonusLine& line : kLines) {
    // Both figures are totals up to their level, so the gain is their difference: totals of 10 and
    // 15 show a gain of 5.
    const double now = rules.bonusTotal(line.kind, level);
    const double after = rules.bonusTotal(line.kind, next.level);
    const std::string label = kitText("DEC", line.label);
    cell::setText(ui_, line.now, label + BloodlineRules::percentText(now));
    cell::setText(ui_, line.next, label + BloodlineRules::percentText(after));
    cell::setText(ui_, line.up, "+" + BloodlineRules::percentText(after - now));
  }
  if (engine::Node* cellNode = ui_.find("FileNode_daoju")) {
    UiMap cellMap = CellHelper::initWithNode(cellNode->shared_from_this());
    const ItemData item{Define::Item_Type::ITEM, next.materialId, next.cost};
    CellHelper::setdata(cellMap, &item, true);
    cell::setVisible(cellMap, "AtlasLabel_amount", false);  // the tab writes held / needed beside it
  }
  cell::setText(ui_, "Text_daoju_num_N", std::to_string(next.held) + "/" + std::to_string(next.cost));
  cell::setTextColor(ui_, "Text_daoju_num_N", meetColor(next.materialHeld()));
  material_id_ = next.materialId;
  isMeetItem_ = next.materialHeld();
  // Must stay last, after isMeetItem_ is refreshed. When the material runs short the run ends
  // quietly here, without the window that isCanCultivate() would open.
  if (!isAutoCultivateing_) return;
  if (isMeetItem_) OnCultivate();
  else stopAuto();
}

}  // namespace app
