/*
 * Runs the pet book as two pages of one layer: a filtered, scrolling grid with a summary of the
 * selected pet, and a details page with four tabs. The pet list is read once at construction; a
 * type or colour choice goes through applyFilters, which selects the first match and redraws the
 * grid. The grid reuses a fixed set of head cells, so drawCells rebinds them to other pets as the
 * list scrolls. selected_ links the pages: selectPet sets it, and openDetails and fillDetails read
 * it.
 */
#include "app/screens/Handbook/HandbookLayerNew.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/screens/Handbook/BondCell.h"
#include "app/screens/Handbook/HandbookRewardLayer.h"
#include "app/screens/Handbook/PetBookTexts.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {
// These counts are also the ranges of the numbered layout nodes, such as CheckBox_xi_1 to
// CheckBox_xi_6.
constexpr int kTypeBoxes = 6;
constexpr int kColorButtons = 6;
constexpr int kDetailTabs = 4;
// Indexed by tab minus one, as are the toasts below; the first toast is empty because tab 1 is
// always usable.
constexpr const char* kDetailPages[] = {"Node_skill", "Node_tupo", "Node_morlmonball", "Node_jiban"};
constexpr const char* kDimTabToasts[] = {"", "notTP", "notBall", "notJB"};
constexpr BondGrid kHandbookBondGrid{209, 108, 0};
const engine::Color3B kChosen{216, 154, 58};
const engine::Color3B kPlain{180, 120, 60};

// A chosen box or tab shows a lighter face.
void markChosen(engine::Node* node, bool chosen) {
  if (!node) return;
  // A node without a Panel_face is tinted as a whole instead; the plain state then goes back to
  // white, which leaves its image unchanged.
  if (auto* face = dynamic_cast<engine::Panel*>(findBelow(*node, "Panel_face"))) face->setBackgroundColor(chosen ? kChosen : kPlain);
  else node->setColor(chosen ? engine::Color3B{255, 214, 102} : engine::Color3B{255, 255, 255});
}

std::string number(std::int64_t value) { return std::to_string(value); }

DyHero* ownedPets() {
  DyDataManager* model = kitModel();
  return model ? &model->dyHero() : nullptr;
}

// Asks the player's data at each call, so it can be newer than the flag loadPets stored. Without a
// data model nothing counts as collected.
bool collected(std::int64_t id) {
  DyHero* hero = ownedPets();
  return hero && hero->ishanveHandBookHeroe(id);
}

void openGetWay(std::int64_t id) {
  if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Item_Type::PET));
}

void staticHead(UiMap& ui, const char* node, std::int64_t staticId) {
  if (engine::Node* holder = ui.find(node)) {
    UiMap head = HeadUIHelper::initWithNode(holder->shared_from_this());
    HeadUIHelper::setStaticCell(head, staticId);
  }
}
}  // namespace

std::shared_ptr<HandbookLayerNew> HandbookLayerNew::showhandbook() { return UILayer::show<HandbookLayerNew>(); }

