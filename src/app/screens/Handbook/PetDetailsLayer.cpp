/*
 * Describes one kind of pet from the static tables, on four tabs of a single layout. The
 * constructor builds the layout first, then the tab group whose callback switches the pages, and
 * finally calls fill, which writes all four pages at once; changing tabs later only changes
 * visibility and scroll position. The pet id is the sole input, so nothing here depends on whether
 * the player owns the pet.
 */
#include "app/screens/Handbook/PetDetailsLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/Handbook/BondCell.h"
#include "app/screens/Handbook/PetBookTexts.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

namespace app {

namespace {
// Same order as kTabNodes: tab n, counted from 1, belongs to index n - 1 in both arrays, so they
// must be changed together and agree with kTabs.
constexpr const char* kPages[] = {"Node_morlmon", "Node_tupo", "Node_morlmonball", "Node_jiban"};
constexpr const char* kTabNodes[][3] = {{"Node_checkbox_jingling", "Image_JL_N", "Image_JL_P"},
                                       {"Node_checkbox_TP", "Image_TP_N", "Image_TP_P"},
                                       {"Node_checkbox_JLQ", "Image_JLQ_N", "Image_JLQ_P"},
                                       {"Node_checkbox_JB", "Image_JB_N", "Image_JB_P"}};
constexpr BondGrid kDetailsBondGrid{250, 77, 6};
constexpr float kBondScale = 0.8f;

void openPetGetWay(std::int64_t id) {
  // The hook may be unset, and then the tap does nothing.
  if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Item_Type::PET));
}

// Puts a head into a placeholder node of the layout; a layout without that node is left as it is.
void setStaticHead(UiMap& ui, const char* node, std::int64_t staticId) {
  engine::Node* holder = ui.find(node);
  if (!holder) return;
  UiMap head = HeadUIHelper::initWithNode(holder->shared_from_this());
  HeadUIHelper::setStaticCell(head, staticId);
}
}  // namespace

std::shared_ptr<PetDetailsLayer> PetDetailsLayer::show(std::int64_t staticId) { return UILayer::show<PetDetailsLayer>(staticId); }

PetDetailsLayer::PetDetailsLayer(std::int64_t staticId, std::function<void()> closed)
    : petId_(staticId), closed_(std::move(closed)) {
  setName("PetDetailsLayer");
  buildLayout("buzhentu/houyuan/morlmon_information");
  onRelease(uimap_.find("Button_close"), true, [this] {
    // close may drop the last outside reference to the popup, while closed_ is still read after
    // it. This local pointer keeps the object alive until the handler ends.
    auto keep = std::static_pointer_cast<PetDetailsLayer>(shared_from_this());
    close();
    // Runs after close, so the callback finds the popup already closed. It is moved into a local
    // first and no longer depends on the member while it runs.
    if (auto closed = std::move(closed_)) closed();
  });
  onRelease(uimap_.find("Button_gain"), true, [id = petId_] { openPetGetWay(id); });
  std::vector<ImageCheckBox::TabPair> pairs;
  for (const auto& tab : kTabNodes)
    if (engine::Node* node = uimap_.find(tab[0])) pairs.push_back(ImageCheckBox::initOneNode(*node, tab[1], tab[2]));
  tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int tab) {
    // All scrolling pages return to the top on a change of tab, so a page is not found halfway
    // down when the player comes back to it.
    for (const char* view : {"ScrollView_morlmon", "ScrollView_tupo", "ScrollView_jiban"})
      if (auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find(view))) scroll->jumpToTop();
    for (int page = 1; page <= kTabs; ++page) cell::setVisible(uimap_, kPages[page - 1], page == tab);
  });
  ImageCheckBox::setSelectIndex(*tabs_, 1);
  fill();
}

void PetDetailsLayer::selectTab(int tab) {
  // Numbers outside 1 to kTabs are ignored and the current tab stays.
  if (tabs_ && tab >= 1 && tab <= kTabs) ImageCheckBox::setSelectIndex(*tabs_, tab);
}

