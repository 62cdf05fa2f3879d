/*
 * Draws a grid of head cells from the rows in `DyCall::limit_active_data` and keeps one of them as
 * the current pick. The constructor builds the layout, then the grid, then shows the row it was
 * given; the grid has to exist by then, because showing a row also marks its cell. A tap on a head
 * changes `picked_` and the details through `showPicked`. The shared `chooseData` stays as it was
 * until the confirm button is released.
 */
#include "app/screens/Call/ChooseLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include <cmath>

namespace app {

namespace {
constexpr const char* kHeadCell = "HeadUIall/HeadUI_withStar";

// The pet's treasure: the first treasure row made for it.
Row treasureOf(std::int64_t heroId) {
  // A missing model, a missing table and a hero with no matching row all give an empty Row, which
  // `showPicked` tests as false. The table is scanned from the top on each call.
  auto* model = kitModel();
  if (!model) return {};
  auto table = model->config().load("st_treasure");
  if (!table) return {};
  for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
    const Row row(table.get(), i);
    if (row.integer("hero_id") == heroId) return row;
  }
  return {};
}
}  // namespace

// Lines are counted from the top while y grows upward, so the first line sits half a cell below
// the top of the content or of the list, whichever is taller. With n = 9 and a list 250 high there
// are 3 lines, 300 high, so the first line is at 250; cell 6 is then second in line two, at x = 46
// + 94 = 140 and y = 150.
engine::Vec2 ChooseLayer::cellPosition(int i, int n, float listHeight) {
  const int lines = (n + kPerLine - 1) / kPerLine;
  const float first = lines * kCellHeight > listHeight ? lines * kCellHeight - kCellHeight / 2 : listHeight - kCellHeight / 2;
  return {kFirstX + static_cast<float>((i - 1) % kPerLine) * kCellWidth, first - static_cast<float>((i - 1) / kPerLine) * kCellHeight};
}

ChooseLayer::ChooseLayer(LimitDrawRow chosen) : picked_(std::move(chosen)) {
  buildLayout("CallUIall/CallUIView_servantChoose");
  onRelease(uimap_.find("Button_X"), true, [this] { closeLayer(); });
  onRelease(uimap_.find("Button_confirm"), true, [this] {
    // The list is replaced by this one row before the event fires, so a listener already reads the
    // new pick. `EarnLayer::again` later takes its material needs from the front of it.
    DyCall::shared().chooseData = {picked_};
    kitEvent(QelEvent::ServantChoose);
    closeLayer();
  });
  buildGrid();
  showPicked(picked_);
  openEffect();
}

void ChooseLayer::buildGrid() {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (!list) return;
  const auto& offered = DyCall::shared().limit_active_data;
  const int n = static_cast<int>(offered.size());
  const float height = list->contentSize().height;
  const int lines = (n + kPerLine - 1) / kPerLine;
  // More lines than fit scroll: the content grows to hold them all.
  list->setInnerContainerSize({list->contentSize().width, std::max(height, lines * kCellHeight)});
  for (int i = 1; i <= n; ++i) {
    // The row is copied so that the tap handler holds its own data, whatever happens to the shared
    // list while the layer is open.
    const LimitDrawRow row = offered[static_cast<std::size_t>(i - 1)];
    UiMap cell = UiBuilder::shared().createCellNode(kHeadCell);
    // Positions come from i, so a cell that fails to build leaves a gap and the others stay in
    // place.
    if (!cell.root()) continue;
    cell.root()->setPosition(cellPosition(i, n, height));
    list->innerContainer().addChild(cell.root());
    const Row hero = kitRow("st_hero", row.hero_id);
    cell::setImage(cell, "Image_headIcon", kitHeadIcon(hero.whole("icon_id")));
    cell::setVisible(cell, "Image_headIcon_out", false);
    onRelease(cell.find("Image_headIcon"), false, [this, row] { showPicked(row); });
    cells_.emplace_back(row.hero_id, cell);
  }
}

void ChooseLayer::showPicked(const LimitDrawRow& row) {
  picked_ = row;
  // Cells are matched by hero id, so rows that share a hero are marked together.
  for (auto& [heroId, cell] : cells_) cell::setVisible(cell, "Image_selected", heroId == row.hero_id);
  const Row hero = kitRow("st_hero", row.hero_id);
  cell::setText(uimap_, "Text_servantName_N", kitPetName(row.hero_id));
  if (auto* node = uimap_.find("ProjectNode_head")) {
    UiMap head = createMap(node->shared_from_this());
    cell::setImage(head, "Image_headIcon", kitHeadIcon(hero.whole("icon_id")));
    cell::setVisible(head, "Image_headIcon_out", false);
    cell::setVisible(head, "Image_selected", false);
  }
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string suffix = std::to_string(k + 1);
    const std::int64_t skill = hero.integer("skill" + suffix);
    const std::string image = "Image_skill_0" + suffix;
    cell::setVisible(uimap_, image, skill != 0);
    if (skill != 0) {
      const Row learn = kitRow("st_learn", skill);
      cell::setImage(uimap_, image, IconPath::skillIcon(learn.whole("icon_id")));
      // The earlier design's skills show at level 0, owned or not.
      if (auto* icon = uimap_.find(image)) TipUIHelper::registTextTip(*icon, learn.text("desc1"), "");
    }
    if (auto* node = uimap_.find("ProjectNode_consume_material_0" + suffix)) {
      // The k-th material id pairs with the k-th amount of the row. This is filled in even when
      // the hero has no k-th skill.
      UiMap cell = CellHelper::initWithNode(node->shared_from_this());
      CellHelper::setCell(cell, static_cast<int>(Define::Reward_Type::RW_PROP), DyCall::propid[k], row.prop_number[k]);
    }
  }
  // A pet without a treasure shows no treasure line.
  const Row treasure = treasureOf(row.hero_id);
  cell::setVisible(uimap_, "Image_baojuIcon", static_cast<bool>(treasure));
  cell::setVisible(uimap_, "Text_baojuInfo_N", static_cast<bool>(treasure));
  if (treasure) {
    cell::setImage(uimap_, "Image_baojuIcon", IconPath::baojuIcon(treasure.whole("icon_id")));
    cell::setText(uimap_, "Text_baojuInfo_N", treasure.text("name") + "\n" + treasure.text("desc"));
  }
}

void ChooseLayer::closeLayer() { closeWithEffect(); }

}  // namespace app