HandbookLayerNew::HandbookLayerNew() {
  setName("handbookLayerNew");
  buildLayout("handbook/Handbook_main");
  // Must come before selectColor below, which filters the list loaded here.
  loadPets();
  for (int box = 1; box <= kTypeBoxes; ++box)
    onRelease(uimap_.find("CheckBox_xi_" + std::to_string(box)), true, [this, box] { selectTypeBox(box); });
  for (int button = 1; button <= kColorButtons; ++button)
    onRelease(uimap_.find("Button_color_" + std::to_string(button)), true, [this, button] { selectColor(button); });
  for (int tab = 1; tab <= kDetailTabs; ++tab)
    onRelease(uimap_.find("CheckBox_skill_" + std::to_string(tab)), true, [this, tab] {
      // Touching the tab already open does nothing; Button_74 calls openDetails directly and so
      // can reopen tab 1.
      if (tab != desTab_) openDetails(tab);
    });
  onRelease(uimap_.find("Button_checkbook"), true, [this] { toggleColorMenu(); });
  onRelease(uimap_.find("Button_back"), true, [this] { back(); });
  onRelease(uimap_.find("Button_74"), true, [this] { openDetails(1); });
  onRelease(uimap_.find("Button_quhuoqu"), true, [] { FastGoHelper::shared().OpenScene(FastGoIds::UI_ID_TollgateScene); });
  // Before any selection there is no pet to look for.
  onRelease(uimap_.find("Button_gain"), true, [this] {
    if (selected_) openGetWay(*selected_);
  });
  onRelease(uimap_.find("Button_reward"), true, [] { HandbookRewardLayer::show(); });

  // Set directly rather than through selectTypeBox, which would filter and draw before the cells
  // exist.
  typeBox_ = 2;
  colorButton_ = 1;
  for (int box = 1; box <= kTypeBoxes; ++box) markChosen(uimap_.find("CheckBox_xi_" + std::to_string(box)), box == typeBox_);
  showPage(false);
  cell::setVisible(uimap_, "Image_caidan", false);
  cell::setImage(uimap_, "Button_checkbook", "UI/Handbook/01.png");

  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tujian"))) {
    // The whole set of cells is created once and added to the list; later draws only move, refill
    // or hide them.
    for (auto& cell : cells_) {
      cell = HeadUIHelper::createOneCell();
      if (cell.root()) list->addChild(cell.root());
    }
    list->addEventListener([this](engine::ScrollView&, engine::ScrollViewEvent) { drawCells(false); });
  }
  // The first filtering, selection and drawing happen here, so the cells and the scroll listener
  // have to be in place already.
  selectColor(1);
  updateRedDot();
  openEffect();
}

void HandbookLayerNew::onEnter() {
  UILayer::onEnter();
  whileShown([this] { return kitOnEvent(QelEvent::RedDot, this, [this] { updateRedDot(); }); });
}

void HandbookLayerNew::onExit() {
  UILayer::onExit();
  // The "new" marks last while the layer is shown and are cleared on leaving, so a pet seen now is
  // not marked at the next visit.
  if (DyHero* hero = ownedPets()) hero->clearNewBookHeroe();
}

// Appends to allPets_ without emptying it, so a second call would double the list and the total.
// The progress counts all pets and does not change with the filters.
void HandbookLayerNew::loadPets() {
  DyDataManager* model = kitModel();
  const Table* heroes = model ? model->config().index("st_hero").table() : nullptr;
  int owned = 0;
  for (std::size_t r = 0; heroes && r < heroes->rowCount(); ++r) {
    const Row row = heroes->row(r);
    if (row.integer("is_pet") != 1) continue;
    const std::int64_t id = row.integer("config_id");
    allPets_.push_back({id, row.whole("quality"), row.whole("career"),
                        row.integer("handbook_id"), collected(id)});
    if (allPets_.back().collected) ++owned;
  }
  const int total = static_cast<int>(allPets_.size());
  cell::setText(uimap_, "Text_handbook_num", number(owned) + "/" + number(total));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_plan"))) bar->setPercent(handbook::percentOf(owned, total));
}

void HandbookLayerNew::selectTypeBox(int box) {
  // Choosing the current box again is ignored, which also keeps the scroll position and the
  // selected pet.
  if (box == typeBox_ || box < 1 || box > kTypeBoxes) return;
  typeBox_ = box;
  for (int b = 1; b <= kTypeBoxes; ++b) markChosen(uimap_.find("CheckBox_xi_" + std::to_string(b)), b == typeBox_);
  applyFilters();
}

void HandbookLayerNew::toggleColorMenu() {
  menuOpen_ = !menuOpen_;
  cell::setVisible(uimap_, "Image_caidan", menuOpen_);
  cell::setImage(uimap_, "Button_checkbook", menuOpen_ ? "UI/Handbook/02.png" : "UI/Handbook/01.png");
}