void PetDetailsLayer::fill() {
  DyDataManager* model = kitModel();
  const Row pet = kitRow("st_hero", petId_);
  setStaticHead(uimap_, "FileNode_morlmon", petId_);
  cell::setText(uimap_, "Text_morlomon_name_N", pet.text("name"));
  cell::setTextColor(uimap_, "Text_morlomon_name_N", kitQualityColor(pet.whole("quality")));
  cell::setText(uimap_, "Text_zizhi_N", kitText("DEC", "aptitude") + std::to_string(pet.integer("aptitude")));
  fillPetPage(pet);
  // The header and the pet page get their rows through kitRow; the talent, ball and bond parts
  // below need the model's config and are left out without it.
  if (!model) return;
  const ConfigData& config = model->config();
  const std::int64_t talent = pet.integer("talent_id");
  // An id of 0 means no talent and gives a fixed note. An id without a table row gives an empty
  // text, as talentLines returns nothing for it.
  cell::setText(uimap_, "Text_morlmon_tupo_N",
                talent == 0 ? kitText("DEC", "PetNotHaveTalent") : talentLines(config, talent, TalentNames::Talent));
  const std::int64_t ball = pet.integer("morlball_id");
  // Exactly one of the two blocks is visible, chosen by whether the pet has a ball id.
  cell::setVisible(uimap_, "Node_morlmonball_have", ball != 0);
  cell::setVisible(uimap_, "Node_morlmonball_no", ball == 0);
  if (ball != 0) cell::setText(uimap_, "Text_shuxing_N", ballLines(config, ball));
  fillBonds(pet.integer("combination_id"));
}

void PetDetailsLayer::fillPetPage(const Row& pet) {
  cell::setText(uimap_, "Text_mrl_jieshao_N", pet.text("desc"));
  const std::int64_t partner = pet.integer("partner_id");
  cell::setVisible(uimap_, "Node_have", partner != 0);
  cell::setVisible(uimap_, "Node_no", partner == 0);
  if (partner != 0) {
    // The partner block pairs this pet with its partner. Only the partner's head gets a tap here,
    // and its handler captures the id alone, not the layer.
    setStaticHead(uimap_, "FileNode_1", petId_);
    setStaticHead(uimap_, "FileNode_2", partner);
    onRelease(uimap_.find("FileNode_2"), true, [partner] { openPetGetWay(partner); });
  }
  // The skill lines stand beside the partner block, so they are filled for every pet.
  struct Line {
    const char* name;
    const char* desc;
    const char* column;
    const char* suffix;
  };
  // Each skill ties two labels to a column of the pet row and to the suffix text put after the
  // skill name.
  constexpr Line kLines[] = {{"Text_pugong_N", "Text_pugong_ms_N", "normal_skill", "General_attack"},
                             {"Text_jineng_N", "Text_jineng_ms_N", "super_skill", "skill"},
                             {"Text_dazhao_N", "Text_dazhao_ms_N", "morlball_skill", "Big_recruit"}};
  for (const Line& line : kLines) {
    const std::int64_t skill = pet.integer(line.column);
    const Row row = kitRow("st_skill", skill);
    // A pet without this skill gets empty strings, so the labels do not keep the text they had in
    // the layout.
    cell::setText(uimap_, line.name, skill == 0 ? std::string() : row.text("skill_name") + kitText("DEC", line.suffix));
    cell::setText(uimap_, line.desc, skill == 0 ? std::string() : row.text("desc"));
  }
}

void PetDetailsLayer::fillBonds(std::int64_t combinationId) {
  // bondCells_ keeps the count returned by the layout helper, and stays 0 when the layout has no
  // such scroll view.
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_jiban")))
    bondCells_ = layBondCells(*view, combinationId, {kDetailsBondGrid, "buzhentu/houyuan/jiban", {"Text_num_1_N", "activated_x", "Text_name_1_N", false}, kBondScale});
}

}  // namespace app
