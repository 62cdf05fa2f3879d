/*
 * Fills a full-screen reveal of one pet and carries it from construction to the closing tap. The
 * constructor builds the layout, saves three label templates, adds the animated figure and hands
 * the row to setData, which fills the upper part through setPetBaseData and the lower one through
 * setSkill. The templates have to be read before that first fill, since filling overwrites the
 * labels they come from. closeByTap ends the reveal: it moves the tutorial step on, closes the
 * layer and runs the callback.
 */
#include "app/screens/Call/PetAppearAniLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr int kTutorialRevealStep = 18;
constexpr float kModelBuildScale = 1.5f;

engine::Color3B qualityColor(int quality) { return kitQualityColor(quality); }

// A name that is absent, or that belongs to a node of another type, gives a null label and is
// skipped.
void setText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

std::string layoutText(UiMap& map, std::string_view name) {
  auto* label = dynamic_cast<engine::Text*>(map.find(name));
  return label ? label->string() : std::string{};
}

void showNode(UiMap& map, std::string_view name, bool visible) {
  if (auto* node = map.find(name)) node->setVisible(visible);
}

}  // namespace

PetAppearAniLayer::PetAppearAniLayer(Row pet, std::function<void()> callback, bool bfight)
    : callback_(std::move(callback)) {
  buildLayout("Lucky_draw/winning");
  // The backdrop alone: the layer's own opacity would cascade into the figure and the texts.
  setBackgroundOpacity(bfight ? 230 : 255);
  if (bfight) kitSound("Effect_niudandonghua");
  aptitudeFormat_ = layoutText(uimap_, "Text_zizhi_N");
  roleFormat_ = layoutText(uimap_, "Text_dingwei_N");
  skillFormat_ = layoutText(uimap_, "Text_skill_name_N");
  if (pet) addModel(pet);
  const int quality = pet ? pet.whole("quality") : 0;
  if (!bfight && (quality == 2 || quality == 3))
    for (const char* name : {"Text_zhu_fu_N", "Text_jiban_N", "Text_dingwei_N", "FileNode_jibanduixiang"})
      showNode(uimap_, name, false);
  // The reveal armature is not shipped; its info shows at once instead of after "figure_draw".
  setData(pet);
  onRelease(this, true, [this] { closeByTap(); });
}

// Called from the constructor alone, so a later setData changes the texts but not the figure.
// Without the panel or a loaded model it returns early and model_ stays null.
void PetAppearAniLayer::addModel(Row pet) {
  auto* holder = uimap_.find("Panel_morlmon");
  if (holder == nullptr) return;
  const int icon = pet.whole("icon_id");
  auto model = ModelLoader::forClient().loadPetModleSp(icon, kModelBuildScale);
  if (!model) return;
  // The holder rises by the figure's own offset (a negative one lowers it).
  holder->setPosition(holder->position() + engine::Vec2{0, static_cast<float>(kitRow("st_hero", icon).whole("offset"))});
  model->setPosition({holder->contentSize().width / 2, 0});
  // The figure starts at no size and pops in over half a second: 0.3 s to full size, 0.1 s to 1.1
  // and 0.1 s back to 1.
  model->setScale(0);
  holder->addChild(model);
  // The show pose once, then standing (a figure without the pose stands at once).
  if (!model->setAnimation(0, "skill01", true)) model->setAnimation(0, "stand", true);
  engine::SkeletonNode* raw = model.get();
  // The model holds this listener, so it captures a raw pointer; a shared one would make the
  // figure keep itself alive. It answers the end of "skill01" alone, so the end of the standing
  // pose does not start that pose anew.
  model->setCompleteListener([raw](const std::string& animation) {
    if (animation == "skill01") raw->setAnimation(0, "stand", true);
  });
  model->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.1f, 1.1f),
                                            engine::ScaleTo::create(0.1f, 1.0f)));
  // Not an owner: the holder keeps the figure as its child, and this pointer is good only as long
  // as the figure lives.
  model_ = model.get();
}