void HandbookLayerNew::selectColor(int button) {
  // Unlike the type boxes, the current colour is accepted again, because a choice must also close
  // the menu.
  if (button < 1 || button > kColorButtons) return;
  menuOpen_ = false;
  cell::setVisible(uimap_, "Image_caidan", false);
  cell::setImage(uimap_, "Button_checkbook", "UI/Handbook/01.png");
  colorButton_ = button;
  cell::setText(uimap_, "Text_three_N", kitItem("handBook", "colorAll", handbook::qualityOfColorButton(button)));
  applyFilters();
}

void HandbookLayerNew::applyFilters() {
  // Both filters are applied to the full list each time, so the order in which type and colour
  // were chosen does not matter.
  showPets_ = handbook::filterPets(allPets_, typeBox_, colorButton_);
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tujian"))) {
    // The new height has to be set before the jump and before drawCells, which works out offsets
    // and cell positions from it.
    list->setInnerContainerSize({list->contentSize().width, handbook::contentHeight(static_cast<int>(showPets_.size()))});
    list->jumpToTop();
  }
  // No real row is -1, so the next scroll event redraws even if the list was at the same row
  // before.
  lastLine_ = -1;
  if (showPets_.empty()) {
    // With no match there is nothing to describe, so the summary nodes and the details button are
    // hidden. selected_ is not reset here.
    for (const char* node : {"Node_notfound", "Node_nothing", "Node_nothing1", "Button_74"}) cell::setVisible(uimap_, node, false);
    cell::setVisible(uimap_, "Button_quhuoqu", true);
  } else {
    selectPet(showPets_.front());
  }
  drawCells(true);
}

void HandbookLayerNew::drawCells(bool force) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tujian"));
  if (!list) return;
  const float height = list->innerContainerSize().height;
  // Distance scrolled from the top. With an inner height of 1000 and a view of 400, the inner
  // container is at y -600 at the top, giving 0; at y -450 it gives 150.
  const float scrolled = height - list->contentSize().height + list->innerContainerPosition().y;
  const int row = handbook::firstRow(scrolled);
  // Scroll events come often, so cells are refilled only when the first visible row changes. A
  // filter change passes force, since row 0 may then hold other pets.
  if (row == lastLine_ && !force) return;
  lastLine_ = row;
  DyHero* hero = ownedPets();
  for (int k = 0; k < handbook::kCells; ++k) {
    UiMap& cell = cells_[static_cast<std::size_t>(k)];
    if (!cell.root()) continue;
    // Positions count from 1 across the filtered list: cell k = 0 of row 0 is position 1, held at
    // index 0 of showPets_.
    const int position = handbook::kPerRow * row + k + 1;
    // Past the end of the list, spare cells are hidden rather than removed, as a later scroll or
    // filter may need them.
    if (position > static_cast<int>(showPets_.size())) {
      cell.root()->setVisible(false);
      continue;
    }
    const std::int64_t id = showPets_[static_cast<std::size_t>(position - 1)];
    const handbook::CellPlace place = handbook::cellPlace(position);
    cell.root()->setVisible(true);
    // The place is given as a distance below the top edge, while node y counts from the bottom,
    // hence the subtraction.
    cell.root()->setPosition({place.x, height - place.below});
    HeadUIHelper::setStaticCell(cell, id);
    HeadUIHelper::setStaticCellWenhao(cell, !collected(id));
    HeadUIHelper::setNewIcon(cell, hero && hero->isNewHandBookHeroe(id));
    // The touch goes on the frame image if the head has one, else on the whole cell. The id is
    // bound anew at each redraw because the cell may now show another pet.
    onRelease(cell.find("Image_huidi") ? cell.find("Image_huidi") : cell.root().get(), false, [this, id] { selectPet(id); });
  }
}

