/*
 * Builds one layout in two modes chosen at construction, showing one of two scroll views and
 * hiding the other. Every career change goes through selectCareer, which rebuilds the active view
 * from the config tables and the player's pets. Both builders empty their view first, size the
 * inner container, then add blocks and wire the heads in them. Each returns early, leaving the
 * view untouched, when the view or the data model is absent.
 */
#include "app/screens/Handbook/HandbookLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/Handbook/HandbookRules.h"
#include "app/screens/Handbook/PetDetailsLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {
// Height of one lineup block; it sets both the block spacing and the inner container height.
constexpr float kRecommendHeight = 342;
const engine::Color3B kGrey{77, 77, 77};
// One row per tab: its checkbox node, then the images for the normal and pressed state. Row order
// is the order of the tabs in the group.
constexpr const char* kTabs[][3] = {{"Node_checkbox_ziran", "Image_ziran_normal", "Image_ziran_press"},
                                   {"Node_checkbox_rongyan", "Image_rongyan_normal", "Image_rongyan_press"},
                                   {"Node_checkbox_xunjie", "Image_xunjie_normal", "Image_xunjie_press"},
                                   {"Node_checkbox_yineng", "Image_yineng_normal", "Image_yineng_press"}};

// The head is set up on the layout's own node rather than on a new child, so a touch handler can
// later be put on the same node name. A missing node gives an empty UiMap, which tint accepts.
UiMap headIn(UiMap& block, const std::string& node, std::int64_t staticId) {
  engine::Node* holder = block.find(node);
  if (!holder) return {};
  holder->setVisible(true);
  UiMap head = HeadUIHelper::initWithNode(holder->shared_from_this());
  HeadUIHelper::setStaticCell(head, staticId);
  return head;
}

void tint(UiMap& head, bool grey) {
  if (!head.root()) return;
  // Colour must cascade, or the child images that make up the head would keep their own colours.
  head.root()->setCascadeColorEnabled(true);
  head.root()->setColor(grey ? kGrey : engine::Color3B{255, 255, 255});
}
}  // namespace

std::shared_ptr<HandbookLayer> HandbookLayer::showRecommend() { return UILayer::show<HandbookLayer>(Kind::Recommend); }
std::shared_ptr<HandbookLayer> HandbookLayer::showhandbook() { return UILayer::show<HandbookLayer>(Kind::Handbook); }

HandbookLayer::HandbookLayer(Kind kind) : kind_(kind) {
  setName("handbookLayer");
  buildLayout("handbook/Node_tujian");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  const bool recommend = kind_ == Kind::Recommend;
  cell::setVisible(uimap_, "ScrollView_tuijian", recommend);
  cell::setVisible(uimap_, "ScrollView_tujian", !recommend);
  cell::setVisible(uimap_, "Image_jindu_floor", !recommend);
  if (recommend) cell::setImage(uimap_, "Image_show_1", "UI/fanyi/handbook/hpjltjui_zi2.png");
  cell::setText(uimap_, "Text_title", kitText("handBook", recommend ? "title_recommend" : "title_book"));
  std::vector<ImageCheckBox::TabPair> pairs;
  // Nodes the layout does not have are skipped, so the group holds only tabs that exist.
  for (const auto& tab : kTabs)
    if (engine::Node* node = uimap_.find(tab[0])) pairs.push_back(ImageCheckBox::initOneNode(*node, tab[1], tab[2]));
  tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int career) { selectCareer(career); });
  ImageCheckBox::setSelectIndex(*tabs_, kFirstCareer);
  openEffect();
}

void HandbookLayer::selectCareer(int career) {
  career_ = career;
  // A call from code can name a career the tabs do not show yet, so the group is brought into line
  // first. The null test covers a call made before initGroup has returned and tabs_ is set.
  if (tabs_ && tabs_->select_index != career) ImageCheckBox::setSelectIndexEx(*tabs_, career);
  if (kind_ == Kind::Recommend) buildRecommend();
  else buildHandbook();
}