void PetAppearAniLayer::setData(Row pet) {
  if (!pet) {
    for (const char* name : {"Node_top", "Node_under", "pet_dianjiziti01"}) showNode(uimap_, name, false);
    return;
  }
  setPetBaseData(pet);
  setSkill(pet);
  showNode(uimap_, "pet_dianjiziti01", true);
}

void PetAppearAniLayer::setPetBaseData(Row pet) {
  showNode(uimap_, "Node_top", true);
  const int quality = pet.whole("quality");
  showNode(uimap_, "Image_department_top", pet.integer("career") != 0);
  showNode(uimap_, "Image_department_top_2", pet.integer("department") != 0);
  if (auto* name = dynamic_cast<engine::Text*>(uimap_.find("Text_name_N"))) {
    name->setString(kitPetName(pet.integer("config_id")));
    name->setTextColor(qualityColor(quality));
  }
  if (auto* aptitude = dynamic_cast<engine::Text*>(uimap_.find("Text_zizhi_N"))) {
    // Filled from the saved template, not from the label's present text, so a second setData still
    // finds the places to fill.
    aptitude->setString(fillText(aptitudeFormat_, {pet.integer("aptitude")}));
    aptitude->setTextColor(qualityColor(quality));
  }
  setText(uimap_, "Text_dingwei_N", fillText(roleFormat_, {pet.text("definition")}));
  const std::int64_t partner = pet.integer("partner_id");
  showNode(uimap_, "FileNode_jibanduixiang", partner != 0);
  showNode(uimap_, "Text_jiban_N", partner != 0);
  showNode(uimap_, "Text_jibanname_N", partner != 0);
  if (partner != 0) {
    if (auto* node = uimap_.find("FileNode_jibanduixiang")) {
      // Wraps the node that already stands in the layout instead of creating a cell.
      UiMap cell = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::PET), partner, "");
      showNode(cell, "Image_jiban", true);
    }
    const Row partnerRow = kitRow("st_hero", partner);
    if (auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_jibanname_N"))) {
      label->setString(kitPetName(partner));
      label->setTextColor(qualityColor(partnerRow.whole("quality")));
    }
  }
  // Types 1 and 2 each have a text of their own; for other values the label is hidden and its text
  // left alone.
  const std::int64_t type = pet.integer("type");
  showNode(uimap_, "Text_zhu_fu_N", type == 1 || type == 2);
  if (type == 1 || type == 2) setText(uimap_, "Text_zhu_fu_N", kitText("thomas", type == 1 ? "Pet_Type_1" : "Pet_Type_2"));
}

void PetAppearAniLayer::setSkill(Row pet) {
  showNode(uimap_, "Node_under", true);
  const int quality = pet.whole("quality");
  showNode(uimap_, "Text_skill_name_N", false);
  // The first column with a nonzero id wins: with 0, 205 and 31 the super skill 205 is shown and
  // 31 is never read. An id that has no row in st_skill ends the search as well, with the name
  // left hidden, and does not fall through to the next column.
  for (const char* column : {"morlball_skill", "super_skill", "normal_skill"}) {
    const std::int64_t skill = pet.integer(column);
    if (skill == 0) continue;
    const Row row = kitRow("st_skill", skill);
    if (!row) break;
    setText(uimap_, "Text_skill_name_N", fillText(skillFormat_, {row.text("skill_name")}));
    showNode(uimap_, "Text_skill_name_N", quality != 2 && quality != 3);
    setText(uimap_, "Text_skill_N", row.text("desc"));
    break;
  }
}

void PetAppearAniLayer::closeByTap() {
  if (closed_) return;
  // Set before the rest runs, so a second release cannot advance the guide or run the callback
  // twice.
  closed_ = true;
  if (auto* model = kitModel()) {
    // Only a guide at exactly 18 moves on, to 19; other steps stay as they are.
    auto& guide = model->roleData().player_info().guide;
    if (guide == kTutorialRevealStep) guide = kTutorialRevealStep + 1;
  }
  // The callback and the layer are both held in locals, because close() may drop the last other
  // reference to the layer while this method still has work to do.
  auto callback = std::move(callback_);
  auto keep = shared_from_this();
  close();
  if (callback) callback();
}

}  // namespace app