void HandbookLayerNew::selectPet(std::int64_t staticId) {
  selected_ = staticId;
  const Row pet = kitRow("st_hero", staticId);
  const bool have = collected(staticId);
  if (auto* picture = dynamic_cast<engine::ImageView*>(uimap_.find("Image_jingling"))) {
    picture->setImage("UI/icon/quanshen/" + number(pet.integer("icon_id")) + ".png");
    // Black turns the picture into a silhouette for a pet not yet collected; white restores it, as
    // the same image node serves every pet.
    picture->setColor(have ? engine::Color3B{255, 255, 255} : engine::Color3B{0, 0, 0});
  }
  cell::setVisible(uimap_, "Sprite_morlmon", !have);
  cell::setText(uimap_, "Text_bianhao", "NO." + number(pet.integer("handbook_id")));
  cell::setVisible(uimap_, "Node_nothing", true);
  cell::setVisible(uimap_, "Node_nothing1", true);
  // Despite its name, this node is shown for collected pets. The details button and Button_quhuoqu
  // are likewise never visible together.
  cell::setVisible(uimap_, "Node_notfound", have);
  cell::setVisible(uimap_, "Button_74", have);
  cell::setVisible(uimap_, "Button_quhuoqu", !have);
  if (have) {
    cell::setText(uimap_, "Text_name_japan_N", pet.text("japanese_name"));
    cell::setText(uimap_, "Text_shuxing_1_2_N", pet.text("high"));
    cell::setText(uimap_, "Text_shuxing_2_2_N", pet.text("weight"));
    cell::setText(uimap_, "Text_shuxing_3_2_N", pet.text("special"));
    cell::setText(uimap_, "Text_shuxing_4_1_N", kitText("handBook", "introduce"));
    cell::setText(uimap_, "Text_shuxing_4_2_N", pet.text("desc"));
    cell::setText(uimap_, "Text_name", pet.text("name"));
    cell::setText(uimap_, "Text_zizhi_num", number(pet.integer("aptitude")));
    cell::setImage(uimap_, "Image_xi", IconPath::DepartmentIcon(pet.whole("department")));
  } else {
    // The facts of an uncollected pet are masked, but its "place" text is shown where the
    // description would be.
    for (const char* text : {"Text_name_japan_N", "Text_shuxing_1_2_N", "Text_shuxing_2_2_N", "Text_shuxing_3_2_N"})
      cell::setText(uimap_, text, "???");
    cell::setText(uimap_, "Text_shuxing_4_1_N", kitText("handBook", "Commonplace"));
    cell::setText(uimap_, "Text_shuxing_4_2_N", pet.text("place"));
  }
}

// Tabs 2 to 4 each depend on a column of the pet's row, where 0 means it has none. The tab must be
// 1 to 4, as it indexes kColumns; openDetails checks that first.
bool HandbookLayerNew::tabUsable(int tab) const {
  static constexpr const char* kColumns[] = {"", "talent_id", "morlball_id", "combination_id"};
  if (tab == 1) return true;
  return selected_ && kitRow("st_hero", *selected_).integer(kColumns[tab - 1]) != 0;
}

// Returns false and leaves the page and tab unchanged when no pet is selected, the tab is out of
// range or the pet has nothing for it; only the last case shows a toast.
bool HandbookLayerNew::openDetails(int tab) {
  if (!selected_ || tab < 1 || tab > kDetailTabs) return false;
  if (!tabUsable(tab)) {
    MoveMessage::show(kitText("longDes", kDimTabToasts[tab - 1]));
    return false;
  }
  desTab_ = tab;
  for (int t = 1; t <= kDetailTabs; ++t) markChosen(uimap_.find("CheckBox_skill_" + std::to_string(t)), t == desTab_);
  for (int t = 1; t <= kDetailTabs; ++t) cell::setVisible(uimap_, kDetailPages[t - 1], t == desTab_);
  showPage(true);
  // Unusable tabs are only dimmed, not disabled, so touching one still reaches openDetails and
  // explains why through the toast.
  for (int t = 2; t <= kDetailTabs; ++t)
    if (auto* box = dynamic_cast<engine::Widget*>(uimap_.find("CheckBox_skill_" + std::to_string(t)))) box->setBright(tabUsable(t));
  fillDetails();
  return true;
}