void HandbookLayer::buildRecommend() {
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tuijian"));
  DyDataManager* model = kitModel();
  if (!view || !model) return;
  view->removeAllChildren();
  const auto rows = model->config().list("st_formation_recommend", career_);
  // Three rows need 3 * 342 = 1026; with fewer rows the container is still at least as high as the
  // visible area.
  const float height = std::max(kRecommendHeight * static_cast<float>(rows.size()), view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, height});
  // The main pet is taken from formation slot 1 by its unique id and stays null if that slot or
  // the pet is not found.
  const TFData* main = model->teamFormationData().getData(1);
  const HeroData* mainPet = main ? model->dyHero().getHero(main->hero_unique_id) : nullptr;
  const auto owns = [model](std::int64_t id) { return model->dyHero().isHavePet(id); };
  blocks_ = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    UiMap block = UiBuilder::shared().createCellNode("handbook/Node_tuijian");
    if (!block.root()) continue;
    // The place comes from the row index, so a block that could not be created leaves its 342-high
    // slot empty, while blocks_ counts only those added.
    block.root()->setPosition({0, kRecommendHeight * static_cast<float>(k)});
    view->addChild(block.root());
    ++blocks_;
    // Without a main pet, place 5 stays as the layout has it.
    if (mainPet) headIn(block, "FileNode_tujian_5", mainPet->id);
    std::vector<std::int64_t> others;
    // Place 5 is left out because it belongs to the main pet; the other five come from the columns
    // formation_id1 to formation_id4 and formation_id6.
    for (int place : {1, 2, 3, 4, 6}) {
      const std::int64_t id = row.integer("formation_id" + std::to_string(place));
      others.push_back(id);
      UiMap head = headIn(block, "FileNode_tujian_" + std::to_string(place), id);
      // Pets the player does not own are greyed but can still be touched, which opens where to get
      // them.
      tint(head, !owns(id));
      onRelease(block.find("FileNode_tujian_" + std::to_string(place)), true, [id] {
        if (uiKit().openGetWay) uiKit().openGetWay(id, static_cast<int>(Define::Item_Type::PET));
      });
    }
    cell::setText(block, "Text_department_num_N", std::to_string(handbook::recommendedOwned(others, owns)) + "/6");
    cell::setText(block, "Text_department_color", row.text("formation_name"));
    cell::setText(block, "Text_95_N", row.text("formation_explain"));
  }
  view->jumpToTop();
}

void HandbookLayer::buildHandbook() {
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_tujian"));
  DyDataManager* model = kitModel();
  if (!view || !model) return;
  view->removeAllChildren();
  std::vector<handbook::BookPet> pets;
  if (const Table* heroes = model->config().index("st_hero").table())
    for (std::size_t r = 0; r < heroes->rowCount(); ++r) {
      const Row row = heroes->row(r);
      // Only pets of the current career are collected, so the counts at the end cover this tab,
      // not the whole book.
      if (row.integer("is_pet") != 1 || row.integer("career") != career_) continue;
      const std::int64_t id = row.integer("config_id");
      pets.push_back({id, row.whole("quality"), career_, row.integer("handbook_id"),
                      model->dyHero().ishanveHandBookHeroe(id)});
    }
  const auto blocks = handbook::qualityBlocks(pets);
  float total = 0;
  for (const auto& block : blocks) total += block.height();
  // Never less than the visible height, so that a short list still starts at the top edge.
  const float height = std::max(total, view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, height});
  float above = 0;
  int collected = 0, all = 0;
  blocks_ = 0;
  for (const auto& block : blocks) {
    UiMap node = UiBuilder::shared().createCellNode(block.large ? "handbook/Node_tujian_morlmon_1" : "handbook/Node_tujian_morlmon_2");
    // Added before the null test, so a block that fails to load still keeps its space. Positions
    // are measured from the bottom: in a container 900 high, a first block of 300 sits at y 600
    // and a second of 200 at y 400.
    above += block.height();
    if (!node.root()) continue;
    node.root()->setPosition({0, height - above});
    view->addChild(node.root());
    ++blocks_;
    const std::string label = block.large ? "Text_department_color" : "Text_xunjie_red";
    const std::string place = block.large ? "FileNode_tujian_" : "FileNode_xunjie_red_";
    const std::string count = block.large ? "Text_department_num_N" : "Text_xunjie_red_num_N";
    // A large block's layout has ten head places, the other one five; the node name prefixes
    // differ as well.
    const int places = block.large ? 10 : 5;
    cell::setText(node, label, kitItem("handBook", "color", block.quality));
    cell::setTextColor(node, label, kitQualityColor(block.quality));
    for (int i = 1; i <= places; ++i) {
      const std::string name = place + std::to_string(i);
      // Places beyond the pets shown are hidden, or the layout's sample heads would remain. With 7
      // pets in a large block, places 8 to 10 disappear.
      if (i > static_cast<int>(block.shown.size())) {
        cell::setVisible(node, name, false);
        continue;
      }
      const std::int64_t id = block.shown[static_cast<std::size_t>(i - 1)];
      UiMap head = headIn(node, name, id);
      tint(head, !model->dyHero().ishanveHandBookHeroe(id));
      onRelease(node.find(name), true, [id] { PetDetailsLayer::show(id); });
    }
    cell::setText(node, count, std::to_string(block.collected) + "/" + std::to_string(block.size));
    // The tab's totals are summed from the blocks actually added.
    collected += block.collected;
    all += block.size;
  }
  cell::setText(uimap_, "Text_loading_num", std::to_string(collected) + "/" + std::to_string(all));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_receive"))) bar->setPercent(handbook::percentOf(collected, all));
  view->jumpToTop();
}

}  // namespace app