void HandbookLayerNew::back() {
  // From the details page the first press returns to the grid; only a press on the grid closes the
  // layer.
  if (details_) {
    showPage(false);
    return;
  }
  closeWithEffect();
}

void HandbookLayerNew::showPage(bool details) {
  details_ = details;
  cell::setVisible(uimap_, "Node_checkbox_skill", details);
  cell::setVisible(uimap_, "Node_xiangqing", details);
  cell::setVisible(uimap_, "Node_checkbox", !details);
  cell::setVisible(uimap_, "Node_tujian", !details);
}

// Fills all four pages at once, whichever tab is open. The nodes are shared by all pets, so values
// that may be absent are hidden or overwritten to avoid showing the previous pet's.
void HandbookLayerNew::fillDetails() {
  DyDataManager* model = kitModel();
  if (!selected_ || !model) return;
  const ConfigData& config = model->config();
  const std::int64_t id = *selected_;
  const Row pet = kitRow("st_hero", id);
  const std::int64_t partner = pet.integer("partner_id");
  cell::setVisible(uimap_, "Node_jiban_yincang", partner != 0);
  cell::setVisible(uimap_, "Text_no_N", partner == 0);
  if (partner != 0) {
    staticHead(uimap_, "FileNode_1", id);
    staticHead(uimap_, "FileNode_2", partner);
    onRelease(uimap_.find("FileNode_2"), true, [partner] { openGetWay(partner); });
    // The pair's skill text names one of the two pets: this one if its type is 1, otherwise the
    // partner.
    const std::string releaser = pet.integer("type") == 1 ? pet.text("name") : kitRow("st_hero", partner).text("name");
    cell::setText(uimap_, "Text_miaoshu_N", fillText(kitText("handBook", "SkillDes"), {releaser}));
  }
  cell::setText(uimap_, "Text_skill_jieshao_1_N", kitRow("st_skill", pet.integer("normal_skill")).text("desc"));
  // Each pair joins a skill column to the number in its node names: a super_skill of 0 hides
  // Image_skill_floor_2, any other value shows it and fills Text_skill_jieshao_2_N.
  const std::pair<const char*, const char*> kSkillRows[] = {{"super_skill", "2"}, {"morlball_skill", "3"}};
  for (const auto& [column, n] : kSkillRows) {
    const std::int64_t skill = pet.integer(column);
    cell::setVisible(uimap_, std::string("Image_skill_floor_") + n, skill != 0);
    if (skill != 0) cell::setText(uimap_, std::string("Text_skill_jieshao_") + n + "_N", kitRow("st_skill", skill).text("desc"));
  }
  const std::int64_t talent = pet.integer("talent_id");
  cell::setText(uimap_, "Text_morlmon_tupo_N",
                talent == 0 ? kitText("DEC", "PetNotHaveTalent") : talentLines(config, talent, TalentNames::Special));
  const std::int64_t ball = pet.integer("morlball_id");
  // With no ball the old text stays, but tab 3 cannot be opened for such a pet.
  if (ball != 0) cell::setText(uimap_, "Text_juexing_shuxing_N", ballLines(config, ball));
  fillBonds(pet.integer("combination_id"));
}

void HandbookLayerNew::fillBonds(std::int64_t combinationId) {
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_jiban")))
    layBondCells(*view, combinationId, {kHandbookBondGrid, "handbook/Node_jiban", {"Text_num_N", "tiao_x", "Text_name", true}, 1});
}

// Called once by the constructor and again at each RedDot event; without player data the dot is
// hidden.
void HandbookLayerNew::updateRedDot() {
  DyHero* hero = ownedPets();
  cell::setVisible(uimap_, "Image_hongdian_9", hero && hero->isHaveHandBookReward());
}

}  // namespace app
